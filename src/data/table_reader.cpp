/*
 * Implements the shared table reading on top of the shell's String tokenizer and text helpers.
 * Action types map to codes by exact comparison against a keyword table indexed by code, and to
 * display names through a second table indexed the same way. TableRow and TableLines each wrap one
 * String, so cells and lines come out once each, in reading order.
 */
#include "data/table_reader.h"

#include <algorithm>

#include "data/data_names.h"
#include "kit/files.h"
#include "shell/data_file.h"
#include "shell/message_boxes.h"
#include "shell/text_format.h"
#include "shell/text_replace.h"

namespace {

// The two spellings a cell may use for one action type; entry 0 holds null pointers.
struct ActKeyword {
  const char* plain;
  const char* bracketed;
};

// Indexed by action type; type 0 (the plain attack) has no keyword.
const ActKeyword kActKeywords[kActTypeCount] = {
    {nullptr, nullptr},     {"attack", "[attack]"}, {"item", "[item]"}, {"spell", "[spell]"},
    {"breath", "[breath]"}, {"dance", "[dance]"},   {"sing", "[sing]"},
};

const char* const kActTypeNames[kActTypeCount] = {"こうげき", "とくぎ", "どうぐ", "じゅもん",
                                                  "いき",     "おどり", "うた"};

}  // namespace

int parseActType(std::string_view text) {
  // Only the first character is tested, so any cell starting with a digit or '-' takes the number
  // path and never reaches the keywords.
  if (!text.empty() && ((text[0] >= '0' && text[0] <= '9') || text[0] == '-')) {
    return strToInt(text);
  }
  // Starts at 1 because entry 0 holds null pointers, which must not be compared with the text.
  for (int code = 1; code < kActTypeCount; ++code) {
    if (text == kActKeywords[code].plain || text == kActKeywords[code].bracketed) return code;
  }
  return -1;
}

const char* getActTypeName(int code) {
  return code >= 0 && code < kActTypeCount ? kActTypeNames[code] : "";
}

std::string& unescapeTextKeepEmpty(std::string& text) {
  // The line end is appended before the replacements, so "a\\n" becomes "a\n\n" and then "a\n",
  // the same as plain "a". Collapsing pairs first would leave two line ends.
  text.push_back('\n');
  replaceAll(text, "\\n", "\n");
  replaceAll(text, "\n\n", "\n");
  return text;
}

std::string& unescapeText(std::string& text) {
  // Without this check an empty cell would become a single line end.
  if (text.empty()) return text;
  return unescapeTextKeepEmpty(text);
}

TableRow::TableRow(std::string_view line, Separators separators) : cells_(line) {
  // The comma always parts cells; the blank delimiter's flag follows whether the table uses
  // CommaAndBlank.
  cells_.setDelimiter(String::kCommaDelimiter, true);
  cells_.setDelimiter(String::kSpaceDelimiter, separators == Separators::CommaAndBlank);
}

std::string TableRow::text() { return cells_.getToken(); }

int TableRow::number() { return cells_.getInt(); }

bool TableRow::boolean() { return cells_.getBool(); }

std::string TableRow::message() {
  std::string cell = cells_.getToken();
  return unescapeText(cell);
}

// Reads and drops one cell per step; zero or a negative count skips nothing.
void TableRow::skip(int cells) {
  for (int i = 0; i < cells; ++i) cells_.getToken();
}

TableLines::TableLines(std::string_view text) : text_(text) {}

std::string TableLines::next() { return text_.getLine(); }

int readTableCount(std::string_view cell, int max, std::string_view path, std::string_view what) {
  // An empty file, or one that leaves the count out, simply has no rows.
  if (cell.find_first_not_of(" \t") == std::string_view::npos) return 0;
  if (!isWholeNumber(cell)) {
    // A long cell (a line of some other text) is cut for the box.
    errorBox(std::string(path) + "\n" + std::string(what) + "「" + quoteForBox(cell, 40) +
             "」は使えません。0として読みます。");
    return 0;
  }
  const int written = strToInt(cell);
  // Example: 1200 with max 999 reads as 999, and -3 reads as 0, each with a box; 50 passes
  // silently.
  const int count = std::clamp(written, 0, max);
  if (count != written) {
    errorBox(std::string(path) + "\n" + std::string(what) + intToStr(written) + "は使えません。" +
             intToStr(count) + "として読みます。");
  }
  return count;
}

std::optional<std::string> readTableFile(std::string_view path, TextCheck check) {
  std::string text;
  if (!readDataFile(path, text, nullptr, check)) return std::nullopt;
  return text;
}

std::string readRequiredTableFile(std::string_view path, std::string_view fatalText) {
  std::optional<std::string> text = readTableFile(path);
  if (!text) fatalError(fatalText);
  return std::move(*text);
}
