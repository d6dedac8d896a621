#ifndef TREESEARCH_H
#define TREESEARCH_H

#include <fx.h>

/// Whether the Name column of an item text (the part before the tab)
/// holds the text, letters compared without regard to case. The empty text
/// is in every name.
bool rowNameContains(const FX::FXString& itemText, const FX::FXString& text);

#endif
