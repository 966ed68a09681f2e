/*
 * Implements the item editor window: two pages of kRows rows in one window, one for items and one
 * for item types, switched by two radio buttons. Both pages are built up front at the same
 * positions, and showPage hides one page's labels and controls and shows the other's. Scrolling
 * commits the box being typed in, then refills the rows from the shared item and type lists at the
 * scroll position. Each row control's id encodes its column and row, so onCommand and applyControl
 * can find the entry an edit belongs to; text boxes commit when they lose the focus, after refused
 * has checked them. Clicks on the item page open the single-item editor or flip restriction bits.
 */
#include "editors/item_editer.h"

#include <algorithm>

#include "data/attribute_table.h"
#include "data/data_names.h"
#include "data/item_list.h"
#include "data/item_type_list.h"
#include "editors/editer_common.h"
#include "editors/item_editer_separate.h"
#include "kit/input.h"
#include "shell/message_boxes.h"
#include "shell/text_format.h"

namespace ui = kit::ui;
using editer::kCheckStyle;
using editer::kComboStyle;
using editer::kEditStyle;

namespace {

// Columns of the row controls: (id - 10) / 20.
enum Column : int {
  kName = 0,
  kType = 1,
  kCurse = 3,
  kVanish = 4,
  kNoDiscard = 5,
  kBuy = 6,
  kSell = 7,
  kEquip = 9,
  kKana = 11,
  kPart = 12,
  kDescription = 13,
  kKanji = 14,
};

// E.g. column kBuy (6), row 3 gives 10 + 120 + 3 = 133, and applyControl gets back (133 - 10) / 20
// = 6 and (133 - 10) % 20 = 3; this holds only while rows stay below 20.
constexpr int controlId(int column, int row) { return 10 + 20 * column + row; }

// Byte widths of the texts the list takes.
constexpr size_t kNameBytes = 17;
constexpr size_t kTypeNameBytes = 11;
constexpr size_t kDescriptionBytes = 62;

// The x of each column on a page: the widths summed up to and including it.
template <size_t N>
std::array<int, N> columnX(const std::array<int, N>& widths) {
  // E.g. widths {0, 36, 168} give x {0, 36, 204}.
  std::array<int, N> x{};
  int sum = 0;
  for (size_t c = 0; c < N; ++c) x[c] = sum += widths[c];
  return x;
}

constexpr int kEditHeight = 24;
// The "制限" column: one sex bit per 8 pixels from its left edge.
constexpr int kRestrictionX = 300;
constexpr int kRestrictionEnd = 360;
constexpr int kSexBits = 6;

}  // namespace

std::string ItemEditer::restrictionText(int sexMask) {
  // Bit b shows letters[b] when set and "-" when clear, e.g. mask 0b000101 gives "M-O---".
  const char* letters[kSexBits] = {"M", "F", "O", "M", "F", "O"};
  std::string parts[kSexBits];
  for (int b = 0; b < kSexBits; ++b) parts[b] = (sexMask >> b) & 1 ? letters[b] : "-";
  return formatStr("%s%s%s%s%s%s", parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]);
}

ItemEditer::ItemEditer(ui::Instance instance)
    : FWKZR(instance, "アイテム編集", 0, 0, ui::style::VScroll),
      instance(instance),
      itemTypes(ItemTypeList::getInstance()),
      attributes(AttributeTable::getInstance()),
      items(ItemList::getInstance()) {
  setFont("FixedSys");
  // The bar reaches the last type row as well when the table has few items.
  setVScrollRange(0, std::max(items->getCount(), ItemTypeList::kCount - 1), kRows);
  // The radio buttons are placed at rowY's starting value, before rowY is moved to 24 for the page
  // heads.
  pageButtons[0] =
      createRadioButton(10, rowY, 144, 24, kItemPage, "アイテム編集", true, editer::kRadioStyle);
  pageButtons[1] =
      createRadioButton(202, rowY, 144, 24, kTypePage, "タイプ編集", false, editer::kRadioStyle);
  rowY = 24;
  buildItemPage(rowY);
  // This must come after buildItemPage, which sets the firstRowY it reads.
  buildTypePage(rowY);
  // rowY ends below the head row and all kRows rows, and the window height follows from it.
  rowY += kRowHeight * (kRows + 1);
  setWindowSize(812, rowY + 72);
  ui::clickButton(pageButtons[0]);
}

void ItemEditer::buildItemPage(int y) {
  const auto x = columnX(itemColumnWidth);
  const char* heads[12] = {"ID", "名前", "種",   "制限", "呪",   "消失率",
                           "捨", "買値", "売値", "使用", "装備", "効果"};
  // A label index is kept for each head so showPage can switch it on and off.
  for (size_t c = 0; c < itemHeads.size(); ++c) itemHeads[c] = addLabel(x[c], y, heads[c]);
  firstRowY = y + kRowHeight;
  for (int i = 0; i < kRows; ++i) {
    const int ry = firstRowY + kRowHeight * i;
    ItemRow& r = itemRows[static_cast<size_t>(i)];
    r.idLabel = addLabel(0, ry + 2, "");
    r.name = createEdit(36, ry, 168, kEditHeight, controlId(kName, i), "", kEditStyle);
    r.type = createComboBox(204, ry, 96, 240, controlId(kType, i), kComboStyle);
    // The extra entry is at combo index 0 and type t is at index t + 1; fillItems and applyControl
    // pass the stored type value straight through as the combo index.
    insertComboString(r.type, "専用", 0);
    for (int t = 0; t < ItemTypeList::kCount; ++t) {
      const ItemType* type = itemTypes->getType(t);
      insertComboString(r.type, type ? type->getKanjiName() : std::string(), t + 1);
    }
    r.restrictionLabel = addLabel(kRestrictionX, ry + 2, "");
    r.curse = createCheckBox(362, ry, 24, 24, controlId(kCurse, i), "", false, kCheckStyle);
    r.vanishRate = createEdit(386, ry, 48, kEditHeight, controlId(kVanish, i), "", kEditStyle);
    r.noDiscard = createCheckBox(436, ry, 24, 24, controlId(kNoDiscard, i), "", false, kCheckStyle);
    r.buyPrice = createEdit(460, ry, 48, kEditHeight, controlId(kBuy, i), "", kEditStyle);
    r.sellPrice = createEdit(508, ry, 48, kEditHeight, controlId(kSell, i), "", kEditStyle);
    r.useLabel = addLabel(558, ry + 2, "");
    r.equipValue = createEdit(654, ry, 36, kEditHeight, controlId(kEquip, i), "", kEditStyle);
    r.effectLabel = addLabel(692, ry + 2, "");
  }
  fillItems(firstItem);
}

void ItemEditer::buildTypePage(int y) {
  const auto x = columnX(typeColumnWidth);
  const char* heads[5] = {"ID", "かな名", "部位", "説明", "漢字名"};
  for (size_t c = 0; c < typeHeads.size(); ++c) typeHeads[c] = addLabel(x[c], y, heads[c]);
  const char* parts[6] = {"未設定", "道具　", "武器　", "鎧　　", "盾　　", "兜　　"};
  for (int i = 0; i < kRows; ++i) {
    const int ry = firstRowY + kRowHeight * i;
    TypeRow& r = typeRows[static_cast<size_t>(i)];
    r.idLabel = addLabel(0, ry + 2, "");
    r.kanaName = createEdit(36, ry, 144, kEditHeight, controlId(kKana, i), "", kEditStyle);
    r.part = createComboBox(180, ry, 96, 240, controlId(kPart, i), kComboStyle);
    // The part combo's index is the same as the stored part value.
    for (int p = 0; p < 6; ++p) insertComboString(r.part, parts[p], p);
    r.description =
        createEdit(276, ry, 432, kEditHeight, controlId(kDescription, i), "", kEditStyle);
    r.kanjiName = createEdit(708, ry, 96, kEditHeight, controlId(kKanji, i), "", kEditStyle);
  }
  fillTypes(firstType);
}

void ItemEditer::showPage(int chosen) {
  page = chosen;
  auto labels = [&](int pageNo, bool visible) {
    const auto set = [&](int index) {
      // getLabel is null for a bad index, so a missing label is skipped.
      if (TextLabel* l = getLabel(index)) l->setVisible(visible);
    };
    if (pageNo == kItemPage) {
      for (int h : itemHeads) set(h);
      for (const ItemRow& r : itemRows)
        for (int l : {r.idLabel, r.restrictionLabel, r.useLabel, r.effectLabel}) set(l);
    } else {
      for (int h : typeHeads) set(h);
      for (const TypeRow& r : typeRows) set(r.idLabel);
    }
  };
  auto controls = [&](int pageNo, int command) {
    if (pageNo == kItemPage) {
      for (const ItemRow& r : itemRows)
        for (Handle h : {r.name, r.type, r.curse, r.vanishRate, r.noDiscard, r.buyPrice,
                         r.sellPrice, r.equipValue})
          ui::showWindow(h, command);
    } else {
      for (const TypeRow& r : typeRows)
        for (Handle h : {r.kanaName, r.part, r.description, r.kanjiName})
          ui::showWindow(h, command);
    }
  };
  const int other = chosen == kItemPage ? kTypePage : kItemPage;
  labels(other, false);
  controls(other, ui::show::Hide);
  labels(chosen, true);
  controls(chosen, ui::show::Show);
  // Repainting the whole window brings the label visibility up to date.
  ui::invalidate(getHwnd(), true);
}

void ItemEditer::fillItems(int p) {
  const int count = items->getCount();
  // A table of fewer items than rows starts at item 0; the rows past its end
  // stay empty.
  firstItem = std::max(std::min(p, count - kRows), 0);
  for (int i = 0; i < kRows; ++i) {
    const ItemRow& r = itemRows[static_cast<size_t>(i)];
    const Item* item = items->getItem(firstItem + i);
    auto text = [&](Handle h, int value) { ui::setWindowText(h, item ? intToStr(value) : ""); };
    getLabel(r.idLabel)->setText(item ? intToStr(firstItem + i) : "");
    ui::setWindowText(r.name, item ? item->getName() : "");
    // -1 clears the selection on a row that has no item.
    ui::comboSelect(r.type, item ? item->getItemType() : -1);
    getLabel(r.restrictionLabel)->setText(item ? restrictionText(item->getSexMask()) : "");
    ui::setChecked(r.curse, item && item->isCursed());
    text(r.vanishRate, item ? item->getVanishRate() : 0);
    ui::setChecked(r.noDiscard, item && item->isNoDiscard());
    text(r.buyPrice, item ? item->getBuyPrice() : 0);
    text(r.sellPrice, item ? item->getSellPrice() : 0);
    text(r.equipValue, item ? item->getEquipValue() : 0);
    getLabel(r.effectLabel)->setText(item ? attributes->getLabel(item->getEquipEffect(0)) : "");
  }
  // Paints the labels at once, since setText alone does not repaint.
  drawLabels();
}

void ItemEditer::fillTypes(int p) {
  // Type rows always show their ids, even when the type at that index is null.
  firstType = std::clamp(p, 0, kLastFirstType);
  for (int i = 0; i < kRows; ++i) {
    const TypeRow& r = typeRows[static_cast<size_t>(i)];
    const ItemType* type = itemTypes->getType(firstType + i);
    getLabel(r.idLabel)->setText(intToStr(firstType + i));
    ui::setWindowText(r.kanaName, type ? type->getKanaName() : "");
    ui::comboSelect(r.part, type ? type->getPart() : -1);
    ui::setWindowText(r.description, type ? type->getDescription() : "");
    ui::setWindowText(r.kanjiName, type ? type->getKanjiName() : "");
  }
  drawLabels();
}

bool ItemEditer::applyFocusedBox() {
  const Handle focus = ui::getFocus();
  // A focus outside this window's own controls has nothing to commit and counts as success.
  if (!focus || ui::getParent(focus) != getHwnd()) return true;
  // Sent as a lost focus, so the text is checked and committed as when the user leaves the box.
  return applyControl(ui::getControlId(focus), ui::notify::KillFocus);
}

int ItemEditer::onVScroll(WParam w, LParam l) {
  // What is being typed belongs to the entry shown before the scroll.
  applyFocusedBox();
  // The base handler updates the bar position that the refill below reads.
  FWKZR::onVScroll(w, l);
  if (page == kItemPage)
    fillItems(getVScrollPos());
  else
    fillTypes(getVScrollPos());
  return 0;
}

int ItemEditer::onCommand(WParam w, LParam l) {
  const int id = static_cast<int>(ui::loWord(w));
  if (id == kItemPage || id == kTypePage)
    showPage(id);
  else if (id >= 10)
    applyControl(id, ui::hiWord(w));
  return FWKZR::onCommand(w, l);
}

bool ItemEditer::applyControl(int id, unsigned code) {
  const int column = (id - 10) / 20;
  const int row = (id - 10) % 20;
  // The check for id below 10 also covers a negative row from the remainder.
  if (id < 10 || row >= kRows) return true;
  // Only edits tell that they got the focus.
  if (code == ui::notify::SetFocus) {
    // The id of the last edit to take the focus is kept in focused.
    focused = id;
    return true;
  }
  const bool killFocus = code == ui::notify::KillFocus;
  const bool selChange = code == ui::notify::SelChange;
  const Handle control = ui::getControl(getHwnd(), id);
  // Text is checked only when it is left; a refusal returns false so a pending click can stop.
  if (killFocus && refused(column, control, firstItem + row, firstType + row)) return false;
  if (column < kKana) {
    Item* item = items->getItem(firstItem + row);
    if (!item) return true;
    // Text boxes commit when the focus leaves them, combos on a change of selection, and check
    // boxes on any notification.
    if (column == kName && killFocus)
      item->setName(cutText(editer::controlText(control), kNameBytes));
    if (column == kType && selChange) item->setItemType(ui::comboSelection(control));
    if (column == kCurse) item->setCursed(ui::isChecked(control));
    if (column == kVanish && killFocus) item->setVanishRate(editer::controlInt(control));
    if (column == kNoDiscard) item->setNoDiscard(ui::isChecked(control));
    if (column == kBuy && killFocus) item->setBuyPrice(editer::controlInt(control));
    if (column == kSell && killFocus) item->setSellPrice(editer::controlInt(control));
    if (column == kEquip && killFocus) item->setEquipValue(editer::controlInt(control));
    return true;
  }
  // Columns from kKana on belong to the type page.
  ItemType* type = itemTypes->getType(firstType + row);
  if (!type) return true;
  const std::string text = editer::controlText(control);
  if (column == kKana && killFocus) type->setKanaName(cutText(text, kTypeNameBytes));
  if (column == kPart && selChange) type->setPart(ui::comboSelection(control));
  if (column == kDescription && killFocus) type->setDescription(cutText(text, kDescriptionBytes));
  if (column == kKanji && killFocus) type->setKanjiName(cutText(text, kTypeNameBytes));
  return true;
}

bool ItemEditer::refused(int column, Handle control, int itemIndex, int typeIndex) {
  const std::string text = ui::getWindowText(control);
  using editer::Required;
  std::string problem;
  switch (column) {
    case kName: problem = editer::nameProblem("名前", text, kNameBytes, Required::No); break;
    case kVanish: problem = editer::numberProblem("消失率", text, editer::kNonNegative); break;
    case kBuy: problem = editer::numberProblem("買値", text, editer::kNonNegative); break;
    case kSell:
      problem = editer::numberProblem("売値", text, editer::kSellPrice, editer::kSellPriceNote);
      break;
    case kEquip: problem = editer::numberProblem("装備値", text, editer::kAnyNumber); break;
    case kKana: problem = editer::nameProblem("かな名", text, kTypeNameBytes, Required::No); break;
    case kDescription:
      problem = editer::nameProblem("説明", text, kDescriptionBytes, Required::No);
      break;
    case kKanji: problem = editer::nameProblem("漢字名", text, kTypeNameBytes, Required::No); break;
    default: return false;
  }
  // An empty problem accepts the text.
  if (problem.empty()) return false;
  // The box shows again what the entry keeps.
  const Item* item = items->getItem(itemIndex);
  const ItemType* type = itemTypes->getType(typeIndex);
  std::string kept;
  if (column == kName && item) kept = item->getName();
  if (column == kVanish && item) kept = intToStr(item->getVanishRate());
  if (column == kBuy && item) kept = intToStr(item->getBuyPrice());
  if (column == kSell && item) kept = intToStr(item->getSellPrice());
  if (column == kEquip && item) kept = intToStr(item->getEquipValue());
  if (column == kKana && type) kept = type->getKanaName();
  if (column == kDescription && type) kept = type->getDescription();
  if (column == kKanji && type) kept = type->getKanjiName();
  // With no entry behind the row, kept stays empty and the box is cleared.
  ui::setWindowText(control, kept);
  editer::showProblem({problem, control});
  return true;
}

int ItemEditer::onLButtonUp(WParam, LParam l) {
  if (page != kItemPage || childOpen) return 0;
  const int x = ui::pointX(l);
  const int y = ui::pointY(l);
  if (y < firstRowY) return 0;
  const int row = (y - firstRowY) / kRowHeight;
  const int entry = firstItem + row;
  Item* item = items->getItem(entry);
  // The row is checked after getItem; for a row past the page, getItem's own result is not used.
  if (row >= kRows || !item) return 0;
  const auto cx = columnX(itemColumnWidth);  // 0, 36, ..., 552 "使用", 648, 684 "効果", 780
  // Clicks in the ID, use or effect column open the single-item editor.
  const bool opens = x < cx[1] || (x >= cx[9] && x < cx[10]) || (x >= cx[11] && x < cx[12]);
  const bool flips = x >= kRestrictionX && x < kRestrictionEnd;
  // A name or number typed and not yet left belongs to the item before the
  // single-item editor shows it or a bit of it is flipped; a refused text
  // stops the click, its box to be mended.
  if ((opens || flips) && !applyFocusedBox()) return 0;
  if (opens) {
    openItem(entry);
  } else if (flips) {
    // Only the six bits the label shows can be flipped.
    const int bit = (x - kRestrictionX) / 8;
    if (bit >= kSexBits) return 0;
    // XOR flips just that bit and leaves the others.
    item->setSexMask(item->getSexMask() ^ (1 << bit));
    fillItems(firstItem);
    drawLabel(itemRows[static_cast<size_t>(row)].restrictionLabel);
  }
  return 0;
}

void ItemEditer::openItem(int entry) {
  // While set, onLButtonUp ignores clicks on this window.
  childOpen = true;
  {
    // The editor lives in its own scope, so it is destroyed before this window's rows are
    // refilled.
    ItemEditerSeparate single(instance, entry);
    single.doModal();
  }
  childOpen = false;
  fillItems(firstItem);
  kit::setTextInput(true);  // the inner run switched text input off
}
