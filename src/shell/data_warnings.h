// Warnings about an author's mistakes in a data file that the game reads
// anyway: text that is not Shift-JIS, and (through the table check of the
// data layer) rows the readers do not read as the author meant. Each is an
// error box naming the file and the line; the game goes on as before.
#pragma once

#include <string_view>

// Shows the error box with text, once for this file, this kind of warning
// and these bytes: reading the same file again (entering a map again,
// starting the same script again) shows nothing; a changed file may warn
// anew.
void warnAboutFile(std::string_view path, std::string_view content, std::string_view kind,
                   std::string_view text);
// Forgets the warnings shown (a new game world, as in the tests).
void forgetFileWarnings();

// The number (from 1) of the first line of text that is not Shift-JIS
// (CP932): bytes that do not form its characters, or a line whose bytes pair
// up as Shift-JIS but that plainly is UTF-8 Japanese (at least two Japanese
// characters, one of them kana, and nothing else past ASCII); 0 when every
// line is Shift-JIS. Good Shift-JIS is never named, though some of it (魏軍,
// ﾃｨ) is well-formed UTF-8 as well.
int firstLineNotShiftJis(std::string_view text);
// The box of firstLineNotShiftJis for a file just read (once per content).
void warnIfNotShiftJis(std::string_view path, std::string_view text);
