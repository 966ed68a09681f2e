// Item: a usable thing a character carries, with its item number and type,
// the sexes that may equip and use it, its breaking rule, equipment value and
// equipment effects, and its prices. The item editors change loaded items in
// place through the setters.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "data/useable.h"

class Item : public Useable {
 public:
  static constexpr int kEquipEffectCount = 3;
  static constexpr int kEquipArgCount = 3;

  // A fresh item "てすと" of kind 1 (a tool).
  Item();

  // The item id (its index in ItemList). Useable::getID, the skill id, stays
  // -1 for an item.
  int getID() const { return itemId_; }
  void setID(int id) { itemId_ = id; }
  // 1 to 64 an item type row; others reserved for one job (item_type_list.h).
  int getItemType() const { return itemType_; }
  // Stores the type and sets the kind from it (itemKindOfType).
  void setItemType(int itemType);
  // Bits 0 to 2: the sexes that may equip it; bits 3 to 5: those that may use it.
  int getSexMask() const { return sexMask_; }
  void setSexMask(int mask) { sexMask_ = mask; }
  int getEquipSex() const { return sexMask_ & 7; }
  int getUseSex() const { return (sexMask_ >> 3) & 7; }
  // Chance against den that a use breaks it; den or more: always used up.
  int getVanishRate() const { return vanishRate_; }
  void setVanishRate(int rate) { vanishRate_ = rate; }
  // Its own breaking message; otherwise, when it may survive a use (rate
  // below den), "Msg [ItemName]は　なくなってしまった…\n"; otherwise "".
  std::string getVanishMsg() const;
  void setVanishMsg(std::string_view msg) { vanishMsg_ = msg; }
  int getEquipValue() const { return equipValue_; }
  void setEquipValue(int value) { equipValue_ = value; }
  // Effect kind of equipment effect 0 to 2; -1 (none) for any other index.
  int getEquipEffect(int i) const;
  void setEquipEffect(int i, int kind);
  // Argument j of equipment effect i; "" outside 0..2 x 0..2.
  const std::string& getEquipEffectArg(int i, int j) const;
  void setEquipEffectArg(int i, int j, std::string_view text);
  // "呪い": kept and shown by the editors; no rule reads it.
  bool isCursed() const { return cursed_; }
  void setCursed(bool on) { cursed_ = on; }
  // "捨てられない": it cannot be thrown away.
  bool isNoDiscard() const { return noDiscard_; }
  void setNoDiscard(bool on) { noDiscard_ = on; }
  int getBuyPrice() const { return buyPrice_; }
  void setBuyPrice(int price) { buyPrice_ = price; }
  // -1: it cannot be sold.
  int getSellPrice() const { return sellPrice_; }
  void setSellPrice(int price) { sellPrice_ = price; }
  bool isKey() const;

  // Finishes a use: appends the using-up lines to the shared effect-script
  // text and says whether the item goes. On the field (event script), for an
  // item usable there: a rate at or above den deletes it silently, otherwise
  // a chance test with the rate deletes it with a message; "EOF" ends the
  // lines either way. In battle (battle-action script), for an item usable
  // in battle, the same with "DelItem -1 <id>" and no "EOF".
  bool consume(bool inBattle) const;

 private:
  int itemId_ = -1;
  int itemType_ = 0;
  int sexMask_ = 0;
  int vanishRate_ = 0;
  std::string vanishMsg_;
  int equipValue_ = 0;
  std::array<int, kEquipEffectCount> equipEffects_ = {-1, -1, -1};
  std::array<std::array<std::string, kEquipArgCount>, kEquipEffectCount> equipArgs_;
  bool cursed_ = false;
  bool noDiscard_ = false;
  int buyPrice_ = 0;
  int sellPrice_ = 0;
};

// The sell price a table row gives: a written 0 becomes three quarters of the
// buy price (rounded toward zero), or -1 (not for sale) when the buy price is 0.
int defaultSellPrice(int buyPrice, int writtenSellPrice);
