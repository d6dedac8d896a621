#ifndef VIEWPORTENTRY_H
#define VIEWPORTENTRY_H

#include <fx.h>

/// The viewport manager's working copy of one view: its name and its
/// rectangle in pixels of the canvas at its current size.
struct ViewportEntry {
  double        x;          // left edge, pixels from the canvas's left edge
  double        y;          // bottom edge, pixels from the canvas's bottom edge (y upward)
  double        width;      // width in pixels
  double        height;     // height in pixels
  FX::FXint     viewIndex;  // position of the view when the list was filled; -1 when added in the dialog
  bool          absolute;   // the view's viewport holds pixels rather than fractions of the canvas
  bool          removed;    // the user removed it; applied at the next Apply
  FX::FXString  name;       // shown in the list and given to the view on Apply
};

#endif
