/*
 * Scans script text one character at a time, where a lead byte that has a byte after it counts as
 * a two-byte character, so a trailing byte never matches '[' , ']' or a pattern. The finders give
 * the last call and its matching bracket, and the line splitter keeps empty lines.
 */
#include "field/event_script_text.h"

#include "kit/encoding.h"
#include "shell/text_replace.h"

namespace script_text {

namespace {

// The length of the character starting at i: 2 for a first byte that has
// its second byte, else 1.
size_t charLength(std::string_view text, size_t i) {
  return kit::isLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
}

}  // namespace

size_t findLast(std::string_view text, std::string_view pattern) {
  size_t last = std::string_view::npos;
  // The next search starts one character past a match, not past the whole pattern, so overlaps
  // count: "[[" in "[[[" ends at 1.
  for (size_t at = findText(text, pattern); at != std::string_view::npos;
       at = findText(text, pattern, at + charLength(text, at))) {
    last = at;
  }
  return last;
}

size_t findClosing(std::string_view text, size_t from) {
  int depth = 0;
  // For "[=1+[X0]]" searched after "[=", the inner "]" only lowers depth, and the outer one is
  // returned.
  for (size_t i = from; i < text.size(); i += charLength(text, i)) {
    const char c = text[i];
    if (c == '[') {
      ++depth;
    } else if (c == ']') {
      if (depth == 0) return i;
      --depth;
    }
  }
  return std::string_view::npos;
}

bool hasBracket(std::string_view text) {
  for (size_t i = 0; i < text.size(); i += charLength(text, i)) {
    if (text[i] == '[') return true;
  }
  return false;
}

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find('\n', start);
    if (end == std::string_view::npos) break;
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  // The text after the last newline is always kept, so "" gives one empty line and "a\n" gives "a"
  // and "".
  lines.emplace_back(text.substr(start));
  return lines;
}

}  // namespace script_text
