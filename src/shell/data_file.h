// Reading the game's text files (tables, map files, event scripts, save
// books, settings, comments) with a size bound: the largest real one is well under a megabyte, so a file of many
// megabytes is a mistake (a wrong file copied in, a runaway tool) that would
// otherwise cost seconds and hundreds of megabytes before any check.
#pragma once

#include <string>
#include <string_view>

// The largest data file read.
inline constexpr long long kDataFileMax = 16LL * 1024 * 1024;

// Reads a data file whole in text mode. False when it cannot be read; a file
// larger than kDataFileMax is refused unread with an error box naming it, and
// also gives false, so the caller goes on as for a file it cannot open. A
// file whose text is not Shift-JIS is read all the same, after a box naming
// it and the line (once per content, see warnIfNotShiftJis).
bool readDataFile(std::string_view cp932Path, std::string& out);
// Whether the text is looked over for bytes that are not Shift-JIS: not in
// the save books, which the game writes itself (any wrong text in them came
// from a table, whose own box has named it).
enum class TextCheck { ShiftJis, None };
// As above; *tooLarge tells a file refused for its size (its box shown) from
// one that cannot be read at all.
bool readDataFile(std::string_view cp932Path, std::string& out, bool* tooLarge,
                  TextCheck check = TextCheck::ShiftJis);
