// The check of a table file for what an author can get wrong and the game
// still reads: a row with fewer cells than the table reads (the missing
// cells read as empty texts and 0; a row whose cells are parted by tabs is
// one of them), a row with more (a comma typed into a name parts it, and the
// cells after it are read one place off), a number written in full-width
// digits (read as 0), a number below the least its cell may hold (a
// negative price), rows the table never reads (past its count, after the
// line that ends it, beyond the rows it holds), a count above the rows
// there are, and rows read past the count of those in use. One error box
// per file names the file and the first line of each mistake; the readers
// go on as before.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/table_reader.h"

// How the rows of a table end.
enum class TableEnd {
  // Exactly rows rows: lines after them are not read.
  Count,
  // rows slots: a missing or empty line is an empty slot; lines after them
  // are not read.
  Slots,
  // At the first empty line, or after rows rows.
  EmptyLine,
  // At the first row whose first cell is empty, or after rows rows.
  EmptyFirstCell,
};

// A number cell that may not hold less than least (a price): its reader
// takes a lower number as readAs says.
struct CellFloor {
  int cell = 0;
  int least = 0;
  // What the cell is, for the box ("買値").
  std::string_view name = {};
  // How a lower number is read, a sentence for the box ("0として読みます。").
  std::string_view readAs = {};
};

struct TableLayout {
  std::string_view path = {};
  // The line (from 1) of the first row.
  int firstRowLine = 1;
  int rows = 0;
  TableEnd end = TableEnd::Count;
  // Where the count stands, for the box ("1行目の数"); for TableEnd::Count.
  std::string_view countName = {};
  // What becomes of the rows past the count, for a table whose rows are
  // still read past it for some uses ("後ろの行は…"); empty: they are not read.
  std::string_view pastCount = {};
  // Whether the check says that the count is above the rows there are (the
  // missing rows read as empty texts and 0); false where the reader says so
  // itself.
  bool missingRows = true;
  // Cells every row read needs, and the most a row may fill: cells after
  // them that hold something are not read. 0 when rows may differ.
  int cells = 0;
  // Whether a row may go on after the cells read with a note of the
  // author's (the encounter patterns name each pattern so): then no row
  // has too many cells.
  bool notesAfterCells = false;
  // The cells (bit i for cell i from 0) that are read as texts, such as names
  // and messages: full-width digits there are no mistake.
  uint64_t textCells = 0;
  // Number cells with a least value.
  std::span<const CellFloor> floors = {};
  Separators separators = Separators::Comma;
  // Rows read past this many are never used (a count of kinds in use that
  // is lower than the rows); -1 for none.
  int usedRows = -1;
  std::string_view usedName = {};
};

// The cells of a line as a table reader takes them, without the record end
// marker (a last cell backslash-n) and without the empty cell after a last
// separator: "1,a,\n" and "1,a" have 2.
int countTableCells(std::string_view line, Separators separators);

// The bits of TableLayout::textCells for these cells.
constexpr uint64_t cellBits(std::initializer_list<int> cells) {
  uint64_t bits = 0;
  for (int c : cells) bits |= uint64_t{1} << c;
  return bits;
}

// The cells of a line from the first to the last that holds something
// (blanks, the record end marker and tabs alone are nothing): a row that
// fills more than a table reads has cells the table never reads.
int countFilledCells(std::string_view line, Separators separators);

// Whether a cell holds a number written with full-width digits (blanks and
// a sign around them allowed): the readers take only half-width digits, so
// "５００" reads as 0 and "1５" as 1.
bool isFullWidthNumber(std::string_view cell);

// The sentence a box adds after naming a row with too many cells: why a row
// can part into more cells than its author wrote.
std::string_view extraCellsReason(Separators separators);

// How a box names the lines a count leaves unread: "<countName>が<count>なので、
// <firstLine>行目から後ろの行は読みません（<lines>行）。".
std::string pastCountText(std::string_view countName, int count, int firstLine, int lines);

// The mistakes found, one line of text each, in the order the box names
// them; empty when the file is sound.
std::vector<std::string> findTableMistakes(std::string_view text, const TableLayout& layout);
// findTableMistakes in one error box headed by the path (once per content
// of the file, see warnAboutFile), followed by the reader's own findings
// (more: one line of text each).
void checkTable(std::string_view text, const TableLayout& layout,
                std::vector<std::string> more = {});
