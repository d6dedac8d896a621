#ifndef COLUMNTEXTS_H
#define COLUMNTEXTS_H

#include <fx.h>
#include <vector>

/// How wide the texts of a folding list's columns are, with the room the
/// list leaves around each; the first column's also holds each row's
/// indent and the picture in front of its text.
struct ColumnTexts {
  /// Room around a column's text: the item's spacing on both sides.
  static const int PADDING = 12;

  /// The widest text of each of the list's columns, headers left out.
  static std::vector<int> widest(const FX::FXFoldingList& list);

  /// The width of a column's header text.
  static int headerWidth(const FX::FXFoldingList& list, int column);
};

#endif
