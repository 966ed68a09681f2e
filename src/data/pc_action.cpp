// What a party member does beyond a plain character when it acts and grows:
// its confusion actions, items and equipping in battle, the cost check of
// the battle menu, the level-up test and growth, learning the job's skills,
// and the registration of a new character.
#include <algorithm>

#include "data/item.h"
#include "data/pc.h"
#include "data/player_party.h"
#include "data/skill_list.h"
#include "shell/clamped_math.h"
#include "shell/random_helpers.h"
#include "shell/shared_values.h"
#include "shell/text_format.h"

namespace {

constexpr int kCmdFight = 0;
constexpr int kCmdItem = 6;
constexpr int kCmdEquip = 7;
// The target of a confused member without confusion actions: past every
// member outside the carriage, so the confusion rule turns it on a member.
constexpr int kPanicFightTarget = 11;
// Levels a registration may ask for.
constexpr int kLowestLevel = 1;
constexpr int kHighestLevel = Job::kTopLevel;

GrowthBlock toGrowthBlock(const MetaStatus& s) {
  GrowthBlock b{};
  b[kGrowthStr] = s.getStr();
  b[kGrowthCon] = s.getCon();
  b[kGrowthDex] = s.getDex();
  b[kGrowthInt] = s.getInt();
  b[kGrowthLuc] = s.getLuc();
  return b;
}

// A growth block as a status block that keeps negative values: a growth
// below 0 takes from the member's growth block.
MetaStatus toMetaStatus(const GrowthBlock& b) {
  MetaStatus s;
  s.setAllowNegative(true);
  s.setStr(b[kGrowthStr]);
  s.setCon(b[kGrowthCon]);
  s.setDex(b[kGrowthDex]);
  s.setInt(b[kGrowthInt]);
  s.setLuc(b[kGrowthLuc]);
  return s;
}

}  // namespace

bool PC::setAct(int myIndex, PlayerParty& party, MonsterParty& monsters) {
  // Stored on every path, so "[myID]" in an item's script is this member.
  info_.setSelfIndex(myIndex);
  if (isPanic()) {
    if (job_.hasPanicAct()) {
      ds_.setOwnAction(true);
      setBattleCmd(kCmdFight);
      ds_.getOwnUseable().setUseMsg(job_.getPanicAct());
    } else {
      setBattleCmd(kCmdFight);
      setTarget(kPanicFightTarget);
    }
    return Character::setAct(myIndex, party, monsters);
  }
  if (getBattleCmd() == kCmdItem) {
    ds_.reset();
    const Item* item = getItem(cmdIndex_);
    if (!item) return false;
    ds_.setItem(item);
    ds_.setScript(item->getBattleUseMsg());
    const int cost = ds_.calcFormula(item->getCost());
    setLastCost(cost);
    return appendCostLine(item->getCostType(), cost, myIndex, party);
  }
  if (getBattleCmd() == kCmdEquip) {
    equipAndFight();
    return true;
  }
  return Character::setAct(myIndex, party, monsters);
}

void PC::equipAndFight() {
  const Item* item = getItem(cmdIndex_);
  std::string script;
  if (item) {
    equip(cmdIndex_);
    calcStatus();
    script = formatStr("Msg %Sは　%Sを　てにとった。\n", getName(), item->getName());
  }
  setBattleCmd(kCmdFight);
  ds_.setScript(script + attack_.getBattleUseMsg());
}

bool PC::canPay(const Useable& thing, int gold) {
  const int cost = ds_.calcFormula(thing.getCost());
  switch (thing.getCostType()) {
    case cost_type::kHp:
      return cost < getHp();
    case cost_type::kMp:
      return getMp() >= cost;
    case cost_type::kGold:
      return gold >= cost;
    default:
      return true;
  }
}

bool PC::checkEXP() {
  job_.setExpLevel(getLv());
  const int need = job_.getNextExp();
  return need != -1 && getExp() >= need;
}

// The growth block's attack and defence are left alone: the rebuild gives
// both from strength and agility, so a level-up leaves them as the next
// rebuild would.
void PC::addGrowth(const MetaStatus& growth, int hpUp, int mpUp) {
  growthStatus_.add(growth);
  addMaxHp(hpUp);
  addMaxMp(mpUp);
  calcStatus();
}

int PC::learnSkills() {
  const LearnSkillList& list = job_.getLearnSkillList();
  int learned = 0;
  for (int i = 0; i < list.getCount(); ++i) {
    const LearnSkill& entry = list.getLearnSkill(i);
    if (!entry.canLearn(getLv())) continue;
    if (skillFlags_.isLearned(entry.getSkillID())) continue;
    skillFlags_.setLearned(entry.getSkillID(), true);
    ++learned;
  }
  return learned;
}

GrowthBlock PC::getGrowthBlock() const { return toGrowthBlock(growthStatus_); }

GrowthBlock PC::levelGrowth() { return job_.getGrowthParam(getLv(), getGrowthBlock()); }

// Summed wide: a growth of any int gives a gain within int.
int PC::drawMaxGain(int growth) {
  const int gain = addSaturating(2LL * growth - 2, randomTo(4));
  return gain > 0 ? gain : 0;
}

void PC::addLevelGrowth(const GrowthBlock& growth, int hpUp, int mpUp) {
  addGrowth(toMetaStatus(growth), hpUp, mpUp);
}

void PC::growAtRegistration() {
  const GrowthBlock growth = levelGrowth();
  const int mpUp = drawMaxGain(growth[kGrowthInt]);
  const int hpUp = drawMaxGain(growth[kGrowthCon]);
  addLevelGrowth(growth, hpUp, mpUp);
}

bool PC::registerNew(std::string_view name, int level, int jobId, int sex) {
  if (isInPub() || !isDeletable()) return false;
  const int oldSex = sex_;
  sex_ = sex;
  if (!setJob(jobId)) {
    sex_ = oldSex;
    return false;
  }
  level = std::clamp(level, kLowestLevel, kHighestLevel);
  job_.setExpLevel(level - 1);
  setExp(job_.getNextExp());
  setLv(0);
  setName(name);
  setMaxHp(0);
  setMaxMp(0);
  reset();
  // A new character: nothing of the entry's former occupant stays with it.
  condition_.clear();
  for (int slot = bag_.getCount() - 1; slot >= 0; --slot) bag_.delItem(slot);
  for (int skill = 0; skill < SkillList::getInstance()->getSize(); ++skill)
    skillFlags_.setLearned(skill, false);
  while (checkEXP()) {
    levelUp();
    growAtRegistration();
  }
  setHp(getMaxHp());
  setMp(getMaxMp());
  setInPub(true);
  setDeletable(true);
  return true;
}
