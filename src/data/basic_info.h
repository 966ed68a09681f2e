// BasicInfo: the record at the head of every character: its side, name,
// level, HP, MP and experience with their clamps, its place and target in the
// running battle, and the defaults and rates its actions fall back on.
#pragma once

#include <array>
#include <string>
#include <string_view>

class BasicInfo {
 public:
  // Rate entries: 0 to 6 one per action type, 7 to 38 one per element 0 to 31.
  static constexpr int kRateCount = 39;
  static constexpr int kActRateCount = 7;
  static constexpr int kElementRateCount = 32;
  static constexpr int kMaxHpLimit = 999;
  static constexpr int kMaxMpLimit = 999;
  static constexpr int kExpLimit = 9999999;

  // Initial values, then reset().
  BasicInfo();

  // target, own index and tag 0; the undodgeable-critical flag copied from
  // the internal settings; every rate set to the probability base. Level,
  // HP, MP, experience and name stay.
  void reset();

  // 0 party member, 1 monster.
  int getSide() const { return side_; }
  void setSide(int side) { side_ = side; }
  bool isPartySide() const { return side_ == 0; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  int getJob() const { return job_; }
  void setJob(int job) { job_ = job; }
  const std::string& getName() const { return name_; }
  void setName(std::string_view name) { name_ = name; }
  int getLv() const { return level_; }
  void setLv(int level) { level_ = level; }

  int getMaxHp() const { return maxHp_; }
  int getMaxMp() const { return maxMp_; }
  int getHp() const { return hp_; }
  int getMp() const { return mp_; }
  int getExp() const { return exp_; }
  // 1 to 999; the current HP is not changed.
  int setMaxHp(int v);
  int addMaxHp(int d);
  // 0 to 999; the current MP is not changed.
  int setMaxMp(int v);
  int addMaxMp(int d);
  // 0 for anything below 1, else at most the maximum HP. Returns the stored HP.
  int setHp(int hp);
  // 0 to the maximum MP. Returns the stored MP.
  int setMp(int mp);
  // At most 9,999,999; no lower limit.
  int setExp(int v);
  int addExp(int d);

  // The own combatant number in the running battle ("[myID]").
  int getSelfIndex() const { return myIndex_; }
  void setSelfIndex(int index) { myIndex_ = index; }
  int getTarget() const { return target_; }
  void setTarget(int target) { target_ = target; }

  bool getCritSureHit() const { return criticalSure_; }
  void setCritSureHit(bool on) { criticalSure_ = on; }
  // Added by the damage resolution to a plain physical hit.
  int getAtkRange() const { return damageAdjust_; }
  void setAtkRange(int adjust) { damageAdjust_ = adjust; }
  // The action type and target kind used when an action's own is -1.
  int getActType() const { return defaultActType_; }
  int getTargetType() const { return defaultTargetType_; }
  void setTargetType(int type) { defaultTargetType_ = type; }
  // The element used when an action's own is -1 (0 none), and the second
  // value of the pair, which no rule reads.
  int getAtkElement() const { return atkElement_; }
  int getAtkElementArg() const { return atkElementArg_; }
  void setAtkElement(int element, int arg) {
    atkElement_ = element;
    atkElementArg_ = arg;
  }

  // Rate entry 0 to 38; an index outside the table is ignored (the index
  // comes from equipment data).
  void setRate(int index, int rate);
  // Entry index; the probability base (a neutral rate) outside the table.
  int getRate(int index) const;
  // Entry type (action type 0 to 6) and entry 7 + element (element 0 to 31);
  // the probability base for a type or element outside those ranges.
  int getActRate(int type) const;
  int getElementRate(int element) const;

  // Four values no rule of the game fills; they start at 0 and are read by
  // the placeholders "[friendID]", "[friendHeder]", "[enemyID]", "[enemyHeader]".
  int getFriendIndex() const { return friendIndex_; }
  int getFriendHeader() const { return friendHeader_; }
  int getEnemyIndex() const { return enemyIndex_; }
  int getEnemyHeader() const { return enemyHeader_; }
  void setFriendEnemy(int friendIndex, int friendHeader, int enemyIndex, int enemyHeader);

 private:
  int side_ = 0;
  int tag_ = 0;
  int job_ = 0;
  std::string name_;
  int level_ = 0;
  int maxHp_ = 0;
  int maxMp_ = 0;
  int hp_ = 0;
  int mp_ = 0;
  int exp_ = 0;
  int myIndex_ = 0;
  int target_ = 0;
  bool criticalSure_ = false;
  int damageAdjust_ = 0;
  int defaultActType_ = 1;
  int defaultTargetType_ = 0;
  int atkElement_ = 0;
  int atkElementArg_ = -1;
  std::array<int, kRateCount> rates_{};
  int friendIndex_ = 0;
  int friendHeader_ = 0;
  int enemyIndex_ = 0;
  int enemyHeader_ = 0;
};
