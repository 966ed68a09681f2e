/*
 * Holds up to kCapacity items as pointers to ItemList's items, with an equipped flag per slot.
 * Slots 0 to count_ - 1 are filled and stay packed, because deleting shifts the later slots down.
 * Equipping allows one item per kind. Lookups by slot answer null, -1 or "" for a slot that holds
 * nothing. useItem builds a field use into the shared effect script.
 */
#include "data/item_box.h"

#include "data/effect_scripts.h"
#include "data/item.h"
#include "data/item_list.h"
#include "shell/text_format.h"

int ItemBox::addItem(int itemId) {
  // -1 for a full box, an id of -1 or an id ItemList does not know; 0 on success.
  if (count_ >= kCapacity || itemId == -1) return -1;
  const Item* item = ItemList::getInstance()->getItem(itemId);
  if (!item) return -1;
  items_[static_cast<size_t>(count_)] = item;
  equipped_[static_cast<size_t>(count_)] = false;
  ++count_;
  return 0;
}

void ItemBox::delItem(int slot) {
  if (!isHeld(slot)) return;
  // Example: count 3, delete slot 0: slots 1 and 2 move to 0 and 1 with their flags, and slot 2 is
  // cleared.
  --count_;
  for (int i = slot; i < count_; ++i) {
    items_[static_cast<size_t>(i)] = items_[static_cast<size_t>(i) + 1];
    equipped_[static_cast<size_t>(i)] = equipped_[static_cast<size_t>(i) + 1];
  }
  items_[static_cast<size_t>(count_)] = nullptr;
  equipped_[static_cast<size_t>(count_)] = false;
}

bool ItemBox::canRemove(int slot) const {
  return isHeld(slot) && !items_[static_cast<size_t>(slot)]->isNoDiscard();
}

void ItemBox::equip(int slot) {
  if (!isHeld(slot)) return;
  // Clearing the whole kind first keeps at most one equipped item per kind, the same slot
  // included.
  unequipKind(items_[static_cast<size_t>(slot)]->getKind());
  equipped_[static_cast<size_t>(slot)] = true;
}

void ItemBox::unequip(int slot) {
  if (isHeld(slot)) equipped_[static_cast<size_t>(slot)] = false;
}

void ItemBox::unequipKind(int kind) {
  for (int i = 0; i < count_; ++i) {
    if (items_[static_cast<size_t>(i)]->getKind() == kind)
      equipped_[static_cast<size_t>(i)] = false;
  }
}

int ItemBox::findEquipped(int kind) const {
  for (int i = 0; i < count_; ++i) {
    if (equipped_[static_cast<size_t>(i)] && items_[static_cast<size_t>(i)]->getKind() == kind) {
      return i;
    }
  }
  return -1;
}

const Item* ItemBox::getEquippedByPart(int part) const {
  // Only kinds from weapon to accessory are parts; any other kind answers null even when an item
  // of it is equipped.
  if (part < useable_kind::kWeapon || part > useable_kind::kAccessory) return nullptr;
  return getItem(findEquipped(part));
}

const Item* ItemBox::findKey(int lockBits) const {
  for (int i = 0; i < count_; ++i) {
    const Item* item = items_[static_cast<size_t>(i)];
    // A key fits when its first effect parameter, read as a number, shares a bit with lockBits;
    // the first such key in slot order wins.
    if (item->isKey() && (strToInt(item->getEffectParam(0)) & lockBits) != 0) return item;
  }
  return nullptr;
}

int ItemBox::findItem(int itemId) const {
  for (int i = 0; i < count_; ++i) {
    if (items_[static_cast<size_t>(i)]->getID() == itemId) return i;
  }
  return -1;
}

const Item* ItemBox::getItem(int slot) const {
  return isHeld(slot) ? items_[static_cast<size_t>(slot)] : nullptr;
}

int ItemBox::getItemID(int slot) const {
  const Item* item = getItem(slot);
  return item ? item->getID() : -1;
}

std::string ItemBox::getItemName(int slot) const {
  const Item* item = getItem(slot);
  return item ? item->getName() : std::string();
}

bool ItemBox::isEquipped(int slot) const {
  return isHeld(slot) && equipped_[static_cast<size_t>(slot)];
}

std::string ItemBox::useItem(int slot) const {
  const Item* item = getItem(slot);
  if (!item) return std::string();
  // Order matters: getFieldProc replaces the shared text with the use message and effect, consume
  // then appends the using-up lines and "EOF", and the whole text is returned.
  item->getFieldProc();
  item->consume(false);
  return sharedEffectScript();
}
