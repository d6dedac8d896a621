#ifndef TESTS_TEXTONSCREEN_H
#define TESTS_TEXTONSCREEN_H

#include <string>

#include "EditorProcess.h"
#include "Image.h"

/// The background of lists and fields, and of buttons and panels.
const Image::Pixel LIST_BACKGROUND{255, 255, 255};
const Image::Pixel PANEL_BACKGROUND{212, 208, 200};

/// Where the picture shows the text as the toolkit draws it with its
/// normal font, in black on the background, inside the region: the text
/// is drawn by this process on the same display, so the glyphs are the
/// editor's to the pixel. Empty (width 0) when the text is not there.
EditorProcess::Rect findText(const Image& picture, const std::string& text, const EditorProcess::Rect& region,
                             Image::Pixel background = LIST_BACKGROUND);

#endif
