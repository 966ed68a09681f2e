// The item list editor: two pages of 20 rows over the loaded item table and
// the 64 item types. Every change goes straight into the process-wide
// tables; nothing is written to a file. A click on a row's ID, "使用" or
// "効果" column opens the single-item editor; a click in its "制限" column
// flips one sex bit. Opened from the map editor's system palette:
//   ItemEditer editor(instance); editor.doModal();
#pragma once

#include <array>
#include <string>

#include "editors/frame_wnd.h"

class AttributeTable;
class ItemList;
class ItemTypeList;

class ItemEditer : public FWKZR {
 public:
  static constexpr int kRows = 20;
  static constexpr int kRowHeight = 24;
  static constexpr int kItemPage = 0;
  static constexpr int kTypePage = 1;
  // The type page's first row never goes past this type (64 - 20).
  static constexpr int kLastFirstType = 44;

  explicit ItemEditer(kit::ui::Instance instance);

  int onCommand(WParam wParam, LParam lParam) override;
  int onLButtonUp(WParam wParam, LParam lParam) override;
  int onVScroll(WParam wParam, LParam lParam) override;

  int getPage() const { return page; }
  int getFirstItem() const { return firstItem; }
  int getFirstType() const { return firstType; }

  // "MFOMFO" for the sex mask bits 0 to 5, each letter "-" when its bit is clear.
  static std::string restrictionText(int sexMask);

 private:
  struct ItemRow {
    int idLabel = -1;
    Handle name;
    Handle type;
    int restrictionLabel = -1;
    Handle curse;
    Handle vanishRate;
    Handle noDiscard;
    Handle buyPrice;
    Handle sellPrice;
    int useLabel = -1;
    Handle equipValue;
    int effectLabel = -1;
  };
  struct TypeRow {
    int idLabel = -1;
    Handle kanaName;
    Handle part;
    Handle description;
    Handle kanjiName;
  };

  void buildItemPage(int y);
  void buildTypePage(int y);
  void showPage(int chosen);
  void fillItems(int p);
  void fillTypes(int p);
  // A notification of control id (10 and up) of a row; false when the box's
  // text was refused.
  bool applyControl(int id, unsigned code);
  // The box of this window that has the focus applied, as when it is left:
  // what is typed counts as soon as another part of the window is used.
  // False when its text was refused.
  bool applyFocusedBox();
  // A typed text the entry cannot take (a name longer than its field, a
  // letter or a negative price in a number box): the box shows the kept
  // value again and an error box names the field. True when refused.
  bool refused(int column, Handle control, int itemIndex, int typeIndex);
  void openItem(int entry);

  kit::ui::Instance instance;
  std::array<Handle, 2> pageButtons{};
  int page = kItemPage;
  std::array<int, 12> itemHeads{};
  std::array<int, 5> typeHeads{};
  static constexpr std::array<int, 13> itemColumnWidth = {0,  36, 168, 96, 60, 24, 48,
                                                          24, 48, 48,  96, 36, 96};
  static constexpr std::array<int, 6> typeColumnWidth = {0, 36, 144, 96, 432, 96};
  int firstRowY = 0;
  std::array<ItemRow, kRows> itemRows{};
  std::array<TypeRow, kRows> typeRows{};
  // The table index of the first row of each page as last filled; each page's
  // rows edit what they show, whatever the other page was scrolled to.
  int firstItem = 0;
  int firstType = 0;
  int focused = -1;
  bool childOpen = false;
  int rowY = 0;
  ItemTypeList* itemTypes;
  AttributeTable* attributes;
  ItemList* items;
};
