#ifndef TESTS_TREEONSCREEN_H
#define TESTS_TREEONSCREEN_H

#include "EditorProcess.h"
#include "Image.h"

/// The toolkit's background of a selected row.
const Image::Pixel SELECTION_COLOUR{10, 36, 106};
const Image::Pixel WHITE_COLOUR{255, 255, 255};

/// The selected row of the scene tree, which sits in the right third of
/// the window (empty when no row is selected): the topmost band of the
/// selection's colour there, as the lists of the panels below the tree
/// have selected rows of their own.
inline EditorProcess::Rect selectedTreeRow(const Image& picture, const EditorProcess::Rect& window) {
  EditorProcess::Rect rightThird{window.x + 2 * window.width / 3, window.y, window.width / 3, window.height};
  const EditorProcess::Rect anySelection = colourBox(picture, SELECTION_COLOUR, rightThird);
  if (anySelection.height == 0) return anySelection;
  int bandBottom = anySelection.y;
  while (bandBottom < anySelection.y + anySelection.height &&
         colourBox(picture, SELECTION_COLOUR, {rightThird.x, bandBottom, rightThird.width, 1}).height > 0)
    ++bandBottom;
  rightThird.y = anySelection.y;
  rightThird.height = bandBottom - anySelection.y;
  return colourBox(picture, SELECTION_COLOUR, rightThird);
}

/// The next white widget at column x below the white widget at y: the next
/// white run taller than the one-pixel highlights of the frames between.
inline EditorProcess::Rect nextWhiteBelow(const Image& picture, int x, int y, int bottom) {
  while (y < bottom && picture.at(x, y) == WHITE_COLOUR) ++y;
  EditorProcess::Rect run{x, y, 1, 0};
  while (y < bottom && run.height <= 2) {
    while (y < bottom && !(picture.at(x, y) == WHITE_COLOUR)) ++y;
    run.y = y;
    while (y < bottom && picture.at(x, y) == WHITE_COLOUR) ++y;
    run.height = y - run.y;
  }
  return run;
}

/// The Name field below the tree, found down a column near the selected
/// row's right end, which passes right of the type names of the rows below
/// (height 0 when there is none).
inline EditorProcess::Rect nameFieldBelow(const Image& picture, const EditorProcess::Rect& row,
                                          const EditorProcess::Rect& window) {
  const int x = row.x + row.width - 40;
  return nextWhiteBelow(picture, x, row.y + row.height, window.y + window.height);
}

#endif
