/*
 * Implements every group with one template, so the countdown, bounds checks and over flags behave
 * alike for all four; TurnCounter only forwards each call to its group.
 */
#include "data/turn_counter.h"

template <size_t N>
void TurnCounter::Group<N>::countDown() {
  for (size_t i = 0; i < N; ++i) {
    // Example: a counter set to 2 reads 1 with over false after one countdown, 0 with over true
    // after two, then stays 0 with over false. A negative counter never changes.
    if (turns[i] > 0) {
      --turns[i];
      over[i] = turns[i] == 0;
    } else {
      over[i] = false;
    }
  }
}

// Over flags are left as they were, so an isOver query still reports the last countdown.
void TurnCounter::reset() {
  buff_.reset();
  cond_.reset();
  seal_.reset();
  barrier_.reset();
}

void TurnCounter::countDown() {
  buff_.countDown();
  cond_.countDown();
  seal_.countDown();
  barrier_.countDown();
}

void TurnCounter::setBuffTurn(int index, int turns) { buff_.set(index, turns); }
void TurnCounter::setCondTurn(int code, int turns) { cond_.set(code, turns); }
void TurnCounter::setSealTurn(int actType, int turns) { seal_.set(actType, turns); }
void TurnCounter::setBarriorTurn(int kind, int turns) { barrier_.set(kind, turns); }
int TurnCounter::getBuffTurn(int index) const { return buff_.get(index); }
int TurnCounter::getCondTurn(int code) const { return cond_.get(code); }
int TurnCounter::getSealTurn(int actType) const { return seal_.get(actType); }
int TurnCounter::getBarriorTurn(int kind) const { return barrier_.get(kind); }
bool TurnCounter::isBuffOver(int index) const { return buff_.isOver(index); }
bool TurnCounter::isCondOver(int code) const { return cond_.isOver(code); }
bool TurnCounter::isSealOver(int actType) const { return seal_.isOver(actType); }
bool TurnCounter::isBarriorOver(int kind) const { return barrier_.isOver(kind); }
