#include "data/item_list.h"

#include <algorithm>

#include "data/item_type_list.h"
#include "data/kind_refs.h"
#include "data/table_check.h"
#include "data/table_instance.h"
#include "data/table_reader.h"
#include "data/useable_reader.h"
#include "shell/macro.h"
#include "shell/message_boxes.h"
#include "shell/shared_values.h"
#include "shell/text_format.h"

ItemList* ItemList::getInstance() { return TableInstance<ItemList>::get(); }

void ItemList::resetInstance() { TableInstance<ItemList>::reset(); }

void ItemList::load() {
  // "[den]" in the vanish rates would read as 0 before the settings are read.
  if (!isDenSet()) {
    fatalError("ItemList::ItemList()\n確率の基準値を読み込む前にアイテム表を読もうとしました");
  }
  parse(readRequiredTableFile(kPath, "GameData/Useable/ItemList.csvが開けませんでした。"));
}

void ItemList::parse(std::string_view text) {
  TableLines lines(text);
  const int count = readTableCount(TableRow(lines.next(), Separators::Comma).text(), kMaxCount,
                                   kPath, "アイテムの数");
  lines.next();  // header
  items_.assign(static_cast<size_t>(count), Item());
  KindRefs kinds;
  for (size_t index = 0; index < items_.size(); ++index) {
    Item& item = items_[index];
    TableRow row(lines.next(), Separators::Comma);
    // Items are looked up by their row: the row is the id, whatever the ID
    // cell holds (a book could not name an item whose id no row has).
    row.skip();
    item.setID(static_cast<int>(index));
    item.setName(row.text());
    item.setItemType(row.number());
    item.setSexMask(row.number());
    item.setCursed(row.number() != 0);
    item.setVanishRate(macroToInt(row.text()));
    item.setVanishMsg(row.message());
    item.setNoDiscard(row.number() != 0);
    // A price below what the item editor takes would have the shop pay the
    // player for a purchase, or take gold for a sale: such an item is free
    // to buy, and not for sale (the table check names the cell).
    const int buy = std::max(row.number(), 0);
    item.setBuyPrice(buy);
    item.setSellPrice(std::max(defaultSellPrice(buy, row.number()), kNotForSale));
    item.setFlags(row.number());
    readUseableCells(row, item);  // the second use-flags cell replaces the first
    readChainCells(row, item);
    item.setEquipValue(row.number());
    for (int i = 0; i < Item::kEquipEffectCount; ++i) {
      item.setEquipEffect(i, row.number());
      for (int j = 0; j < Item::kEquipArgCount; ++j) item.setEquipEffectArg(i, j, row.text());
    }
    const int line = static_cast<int>(index) + 3;
    kinds.useable(line, item);
    kinds.equipment(line, item);
  }
  static constexpr CellFloor kPrices[] = {
      {.cell = 8, .least = 0, .name = "買値", .readAs = "0として読みます（ただで買えます）。"},
      {.cell = 9,
       .least = kNotForSale,
       .name = "売値",
       .readAs = "-1（売れない品）として読みます。"}};
  checkTable(text, {.path = kPath,
                    .firstRowLine = 3,
                    .rows = count,
                    .end = TableEnd::Count,
                    .countName = "1行目のアイテム数",
                    .cells = kCells,
                    // The name and the messages.
                    .textCells = cellBits({1, 6, 22, 23, 24}),
                    .floors = kPrices},
             kinds.result());
}

Item* ItemList::getItem(int id) {
  return id >= 0 && id < getCount() ? &items_[static_cast<size_t>(id)] : nullptr;
}

const Item* ItemList::getItem(int id) const {
  return id >= 0 && id < getCount() ? &items_[static_cast<size_t>(id)] : nullptr;
}
