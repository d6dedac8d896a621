#ifndef SHOWNTEXT_H
#define SHOWNTEXT_H

#include <fx.h>

/// Text as the toolkit can draw it: a file name is bytes, and the toolkit
/// stops drawing a line at the first byte that is no part of a UTF-8
/// character. Each such byte becomes the replacement character U+FFFD;
/// the rest is kept as it is.
FX::FXString shownText(const FX::FXString& text);

#endif
