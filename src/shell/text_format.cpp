/*
 * Implements the formatter and the number and text conversions it needs. format copies the format
 * text and then walks the original format from left to right. Each recognised directive takes the
 * next argument, and that argument's text replaces the first matching directive in the copy as the
 * copy stands at that moment. intToWide builds its decimal text with intToStr before widening it,
 * and strToInt reads text arguments for the numeric directives.
 */
#include "shell/text_format.h"

#include <climits>
#include <cstring>

#include "kit/files.h"
#include "shell/text_replace.h"

namespace format_detail {
namespace {

// The text one directive puts in for its argument.
std::string valueText(char letter, const Arg& a) {
  // A text argument is turned into a number up front, though %s and %S do not use that number.
  const int number = a.isText ? strToInt(a.text) : a.number;
  switch (letter) {
    case 'd':
      return intToStr(number);
    case 's':
    case 'S':
      return a.isText ? std::string(a.text) : intToStr(a.number);
    case 'D':
      return intToWide(number, 0);
    default:  // 'b'
      // Only 'b' can reach this branch, because format passes only the letters d, s, S, D and b.
      return std::string(1, number == 0 ? '0' : '1');
  }
}

}  // namespace

std::string format(std::string_view fmt, const Arg* args, size_t count) {
  std::string out(fmt);
  size_t next = 0;
  // The scan runs over fmt, not out, so directives inside inserted values never take arguments.
  // They can still be replaced, though: formatStr("%s %d", "%d", 5) gives "5 %d".
  for (size_t i = 0; i + 1 < fmt.size(); ++i) {
    if (fmt[i] != '%') continue;
    const char letter = fmt[i + 1];
    // The '\0' test is needed because strchr also matches the terminating null, which would
    // otherwise count as a directive letter.
    if (letter == '\0' || !std::strchr("dsSDb", letter)) continue;
    if (next >= count) continue;  // no argument left: the directive stays
    const char pair[] = {'%', letter};
    replaceStr(out, std::string_view(pair, 2), valueText(letter, args[next++]));
  }
  return out;
}

}  // namespace format_detail

std::string intToStr(int value) { return std::to_string(value); }

std::string intToWide(int value, int width) {
  const std::string dec = intToStr(value);
  const bool zeros = width < 0;
  // The width is negated in 64 bits so that INT_MIN cannot overflow.
  long long w = width < 0 ? -static_cast<long long>(width) : width;
  if (w > 64) w = 64;
  const size_t n = static_cast<size_t>(w);
  std::string work;
  // Examples: intToWide(5, -3) pads to "005", intToWide(5, 3) pads with blanks, and
  // intToWide(1234, 2) keeps "34".
  if (n == 0 || n == dec.size()) {
    work = dec;
  } else if (n > dec.size()) {
    work.assign(n - dec.size(), zeros ? '0' : ' ');
    work += dec;
  } else {
    work = dec.substr(dec.size() - n);
  }
  std::string out;
  out.reserve(work.size() * 2);
  for (char c : work) {
    if (c == ' ') {
      out += "\x81\x40";
    } else if (c == '-') {
      // The full-width minus "－": 0x82 followed by '-' + 31 is no character.
      out += "\x81\x7C";
    } else {
      out.push_back('\x82');
      out.push_back(static_cast<char>(c + 31));
    }
  }
  return out;
}

int strToInt(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long v = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    v = v * 10 + (text[i] - '0');
    // Clamping at INT_MAX + 1 keeps long digit runs from overflowing and still lets "-2147483648"
    // give INT_MIN.
    if (v > static_cast<long long>(INT_MAX) + 1) v = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) v = -v;
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

bool isWholeNumber(std::string_view cell) {
  const size_t b = cell.find_first_not_of(" \t");
  if (b == std::string_view::npos) return false;
  const size_t e = cell.find_last_not_of(" \t");
  size_t i = b;
  if (cell[i] == '-' || cell[i] == '+') ++i;
  // A cell that is only a sign has no digits after it and fails here.
  if (i > e) return false;
  for (; i <= e; ++i) {
    if (cell[i] < '0' || cell[i] > '9') return false;
  }
  return true;
}

std::string repeatStr(std::string_view unit, int count) {
  std::string out;
  if (count <= 0) return out;
  // The count is positive at this point, so the cast to size_t is exact.
  out.reserve(unit.size() * static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) out += unit;
  return out;
}

bool writeTextFile(std::string_view cp932Path, std::string_view text) {
  return kit::writeFileAtomic(cp932Path, text);
}
