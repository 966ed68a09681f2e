/*
 * Keeps a character's vital values within fixed limits: every setter clamps and returns the stored
 * value, and every add* method adds with addSaturating before passing the sum to its setter, so no
 * overflow reaches the clamp. The rate table holds 7 action-type entries followed by 32 element
 * entries. Lookups outside the table return the probability base instead of failing. reset puts
 * back only the battle fields, leaving level, HP, MP, experience and name untouched.
 */
#include "data/basic_info.h"

#include <algorithm>

#include "shell/clamped_math.h"
#include "shell/shared_values.h"

BasicInfo::BasicInfo() { reset(); }

void BasicInfo::reset() {
  target_ = 0;
  myIndex_ = 0;
  tag_ = 0;
  // Read from the shared settings at every reset, so a setting changed between battles takes
  // effect on the next reset.
  criticalSure_ = isCriticalSureHit();
  // Every rate starts at the probability base, which the getters also treat as neutral.
  rates_.fill(getDen());
}

int BasicInfo::setMaxHp(int v) { return maxHp_ = std::clamp(v, 1, kMaxHpLimit); }
int BasicInfo::addMaxHp(int d) { return setMaxHp(addSaturating(maxHp_, d)); }
int BasicInfo::setMaxMp(int v) { return maxMp_ = std::clamp(v, 0, kMaxMpLimit); }
int BasicInfo::addMaxMp(int d) { return setMaxMp(addSaturating(maxMp_, d)); }

// Any value below 1, negatives included, stores 0; the cap is the current maximum, so setHp(50)
// with a maximum of 30 stores 30.
int BasicInfo::setHp(int hp) { return hp_ = hp < 1 ? 0 : std::min(hp, maxHp_); }

int BasicInfo::setMp(int mp) { return mp_ = std::max(0, std::min(mp, maxMp_)); }

int BasicInfo::setExp(int v) { return exp_ = std::min(v, kExpLimit); }
int BasicInfo::addExp(int d) { return setExp(addSaturating(exp_, d)); }

void BasicInfo::setRate(int index, int rate) {
  if (index >= 0 && index < kRateCount) rates_[static_cast<size_t>(index)] = rate;
}

int BasicInfo::getRate(int index) const {
  return index >= 0 && index < kRateCount ? rates_[static_cast<size_t>(index)] : getDen();
}

int BasicInfo::getActRate(int type) const {
  return type >= 0 && type < kActRateCount ? getRate(type) : getDen();
}

int BasicInfo::getElementRate(int element) const {
  // Element entries follow the 7 action entries: element 3 reads entry 10.
  return element >= 0 && element < kElementRateCount ? getRate(kActRateCount + element) : getDen();
}

void BasicInfo::setFriendEnemy(int friendIndex, int friendHeader, int enemyIndex, int enemyHeader) {
  friendIndex_ = friendIndex;
  friendHeader_ = friendHeader;
  enemyIndex_ = enemyIndex;
  enemyHeader_ = enemyHeader;
}
