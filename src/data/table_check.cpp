/*
 * Finds layout mistakes in a table file's text and joins them into one warning per file.
 * findTableMistakes splits the text into lines and walks the rows the layout says are read,
 * feeding each to a Findings object. For short rows, long rows, full-width numbers and cells below
 * a floor, Findings keeps a count and only the first case. Notes on lines past the table's end are
 * queued separately. checkTable adds the caller's findings and calls warnAboutFile only when there
 * is at least one.
 */
#include "data/table_check.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "shell/data_warnings.h"
#include "shell/message_boxes.h"
#include "shell/text_format.h"

namespace {

// The record end marker: two characters, a backslash and n. isBlank and countFilledCells treat a
// cell holding only it as empty.
constexpr std::string_view kMarker = "\\n";
constexpr std::string_view kNotRead = "後ろの行は読みません";

// why, then from which line on what becomes of the lines, and how many.
std::string notReadText(std::string_view why, int firstLine, int lines, std::string_view what) {
  // For example, why ending in なので、 with firstLine 5 and 2 lines gives why, then 5行目から, then what,
  // then （2行）。
  return std::string(why) + formatStr("%d行目から", firstLine) + std::string(what) +
         formatStr("（%d行）。", lines);
}

std::string countReason(std::string_view countName, int count) {
  return formatStr("%sが%dなので、", countName, count);
}

// Always yields at least one cell, one more than the separators found. An empty line gives one
// empty cell, and "a," gives "a" and an empty cell. Blanks split only with CommaAndBlank, and two
// blanks in a row leave an empty cell between them.
std::vector<std::string_view> splitCells(std::string_view line, Separators separators) {
  std::vector<std::string_view> cells;
  size_t start = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == ',' || (c == ' ' && separators == Separators::CommaAndBlank)) {
      cells.push_back(line.substr(start, i - start));
      start = i + 1;
    }
  }
  cells.push_back(line.substr(start));
  return cells;
}

// The lines of a text as the readers take them: a last line end starts no
// line of its own.
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    // find gives npos when no line end remains; min turns that into the text size, so the last
    // line runs to the end. An empty line in the middle still yields an empty view.
    const size_t end = std::min(text.find('\n', start), text.size());
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// A line that holds no cell with anything in it (tabs alone are nothing).
bool isBlank(std::string_view line) {
  // Splitting on blanks too means spaces alone leave only empty cells, so a line of spaces, commas
  // and the marker is blank.
  for (std::string_view cell : splitCells(line, Separators::CommaAndBlank)) {
    if (cell != kMarker && cell.find_first_not_of('\t') != std::string_view::npos) return false;
  }
  return true;
}

std::string_view firstCell(std::string_view line, Separators separators) {
  return splitCells(line, separators).front();
}

// True when the byte at i is 0x82 and the next byte lies from 0x4F to 0x58, ten values in all. The
// i + 1 test keeps a lone first byte at the end from reading past the text.
bool isFullWidthDigitAt(std::string_view text, size_t i) {
  return i + 1 < text.size() && static_cast<unsigned char>(text[i]) == 0x82 &&
         static_cast<unsigned char>(text[i + 1]) >= 0x4F &&
         static_cast<unsigned char>(text[i + 1]) <= 0x58;
}

// Holds references to the caller's lines and layout, so it must not outlive the findTableMistakes
// call that builds it.
class Findings {
 public:
  Findings(const std::vector<std::string_view>& lines, const TableLayout& layout)
      : lines_(lines), layout_(layout), belowFloor_(layout.floors.size()) {}

  // A row read: counted when it has fewer cells than the table reads, or
  // fills more, or writes a number in full-width digits.
  void row(size_t index) {
    // An index past the last line is checked as an empty line.
    const std::string_view line = index < lines_.size() ? lines_[index] : std::string_view{};
    const int lineNumber = static_cast<int>(index) + 1;
    // A layout with cells 0 or less turns off the short and long checks, but not the full-width
    // and floor checks below.
    if (layout_.cells > 0) {
      const int cells = countTableCells(line, layout_.separators);
      if (cells < layout_.cells) {
        // Post-increment: only the first short row, seen while the count is still 0, sets the
        // remembered line and cell count.
        if (shortRows_++ == 0) {
          firstShortLine_ = lineNumber;
          firstShortCells_ = cells;
        }
        // Only the first short row holding a tab is kept, for the hint in result that tabs do not
        // split cells.
        if (line.find('\t') != std::string_view::npos && tabLine_ == 0) tabLine_ = lineNumber;
      } else if (cells > layout_.cells && !layout_.notesAfterCells && isLong(line) &&
                 longRows_++ == 0) {
        // The && stops early, so longRows_ grows only when the row truly counts as long. With
        // notesAfterCells set, no row is ever long.
        firstLongLine_ = lineNumber;
        firstLongCells_ = cells;
      }
    }
    // Split again without dropping a trailing marker, so the full-width and floor checks see the
    // raw cells.
    const std::vector<std::string_view> cells = splitCells(line, layout_.separators);
    for (size_t c = 0; c < cells.size(); ++c) {
      if (layout_.cells > 0 && c >= static_cast<size_t>(layout_.cells)) break;
      // Bit c of textCells marks a text cell, which is never taken as a number; cells from 64 on
      // are never treated as text.
      if (c < 64 && ((layout_.textCells >> c) & 1) != 0) continue;
      if (!isFullWidthNumber(cells[c])) continue;
      if (fullWidth_++ == 0) {
        firstFullWidthLine_ = lineNumber;
        firstFullWidthCell_ = std::string(cells[c]);
      }
    }
    for (size_t f = 0; f < layout_.floors.size(); ++f) {
      const CellFloor& floor = layout_.floors[f];
      const size_t c = static_cast<size_t>(floor.cell);
      // A floor cell missing from the row is not reported. With least 1, a cell reading 0 is
      // counted and one reading 1 is not.
      if (c >= cells.size() || strToInt(cells[c]) >= floor.least) continue;
      Finding& below = belowFloor_[f];
      if (below.count++ == 0) {
        below.line = lineNumber;
        below.cell = std::string(cells[c]);
      }
    }
  }

  // A row with more cells than the table reads: one that fills cells past
  // them, or that ends with the record end marker after them (a row ends
  // with the marker right after its last cell, so an extra cell, even an
  // empty one, means a comma too many). Empty cells after the last without
  // the marker are a trailing comma or two, and nothing.
  bool isLong(std::string_view line) const {
    // With cells 3, "a,b,c,," fills 3 cells and ends in an empty cell, so it is not long.
    // "a,b,c,," followed by the marker ends in the marker and is long.
    return countFilledCells(line, layout_.separators) > layout_.cells ||
           splitCells(line, layout_.separators).back() == kMarker;
  }

  // The lines from index on are not read: the first of them that holds
  // something, and how many do. Lines the test says are no rows are left out.
  template <class IsRow>
  void notRead(size_t index, IsRow isRow, const std::string& why,
               std::string_view what = kNotRead) {
    int count = 0;
    int first = 0;
    for (size_t i = index; i < lines_.size(); ++i) {
      // Blank lines and lines the test rejects are skipped, so empty lines after a table bring no
      // note. The reported line is 1-based.
      if (isBlank(lines_[i]) || !isRow(lines_[i])) continue;
      if (count++ == 0) first = static_cast<int>(i) + 1;
    }
    if (count == 0) return;
    later_.push_back(notReadText(why, first, count, what));
  }
  void notRead(size_t index, const std::string& why, std::string_view what = kNotRead) {
    // With no test given, every non-blank line counts.
    notRead(
        index, [](std::string_view) { return true; }, why, what);
  }

  void add(std::string text) { later_.push_back(std::move(text)); }

  std::vector<std::string> result() const {
    // Messages come in a fixed order: short rows, long rows, full-width numbers, floors, then the
    // queued notes in the order they were added.
    std::vector<std::string> out;
    if (shortRows_ > 0) {
      std::string text = formatStr("%d行目のセルが足りません（%d個のところ%d個）。",
                                   firstShortLine_, layout_.cells, firstShortCells_);
      // With three short rows, the first is described and the other two are only counted.
      if (shortRows_ > 1) text += formatStr("ほかに%d行も足りません。", shortRows_ - 1);
      if (tabLine_ > 0) {
        text += formatStr("%d行目にはタブがありますが、タブはセルの区切りになりません"
                          "（セルはカンマで区切ります）。",
                          tabLine_);
      }
      out.push_back(text + "足りないセルは空や0として読みます。");
    }
    if (longRows_ > 0) {
      std::string text = formatStr("%d行目のセルが多すぎます（%d個のところ%d個）。",
                                   firstLongLine_, layout_.cells, firstLongCells_);
      if (longRows_ > 1) text += formatStr("ほかに%d行も多すぎます。", longRows_ - 1);
      out.push_back(text + std::string(extraCellsReason(layout_.separators)) +
                    formatStr("%d個より後ろのセルは読みません。", layout_.cells));
    }
    if (fullWidth_ > 0) {
      std::string text = formatStr("%d行目の「%s」は全角の数字です。", firstFullWidthLine_,
                                   quoteForBox(firstFullWidthCell_));
      if (fullWidth_ > 1) text += formatStr("ほかに%d個もあります。", fullWidth_ - 1);
      out.push_back(text + "数は半角の数字で書きます（全角の数字は読まず、0などになります）。");
    }
    for (size_t f = 0; f < belowFloor_.size(); ++f) {
      const Finding& below = belowFloor_[f];
      if (below.count == 0) continue;
      const CellFloor& floor = layout_.floors[f];
      std::string text = formatStr("%d行目の%s「%s」は%dより小さくできません。", below.line,
                                   floor.name, quoteForBox(below.cell), floor.least);
      if (below.count > 1) text += formatStr("ほかに%d行もあります。", below.count - 1);
      out.push_back(text + std::string(floor.readAs));
    }
    out.insert(out.end(), later_.begin(), later_.end());
    return out;
  }

 private:
  // Both belong to the findTableMistakes frame that builds this object.
  const std::vector<std::string_view>& lines_;
  const TableLayout& layout_;
  int shortRows_ = 0;
  int firstShortLine_ = 0;
  int firstShortCells_ = 0;
  int tabLine_ = 0;
  int longRows_ = 0;
  int firstLongLine_ = 0;
  int firstLongCells_ = 0;
  int fullWidth_ = 0;
  int firstFullWidthLine_ = 0;
  std::string firstFullWidthCell_;
  // Per floor of the layout: the first cell below it, and how many.
  struct Finding {
    int count = 0;
    int line = 0;
    std::string cell;
  };
  // Sized in the constructor to one slot per floor, so its indexes match layout_.floors.
  std::vector<Finding> belowFloor_;
  std::vector<std::string> later_;
};

}  // namespace

std::string pastCountText(std::string_view countName, int count, int firstLine, int lines) {
  // Gives the wording of the Count case of findTableMistakes for lines past the count, with the
  // default tail.
  return notReadText(countReason(countName, count), firstLine, lines, kNotRead);
}

// Gives the position of the last cell holding something other than blanks, tabs or the marker, not
// the number of such cells. Both "a,,b" and ",,a," give 3.
int countFilledCells(std::string_view line, Separators separators) {
  const std::vector<std::string_view> cells = splitCells(line, separators);
  int filled = 0;
  for (size_t i = 0; i < cells.size(); ++i) {
    const std::string_view cell = cells[i];
    if (cell != kMarker && cell.find_first_not_of(" \t") != std::string_view::npos)
      filled = static_cast<int>(i) + 1;
  }
  return filled;
}

// True only for digits with at least one full-width digit among them, allowing blanks around and
// one sign in front. All half-width digits give false, and a mix gives true.
bool isFullWidthNumber(std::string_view cell) {
  size_t i = 0;
  const auto skipBlanks = [&] {
    while (i < cell.size() && (cell[i] == ' ' || cell[i] == '\t')) ++i;
  };
  skipBlanks();
  if (i < cell.size() && (cell[i] == '-' || cell[i] == '+')) {
    ++i;
  } else if (cell.substr(i, 2) == "－" || cell.substr(i, 2) == "＋") {
    i += 2;
  }
  bool fullWidth = false;
  bool digits = false;
  // digits = true runs after each pass of the body but not after the break, so it is set only once
  // a digit was taken.
  for (; i < cell.size(); digits = true) {
    if (cell[i] >= '0' && cell[i] <= '9') {
      ++i;
    } else if (isFullWidthDigitAt(cell, i)) {
      fullWidth = true;
      i += 2;
    } else {
      break;
    }
  }
  skipBlanks();
  // Any other character left after the trailing blanks stops i short of the end, so a digit
  // followed by a letter is not a number.
  return digits && fullWidth && i == cell.size();
}

std::string_view extraCellsReason(Separators separators) {
  // With CommaAndBlank a half-width blank also splits cells, so the wording names it too.
  return separators == Separators::Comma
             ? "名前や文にカンマを書くと、そこでセルが分かれ、後ろのセルがずれて読まれます。"
             : "名前や文にカンマや半角の空白を書くと、そこでセルが分かれ、"
               "後ろのセルがずれて読まれます。";
}

// Drops one trailing empty cell (a trailing comma), then one marker. So "a,b," and "a,b," followed
// by the marker both give 2, and an empty line gives 0.
int countTableCells(std::string_view line, Separators separators) {
  std::vector<std::string_view> cells = splitCells(line, separators);
  if (cells.back().empty()) cells.pop_back();
  if (!cells.empty() && cells.back() == kMarker) cells.pop_back();
  return static_cast<int>(cells.size());
}

std::vector<std::string> findTableMistakes(std::string_view text, const TableLayout& layout) {
  const std::vector<std::string_view> lines = splitLines(text);
  Findings found(lines, layout);
  const size_t first = static_cast<size_t>(std::max(layout.firstRowLine, 1) - 1);
  const size_t rows = static_cast<size_t>(std::max(layout.rows, 0));
  const auto beyond = [&layout] { return formatStr("表に入るのは%d行までです。", layout.rows); };
  size_t read = 0;
  switch (layout.end) {
    case TableEnd::Count: {
      // A blank line within the count is a row short of its cells; rows
      // past the end of the file are missing. A file with no rows at all
      // says nothing of them (a count refused and brought to the largest,
      // a table begun with its count alone).
      for (; read < rows && first + read < lines.size(); ++read) found.row(first + read);
      // The note on missing rows also needs the layout to ask for it through missingRows.
      if (read < rows && read > 0 && layout.missingRows) {
        found.add(formatStr("%sが%dですが、%d行目から後ろの行は%d行しかありません。",
                            layout.countName, layout.rows, layout.firstRowLine,
                            static_cast<int>(read)) +
                  formatStr("ない%d行は空や0として読みます。", static_cast<int>(rows - read)));
      }
      // Lines after the counted rows get one note, ending in the layout's own tail when pastCount
      // is set.
      found.notRead(first + read, countReason(layout.countName, layout.rows),
                    layout.pastCount.empty() ? kNotRead : layout.pastCount);
      break;
    }
    case TableEnd::Slots:
      // Blank lines within the slots are empty slots, not short rows.
      for (; read < rows && first + read < lines.size(); ++read) {
        if (!isBlank(lines[first + read])) found.row(first + read);
      }
      // Lines from the last slot on are reported as beyond the table, whether or not every slot
      // was filled.
      found.notRead(first + rows, beyond());
      break;
    case TableEnd::EmptyLine:
      for (; read < rows && first + read < lines.size(); ++read) {
        if (lines[first + read].empty()) {
          found.notRead(first + read + 1, formatStr("%d行目が空で表が終わるので、",
                                                    static_cast<int>(first + read) + 1));
          break;
        }
        found.row(first + read);
      }
      // Only a table that filled every row gets the beyond note; one that ended at an empty line
      // or at the end of the file gets none.
      if (read == rows) found.notRead(first + rows, beyond());
      break;
    case TableEnd::EmptyFirstCell: {
      // A row with an empty first cell ends the table. After that, only lines that have a first
      // cell count as not read.
      const auto hasId = [&layout](std::string_view line) {
        return !firstCell(line, layout.separators).empty();
      };
      for (; read < rows && first + read < lines.size(); ++read) {
        if (!hasId(lines[first + read])) {
          found.notRead(first + read + 1, hasId,
                        formatStr("%d行目の最初のセルが空で表が終わるので、",
                                  static_cast<int>(first + read) + 1));
          break;
        }
        found.row(first + read);
      }
      if (read == rows) found.notRead(first + rows, hasId, beyond());
      break;
    }
  }
  if (layout.usedRows >= 0 && static_cast<size_t>(layout.usedRows) < read) {
    found.add(notReadText(countReason(layout.usedName, layout.usedRows),
                          static_cast<int>(first) + layout.usedRows + 1,
                          static_cast<int>(read) - layout.usedRows, "後ろの行は使われません"));
  }
  return found.result();
}

void checkTable(std::string_view text, const TableLayout& layout, std::vector<std::string> more) {
  // Table mistakes come first, then the caller's findings, moved rather than copied.
  std::vector<std::string> mistakes = findTableMistakes(text, layout);
  mistakes.insert(mistakes.end(), std::make_move_iterator(more.begin()),
                  std::make_move_iterator(more.end()));
  if (mistakes.empty()) return;
  // The box starts with the path, then holds one line per finding.
  std::string box(layout.path);
  for (const std::string& m : mistakes) box += "\n" + m;
  warnAboutFile(layout.path, text, "table", box);
}
