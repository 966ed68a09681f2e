// What every reader of the game's CSV tables shares: the action-type
// keywords and display names, the unescaping of message cells, and a reader
// that takes a file line by line and the cells of one line in order (a cell
// that is not there reads as "" or 0).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shell/data_file.h"
#include "shell/text_format.h"
#include "shell/text_string.h"

// Action types: 0 plain attack, 1 technique, 2 item, 3 spell, 4 breath,
// 5 dance, 6 song.
inline constexpr int kActTypeCount = 7;

// A cell that starts with a digit or '-' is read as a number (so "-1" is -1
// and "7" is 7); otherwise "attack"/"[attack]" 1, "item"/"[item]" 2,
// "spell"/"[spell]" 3, "breath"/"[breath]" 4, "dance"/"[dance]" 5,
// "sing"/"[sing]" 6, compared exactly; anything else -1.
int parseActType(std::string_view text);

// "こうげき", "とくぎ", "どうぐ", "じゅもん", "いき", "おどり", "うた" for 0 to 6;
// "" for any other code.
const char* getActTypeName(int code);

// A message cell as the game uses it: an empty text stays empty; otherwise a
// line end is appended, every backslash-n becomes a line end and every pair
// of line ends becomes one (scanning on after each replacement). Matches
// start only on character boundaries, so the second byte of a two-byte
// character (0x5C in "ソ" or "表") followed by 'n' is left alone.
std::string& unescapeText(std::string& text);
// The same, except that an empty text also becomes a single line end.
std::string& unescapeTextKeepEmpty(std::string& text);

enum class Separators { Comma, CommaAndBlank };

// The cells of one line, taken from the start in order. Past the last cell
// every cell is "" (and 0, and false).
class TableRow {
 public:
  TableRow(std::string_view line, Separators separators);
  std::string text();
  int number();
  // "TRUE", "true", "t" true; "FALSE", "false", "f" false; else number != 0.
  bool boolean();
  // text() passed through unescapeText.
  std::string message();
  void skip(int cells = 1);

 private:
  String cells_;
};

// The lines of a whole file text, handed out one at a time.
class TableLines {
 public:
  explicit TableLines(std::string_view text);
  // The next line without its line end; "" once the text is used up.
  std::string next();
  bool atEnd() const { return text_.isEnd(); }

 private:
  String text_;
};

// The count a table's file gives in its first cell (of items, skills,
// vehicles ...), brought into 0 to max; an empty cell (an empty file) is 0.
// A count out of range, or a cell that holds no number (a file that is not
// the table, such as some other text put in its place), is said in an error
// box naming the file and what the count is of, and reads as the nearest
// value or as 0:
// "<path>\n<what><n>は使えません。<m>として読みます。" or
// "<path>\n<what>「<cell>」は使えません。0として読みます。".
int readTableCount(std::string_view cell, int max, std::string_view path, std::string_view what);

// A whole table file (CP932 path, through the kit); nothing when it cannot
// be opened.
std::optional<std::string> readTableFile(std::string_view path,
                                         TextCheck check = TextCheck::ShiftJis);
// The same for a table the game cannot do without: when the file cannot be
// opened, the fatal box shows the text and the process ends.
std::string readRequiredTableFile(std::string_view path, std::string_view fatalText);
