/*
 * Reads the item-type table into a fixed array of 64 types and turns an item's type number into a
 * table row, a reserved job or a kind. parse reads the header, then one row per slot, and checks
 * the text against the expected shape. itemKindOfType goes through getInstance, so it reads the
 * table on first use.
 */
#include "data/item_type_list.h"

#include <climits>

#include "data/table_check.h"
#include "data/table_instance.h"
#include "data/table_reader.h"
#include "data/useable.h"

ItemTypeList* ItemTypeList::getInstance() { return TableInstance<ItemTypeList>::get(); }

void ItemTypeList::resetInstance() { TableInstance<ItemTypeList>::reset(); }

void ItemTypeList::load() {
  parse(readRequiredTableFile(kPath, "GameData/Useable/ItemTypeList.csvが開けませんでした。"));
}

void ItemTypeList::parse(std::string_view text) {
  TableLines lines(text);
  lines.next();  // header
  for (ItemType& type : types_) {
    TableRow row(lines.next(), Separators::CommaAndBlank);
    row.skip();  // the id
    type.setKanaName(row.text());
    type.setPart(row.number());
    type.setDescription(row.text());
    std::string kanji = row.text();
    // An empty kanji cell takes the kana name read just before it.
    type.setKanjiName(kanji.empty() ? type.getKanaName() : kanji);
  }
  checkTable(text, {.path = kPath,
                    .firstRowLine = 2,
                    .rows = kCount,
                    .end = TableEnd::Slots,
                    .cells = 5,
                    .textCells = cellBits({1, 3, 4}),  // the names and the description
                    .separators = Separators::CommaAndBlank});
}

ItemType* ItemTypeList::getType(int row) {
  return row >= 0 && row < kCount ? &types_[static_cast<size_t>(row)] : nullptr;
}

const ItemType* ItemTypeList::getType(int row) const {
  return row >= 0 && row < kCount ? &types_[static_cast<size_t>(row)] : nullptr;
}

// For example, type 5 names row 4, while types 0 and 65 are reserved.
bool isReservedItemType(int itemType) { return itemType < 1 || itemType > ItemTypeList::kCount; }

int itemTypeRow(int itemType) { return isReservedItemType(itemType) ? -1 : itemType - 1; }

// INT_MIN is left out because negating it would overflow an int. Type -3 gives job 3; type 65
// gives -1.
int reservedJobOfType(int itemType) { return itemType <= 0 && itemType > INT_MIN ? -itemType : -1; }

int itemKindOfType(int itemType) {
  const int row = itemTypeRow(itemType);
  // A reserved type has no row to read a part from, so it counts as a tool.
  if (row < 0) return useable_kind::kTool;
  return ItemTypeList::getInstance()->getType(row)->getPart();
}
