// ItemBox: a party member's bag of up to 8 items, each of which may be
// equipped, with at most one equipped item per kind (equipment part). The bag
// refers to the records of ItemList; it does not own them.
#pragma once

#include <array>
#include <string>

class Item;

class ItemBox {
 public:
  static constexpr int kCapacity = 8;

  // Empty, nothing equipped.
  ItemBox() = default;

  // Puts the item of that id into the next free slot, not equipped; 0. -1,
  // with the bag unchanged, when it already holds 8 items or ItemList has no
  // such item (id -1 included).
  int addItem(int itemId);
  // Removes the item of a slot: the later items and their equipped flags move
  // down by one. A slot outside 0 to count - 1 changes nothing.
  void delItem(int slot);
  // False at or past count or for an item that cannot be thrown away.
  bool canRemove(int slot) const;
  // Unequips every held item of the slot's kind, then equips the slot. A
  // slot outside 0 to count - 1 changes nothing.
  void equip(int slot);
  void unequip(int slot);
  // Unequips every held item of that kind.
  void unequipKind(int kind);
  // The slot of the first equipped item of that kind; -1 when none.
  int findEquipped(int kind) const;
  // The first equipped item of part 2 to 6 (weapon, armour, shield, helmet,
  // accessory); null when none or for any other part.
  const Item* getEquippedByPart(int part) const;
  // The first held key (effect kind 38) whose first effect parameter, read as
  // a number, shares a bit with the lock bits; null when none.
  const Item* findKey(int lockBits) const;
  // The slot of the first item with that item id; -1 when none.
  int findItem(int itemId) const;

  // The item in a slot; null outside 0 to count - 1.
  const Item* getItem(int slot) const;
  // Its item id; -1 outside 0 to count - 1.
  int getItemID(int slot) const;
  // Its name; "" outside 0 to count - 1.
  std::string getItemName(int slot) const;
  int getCount() const { return count_; }
  // False outside 0 to count - 1.
  bool isEquipped(int slot) const;

  // The field script of using the slot's item: its field script
  // (Useable::getFieldProc), then the using-up lines for the field
  // (Item::consume), as written to the shared effect-script text; a copy of
  // that text is returned. The bag is not changed (the script's "DelItem"
  // removes the item when it runs). "" for a slot outside 0 to count - 1.
  std::string useItem(int slot) const;

 private:
  bool isHeld(int slot) const { return slot >= 0 && slot < count_; }

  std::array<const Item*, kCapacity> items_{};
  std::array<bool, kCapacity> equipped_{};
  int count_ = 0;
};
