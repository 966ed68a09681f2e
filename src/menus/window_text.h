// Small text helpers of the window labels: padding a two-byte text with
// full-width blanks to a width in characters, the five-character status
// cells of the party strips, and cutting a text only
// between whole characters (a Shift-JIS lead byte keeps its trail byte).
#pragma once

#include <string>
#include <string_view>

#include "kit/encoding.h"
#include "shell/text_format.h"

namespace window {

// The text followed by "　" while it is shorter than chars characters (its
// byte length divided by 2); a longer text stays whole.
inline std::string padWide(std::string_view text, int chars) {
  std::string out(text);
  while (static_cast<int>(out.size() / 2) < chars) out += "　";
  return out;
}

// A status cell of five characters: the mark, the value in three places
// (only its last three digits), a blank: "Ｈ" and 7 give "Ｈ　　７　".
inline std::string valueCell(std::string_view mark, int value) {
  return std::string(mark) + intToWide(value, 3) + "　";
}

// The bytes of the longest start of text made of whole characters that
// holds at most maxChars characters and maxBytes bytes.
inline size_t wholeCharBytes(std::string_view text, size_t maxChars, size_t maxBytes) {
  size_t bytes = 0;
  for (size_t chars = 0; chars < maxChars && bytes < text.size(); ++chars) {
    const bool pair =
        kit::isLeadByte(static_cast<unsigned char>(text[bytes])) && bytes + 1 < text.size();
    const size_t step = pair ? 2 : 1;
    if (bytes + step > maxBytes) break;
    bytes += step;
  }
  return bytes;
}

}  // namespace window
