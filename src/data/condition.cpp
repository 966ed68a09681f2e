/*
 * Stores and clears the condition values. The index-checked accessors touch an array only when the
 * index is in range; outside it they return 0 or false and ignore writes. clear resets everything,
 * while clearBattle leaves poison, paralysis and curse in place.
 */
#include "data/condition.h"

#include <cstddef>

void Condition::clear() {
  clearBattle();
  poison_ = {0, 0};
  paralysis_ = 0;
  curse_ = -1;
}

void Condition::clearBattle() {
  sleep_ = -1;
  panic_ = -1;
  stun_ = -1;
  trans_ = -1;
  fog_ = 0;
  seal_.fill(false);
  barrier_.fill(false);
}

// Entry 0 is the value and entry 1 the amount, in the order setPoison stores them.
int Condition::getPoison(int index) const {
  return index == 0 || index == 1 ? poison_[static_cast<std::size_t>(index)] : 0;
}

void Condition::setPoison(int value, int amount) { poison_ = {value, amount}; }

bool Condition::isSealed(int actType) const {
  return isSealIndex(actType) && seal_[static_cast<std::size_t>(actType)];
}

void Condition::setSeal(int actType, bool on) {
  if (isSealIndex(actType)) seal_[static_cast<std::size_t>(actType)] = on;
}

bool Condition::getBarrior(int kind) const {
  return isBarriorIndex(kind) && barrier_[static_cast<std::size_t>(kind)];
}

void Condition::setBarrior(int kind, bool on) {
  if (isBarriorIndex(kind)) barrier_[static_cast<std::size_t>(kind)] = on;
}
