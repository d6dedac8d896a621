#ifndef TREECOLUMNS_H
#define TREECOLUMNS_H

/// How the scene tree's width is shared between its Name and Type columns.
struct TreeColumns {
  int name;   // width of the Name column
  int type;   // width of the Type column

  /// The Type column is as wide as its widest entry, so no type name is cut
  /// short; the Name column takes the rest of the visible width, and more
  /// only when a name needs more (the list then scrolls sideways).
  static TreeColumns share(int visibleWidth, int widestName, int widestType);
};

#endif
