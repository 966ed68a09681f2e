// The 64 item types of GameData/Useable/ItemTypeList.csv (each with its
// equipment part and names), and the one rule that turns an item's type into
// its kind, used alike by the item reader, the jobs and the editors.
#pragma once

#include <array>
#include <string>
#include <string_view>

class ItemType {
 public:
  // 0 not set, 1 tool, 2 weapon, 3 armour, 4 shield, 5 helmet, 6 accessory.
  int getPart() const { return part_; }
  void setPart(int part) { part_ = part; }
  const std::string& getKanaName() const { return kanaName_; }
  void setKanaName(std::string_view name) { kanaName_ = name; }
  const std::string& getKanjiName() const { return kanjiName_; }
  void setKanjiName(std::string_view name) { kanjiName_ = name; }
  const std::string& getDescription() const { return description_; }
  void setDescription(std::string_view text) { description_ = text; }

 private:
  int part_ = 0;
  std::string kanaName_;
  std::string kanjiName_;
  std::string description_;
};

class ItemTypeList {
 public:
  static constexpr int kCount = 64;
  static constexpr char kPath[] = "GameData/Useable/ItemTypeList.csv";

  // The process-wide table, read on first use; a missing file is fatal
  // ("GameData/Useable/ItemTypeList.csvが開けませんでした。").
  static ItemTypeList* getInstance();
  static void resetInstance();
  void load();
  // Header line, then rows 0 to 63 (cells separated by commas and blanks):
  // id (ignored), kana name, part, description, kanji name (empty: the kana
  // name). A missing line gives an empty type with part 0.
  void parse(std::string_view text);

  // Row 0 to 63; null for any other row.
  ItemType* getType(int row);
  const ItemType* getType(int row) const;

 private:
  std::array<ItemType, kCount> types_;
};

// Item types 1 to 64 name row type - 1 of the table; any other type is an
// item reserved for one job ("専用") and has no row.
bool isReservedItemType(int itemType);
// The row of an item type, -1 for a reserved one.
int itemTypeRow(int itemType);
// The job a reserved type is kept for: -type for types 0 and below; -1 (no
// job) for types above 64 and for ordinary types.
int reservedJobOfType(int itemType);
// The kind of an item of this type (Useable::getKind): the part of its row;
// a reserved item, having no row, is a tool (kind 1, an item's starting kind).
int itemKindOfType(int itemType);
