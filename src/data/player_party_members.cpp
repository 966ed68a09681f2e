// The roster and the members of the party, and the rules over them: counts,
// the living, the hero, the tavern's entries, keys and items, costs, escape,
// encounters, poison and the revival after a wipe-out.
#include "battle/damage_source.h"
#include "data/player_party.h"
#include "data/useable.h"
#include "shell/clamped_math.h"
#include "shell/shared_values.h"

namespace {

// Null counts as dead, and only HP decides life here: a paralysed member with HP left is alive for
// this test.
bool isAlive(const PC* pc) { return pc && pc->getHp() > 0; }

}  // namespace

// Walks slots 0 to count-1 through getMember, so slots past memberCount_ come back null and are
// skipped; returns the first index whose member passes test, or -1.
template <class Test>
int PlayerParty::findMemberIndex(int count, Test test) const {
  for (int i = 0; i < count; ++i) {
    const PC* pc = getMember(i);
    if (pc && test(*pc)) return i;
  }
  return -1;
}

// --- roster and members ----------------------------------------------------------

void PlayerParty::allocRoster(int n) {
  // members_ holds raw pointers to PCs owned by roster_, so it is emptied before roster_ destroys
  // them; the counts reset with it.
  members_.fill(nullptr);
  memberCount_ = 0;
  outsideCount_ = 0;
  roster_.clear();
  for (int i = 0; i < n; ++i) {
    roster_.push_back(std::make_unique<PC>());
    roster_.back()->setID(i);
  }
}

PC* PlayerParty::getPC(int pcId) const {
  if (pcId < 0 || pcId >= getPCCount()) return nullptr;
  return roster_[static_cast<size_t>(pcId)].get();
}

PC* PlayerParty::getMember(int index) const {
  if (index < 0 || index >= memberCount_) return nullptr;
  return members_[static_cast<size_t>(index)];
}

// Only fills the slot; memberCount_ is left alone, so a slot at or past it stays hidden until
// setMemberCount covers it.
bool PlayerParty::setMember(int slot, int pcId) {
  PC* pc = getPC(pcId);
  if (slot < 0 || slot >= kMaxMembers || !pc) return false;
  members_[static_cast<size_t>(slot)] = pc;
  return true;
}

// Clamped to 0..kMaxMembers, and the walking group is cut back so outsideCount_ never exceeds
// memberCount_.
void PlayerParty::setMemberCount(int n) {
  memberCount_ = n < 0 ? 0 : (n > kMaxMembers ? kMaxMembers : n);
  if (outsideCount_ > memberCount_) outsideCount_ = memberCount_;
}

// The walking group is clamped to the smaller of memberCount_ and kMaxOutside, so it can never
// name more members than the party holds.
void PlayerParty::setMemberNum(int n) {
  const int most = memberCount_ < kMaxOutside ? memberCount_ : kMaxOutside;
  outsideCount_ = n < 0 ? 0 : (n > most ? most : n);
}

// With room outside, the new member goes into slot outsideCount_ and the carriage members shift
// back one: [A,B | C] becomes [A,B,D | C] with count 4 and outside 3. With the walking group full,
// the member is appended after the carriage members instead.
void PlayerParty::addMember(int pcId) {
  PC* pc = getPC(pcId);
  if (!pc || memberCount_ >= kMaxMembers) return;
  if (outsideCount_ >= kMaxOutside) {
    members_[static_cast<size_t>(memberCount_)] = pc;
  } else {
    for (int i = memberCount_; i > outsideCount_; --i) {
      members_[static_cast<size_t>(i)] = members_[static_cast<size_t>(i) - 1];
    }
    members_[static_cast<size_t>(outsideCount_)] = pc;
  }
  ++memberCount_;
  ++outsideCount_;
  // outsideCount_ only passes kMaxOutside when the walking group was already full before this add.
  if (outsideCount_ > kMaxOutside) {
    outsideCount_ = kMaxOutside;
    // Without the carriage there is no room beyond the four who walk.
    if (!carriageOwned_) memberCount_ = kMaxOutside;
  }
}

// The last member is never removed. Later members move up one slot, the freed end slot is nulled,
// and the walking group shrinks only if the removed member was in it.
void PlayerParty::deleteMember(int index) {
  if (memberCount_ <= 1 || index < 0 || index >= memberCount_) return;
  for (int i = index; i + 1 < memberCount_; ++i) {
    members_[static_cast<size_t>(i)] = members_[static_cast<size_t>(i) + 1];
  }
  if (index < outsideCount_) --outsideCount_;
  --memberCount_;
  members_[static_cast<size_t>(memberCount_)] = nullptr;
  if (outsideCount_ > memberCount_) outsideCount_ = memberCount_;
}

void PlayerParty::swapMembers(int a, int b) {
  if (a < 0 || b < 0 || a >= memberCount_ || b >= memberCount_) return;
  std::swap(members_[static_cast<size_t>(a)], members_[static_cast<size_t>(b)]);
}

// Scans only the slots from outsideCount_ on, swapping each living member into slot 0, 1, and so
// on, then sets the walking group to the number moved. For example, [A,B | C(dead),D] becomes
// [D,B,C,A] with outside 1.
void PlayerParty::fillOutside() {
  int moved = 0;
  for (int i = outsideCount_; i < memberCount_ && moved < kMaxOutside; ++i) {
    if (!isAlive(members_[static_cast<size_t>(i)])) continue;
    std::swap(members_[static_cast<size_t>(i)], members_[static_cast<size_t>(moved)]);
    ++moved;
  }
  outsideCount_ = moved;
}

int PlayerParty::findMember(int pcId) const {
  return findMemberIndex(memberCount_, [pcId](const PC& pc) { return pc.getID() == pcId; });
}

// Falls back to slot 0 when heroId_ is not in the party; null only when the party is empty.
PC* PlayerParty::getHero() const {
  const int index = getHeroIndex();
  return getMember(index == -1 ? 0 : index);
}

int PlayerParty::getHeroIndex() const { return findMember(heroId_); }

// Carriage members count as following only while the carriage follows; otherwise only the walking
// group counts.
int PlayerParty::getFollowingMemberCount() const {
  return isCarriageFollowing() ? memberCount_ : outsideCount_;
}

int PlayerParty::getAvailableMemberCount() const {
  return isCarriageAvailable() ? memberCount_ : outsideCount_;
}

// Returns the slot of the n-th living member, counting from 0. For [alive, dead, alive] and n = 1
// the post-increment matches at i = 2.
int PlayerParty::getLivingMemberIndex(int n) const {
  if (n < 0 || n >= memberCount_) return -1;
  int living = 0;
  for (int i = 0; i < memberCount_; ++i) {
    if (isAlive(getMember(i)) && living++ == n) return i;
  }
  return -1;
}

int PlayerParty::getLivingCountOutside() const {
  int count = 0;
  for (int i = 0; i < outsideCount_; ++i) count += isAlive(getMember(i)) ? 1 : 0;
  return count;
}

int PlayerParty::getLivingFollowingCount() const {
  int count = 0;
  for (int i = 0; i < getFollowingMemberCount(); ++i) count += isAlive(getMember(i)) ? 1 : 0;
  return count;
}

// Paralysis counts as down here. An empty following group has nobody able to act, so it returns
// true.
bool PlayerParty::isAllDown() const {
  return findMemberIndex(getFollowingMemberCount(),
                         [](const PC& pc) { return pc.getHp() >= 1 && !pc.isParalysis(); }) == -1;
}

bool PlayerParty::isAllDownOutside() const {
  return findMemberIndex(outsideCount_,
                         [](const PC& pc) { return pc.getHp() >= 1 && !pc.isParalysis(); }) == -1;
}

// True only when index is the first member, in slot order, that can choose a command.
bool PlayerParty::isFirstCommandable(int index) const {
  if (index < 0 || index >= memberCount_) return false;
  return findMemberIndex(memberCount_, [](const PC& pc) { return pc.canSelectCmd(); }) == index;
}

void PlayerParty::calcSpeeds() {
  for (int i = 0; i < memberCount_; ++i) {
    if (PC* pc = getMember(i)) pc->calcSpeed();
  }
}

void PlayerParty::clearConditions() {
  for (int i = 0; i < memberCount_; ++i) {
    if (PC* pc = getMember(i)) {
      pc->getCondition().clearBattle();
      pc->setStatusLabel();
    }
  }
}

void PlayerParty::addExpToLiving(int exp) {
  for (int i = 0; i < memberCount_; ++i) {
    PC* pc = getMember(i);
    if (isAlive(pc)) pc->addExp(exp);
  }
}

void PlayerParty::stepConditions() {
  for (int i = 0; i < memberCount_; ++i) {
    if (PC* pc = getMember(i)) pc->decParalysis();
  }
}

bool PlayerParty::isMember(const PC* pc) const {
  for (int i = 0; i < memberCount_; ++i) {
    if (getMember(i) == pc) return true;
  }
  return false;
}

// Counts roster PCs marked as in the pub that are not in the party now.
int PlayerParty::countPubWaiting() const {
  int count = 0;
  for (const auto& pc : roster_) count += pc->isInPub() && !isMember(pc.get()) ? 1 : 0;
  return count;
}

// Only roster ids below kPubEntries are searched; returns the lowest matching id or -1.
int PlayerParty::findDeletablePubEntry() const {
  for (int id = 0; id < kPubEntries && id < getPCCount(); ++id) {
    const PC* pc = getPC(id);
    if (pc->isDeletable() && pc->isInPub() && !isMember(pc)) return id;
  }
  return -1;
}

// Same search as findDeletablePubEntry, but for deletable PCs that are neither in the pub nor in
// the party.
int PlayerParty::findFreeRosterEntry() const {
  for (int id = 0; id < kPubEntries && id < getPCCount(); ++id) {
    const PC* pc = getPC(id);
    if (pc->isDeletable() && !pc->isInPub() && !isMember(pc)) return id;
  }
  return -1;
}

// --- items -------------------------------------------------------------------------

const Item* PlayerParty::findKey(int lockBits, int member) const {
  const PC* pc = getMember(member);
  return pc ? pc->getItemBox().findKey(lockBits) : nullptr;
}

// Carriage members are searched only while the carriage is available; returns the slot of the
// first holder, or -1.
int PlayerParty::findKeyHolder(int lockBits) const {
  return findMemberIndex(getAvailableMemberCount(), [lockBits](const PC& pc) {
    return pc.getItemBox().findKey(lockBits) != nullptr;
  });
}

bool PlayerParty::hasItem(int itemId) const {
  return findMemberIndex(memberCount_,
                         [itemId](const PC& pc) { return pc.findItem(itemId) != -1; }) != -1;
}

bool PlayerParty::canTakeItem() const {
  // True when at least one member holds fewer than ItemBox::kCapacity items.
  return findMemberIndex(memberCount_,
                         [](const PC& pc) { return pc.getItemCount() < ItemBox::kCapacity; }) != -1;
}

// --- costs, escape, encounters ------------------------------------------------------

bool PlayerParty::canPayCost(int kind, std::string_view formula, int member) const {
  // Costs of any other kind are always payable. The payer falls back to slot 0. HP must stay above
  // the cost, so HP 10 cannot pay 10, while MP may be spent down to exactly 0.
  if (kind != cost_type::kHp && kind != cost_type::kMp && kind != cost_type::kGold) return true;
  PC* payer = getMember(member);
  if (!payer) payer = getMember(0);
  if (!payer) return false;
  const int cost = payer->getDs().calcFormula(formula);
  switch (kind) {
    case cost_type::kHp:
      return payer->getHp() > cost;
    case cost_type::kMp:
      return payer->getMp() >= cost;
    default:
      return gold_ >= cost;
  }
}

// Uses the same payer fallback and formula as canPayCost, but checks nothing itself. The formula
// is evaluated against the payer's own data.
void PlayerParty::payCost(int kind, std::string_view formula, int member) {
  if (kind != cost_type::kHp && kind != cost_type::kMp && kind != cost_type::kGold) return;
  PC* payer = getMember(member);
  if (!payer) payer = getMember(0);
  if (!payer) return;
  const int cost = payer->getDs().calcFormula(formula);
  switch (kind) {
    case cost_type::kHp:
      payer->damage(cost);
      break;
    case cost_type::kMp:
      payer->decMp(cost);
      break;
    default:
      decGold(cost);
      break;
  }
}

// Returns 0 when none of the first count slots holds a member.
int PlayerParty::highestLevel(int count) const {
  int highest = 0;
  bool any = false;
  for (int i = 0; i < count; ++i) {
    const PC* pc = getMember(i);
    if (!pc) continue;
    if (!any || pc->getLv() > highest) highest = pc->getLv();
    any = true;
  }
  return highest;
}

// -1 always escapes and 0 never does. A margin of -1 turns off the level rule. Otherwise, with
// level 10 and margin 5, a highest level of 15 escapes at once. The sum is taken in long long so
// it cannot overflow. Failing that, the escape chance decides.
bool PlayerParty::checkEscape(int escapeLevel) const {
  if (escapeLevel == -1) return true;
  if (escapeLevel == 0) return false;
  const int margin = insideSettings_.getEscapeLevelMargin();
  if (margin != -1 &&
      highestLevel(getFollowingMemberCount()) >= static_cast<long long>(escapeLevel) + margin) {
    return true;
  }
  return checkProb(insideSettings_.getEscapeChance());
}

// Holy-walk steps block encounters only when the leader's level reaches the given level. Otherwise
// encounters need the ride flag set and encountersOff_ clear.
bool PlayerParty::canEncounter(int level) const {
  const PC* leader = getMember(0);
  if (holyWalkSteps_ > 0 && leader && leader->getLv() >= level) return false;
  return vehicles_.getRideFlag() && !encountersOff_;
}

// --- poison and revival ---------------------------------------------------------------

bool PlayerParty::isPoisoned() {
  // Only the walking group is checked. When nobody is poisoned, the counter resets to -1, so the
  // next poison cycle starts fresh.
  if (findMemberIndex(outsideCount_, [](const PC& pc) { return pc.getPoison(0) != 0; }) != -1) {
    return true;
  }
  poisonCounter_ = -1;
  return false;
}

bool PlayerParty::stepPoison(std::string& message) {
  // The counter cycles from 0 to 4 and damage lands when it reaches 4. Starting from -1, the fifth
  // call hurts. The return is true on that call even if nobody was hurt.
  poisonCounter_ = (poisonCounter_ + 1) % 5;
  if (poisonCounter_ != 4) return false;
  for (int i = 0; i < outsideCount_; ++i) {
    PC* pc = getMember(i);
    // Members already at 0 HP are skipped, so nobody is reported as dying twice.
    if (!pc || pc->getHp() == 0 || pc->getPoison(0) == 0) continue;
    pc->damage(pc->getPoison(0));
    // The menus show the member as dead at once, not only after a battle.
    pc->setStatusLabel();
    if (pc->getHp() == 0) message += pc->getName() + kPoisonDeathText + "\n";
  }
  return true;
}

// Gold is halved with integer division, so 101 becomes 50. If the hero rode in the carriage, slots
// 0 to index-1 shift back one and the hero takes slot 0: [A,B | C,H] becomes [H,A | B,C]. The hero
// is then fully restored.
void PlayerParty::reviveHero() {
  gold_ /= 2;
  int index = -1;
  for (int i = 0; i < memberCount_; ++i) {
    const PC* pc = getMember(i);
    if (pc && pc->getID() == heroId_) index = i;
  }
  if (index == -1) index = 0;
  PC* hero = getMember(index);
  if (!hero) return;
  if (index >= outsideCount_) {
    for (int i = index; i > 0; --i) {
      members_[static_cast<size_t>(i)] = members_[static_cast<size_t>(i) - 1];
    }
    members_[0] = hero;
  }
  hero->setHp(hero->getMaxHp());
  hero->setMp(hero->getMaxMp());
  hero->getCondition().clearBattle();
  hero->setStatusLabel();
  hero->setParalysis(0, 0);
  hero->setPoison(0, 0);
}
