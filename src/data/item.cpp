/*
 * Gives an item its kind from its type, its breaking rule and message, bounds-checked equipment
 * effects, the using-up lines a use appends to the shared effect script, and the default sell
 * price.
 */
#include "data/item.h"

#include "data/attribute_table.h"
#include "data/effect_scripts.h"
#include "data/item_type_list.h"
#include "shell/shared_values.h"
#include "shell/text_format.h"

Item::Item() {
  name_ = "てすと";
  kind_ = useable_kind::kTool;
}

void Item::setItemType(int itemType) {
  itemType_ = itemType;
  // Keeps kind_ in step with the type; the kind decides which equipment part the item fills in
  // ItemBox.
  kind_ = itemKindOfType(itemType);
}

std::string Item::getVanishMsg() const {
  if (!vanishMsg_.empty()) return vanishMsg_;
  // A rate at or above den is always deleted without a message in consume, so it gets no default
  // message.
  if (vanishRate_ < getDen()) return "Msg [ItemName]は　なくなってしまった…\n";
  return "";
}

int Item::getEquipEffect(int i) const {
  return i >= 0 && i < kEquipEffectCount ? equipEffects_[static_cast<size_t>(i)] : -1;
}

void Item::setEquipEffect(int i, int kind) {
  if (i >= 0 && i < kEquipEffectCount) equipEffects_[static_cast<size_t>(i)] = kind;
}

const std::string& Item::getEquipEffectArg(int i, int j) const {
  static const std::string kNone;
  if (i < 0 || i >= kEquipEffectCount || j < 0 || j >= kEquipArgCount) return kNone;
  return equipArgs_[static_cast<size_t>(i)][static_cast<size_t>(j)];
}

void Item::setEquipEffectArg(int i, int j, std::string_view text) {
  if (i < 0 || i >= kEquipEffectCount || j < 0 || j >= kEquipArgCount) return;
  equipArgs_[static_cast<size_t>(i)][static_cast<size_t>(j)] = text;
}

bool Item::isKey() const { return effectKind_ == effect_kind::kKey; }

bool Item::consume(bool inBattle) const {
  std::string& script = sharedEffectScript();
  const bool usable = inBattle ? canUseInBattle() : canUseInField();
  const std::string del =
      inBattle ? "DelItem -1 " + intToStr(itemId_) + "\n" : "DelItem [TargetItemID] [UserID]\n";
  const char* end = inBattle ? "" : "EOF";
  bool gone = false;
  // A rate at or above den skips the draw; checkProb is tried only when that test fails. An item
  // not usable here appends only the end text and returns false.
  if (usable && vanishRate_ >= getDen()) {
    script += del;
    gone = true;
  } else if (usable && checkProb(vanishRate_)) {
    script += "Msg " + name_ + "は\n";
    script += "Msg なくなって　しまった…\n";
    script += del;
    gone = true;
  }
  script += end;
  return gone;
}

int defaultSellPrice(int buyPrice, int writtenSellPrice) {
  if (writtenSellPrice != 0) return writtenSellPrice;
  if (buyPrice == 0) return -1;
  // The product is taken in long long so a large price does not overflow int: 1001 * 3 / 4 = 750.
  return static_cast<int>(static_cast<long long>(buyPrice) * 3 / 4);
}
