// The system's own text formatter and the number-to-text conversions that
// every message, file name and data record is built with. Texts are CP932.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

namespace format_detail {

// One formatter argument: a 32-bit number or a text.
struct Arg {
  bool isText = false;
  int number = 0;
  std::string_view text;
};

template <class T>
Arg makeArg(const T& v) {
  using D = std::decay_t<T>;
  if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) {
    return Arg{false, static_cast<int>(v), {}};
  } else if constexpr (std::is_pointer_v<T> && std::is_convertible_v<T, const char*>) {
    return Arg{true, 0, v ? std::string_view(v) : std::string_view()};
  } else {
    static_assert(std::is_convertible_v<const T&, std::string_view>,
                  "formatStr takes numbers and texts");
    return Arg{true, 0, std::string_view(v)};
  }
}

std::string format(std::string_view fmt, const Arg* args, size_t count);

}  // namespace format_detail

// formatStr(format, args...): every '%' with the byte after it is a directive
// (the byte after is not consumed, so "%%d" holds "%%" and "%d"). Directives in
// order of appearance take the arguments in order: %d a number in decimal,
// %s and %S a text, %D a number in full-width digits, %b "0" or "1"; any other
// letter takes nothing. Each value replaces the first occurrence of its
// directive in the text as it stands then, so an inserted value can itself be
// replaced by a later directive. A number given for %s is written in decimal,
// a text given for %d, %D or %b is read with strToInt. Directives left without
// an argument stay as written; extra arguments are ignored.
template <class... Args>
std::string formatStr(std::string_view fmt, const Args&... args) {
  const format_detail::Arg list[] = {format_detail::makeArg(args)..., format_detail::Arg{}};
  return format_detail::format(fmt, list, sizeof...(Args));
}

// Decimal text; negative values start with '-'.
std::string intToStr(int value);

// The decimal text of value in two-byte characters: a digit c becomes 0x82,
// c + 31 (its full-width form), '-' becomes 0x82 0x4C, a blank "　". Width 0
// keeps every character; a larger width pads on the left with blanks (with
// '0' when the width is negative: -w pads with zeros to w); a smaller width
// keeps the last characters. The width is limited to 64 characters.
std::string intToWide(int value, int width);

// The C library's atoi: blanks skipped, an optional sign, leading digits; 0
// when there are none. Values beyond 32 bits saturate instead of overflowing.
int strToInt(std::string_view text);
// A cell that holds a whole number: blanks around, an optional sign, digits.
bool isWholeNumber(std::string_view cell);

// The unit written count times (empty for count <= 0).
std::string repeatStr(std::string_view unit, int count);

// Writes a whole text file safely (temporary file, flushed, renamed over the
// old one). False when it cannot be written; the old file then stays intact.
bool writeTextFile(std::string_view cp932Path, std::string_view text);
