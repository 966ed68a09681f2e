/*
 * Stores a pattern's sixteen monster slots, uses kSlotTimes to work out whether any slot serves by
 * day or by night, and draws one monster for a battle. The parser reads the count line, skips the
 * header and builds one pattern per line until the count or the text runs out, then checks the
 * table's layout.
 */
#include "field/encount_pattern.h"

#include <optional>

#include "data/table_check.h"
#include "kit/files.h"
#include "shell/data_file.h"
#include "shell/data_warnings.h"
#include "shell/message_boxes.h"
#include "shell/random_helpers.h"
#include "shell/text_format.h"
#include "shell/text_string.h"

namespace {

// The line of the first pattern: after the count and the header.
constexpr int kFirstRowLine = 3;

// Per slot: 1 by day only, 2 by night only, 3 at any time.
constexpr int kSlotTimes[EncountPattern::kSlots] = {3, 3, 3, 3, 1, 2, 3, 3, 3, 3, 1, 2, 3, 1, 2, 3};

}  // namespace

int EncountPattern::getMonster(int slot) const {
  return (slot >= 0 && slot < kSlots) ? slots_[static_cast<size_t>(slot)] : -1;
}

void EncountPattern::setMonster(int value, int slot) {
  if (slot >= 0 && slot < kSlots) slots_[static_cast<size_t>(slot)] = value;
}

void EncountPattern::updateTimeFlags() {
  hasDay_ = hasNight_ = false;
  // Bit 1 of kSlotTimes marks day and bit 2 marks night, so a value of 3 counts for both; empty
  // slots (-1) count for neither.
  for (int s = 0; s < kSlots; ++s) {
    if (slots_[static_cast<size_t>(s)] == -1) continue;
    if (kSlotTimes[s] & 1) hasDay_ = true;
    if (kSlotTimes[s] & 2) hasNight_ = true;
  }
}

int EncountPattern::selectMonster(bool byDay) const {
  // Only slots 0..3 and the one time slot take part: with slots 0 and 2 and the day slot 4 set, n
  // is 3 by day, and r = 2 gives slot 4, r = 0 slot 0, r = 1 slot 2.
  int n = 0;
  for (int s = 0; s < 4; ++s)
    if (slots_[static_cast<size_t>(s)] != -1) ++n;
  const bool timed = hasTimeMonster(byDay);
  if (timed) ++n;
  if (n == 0) return -1;
  const int r = randomTo(n - 1);
  if (r == n - 1 && timed) return getMonster(byDay ? 4 : 5);
  // seen counts set slots only, so r picks the r-th set slot and skips the empty ones.
  int seen = 0;
  for (int s = 0; s < 4; ++s) {
    if (slots_[static_cast<size_t>(s)] == -1) continue;
    if (seen++ == r) return slots_[static_cast<size_t>(s)];
  }
  return -1;
}

std::string EncountPattern::describe() const {
  if (row_ < 0) return std::string(kEncountPatternPath) + " の出現パターン（表にないもの）";
  return formatStr("%s の%d行目（出現パターン%d）", kEncountPatternPath, row_ + kFirstRowLine,
                   row_);
}

std::vector<EncountPattern> parseEncountPatterns(std::string_view text) {
  String file(text);
  const int count = strToInt(file.getLine());
  file.getLine();  // header
  std::vector<EncountPattern> patterns;
  for (int i = 0; i < count; ++i) {
    if (file.isEnd()) {
      warnAboutFile(kEncountPatternPath, text, "short",
                    formatStr("%s\nの出現パターンは%d個のはずですが、%d個しかありません",
                              kEncountPatternPath, count, i));
      break;
    }
    String row(file.getLine());
    EncountPattern p;
    // The row index is kept so that boxes about the pattern can name its line.
    p.setRow(i);
    p.setId(row.getInt());
    for (int s = 0; s < EncountPattern::kSlots; ++s) p.setMonster(row.getInt(), s);
    p.updateTimeFlags();
    patterns.push_back(p);
  }
  // checkTable runs on the whole text even after a short read; its missing-row report is off
  // because the loop above already warned.
  checkTable(text, {.path = kEncountPatternPath,
                    .firstRowLine = kFirstRowLine,
                    .rows = count,
                    .end = TableEnd::Count,
                    .countName = "1行目のパターン数",
                    .missingRows = false,  // said above
                    .cells = 1 + EncountPattern::kSlots,
                    .notesAfterCells = true,  // a pattern's name, often
                    .separators = Separators::CommaAndBlank});
  return patterns;
}

std::vector<EncountPattern> readEncountPatterns() {
  std::string text;
  if (!readDataFile(kEncountPatternPath, text)) return {};
  return parseEncountPatterns(text);
}

std::string describeEncountPatterns(int count) {
  // A count of 7 gives 0から6; with no patterns, the text tells an empty file apart from a missing
  // one.
  if (count > 0) return formatStr("（パターンは0から%dまで）", count - 1);
  return kit::fileExists(kEncountPatternPath) ? "（パターンは0個）" : "（ファイルがありません）";
}
