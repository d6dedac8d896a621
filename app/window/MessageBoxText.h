#ifndef MESSAGEBOXTEXT_H
#define MESSAGEBOXTEXT_H

#include <fx.h>
#include <functional>

/// The texts of the window's message boxes. The toolkit's box is as wide as
/// its longest line and never breaks one, so a long path would push the
/// rest of the text and the buttons off the screen.
namespace MessageBoxText {

/// How wide a line of text is, in pixels.
typedef std::function<FX::FXint(const FX::FXString&)> Measure;

/// The text with every line that is wider than width broken into lines that
/// fit: after the last slash or blank that fits, else between characters.
/// Trailing blanks need not fit. Lines that fit, and the characters of
/// every line, stay as they were.
FX::FXString wrapped(const FX::FXString& text, FX::FXint width, const Measure& measure);

/// The text as a message box over the owner can show it whole: no line, in
/// the font of the box, wider than the screen leaves room for beside the
/// box's icon and margins.
FX::FXString forScreen(const FX::FXWindow* owner, const FX::FXString& text);

}

#endif
