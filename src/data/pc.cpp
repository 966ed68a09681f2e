/*
 * Implements PC's overrides of Character and its bag and job services. Each condition and HP
 * setter first lets Character store the value and then calls setStatusLabel, so the status text
 * always reads the new state. Each bag change goes through the ItemBox and is followed by
 * calcStatus, which keeps the status blocks in step with the equipment. setSex and setJob reload
 * the job for the current sex and level.
 */
#include "data/pc.h"

#include "shell/text_format.h"

namespace {

// Action type of spells: their seal shows as "マホ".
constexpr int kSpellActType = 3;
// The battle command whose index names a skill.
constexpr int kSpellCommand = 1;

}  // namespace

// Side 0 sets a party member apart from a Monster, which is side 1.
PC::PC() {
  info_.setSide(0);
  info_.setTag(0);
}

void PC::setLv(int level) {
  Character::setLv(level);
  // The next level's experience follows the level (getNextExpLeft reads it).
  job_.setExpLevel(getLv());
  setStatusLabel();
}

void PC::setSleep(int value, int turns) {
  Character::setSleep(value, turns);
  setStatusLabel();
}

void PC::setParalysis(int value, int turns) {
  Character::setParalysis(value, turns);
  setStatusLabel();
}

void PC::setPanic(int value, int turns) {
  Character::setPanic(value, turns);
  setStatusLabel();
}

void PC::setPoison(int value, int amount) {
  Character::setPoison(value, amount);
  setStatusLabel();
}

void PC::setSeal(int actType, bool on) {
  Character::setSeal(actType, on);
  setStatusLabel();
}

void PC::setFog(int value) {
  Character::setFog(value);
  setStatusLabel();
}

void PC::reset() {
  resetAttack();
  Character::reset();
  growthStatus_.clear();
  bonusStatus_.clear();
  preEquipStatus_.clear();
  equipStatus_.clear();
}

int PC::doCommand(std::string_view key) {
  if (key != kLevelUpKey) return -1;
  levelUp();
  return 0;
}

void PC::levelUp() {
  setLv(getLv() + 1);
  calcStatus();
}

void PC::setCmdIndex(int index) {
  Character::setCmdIndex(index);
  // The check runs after the index is stored, and only while the battle command is the spell
  // command (1) does the index also become lastSkill_. An item slot chosen under command 6
  // therefore leaves the remembered spell alone.
  if (getBattleCmd() == kSpellCommand) lastSkill_ = index;
}

void* PC::getObject(std::string_view key) {
  return key == kItemBoxKey ? static_cast<void*>(&bag_) : nullptr;
}

bool PC::setSex(int sex) {
  const int oldSex = sex_;
  sex_ = sex;
  // A member without a job (id -1) keeps the new sex without any load. Otherwise the same job is
  // reloaded so that its pictures match the new sex.
  if (job_.getID() == -1 || setJob(job_.getID())) return true;
  // The job has no picture for the new sex (said in a box): the member
  // stays as it was, drawn as before.
  sex_ = oldSex;
  return false;
}

// Reads sex_ as it stands, so callers such as setSex and registerNew set sex_ first and restore it
// when this returns false.
bool PC::setJob(int jobId) { return job_.load(jobId, sex_, getLv()); }

// Shifting past bit 30 would overflow int, so any other sex gets mask 0 and fails every canEquip
// and canUse test. For example, sex 1 gives mask 2.
int PC::sexBit() const { return sex_ >= 0 && sex_ <= 30 ? 1 << sex_ : 0; }

bool PC::canEquip(int itemType, int sexMask) const {
  return (sexMask & sexBit()) != 0 && job_.canEquip(itemType);
}

bool PC::canUse(int itemType, int sexMask) const {
  return (sexMask & sexBit()) != 0 && job_.canUse(itemType);
}

int PC::addItem(int itemId) {
  const int result = bag_.addItem(itemId);
  // The status is rebuilt even when addItem returns -1.
  calcStatus();
  return result;
}

void PC::delItem(int slot) {
  bag_.delItem(slot);
  calcStatus();
}

void PC::equip(int slot) {
  bag_.equip(slot);
  calcStatus();
}

void PC::unequip(int slot) {
  bag_.unequip(slot);
  calcStatus();
}

void PC::unequipKind(int kind) {
  bag_.unequipKind(kind);
  calcStatus();
}

int PC::setHp(int hp) {
  const int stored = Character::setHp(hp);
  setStatusLabel();
  return stored;
}

void PC::setStatusLabel() {
  // The order sets the priority. A dead member shows しに even if it is also asleep or poisoned, and
  // only a member with none of these conditions shows its level.
  if (getHp() <= 0) {
    statusLabel_ = "しに";
  } else if (isSleep()) {
    statusLabel_ = "ねる";
  } else if (isParalysis()) {
    statusLabel_ = "まひ";
  } else if (isPanic()) {
    statusLabel_ = "らん";
  } else if (isSealed(kSpellActType)) {
    statusLabel_ = "マホ";
  } else if (getFog() != 0) {
    statusLabel_ = "マヌ";
  } else if (getPoison(0) != 0) {
    statusLabel_ = "どく";
  } else {
    statusLabel_ = intToWide(getLv(), 2);
  }
}
