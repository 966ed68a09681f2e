// The running battle's side of the monster party: counts, pools, targets,
// the round's choices and the screen. The building of a battle is in
// monster_party_makers.cpp.
#include "battle/monster_party.h"

#include "data/player_party.h"
#include "shell/clamped_math.h"
#include "shell/random_helpers.h"

// A value of -1 in target_ means the group has no remembered target.
MonsterParty::MonsterParty() { target_.fill(-1); }

void MonsterParty::reset(int escapeLevel) {
  gold_ = 0;
  exp_ = 0;
  escapeLevel_ = escapeLevel;
  treasureHolder_ = -1;
  // The kind and count of every group go back to 0, and no monster counts as made.
  groups_.fill(Group{});
  groupSize_.fill(0);
  target_.fill(-1);
}

void MonsterParty::clearMonsters() {
  // Pictures are released for every slot, including slots the current battle does not use.
  for (Monster& m : protos_) m.deleteGraph();
  for (Monster& m : monsters_) m.deleteGraph();
}

int MonsterParty::getMonsterCount() const {
  int count = 0;
  // Monsters fill the slots group after group, so slots 0 to this sum minus 1 are the ones in use.
  for (int g = 0; g < groupCount_; ++g) count += groupSize_[static_cast<size_t>(g)];
  return count;
}

Monster* MonsterParty::getMonster(int slot) {
  return slot >= 0 && slot < kMaxMonsters ? &monsters_[static_cast<size_t>(slot)] : nullptr;
}

const Monster* MonsterParty::getMonster(int slot) const {
  return slot >= 0 && slot < kMaxMonsters ? &monsters_[static_cast<size_t>(slot)] : nullptr;
}

int MonsterParty::getGroupSize(int group) const {
  return isGroup(group) ? groupSize_[static_cast<size_t>(group)] : 0;
}

MonsterParty::Group MonsterParty::getGroup(int group) const {
  return isGroup(group) ? groups_[static_cast<size_t>(group)] : Group{};
}

const Monster* MonsterParty::getGroupProto(int group) const {
  return isGroup(group) ? &protos_[static_cast<size_t>(group)] : nullptr;
}

std::string MonsterParty::getGroupName(int group) const {
  return isGroup(group) ? protos_[static_cast<size_t>(group)].getName() : std::string();
}

const Monster* MonsterParty::getChestMonster() const {
  return inUse(treasureHolder_) ? &monsters_[static_cast<size_t>(treasureHolder_)] : nullptr;
}

// --- pools --------------------------------------------------------------------------

void MonsterParty::addExp(int value) { exp_ = addSaturating(exp_, value); }

void MonsterParty::setGold(int value) {
  // Example: 120000 is stored as 99999, and -5 as 0.
  gold_ = value < 0 ? 0 : (value > kGoldMax ? kGoldMax : value);
}

void MonsterParty::addGold(int value) { setGold(addSaturating(gold_, value)); }

void MonsterParty::addGoldOf(int slot) {
  if (!inUse(slot)) return;
  // Only saturating addition guards this sum; the 99,999 cap of setGold is not applied.
  gold_ = addSaturating(gold_, monsters_[static_cast<size_t>(slot)].getGold());
}

// --- living monsters and targets ----------------------------------------------------

int MonsterParty::getLivingCount() const {
  int living = 0;
  for (int i = 0; i < getMonsterCount(); ++i)
    if (monsters_[static_cast<size_t>(i)].getHp() > 0) ++living;
  return living;
}

int MonsterParty::getLivingCountInGroup(int group) const {
  int living = 0;
  for (int i = 0; i < getMonsterCount(); ++i) {
    const Monster& m = monsters_[static_cast<size_t>(i)];
    if (m.getGroup() == group && m.getHp() > 0) ++living;
  }
  return living;
}

// A negative n is treated as 0, so the first living monster is returned.
int MonsterParty::findLiving(int group, int n) const {
  if (n < 0) n = 0;
  for (int i = 0; i < getMonsterCount(); ++i) {
    const Monster& m = monsters_[static_cast<size_t>(i)];
    if (m.getGroup() != group || m.getHp() <= 0) continue;
    // Example: if a group's living monsters sit in slots 2, 3 and 5, n = 1 counts down past slot 2
    // and returns 3.
    if (n-- == 0) return i;
  }
  return -1;
}

int MonsterParty::pickTarget(int group) {
  if (!isGroup(group)) return -1;
  // The draw is passed on to findLiving as an index among the living members. When none is found,
  // -1 is remembered as the target.
  const int slot = findLiving(group, randomTo(getLivingCountInGroup(group) - 1));
  target_[static_cast<size_t>(group)] = slot;
  return slot;
}

int MonsterParty::getTargetInGroup(int group) {
  if (!isGroup(group)) return -1;
  const int remembered = target_[static_cast<size_t>(group)];
  // A remembered monster is kept only while it has at least 1 HP; otherwise a new target is drawn.
  if (inUse(remembered) && monsters_[static_cast<size_t>(remembered)].getHp() >= 1)
    return remembered;
  return pickTarget(group);
}

int MonsterParty::getFirstOfGroup(int group) const {
  if (!isGroup(group) || getLivingCountInGroup(group) == 0) return -1;
  int slot = 0;
  // The first slot is the sum of the earlier group sizes: sizes 2 and 3 put group 2 at slot 5.
  // That monster may have fallen, because only the group as a whole is checked.
  for (int g = 0; g < group; ++g) slot += groupSize_[static_cast<size_t>(g)];
  return slot;
}

// --- each round -----------------------------------------------------------------------

void MonsterParty::prepareSpeed() {
  for (int i = 0; i < getMonsterCount(); ++i) monsters_[static_cast<size_t>(i)].calcSpeed();
}

// The group count is what a target of the monsters' own side can name: a
// target n + g is group g.
void MonsterParty::selectActs(PlayerParty& party) {
  for (int i = 0; i < getMonsterCount(); ++i) {
    Monster& m = monsters_[static_cast<size_t>(i)];
    // The round state is cleared before the command is chosen, so every monster starts the round
    // fresh.
    m.clearDs();
    m.setCommand(party, groupCount_);
  }
}

void MonsterParty::regenerate() {
  for (int i = 0; i < getMonsterCount(); ++i) {
    Monster& m = monsters_[static_cast<size_t>(i)];
    // Only monsters whose HP is not 0 regain HP.
    if (m.getHp() != 0) m.healHp(m.getHpRegen());
  }
}

// --- screen -----------------------------------------------------------------------------

void MonsterParty::Draw() const {
  // Draw is called for each slot in use.
  for (int i = 0; i < getMonsterCount(); ++i) monsters_[static_cast<size_t>(i)].Draw();
}

void MonsterParty::blinkMonster(int slot) const {
  // A slot outside the monsters in use is ignored.
  if (inUse(slot)) monsters_[static_cast<size_t>(slot)].blink();
}
