/*
 * Builds the single-item window with its controls at fixed positions, fills them from one item of
 * the loaded list and writes them back to that item. The constructor lays out every box and then
 * calls showItem, which stores the item pointer and index that apply and onCommand later use.
 * problem() checks the typed name and number boxes. "前" and "次" apply only when problem() finds
 * nothing, then show the neighbouring item. Closing asks before dropping bad edits, and
 * destruction applies whatever is still valid.
 */
#include "editors/item_editer_separate.h"

#include "data/attribute_table.h"
#include "data/elements.h"
#include "data/item_list.h"
#include "data/item_type_list.h"
#include "editors/editer_common.h"
#include "shell/shared_values.h"
#include "shell/message_boxes.h"
#include "shell/text_format.h"

namespace ui = kit::ui;
using editer::kButtonStyle;
using editer::kCheckStyle;
using editer::kComboStyle;
using editer::kEditStyle;

namespace {

constexpr int kEditHeight = 24;
constexpr int kComboHeight = 200;
// The bytes of a name the item list keeps (as the list page cuts it).
constexpr size_t kNameBytes = 17;
// Sex-mask bits of the equip boxes (male, female, the third kind); the use
// boxes are three bits higher.
constexpr int kUseShift = 3;
// Use flags the timing box shows: bit 0 battle, bit 1 field.
constexpr int kTimingBits = 3;

}  // namespace

// Each row's y is set by hand, top to bottom. If itemIndex has no item, showItem returns early and
// item stays null, so apply never writes anything.
ItemEditerSeparate::ItemEditerSeparate(ui::Instance instance, int itemIndex)
    : FWKZR(instance, "アイテムの編集", 50, 20, 0),
      items(ItemList::getInstance()),
      elements(Elements::getInstance()),
      attributes(AttributeTable::getInstance()) {
  setFont("FixedSys");
  ItemTypeList* types = ItemTypeList::getInstance();
  int y = 24;
  idLabel = addLabel(24, y, "");
  y = 48;
  addLabel(24, y, "名前:");
  name = createEdit(72, y, 168, kEditHeight, kNameId, "", kEditStyle);
  type = createComboBox(264, y, 96, kComboHeight, kTypeId, kComboStyle);
  // Entry 0 stands for an item of no listed type, and list type t sits at entry t + 1. The item's
  // type value is selected as is, so value 3 shows the name of list type 2.
  insertComboString(type, "専用", 0);
  for (int t = 0; t < ItemTypeList::kCount; ++t) {
    const ItemType* it = types->getType(t);
    // A missing type still gets an empty entry, so later entries keep their positions.
    insertComboString(type, it ? it->getKanjiName() : std::string(), t + 1);
  }
  y = 75;
  addLabel(24, y, "売値:");
  sellPrice = createEdit(72, y, 60, kEditHeight, kSellId, "", kEditStyle);
  addLabel(168, y, "買値:");
  buyPrice = createEdit(216, y, 60, kEditHeight, kBuyId, "", kEditStyle);
  y = 99;
  noDiscard = createCheckBox(24, y, 192, 24, kNoDiscardId, "捨てられない", false, kCheckStyle);
  y = 147;
  addLabel(144, y, "**** 使用時効果 ****");
  y = 171;
  addLabel(24, y, "使用効果:　  ﾀｲﾐﾝｸﾞ   範囲");
  addLabel(288, y, "属性");
  y = 195;
  // The effect's kind, listed as the equip effects' boxes list theirs.
  useEffect = createComboBox(24, y, 96, kComboHeight, kUseEffectId, kComboStyle);
  // Attribute row r is entry r + 1. showItem selects kind + 1 and apply subtracts one, so the kind
  // stored is the row itself.
  for (int row = AttributeTable::kFirstRow; row <= AttributeTable::kLastRow; ++row)
    insertComboString(useEffect, attributes->getLabel(row), row + 1);
  timing = createComboBox(132, y, 60, kComboHeight, kTimingId, kComboStyle);
  int entry = 0;
  // The entry index equals the two use bits. For example, flags 6 masked by 3 give 2, which shows
  // "移動".
  for (const char* t : {"不可", "戦闘", "移動", "両方"}) insertComboString(timing, t, entry++);
  // Entry k stands for target kind k: the opposing side's one, group and
  // all, then the own side's, the user, no target.
  target = createComboBox(204, y, 60, kComboHeight, kTargetId, kComboStyle);
  entry = 0;
  for (const char* t : {"敵単", "敵グ", "敵全", "見単", "見グ", "見全", "自分", "空間"})
    insertComboString(target, t, entry++);
  element = createComboBox(288, y, 96, kComboHeight, kElementId, kComboStyle);
  // Element e is entry e + 1, so -1 (no element) is entry 0.
  for (int e = -1; e < Elements::kCount; ++e)
    insertComboString(element, elements->getName(e), e + 1);
  y = 223;
  addLabel(24, y + 3, "消滅率:");
  vanishRate = createEdit(96, y, 48, kEditHeight, kVanishId, "", kEditStyle);
  addLabel(144, y + 3, formatStr("/%d", getDen()));
  y = 251;
  addLabel(24, y, "使用可性別:");
  // The use row and the equip row share these columns.
  const int sexX[3] = {120, 168, 216};
  const char* sexText[3] = {"男", "女", "？"};
  for (int s = 0; s < 3; ++s)
    useSex[static_cast<size_t>(s)] =
        createCheckBox(sexX[s], y, 44, 24, kUseSexId + s, sexText[s], false, kCheckStyle);
  y = 299;
  addLabel(144, y, "**** 装備時効果 ****");
  y = 323;
  addLabel(24, y, "装備値:");
  equipValue = createEdit(96, y, 48, kEditHeight, kEquipValueId, "", kEditStyle);
  curse = createCheckBox(192, y, 60, 24, kCurseId, "呪い", false, kCheckStyle);
  y = 347;
  addLabel(24, y, "装備可性別:");
  for (int s = 0; s < 3; ++s)
    equipSex[static_cast<size_t>(s)] =
        createCheckBox(sexX[s], y, 44, 24, kEquipSexId + s, sexText[s], false, kCheckStyle);
  for (int k = 0; k < Item::kEquipEffectCount; ++k) {
    y = 371 + 30 * k;
    Effect& e = effects[static_cast<size_t>(k)];
    addLabel(24, y + 3, formatStr("装備効果%d:", k + 1));
    // Effect k takes id 20 + 4k for its kind and the next three ids for its texts. For k = 2 that
    // is 28, then 29 to 31, just below kNextId.
    e.kind = createComboBox(108, y, 72, kComboHeight, kEffectKindId + 4 * k, kComboStyle);
    for (int row = AttributeTable::kFirstRow; row <= AttributeTable::kLastRow; ++row)
      insertComboString(e.kind, attributes->getLabel(row), row + 1);
    const int argX[3] = {216, 336, 456};
    for (int a = 0; a < Item::kEquipArgCount; ++a)
      e.args[static_cast<size_t>(a)] =
          createEdit(argX[a], y, 96, kEditHeight, kEffectKindId + 4 * k + 1 + a, "", kEditStyle);
  }
  y = 485;
  buttons[0] = createButton(96, y, 48, 24, kPrevId, "前", kButtonStyle);
  buttons[1] = createButton(168, y, 48, 24, kEndId, "終了", kButtonStyle);
  buttons[2] = createButton(240, y, 48, 24, kNextId, "次", kButtonStyle);
  // Leaves room under the button row.
  setWindowSize(610, y + 96);
  showItem(itemIndex);
}

// An index with no item leaves the window, item and index as they were.
void ItemEditerSeparate::showItem(int n) {
  Item* shown = items->getItem(n);
  if (!shown) return;
  item = shown;
  index = n;
  getLabel(idLabel)->setText(formatStr("ID:%d  ", n));
  drawLabel(idLabel);
  ui::setWindowText(name, item->getName());
  ui::comboSelect(type, item->getItemType());
  ui::setWindowText(sellPrice, intToStr(item->getSellPrice()));
  ui::setWindowText(buyPrice, intToStr(item->getBuyPrice()));
  ui::setChecked(noDiscard, item->isNoDiscard());
  ui::comboSelect(useEffect, item->getEffectKind() + 1);
  ui::comboSelect(element, item->getElement() + 1);
  ui::comboSelect(timing, item->getFlags() & kTimingBits);
  // A kind the box has no entry for (-1: the user's own) shows nothing.
  ui::comboSelect(target, item->getTargetType());
  ui::setWindowText(vanishRate, intToStr(item->getVanishRate()));
  const int mask = item->getSexMask();
  for (int s = 0; s < 3; ++s) {
    // Use bits are 3 to 5 and equip bits 0 to 2. For example, mask 33 ticks male for equip and the
    // third kind for use.
    ui::setChecked(useSex[static_cast<size_t>(s)], (mask >> (s + kUseShift)) & 1);
    ui::setChecked(equipSex[static_cast<size_t>(s)], (mask >> s) & 1);
  }
  ui::setWindowText(equipValue, intToStr(item->getEquipValue()));
  ui::setChecked(curse, item->isCursed());
  for (int k = 0; k < Item::kEquipEffectCount; ++k) {
    const Effect& e = effects[static_cast<size_t>(k)];
    ui::comboSelect(e.kind, item->getEquipEffect(k) + 1);
    for (int a = 0; a < Item::kEquipArgCount; ++a)
      ui::setWindowText(e.args[static_cast<size_t>(a)], item->getEquipEffectArg(k, a));
  }
}

// Checks the name, then the four number boxes in this order. An empty name is accepted because it
// is not required. The sell price has its own range and a note explaining it.
editer::Problem ItemEditerSeparate::problem() const {
  editer::Problem p;
  editer::firstProblem(
      p, name,
      editer::nameProblem("名前", ui::getWindowText(name), kNameBytes, editer::Required::No));
  const struct {
    const char* field;
    Handle edit;
    editer::Range range;
    const char* note;
  } numbers[] = {
      {"装備値", equipValue, editer::kAnyNumber, ""},
      {"消滅率", vanishRate, editer::kNonNegative, ""},
      {"買値", buyPrice, editer::kNonNegative, ""},
      {"売値", sellPrice, editer::kSellPrice, editer::kSellPriceNote},
  };
  for (const auto& n : numbers)
    editer::firstProblem(
        p, n.edit, editer::numberProblem(n.field, ui::getWindowText(n.edit), n.range, n.note));
  return p;
}

void ItemEditerSeparate::apply() {
  // Nothing is applied while a box holds what the item cannot take.
  if (!item || !problem().empty()) return;
  // The name has already passed problem(), so it fits in kNameBytes.
  item->setName(editer::controlText(name));
  // A box that shows nothing (a value it has no entry for) keeps the value.
  if (ui::comboSelection(type) >= 0) item->setItemType(ui::comboSelection(type));
  item->setEquipValue(editer::controlInt(equipValue));
  // Sex bits past the six boxes stay as they were.
  int mask = item->getSexMask() & ~((1 << (3 + kUseShift)) - 1);
  for (int s = 0; s < 3; ++s) {
    if (ui::isChecked(equipSex[static_cast<size_t>(s)])) mask |= 1 << s;
    if (ui::isChecked(useSex[static_cast<size_t>(s)])) mask |= 1 << (s + kUseShift);
  }
  item->setSexMask(mask);
  item->setVanishRate(editer::controlInt(vanishRate));
  item->setCursed(ui::isChecked(curse));
  item->setNoDiscard(ui::isChecked(noDiscard));
  item->setBuyPrice(editer::controlInt(buyPrice));
  item->setSellPrice(editer::controlInt(sellPrice));
  // The timing box stands for the two use bits; any other bits stay.
  if (ui::comboSelection(timing) >= 0)
    item->setFlags((item->getFlags() & ~kTimingBits) | ui::comboSelection(timing));
  if (ui::comboSelection(useEffect) >= 0) item->setEffectKind(ui::comboSelection(useEffect) - 1);
  if (ui::comboSelection(element) >= 0) item->setElement(ui::comboSelection(element) - 1);
  if (ui::comboSelection(target) >= 0) item->setTargetType(ui::comboSelection(target));
  // Each kind box undoes showItem's + 1. The argument texts go back unchecked.
  for (int k = 0; k < Item::kEquipEffectCount; ++k) {
    const Effect& e = effects[static_cast<size_t>(k)];
    if (ui::comboSelection(e.kind) >= 0) item->setEquipEffect(k, ui::comboSelection(e.kind) - 1);
    for (int a = 0; a < Item::kEquipArgCount; ++a)
      item->setEquipEffectArg(k, a, editer::controlText(e.args[static_cast<size_t>(a)]));
  }
}

// Every command, handled or not, is passed on to FWKZR::onCommand.
int ItemEditerSeparate::onCommand(WParam w, LParam l) {
  const int count = items->getCount();
  switch (ui::loWord(w)) {
    case kNextId:
    case kPrevId: {
      // An empty list has nothing to step to, and count would be a zero divisor.
      if (count <= 0) break;
      const editer::Problem p = problem();
      if (!p.empty()) {
        editer::showProblem(p);  // the item stays shown, to be mended
        break;
      }
      apply();
      // Stepping back adds count - 1 so the modulus never sees a negative value. For example,
      // index 0 with count 5 gives 4.
      const int step = static_cast<int>(ui::loWord(w)) == kNextId ? 1 : count - 1;
      showItem((index + step) % count);
      break;
    }
    case kEndId:
      // Goes through Close so the same check as the window's own close button runs.
      ui::sendMessage(getHwnd(), ui::msg::Close, 0, 0);
      break;
    default:
      break;
  }
  return FWKZR::onCommand(w, l);
}

// Returning 0 keeps the window open. If the user agrees to discard, the window closes and
// onDestroy's apply finds the same problem and writes nothing, so the item stays as it was.
int ItemEditerSeparate::onClose(WParam w, LParam l) {
  const editer::Problem p = problem();
  if (!p.empty() && !editer::askDiscard(getHwnd(), p)) return 0;
  return FWKZR::onClose(w, l);
}

int ItemEditerSeparate::onDestroy(WParam w, LParam l) {
  // Saves the edits to the item shown last. The items that were stepped away from were already
  // applied.
  apply();
  return FWKZR::onDestroy(w, l);
}
