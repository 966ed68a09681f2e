// Condition: the conditions a character is under: sleep, poison, paralysis,
// confusion, fog, the seals of action types, stun, curse, transformation and
// the barriers. The character's condition operations (character.h) apply
// the rules; this record stores the values and answers the queries.
#pragma once

#include <array>

// Condition codes (the macros "[sleep]" to "[curse]"; the indexes of the
// condition turn counters).
namespace condition_code {
inline constexpr int kSleep = 0;
inline constexpr int kParalysis = 1;
inline constexpr int kPoison = 2;
inline constexpr int kPanic = 3;
inline constexpr int kSeal = 4;
inline constexpr int kFog = 5;
inline constexpr int kStun = 6;
inline constexpr int kTrans = 7;
inline constexpr int kCurse = 8;
inline constexpr int kCount = 9;
}  // namespace condition_code

class Condition {
 public:
  static constexpr int kSealCount = 7;      // one per action type
  static constexpr int kBarriorCount = 10;  // one per barrier kind

  // Cleared.
  Condition() { clear(); }

  // Every field to its cleared value: sleep, panic, stun, curse and trans
  // -1; poison, paralysis and fog 0; every seal and barrier off.
  void clear();
  // What ends with a battle: sleep, panic, stun and trans -1, fog 0, every
  // seal and barrier off. Poison, paralysis and curse outlast it.
  void clearBattle();

  // Above 0: asleep (the chance against the base of staying asleep each
  // turn); -1 and 0: awake.
  bool isSleep() const { return sleep_ > 0; }
  int getSleep() const { return sleep_; }
  void setSleep(int value) { sleep_ = value; }
  // Above 0: paralysed.
  bool isParalysis() const { return paralysis_ > 0; }
  int getParalysis() const { return paralysis_; }
  void setParalysis(int value) { paralysis_ = value; }
  // 0 or above: confused (the chance of staying confused each turn); -1 none.
  bool isPanic() const { return panic_ >= 0; }
  int getPanic() const { return panic_; }
  void setPanic(int value) { panic_ = value; }
  // Entry 0 non-zero: poisoned; entry 1 the poison's second value. 0 for any
  // other index.
  int getPoison(int index) const;
  void setPoison(int value, int amount);
  // Non-zero: fogged (the chance that the holder's attacks miss).
  int getFog() const { return fog_; }
  void setFog(int value) { fog_ = value; }
  // Action type 0 to 6; false outside, and setting one outside is ignored.
  bool isSealed(int actType) const;
  void setSeal(int actType, bool on);
  // The stun kind in force (a row of the stun table); -1 none.
  int getStun() const { return stun_; }
  bool isStunned() const { return stun_ != -1; }
  void setStun(int kind) { stun_ = kind; }
  // The curse kind; -1 none.
  int getCurse() const { return curse_; }
  bool isCursed() const { return curse_ != -1; }
  void setCurse(int kind) { curse_ = kind; }
  // The transformation kind; -1 none.
  int getTrans() const { return trans_; }
  bool isTrans() const { return trans_ != -1; }
  void setTrans(int kind) { trans_ = kind; }
  // Barrier kind 0 to 9; false outside, and setting one outside is ignored.
  bool getBarrior(int kind) const;
  void setBarrior(int kind, bool on);

  static bool isSealIndex(int actType) { return actType >= 0 && actType < kSealCount; }
  static bool isBarriorIndex(int kind) { return kind >= 0 && kind < kBarriorCount; }

 private:
  int sleep_ = -1;
  std::array<int, 2> poison_{};
  int paralysis_ = 0;
  int panic_ = -1;
  int fog_ = 0;
  std::array<bool, kSealCount> seal_{};
  int stun_ = -1;
  int curse_ = -1;
  int trans_ = -1;
  std::array<bool, kBarriorCount> barrier_{};
};
