// Text encoding: every text inside the program is CP932 (Shift-JIS) bytes in a
// std::string. Conversion to UTF-8 happens only where text leaves the game
// surface (stderr, native message boxes, file names on disk, test messages).
#pragma once

#include <string>
#include <string_view>

// The build compiles literals with -fexec-charset=CP932; a wrong build fails here.
static_assert(sizeof("あ") == 3, "string literals must be compiled to CP932");
static_assert(sizeof("ソ") == 3 && "ソ"[1] == '\x5C', "CP932, not SHIFT_JIS");

namespace kit {

// True for the first byte of a two-byte CP932 character (0x81-0x9F, 0xE0-0xFC).
constexpr bool isLeadByte(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// CP932 to UTF-8. Bytes that do not convert become U+FFFD, so the result is
// always printable; never fails.
std::string toUtf8(std::string_view cp932);
// The same into out, reusing its storage and one converter kept for the
// process, so converting lines of a known length allocates nothing.
void toUtf8(std::string_view cp932, std::string& out);

// UTF-8 to CP932. Characters without a CP932 form become "?" (0x3F).
std::string toCp932(std::string_view utf8);

// Strict conversions used for file names: false when any byte does not convert.
bool toUtf8Strict(std::string_view cp932, std::string& out);
bool toCp932Strict(std::string_view utf8, std::string& out);

}  // namespace kit
