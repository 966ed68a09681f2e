/*
 * Reads the stun table into a vector of entries, one per counted row, and hands them out by row
 * position. The id cell is stored but plays no part in lookup.
 */
#include "data/stun.h"

#include "data/table_check.h"
#include "data/table_instance.h"
#include "data/table_reader.h"
#include "shell/message_boxes.h"

Stun* Stun::getInstance() { return TableInstance<Stun>::get(); }
void Stun::resetInstance() { TableInstance<Stun>::reset(); }

void Stun::load() {
  parse(readRequiredTableFile(kPath, "GameData/System/stun.csv\nが開けませんでした。"));
}

void Stun::parse(std::string_view text) {
  TableLines lines(text);
  const int count = readTableCount(TableRow(lines.next(), Separators::CommaAndBlank).text(),
                                   kMaxCount, kPath, "スタンの数");
  entries_.assign(static_cast<size_t>(count), StunEntry{});
  for (StunEntry& e : entries_) {
    TableRow row(lines.next(), Separators::CommaAndBlank);
    e.id = row.number();
    e.takeMsg = row.text();
    e.noEffectMsg = row.text();
    e.lostTurnMsg = row.text();
    e.value = row.number();
  }
  // Cells 1 to 3 are marked as text, so checkTable reports no full-width digits in the messages.
  // The separators passed must match the ones used for reading above, or the cell counts would
  // differ.
  checkTable(text, {.path = kPath,
                    .firstRowLine = 2,
                    .rows = count,
                    .end = TableEnd::Count,
                    .countName = "1行目のスタン数",
                    .cells = 5,
                    .textCells = cellBits({1, 2, 3}),  // the messages
                    .separators = Separators::CommaAndBlank});
}

const StunEntry* Stun::getEntry(int kind) const {
  return kind >= 0 && kind < getCount() ? &entries_[static_cast<size_t>(kind)] : nullptr;
}
