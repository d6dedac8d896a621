#ifndef DRAGGEDCOLUMNS_H
#define DRAGGEDCOLUMNS_H

#include <fx.h>
#include <vector>

/// The widths that the user gave a list's or a table's columns by dragging
/// the dividers of its header. A width the user gave wins over the one
/// the list fits to its content; the others go on being fitted. The
/// settings keep them as a text, a width per column, 0 where none was given.
class DraggedColumns {
  std::vector<int> widths;   // by column; 0 where the user gave none
public:
  /// The user dragged a column to a width.
  void note(int column, int width);

  /// The width the user gave the column, or fitted when none.
  int widthOr(int column, int fitted) const;

  /// Whether the user gave the column a width.
  bool given(int column) const { return widthOr(column, 0) > 0; }

  /// The widths as the settings keep them: "120 0 80".
  FX::FXString text() const;

  /// Take the widths from the text of the settings; what does not read
  /// as widths gives none.
  void setText(const FX::FXString& text);
};

#endif
