#include "document/ShownText.h"

using namespace FX;

namespace {

const char* const REPLACEMENT = "\xEF\xBF\xBD";

bool isContinuation(unsigned char byte) {
  return byte >= 0x80 && byte <= 0xBF;
}

// The length of the UTF-8 character that starts at the offset, or 0 when
// the bytes there are none: a stray or missing continuation byte, an
// overlong form, a surrogate or a code past U+10FFFF.
FXint characterLength(const FXString& text, FXint at) {
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  FXint length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the second byte's range
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (at + length > text.length()) return 0;
  const unsigned char second = static_cast<unsigned char>(text[at + 1]);
  if (second < low || second > high) return 0;
  for (FXint i = 2; i < length; ++i)
    if (!isContinuation(static_cast<unsigned char>(text[at + i]))) return 0;
  return length;
}

}

FXString shownText(const FXString& text) {
  FXString shown;
  for (FXint at = 0; at < text.length();) {
    const FXint length = characterLength(text, at);
    if (length == 0) {
      shown.append(REPLACEMENT);
      ++at;
    } else {
      shown.append(text.mid(at, length));
      at += length;
    }
  }
  return shown;
}
