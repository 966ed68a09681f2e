// The status rebuild of a party member: its base status made again from the
// bonus and growth blocks and the equipment it wears.
#include "data/item.h"
#include "data/pc.h"
#include "shell/shared_values.h"

namespace {

// Effect kinds an equipment effect may have (rows of the keyword table).
// The status codes ("atk", "def", "ta", "er", "crt", "p_str" ... "luc") add
// to the value they name.
enum EquipEffectKind {
  kEffectAtkElement = 17,
  kEffectElementDefence = 18,
  kEffectRate = 19,
  kEffectAddAttack = 36,
};

}  // namespace

void PC::calcStatus() {
  baseStatus_.clear();
  preEquipStatus_.clear();
  equipStatus_.clear();
  resetAttack();
  baseStatus_.add(bonusStatus_);
  baseStatus_.add(growthStatus_);
  resist_.reset(-1);
  // Only the equipment sets a member's per-kind rates, so they start again
  // from the probability base: a rate an item gave ends when it comes off.
  for (int i = 0; i < BasicInfo::kRateCount; ++i) info_.setRate(i, getDen());
  // Set after the growth block was added: these reach the base block from
  // the next rebuild on (the first rebuild after a reset has hit rate 0).
  growthStatus_.setTa(percentOfDen(95));
  growthStatus_.setEr(percentOfDen(3));
  growthStatus_.setCrt(percentOfDen(1));
  growthStatus_.setAtk(0);
  growthStatus_.setDef(0);
  setAtkOption(0);
  setAtkElement(0, -1);
  setAtkRange(0);
  preEquipStatus_.copy(baseStatus_);
  equipStatus_.copy(preEquipStatus_);
  applyEquipment();
  baseStatus_.copy(equipStatus_);
  baseStatus_.addAtk(baseStatus_.getStr());
  baseStatus_.addDef(baseStatus_.getDex() / 2);
  Character::calcStatus();
}

void PC::applyEquipment() {
  if (const Item* weapon = bag_.getEquippedByPart(useable_kind::kWeapon)) {
    equipStatus_.addAtk(weapon->getEquipValue());
    applyEquipEffects(*weapon);
  }
  // Armour, helmet, shield: their value only; their effects are not applied.
  for (int part : {useable_kind::kArmour, useable_kind::kHelmet, useable_kind::kShield}) {
    if (const Item* armour = bag_.getEquippedByPart(part)) {
      equipStatus_.addDef(armour->getEquipValue());
    }
  }
  // An accessory: its effects only.
  if (const Item* accessory = bag_.getEquippedByPart(useable_kind::kAccessory)) {
    applyEquipEffects(*accessory);
  }
}

void PC::applyEquipEffects(const Item& item) {
  for (int i = 0; i < Item::kEquipEffectCount; ++i) applyEquipEffect(item, i);
}

// Each argument is a formula evaluated with this member's own values; only
// the arguments an effect uses are evaluated, in order.
void PC::applyEquipEffect(const Item& item, int i) {
  const int kind = item.getEquipEffect(i);
  auto arg = [&](int j) { return ds_.calcFormula(item.getEquipEffectArg(i, j)); };
  switch (kind) {
    case kEffectAtkElement: {
      const int element = arg(0);
      setAtkElement(element, arg(1));
      return;
    }
    case kEffectElementDefence: {
      // An element outside the table is ignored by the table.
      const int element = arg(0);
      resist_.addElementResist(element, arg(1));
      return;
    }
    case kEffectRate: {
      // An entry outside the rate table is ignored by the record.
      const int entry = arg(0);
      setRate(entry, arg(1));
      return;
    }
    case kEffectAddAttack: {
      const int skill = arg(0);
      const int mode = arg(1);
      setAttack(skill, mode, arg(2) != 0);
      return;
    }
    default:
      if (MetaStatus::isParamCode(kind)) equipStatus_.addParam(kind, arg(0));
      return;
  }
}
