// PC: what the event scripts ask of a roster character around a change of
// job and the tavern roster: the reset to level 1 with the halved status,
// taking off the equipment a new job may not allow, whether the entry may be
// deleted, and the experience left to the next level.
#include "data/pc.h"
#include "data/useable.h"

void PC::resetForJobChange() {
  setLv(1);
  setExp(0);
  // Hit, evasion and critical rates are the fixed values every rebuild puts
  // into the growth block; halving them would cut them for one rebuild only.
  const int ta = growthStatus_.getTa();
  const int er = growthStatus_.getEr();
  const int crt = growthStatus_.getCrt();
  growthStatus_.halve();
  growthStatus_.setTa(ta);
  growthStatus_.setEr(er);
  growthStatus_.setCrt(crt);
  setMaxHp(getMaxHp() / 2);
  setMaxMp(getMaxMp() / 2);
  // A dead member stays dead; a living one keeps at least 1 HP.
  if (getHp() > 0) setHp(getHp());
  setMp(getMp());
  calcStatus();
}

void PC::unequipJobKinds() {
  for (int part = useable_kind::kWeapon; part <= useable_kind::kAccessory; ++part)
    bag_.unequipKind(part);
  calcStatus();
}

bool PC::canDelete() const { return getItemCount() == 0 && isInPub() && isDeletable(); }

int PC::getNextExpLeft() const {
  const int need = job_.getNextExp();
  return need == -1 ? -1 : need - getExp();
}
