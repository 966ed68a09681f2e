// Byte scans of script text shared by the placeholder and macro code of the
// event-script reader. Every scan steps over the second byte of a two-byte
// character, which may be '[' or ']' ("ー" is 0x81 0x5B).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace script_text {

// The last occurrence of pattern that starts on a character boundary; npos
// when there is none.
size_t findLast(std::string_view text, std::string_view pattern);

// The first ']' at or after from that closes no '[' opened after from (one
// level of nesting per '['); npos when the text ends first.
size_t findClosing(std::string_view text, size_t from);

// True when the text holds a '[' that is a character of its own.
bool hasBracket(std::string_view text);

// The text cut at every line break; n breaks give n + 1 lines (the last one
// empty when the text ends with a break).
std::vector<std::string> splitLines(std::string_view text);

}  // namespace script_text
