/*
 * Loads the transformation, curse and barrier tables from text files and answers lookups by kind.
 * Each load records whether the file was read, then parses it: a header, then one comma-separated
 * row per kind until an empty line or the kind limit. checkTable then validates the text against
 * the expected cell count and text cells. Every getter checks the kind, and the slot or index, and
 * returns an empty string, -1 or 0 when it is out of range.
 */
#include "data/condition_tables.h"

#include <algorithm>
#include <vector>

#include "data/table_check.h"
#include "data/table_instance.h"
#include "data/table_reader.h"
#include "shell/random_helpers.h"
#include "shell/text_format.h"

namespace {

// Out-of-range lookups return this by reference, so it lives at namespace scope and outlasts every
// caller.
const std::string kEmpty;

// The kind rows of a file, one per line from the reader's position, until an
// empty line or `limit` rows. Calls read(kind, row) per row and returns the
// number of rows read.
template <class ReadRow>
int readKindRows(TableLines& lines, int limit, ReadRow read) {
  // `kind` doubles as the row count. For example, three rows followed by an empty line return 3.
  // When the limit is reached, any later lines are left unread.
  int kind = 0;
  for (; kind < limit; ++kind) {
    std::string line = lines.next();
    if (line.empty()) break;
    read(kind, TableRow(line, Separators::Comma));
  }
  return kind;
}

}  // namespace

// --- Trans ------------------------------------------------------------------

Trans* Trans::getInstance() { return TableInstance<Trans>::get(); }
void Trans::resetInstance() { TableInstance<Trans>::reset(); }

void Trans::load() {
  std::optional<std::string> text = readTableFile(kPath);
  // Without a file nothing is parsed, so the kinds keep their default values and kindCount_ is not
  // set here.
  hasFile_ = text.has_value();
  if (text) parse(*text);
}

void Trans::parse(std::string_view text) {
  TableLines lines(text);
  lines.next();  // header
  // Each row holds the start and end messages, then action, side and weight for each slot, which
  // is why the table expects 2 + 3 * kSlots cells.
  kindCount_ = readKindRows(lines, kKinds, [this](int kind, TableRow row) {
    Kind& k = kinds_[static_cast<size_t>(kind)];
    k.startMsg = row.text();
    unescapeTextKeepEmpty(k.startMsg);
    k.endMsg = row.text();
    unescapeTextKeepEmpty(k.endMsg);
    for (Slot& s : k.slots) {
      s.action = row.number();
      s.side = row.number();
      s.weight = row.number();
    }
  });
  checkTable(text, {.path = kPath,
                    .firstRowLine = 2,
                    .rows = kKinds,
                    .end = TableEnd::EmptyLine,
                    .cells = 2 + 3 * kSlots,
                    .textCells = cellBits({0, 1})});
}

const Trans::Kind* Trans::kindAt(int kind) const {
  return kind >= 0 && kind < kKinds ? &kinds_[static_cast<size_t>(kind)] : nullptr;
}

const Trans::Slot* Trans::slotAt(int kind, int slot) const {
  const Kind* k = kindAt(kind);
  return k && slot >= 0 && slot < kSlots ? &k->slots[static_cast<size_t>(slot)] : nullptr;
}

const std::string& Trans::getStartMsg(int kind) const {
  const Kind* k = kindAt(kind);
  return k ? k->startMsg : kEmpty;
}

const std::string& Trans::getEndMsg(int kind) const {
  const Kind* k = kindAt(kind);
  return k ? k->endMsg : kEmpty;
}

// The slot weights are copied into a plain array for ratio, which picks a slot index by these
// weights. An unknown kind returns -1 before any draw.
int Trans::pickSlot(int kind) const {
  const Kind* k = kindAt(kind);
  if (!k) return -1;
  int weights[kSlots];
  for (int i = 0; i < kSlots; ++i) weights[i] = k->slots[static_cast<size_t>(i)].weight;
  return ratio(kSlots, weights);  // -1 without a draw when the sum is not positive
}

// A slot of -1 fails the range check in slotAt, so pickAction then returns action -1.
int Trans::pickAction(int kind) const { return getAction(kind, pickSlot(kind)); }

int Trans::getAction(int kind, int slot) const {
  const Slot* s = slotAt(kind, slot);
  return s ? s->action : -1;
}

// An out-of-range kind or slot gives side 0, the side setTransAct treats as the monsters.
int Trans::getSide(int kind, int slot) const {
  const Slot* s = slotAt(kind, slot);
  return s ? s->side : 0;
}

int Trans::getWeight(int kind, int slot) const {
  const Slot* s = slotAt(kind, slot);
  return s ? s->weight : 0;
}

// --- Curse ------------------------------------------------------------------

Curse* Curse::getInstance() { return TableInstance<Curse>::get(); }
void Curse::resetInstance() { TableInstance<Curse>::reset(); }

void Curse::load() {
  std::optional<std::string> text = readTableFile(kPath);
  hasFile_ = text.has_value();
  if (text) parse(*text);
}

void Curse::parse(std::string_view text) {
  TableLines lines(text);
  lines.next();  // header
  kindCount_ = readKindRows(lines, kKinds, [this](int kind, TableRow row) {
    // Each of the kTexts cells of the row is read as a message, in column order, into that kind's
    // texts.
    for (std::string& t : texts_[static_cast<size_t>(kind)]) t = row.message();
  });
  checkTable(text, {.path = kPath,
                    .firstRowLine = 2,
                    .rows = kKinds,
                    .end = TableEnd::EmptyLine,
                    .cells = kTexts,
                    .textCells = cellBits({0, 1, 2, 3, 4, 5})});
}

const std::string& Curse::textAt(int kind, int index) const {
  if (kind < 0 || kind >= kKinds || index < 0 || index >= kTexts) return kEmpty;
  return texts_[static_cast<size_t>(kind)][static_cast<size_t>(index)];
}

const std::string& Curse::getStartMsg(int kind) const { return textAt(kind, 0); }
const std::string& Curse::getCureMsg(int kind) const { return textAt(kind, 1); }
const std::string& Curse::getChance(int kind) const { return textAt(kind, 2); }
const std::string& Curse::getActMsg(int kind) const { return textAt(kind, 3); }

// The spare texts sit at columns 4 and 5. Any other index returns the empty string without calling
// textAt.
const std::string& Curse::getSpareText(int kind, int index) const {
  return index >= 0 && index < 2 ? textAt(kind, 4 + index) : kEmpty;
}

// --- Barrior ----------------------------------------------------------------

Barrior* Barrior::getInstance() { return TableInstance<Barrior>::get(); }
void Barrior::resetInstance() { TableInstance<Barrior>::reset(); }

void Barrior::load() {
  std::optional<std::string> text = readTableFile(kPath);
  hasFile_ = text.has_value();
  if (text) parse(*text);
}

void Barrior::parse(std::string_view text) {
  TableLines lines(text);
  lines.next();  // header
  writtenCount_ = TableRow(lines.next(), Separators::Comma).number();
  const int rows = readKindRows(lines, kKinds, [this](int kind, TableRow row) {
    Kind& k = kinds_[static_cast<size_t>(kind)];
    // The cells are the id, four messages, the action type, two formulas and the spare text, nine
    // in all. Only the messages and the spare text, columns 1 to 4 and 8, are checked as text.
    row.skip();  // the id
    k.startMsg = row.message();
    k.msgA = row.message();
    k.msgB = row.message();
    k.endMsg = row.message();
    k.actType = parseActType(row.text());
    k.formulaA = row.message();
    k.formulaB = row.message();
    k.spare = row.message();
  });
  // A count beyond the rows read would name kinds that do not exist.
  count_ = std::clamp(writtenCount_, 0, rows);
  std::vector<std::string> more;
  // For example, a written count of 5 with only 3 rows sets count_ to 3 and adds this warning to
  // checkTable's report. A negative count clamps to 0 with no warning.
  if (writtenCount_ > rows) {
    more.push_back(formatStr("2行目の種類数が%dですが、3行目から後ろの種類の行は", writtenCount_) +
                   formatStr("%d行しかありません。ない種類の防壁はなにもおこしません。", rows));
  }
  checkTable(text, {.path = kPath,
                    .firstRowLine = 3,
                    .rows = kKinds,
                    .end = TableEnd::EmptyLine,
                    .cells = 9,
                    .textCells = cellBits({1, 2, 3, 4, 8}),  // the messages
                    .usedRows = count_,
                    .usedName = "2行目の種類数"},
             std::move(more));
}

// The bound here is kKinds, not count_, so kinds beyond the written count can still be read.
const Barrior::Kind* Barrior::kindAt(int kind) const {
  return kind >= 0 && kind < kKinds ? &kinds_[static_cast<size_t>(kind)] : nullptr;
}

// The field is passed as a pointer to member, so the seven text getters share one range check.
const std::string& Barrior::textOf(int kind, std::string Kind::*field) const {
  const Kind* k = kindAt(kind);
  return k ? k->*field : kEmpty;
}

const std::string& Barrior::getStartMsg(int kind) const { return textOf(kind, &Kind::startMsg); }
const std::string& Barrior::getMsgA(int kind) const { return textOf(kind, &Kind::msgA); }
const std::string& Barrior::getMsgB(int kind) const { return textOf(kind, &Kind::msgB); }
const std::string& Barrior::getEndMsg(int kind) const { return textOf(kind, &Kind::endMsg); }
const std::string& Barrior::getFormulaA(int kind) const { return textOf(kind, &Kind::formulaA); }
const std::string& Barrior::getFormulaB(int kind) const { return textOf(kind, &Kind::formulaB); }
const std::string& Barrior::getSpareText(int kind) const { return textOf(kind, &Kind::spare); }

// An out-of-range kind gives -1.
int Barrior::getActType(int kind) const {
  const Kind* k = kindAt(kind);
  return k ? k->actType : -1;
}
