/*
 * Holds the element names. Slot 0 is fixed to "無効" for element -1 and slots 1 to 32 come from the
 * file, so getName shifts every index up by one.
 */
#include "data/elements.h"

#include "data/table_check.h"
#include "data/table_instance.h"
#include "data/table_reader.h"

Elements* Elements::getInstance() { return TableInstance<Elements>::get(); }

void Elements::resetInstance() { TableInstance<Elements>::reset(); }

Elements::Elements() { names_[0] = "無効"; }

void Elements::load() {
  std::optional<std::string> text = readTableFile(kPath);
  hasFile_ = text.has_value();
  if (text) parse(*text);
}

void Elements::parse(std::string_view text) {
  TableLines lines(text);
  // lineCount_ grows only while lines remain, so a file of 20 lines gives 20 even though the loop
  // still assigns all 32 slots.
  lineCount_ = 0;
  for (int slot = 1; slot <= kCount; ++slot) {
    if (!lines.atEnd()) ++lineCount_;
    TableRow row(lines.next(), Separators::CommaAndBlank);
    row.skip();  // the id
    names_[slot] = row.text();
  }
  // The format check runs after the names are stored, over the same text and with the same
  // separators.
  checkTable(text, {.path = kPath,
                    .firstRowLine = 1,
                    .rows = kCount,
                    .end = TableEnd::Slots,
                    .cells = 2,
                    .textCells = cellBits({1}),
                    .separators = Separators::CommaAndBlank});
}

const std::string& Elements::getName(int element) const {
  static const std::string kNone;
  // Example: element 31 reads names_[32], -1 reads names_[0]; 32 or -2 get the shared empty
  // string.
  if (element < -1 || element >= kCount) return kNone;
  return names_[element + 1];
}

const std::string& getElementName(int element) { return Elements::getInstance()->getName(element); }
