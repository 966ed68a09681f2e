// The macro language of the data files and the built-in scripts of usable
// things: named constants in square brackets ("[den]", "[tp_atk]", "[sleep]",
// "[spell]", ...) and function calls name[a:b] (percent, rand, MinMax,
// marginOfErrorByPoint, marginOfErrorByRate, stow, wtos).
#pragma once

#include <string>
#include <string_view>

// Rewrites the text in place: every constant becomes its decimal value; then,
// per function in the table's order, the first call is worked out and every
// "[name]" token (the call included) becomes its value. Later calls of the
// same function stay as written. Arguments are read with strToInt (an empty
// or missing one is 0) and are not expanded again.
std::string& expandMacro(std::string& text);

// strToInt of the expansion of a copy of the text.
int macroToInt(std::string_view text);
