// ItemList: the items of GameData/Useable/ItemList.csv, looked up by item id
// (the row index). Built on first use, after the probability base is known:
// vanish rates are written with macros such as "[den]".
#pragma once

#include <string_view>
#include <vector>

#include "data/item.h"

class ItemList {
 public:
  static constexpr char kPath[] = "GameData/Useable/ItemList.csv";
  static constexpr int kMaxCount = 9999;
  // Cells of a row.
  static constexpr int kCells = 45;
  // Cells per row: the use flags appear twice (cells 11 and 14; the later wins).
  static constexpr int kCellsPerRow = 45;
  // The sell price of an item the shops do not buy.
  static constexpr int kNotForSale = -1;

  // The process-wide table, read on first use. A missing file is fatal
  // ("GameData/Useable/ItemList.csvが開けませんでした。"); so is a first use
  // before the internal settings set the probability base (a start-up order
  // fault). Reading it also builds the item types.
  static ItemList* getInstance();
  static void resetInstance();

  ItemList() = default;
  virtual ~ItemList() = default;
  void load();
  // Line 1 the count, line 2 a header, then one item per line: id, name,
  // item type, sex bits, cursed, vanish rate (macros expanded), vanish
  // message, cannot discard, buy price (below 0 read as 0), sell price
  // (below -1 read as -1, not for sale), use flags, the fifteen
  // shared cells, sub-effect chance, five flags, equipment value, then three
  // times an equipment effect kind and its three arguments.
  void parse(std::string_view text);

  int getCount() const { return static_cast<int>(items_.size()); }
  // The item of that id; null outside 0 to count - 1.
  Item* getItem(int id);
  const Item* getItem(int id) const;

 private:
  std::vector<Item> items_;
};
