#ifndef WINDOWPLACE_H
#define WINDOWPLACE_H

/// A top-level window's place on the screen, in pixels.
struct WindowPlace {
  int x, y, width, height;

  /// The place moved, and shrunk where it must be, so that the whole
  /// window lies on a screen of the size: a place remembered from a larger
  /// screen, or from monitors arranged otherwise, would leave the window
  /// out of reach.
  WindowPlace within(int screenWidth, int screenHeight) const;

  bool operator==(const WindowPlace& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
};

#endif
