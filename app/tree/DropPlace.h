#ifndef DROPPLACE_H
#define DROPPLACE_H

/// Where a drop on a row of the tree puts the dragged object.
enum class DropPlace {
  Before,  // before the row's object, among its siblings
  Into,    // below the row's object, as the last child
  After    // after the row's object, among its siblings
};

/// The upper quarter of a row puts before it, the lower quarter after it,
/// the middle into it; offset is the pointer's distance below the row's top.
DropPlace dropPlaceIn(int offset, int rowHeight);

#endif
