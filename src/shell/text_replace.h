// Text search and replacement on CP932 text, and the extraction of macro-call
// arguments (name[a:b:...]) for the macro expander. Matches start only at
// character boundaries: a pattern is never found at the second byte of a
// two-byte character (such bytes include '[', ']', '\' and ASCII letters).
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Position of the first occurrence of pattern at or after from (a character
// boundary) that starts on a character boundary; npos when there is none. An
// empty pattern is found at from.
size_t findText(std::string_view text, std::string_view pattern, size_t from = 0);

// Replaces every occurrence of from by to, searching on after each inserted
// text. An empty from changes nothing.
std::string& replaceAll(std::string& text, std::string_view from, std::string_view to);
// Replaces the first occurrence only (an empty from is found at the start).
std::string& replaceFirst(std::string& text, std::string_view from, std::string_view to);
// The formatter's in-place replacement: the first occurrence of from by to.
std::string& replaceStr(std::string& text, std::string_view from, std::string_view to);

// Finds the first call name[...] (it ends at the first ']' after it, or at the
// end of the text), replaces it by "[name]" so that its value can later be put
// in with replaceAll, and splits its argument text at ':' into args. Returns
// the number of pieces (1 for an empty argument text), or -1 with the text
// unchanged when there is no call.
int getMacroArgs(std::string& text, std::string_view name, std::vector<std::string>& args);
// The same with the whole argument text in arg; 0, or -1 when there is no call.
int getMacroArg(std::string& text, std::string_view name, std::string& arg);
