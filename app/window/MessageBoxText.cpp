#include "window/MessageBoxText.h"

using namespace FX;

namespace {

// What a message box adds to the width of its text, its icon and margins,
// with room to spare.
const FXint BOX_FRAME_WIDTH = 200;

// The width of a line, less its trailing blanks: a prompt ends in two, and
// they need not fit.
FXint shownWidth(const FXString& line, const MessageBoxText::Measure& measure) {
  FXString shown = line;
  return measure(shown.trimEnd());
}

// The byte length of the longest start of the line (one character at
// least) that fits; the width of a start grows with its length.
FXint fittingLength(const FXString& line, FXint width, const MessageBoxText::Measure& measure) {
  FXint fits = line.inc(0);
  FXint tooLong = line.length();
  while (line.inc(fits) < tooLong) {
    const FXint middle = line.validate(fits + (tooLong - fits) / 2);
    const FXint tried = middle > fits ? middle : line.inc(fits);
    if (shownWidth(line.left(tried), measure) <= width)
      fits = tried;
    else
      tooLong = tried;
  }
  return fits;
}

FXString wrappedLine(FXString line, FXint width, const MessageBoxText::Measure& measure) {
  FXString text;
  while (shownWidth(line, measure) > width) {
    FXint length = fittingLength(line, width, measure);
    const FXint lastBreak = line.left(length).find_last_of("/ ");
    if (lastBreak > 0) length = lastBreak + 1;
    text += line.left(length) + "\n";
    line = line.mid(length, line.length() - length);
  }
  return text + line;
}

}

namespace MessageBoxText {

FXString wrapped(const FXString& text, FXint width, const Measure& measure) {
  FXString result;
  for (FXint start = 0;;) {
    const FXint end = text.find('\n', start);
    const FXint stop = end < 0 ? text.length() : end;
    result += wrappedLine(text.mid(start, stop - start), width, measure);
    if (end < 0) return result;
    result += "\n";
    start = end + 1;
  }
}

FXString forScreen(const FXWindow* owner, const FXString& text) {
  const FXFont* font = owner->getApp()->getNormalFont();
  const FXint width = owner->getApp()->getRootWindow()->getWidth() - BOX_FRAME_WIDTH;
  return wrapped(text, width, [font](const FXString& line) { return font->getTextWidth(line); });
}

}
