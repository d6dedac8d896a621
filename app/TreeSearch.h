#ifndef TREESEARCH_H
#define TREESEARCH_H

#include <fx.h>

/// Whether the Name column of an item text (the part before the tab)
/// holds the text, letters compared without regard to case. The empty text
/// is in every name.
bool rowNameContains(const FX::FXString& itemText, const FX::FXString& text);

/// The first selectable row after the given one (from the top when NULL)
/// whose name holds the text: rows are taken in the tree's order, collapsed
/// ones included, and past the last row the search goes on from the first,
/// the given row itself coming last. NULL when no row matches.
FX::FXFoldingItem* findRow(const FX::FXFoldingList* tree, FX::FXFoldingItem* after, const FX::FXString& text);

#endif
