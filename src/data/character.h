// Character: the abstract combatant that party members and monsters derive
// from. It carries its identity and vital values (BasicInfo), four status
// blocks (base, curse modifier, battle modifier and the effective values the
// rules read), its conditions and turn counters, its resistances, the skills
// it knows, its turn-order speed, its own plain-attack action and the action
// record of the battle. Everything else reads and changes a character through
// the operations below; the virtual ones are those a party member or a
// monster replaces. Values handed in are clamped, never refused.
#pragma once

#include <string>
#include <string_view>

#include "battle/damage_source.h"
#include "data/basic_info.h"
#include "data/condition.h"
#include "data/meta_status.h"
#include "data/resist_table.h"
#include "data/skill_flags.h"
#include "data/turn_counter.h"
#include "data/useable.h"

class MonsterParty;
class PlayerParty;

class Character {
 public:
  // Timed-modifier indexes of the turn counters (atkUp ... crtUp).
  enum BuffIndex {
    kBuffAtk,
    kBuffDef,
    kBuffStr,
    kBuffCon,
    kBuffDex,
    kBuffInt,
    kBuffLuc,
    kBuffTa,
    kBuffEr,
    kBuffCrt
  };

  // Built with its record reset, counters reset, conditions cleared, the
  // plain attack of SkillList as its own action and one cleared flag per
  // skill (the skill table is read now if it is not yet).
  Character();
  virtual ~Character();
  Character(const Character&) = delete;
  Character& operator=(const Character&) = delete;

  // --- virtual operations ---------------------------------------------------
  virtual void setLv(int level) { info_.setLv(level); }
  // A party member grows; here nothing happens.
  virtual void addGrowth(const MetaStatus& growth, int hpUp, int mpUp);
  // The effective block rebuilt: a copy of the base block, then the curse
  // and battle modifiers added, the effective block's limits (999 / 2048,
  // no negatives) applying at each step.
  virtual void calcStatus();
  // The battle state put back: the record reset, every turn counter 0, the
  // plain attack as the own action, all four blocks cleared. Conditions stay.
  virtual void reset();
  // A command named by a text key (a party member's level-up).
  virtual int doCommand(std::string_view key) = 0;
  // Condition operations: see the rules at each definition (character_conditions.cpp).
  virtual void setSleep(int value, int turns);
  virtual void setParalysis(int value, int turns);
  virtual void decParalysis();
  virtual void setPanic(int value, int turns);
  virtual void setPoison(int value, int amount);
  virtual void setSeal(int actType, bool on);
  virtual void setFog(int value);
  virtual void setStun(int kind);
  virtual void setTrans(int kind, int turns);
  virtual void setCurse(int kind);
  virtual void setBarrior(int kind, bool on, int turns);
  // The undodgeable-critical flag of the record.
  virtual void setOption(bool criticalSure) { info_.setCritSureHit(criticalSure); }
  virtual void setTurnFlag0(bool on) { turnFlag0_ = on; }
  virtual void setDefend(bool on) { defending_ = on; }
  virtual void setTurnFlag2(bool on) { turnFlag2_ = on; }
  // The default target kind of actions whose own is -1.
  virtual void setAtkOption(int targetType) { info_.setTargetType(targetType); }
  virtual void setAtkElement(int element, int arg) { info_.setAtkElement(element, arg); }
  // Rate entry 0 to 38 (an index outside is ignored).
  virtual void setRate(int index, int rate) { info_.setRate(index, rate); }
  virtual void setAtkRange(int adjust) { info_.setAtkRange(adjust); }
  // The own action becomes a copy of the plain attack of SkillList.
  virtual void resetAttack();
  // The own action becomes a copy of skill skillId (-1 the plain attack; an
  // id the skill table lacks changes nothing). Mode 0: its use message is
  // the plain attack's; mode 2: the plain attack's, a line end, then the
  // skill's; other modes keep the skill's. free: its cost becomes "0".
  virtual void setAttack(int skillId, int mode, bool free);
  virtual void setCmdIndex(int index) { cmdIndex_ = index; }
  // -1 here; a party member's or monster's id.
  virtual int getID() const { return -1; }
  // Only party members answer it: here it ends the program through the fatal
  // box "Character::checkEXP()”を実装してください".
  virtual bool checkEXP();
  // An object named by a text key (a party member's bag).
  virtual void* getObject(std::string_view key) = 0;
  virtual DamageSource& getDs() { return ds_; }

  // --- preparing the battle action (character_action.cpp) ---------------------
  // Prepares this round's action in the action record, right after the
  // battle reset the record: stores myIndex (the own combatant number), runs
  // setDs, then gives a confused character a target on the other side (see
  // setPanicTarget). False only when the action's cost cannot be paid: the
  // script then holds the use message and the shortage line.
  virtual bool setAct(int myIndex, PlayerParty& party, MonsterParty& monsters);
  // A transformed character's action: a slot of its transformation drawn by
  // the kind's weights gives a skill and a side (0 the monsters, any other
  // the party, whichever side the character is on); the target is a random
  // living group or member of that side, or the side itself for an
  // all-targets skill. Command 1 with that skill, no use message, no cost.
  // False, with nothing changed, when the character is not transformed.
  virtual bool setTransAct(int myIndex, PlayerParty& party, MonsterParty& monsters);
  // The command-specific part of setAct: an own action or a transformation
  // first; then 0 the own action record with its use message, 1 the skill
  // cmdIndex with its use message and its cost line (false and a shortage
  // line when the cost cannot be paid), 4 nothing, 5 defending. Any other
  // command is fatal. A skill id the skill table lacks shows an error box
  // and prepares nothing (false, empty script).
  bool setDs(int myIndex, PlayerParty& party, MonsterParty& monsters);
  // A confused character's target: one living monster group and one living
  // member outside the carriage are drawn (always both, group first); a
  // single or group action aimed at the party goes to the group, one aimed
  // at the monsters to the member; an all-targets action switches sides;
  // the user and space keep their target. Without a living group or member
  // the draw for that side keeps the current target.
  void setPanicTarget(int myIndex, PlayerParty& party, MonsterParty& monsters);
  // Whether the character can take a command this round. Asleep: false and
  // command -4. Stunned, paralysed, transformed or HP below 1: false and
  // command 0. Otherwise true, the command unchanged.
  bool canAct();

  // --- identity and vital values --------------------------------------------
  const BasicInfo& getBasicInfo() const { return info_; }
  BasicInfo& getBasicInfo() { return info_; }
  int getSide() const { return info_.getSide(); }
  bool isPlayer() const { return info_.getSide() == 0; }
  bool isMonster() const { return info_.getSide() == 1; }
  std::string getName() const { return info_.getName(); }
  void setName(std::string_view name) { info_.setName(name); }
  int getLv() const { return info_.getLv(); }
  int getHp() const { return info_.getHp(); }
  int getMp() const { return info_.getMp(); }
  int getMaxHp() const { return info_.getMaxHp(); }
  int getMaxMp() const { return info_.getMaxMp(); }
  int getExp() const { return info_.getExp(); }
  // Below 1 the character dies: its conditions are cleared (clearCondition)
  // and 0 is stored; otherwise HP is at most the maximum. Returns the HP.
  int setHp(int hp);
  // Records amount as the last HP change, then setHp(HP - amount).
  int damage(int amount);
  // Records -amount as the last HP change; only a living character gains the
  // HP. Returns the HP.
  int healHp(int amount);
  // A living character keeps its HP; a dead one has its conditions cleared
  // and setHp(hp). Returns the HP.
  int revive(int hp);
  // Every condition cleared, the curse modifier block with the curse, then
  // calcStatus.
  void clearCondition();
  // MP is kept within 0 and the maximum (a dead character too).
  int setMp(int mp) { return info_.setMp(mp); }
  int decMp(int d);
  int healMp(int d);
  // 1 to 999 and 0 to 999; the current HP and MP are not changed.
  int setMaxHp(int v) { return info_.setMaxHp(v); }
  int addMaxHp(int d) { return info_.addMaxHp(d); }
  int setMaxMp(int v) { return info_.setMaxMp(v); }
  int addMaxMp(int d) { return info_.addMaxMp(d); }
  // At most 9,999,999.
  int setExp(int v) { return info_.setExp(v); }
  int addExp(int d) { return info_.addExp(d); }
  int getTarget() const { return info_.getTarget(); }
  void setTarget(int target) { info_.setTarget(target); }

  // --- records ---------------------------------------------------------------
  MetaStatus& getBaseStatus() { return baseStatus_; }
  const MetaStatus& getBaseStatus() const { return baseStatus_; }
  MetaStatus& getEffStatus() { return effStatus_; }
  const MetaStatus& getEffStatus() const { return effStatus_; }
  // The effective block becomes a copy of the given block (its own limits apply).
  void setEffStatus(const MetaStatus& block) { effStatus_.copy(block); }
  Condition& getCondition() { return condition_; }
  const Condition& getCondition() const { return condition_; }
  TurnCounter& getCounters() { return counters_; }
  const TurnCounter& getCounters() const { return counters_; }
  ResistTable& getResistTable() { return resist_; }
  const ResistTable& getResistTable() const { return resist_; }
  SkillFlags& getSkillFlags() { return skillFlags_; }
  const SkillFlags& getSkillFlags() const { return skillFlags_; }
  // The own action record (normally the plain attack).
  const Skill& getAttack() const { return attack_; }

  // --- battle state ----------------------------------------------------------
  int getDeadMsgNo() const { return deadMsgNo_; }
  void setDeadMsgNo(int n) { deadMsgNo_ = n; }
  int getCmdIndex() const { return cmdIndex_; }
  // The command chosen for this round, kept in the action record.
  int getBattleCmd() const { return ds_.getBattleCmd(); }
  void setBattleCmd(int cmd) { ds_.setBattleCmd(cmd); }
  bool getTurnFlag0() const { return turnFlag0_; }
  bool isDefend() const { return defending_; }
  bool getTurnFlag2() const { return turnFlag2_; }
  double getSpeed() const { return speed_; }
  // This round's turn-order value: 3 x effective agility / 4 (in floating
  // point) + randomTo(effective agility).
  void calcSpeed();
  // The dead-message number 0 and the action record reset (its command stays).
  void clearDs();
  // The battle-action lines of source's effect (the acting character's record)
  // on this character, whose combatant number is targetIndex: this character
  // hands source its record, base and effective blocks, resistances, turn
  // counters and conditions (DamageSource::getProcBattle).
  std::string getProcBattle(DamageSource& source, int targetIndex) const;
  // False when stunned, asleep, paralysed or with HP below 1.
  bool canSelectCmd() const;

  // --- timed modifiers --------------------------------------------------------
  // Each adds value to its value of the battle modifier block, sets its
  // timed-modifier counter to turns, then calcStatus. A second raise before
  // the first ends adds to the value and restarts the count.
  void atkUp(int value, int turns) { raise(kBuffAtk, status_code::kAtk, value, turns); }
  void defUp(int value, int turns) { raise(kBuffDef, status_code::kDef, value, turns); }
  void strUp(int value, int turns) { raise(kBuffStr, status_code::kStr, value, turns); }
  void conUp(int value, int turns) { raise(kBuffCon, status_code::kCon, value, turns); }
  void dexUp(int value, int turns) { raise(kBuffDex, status_code::kDex, value, turns); }
  void intUp(int value, int turns) { raise(kBuffInt, status_code::kInt, value, turns); }
  void lucUp(int value, int turns) { raise(kBuffLuc, status_code::kLuc, value, turns); }
  void taUp(int value, int turns) { raise(kBuffTa, status_code::kTa, value, turns); }
  void erUp(int value, int turns) { raise(kBuffEr, status_code::kEr, value, turns); }
  void crtUp(int value, int turns) { raise(kBuffCrt, status_code::kCrt, value, turns); }
  // Adds value to a status code of the curse modifier block, then calcStatus.
  void curseToParam(int code, int value);

  // --- conditions --------------------------------------------------------------
  bool isSleep() const { return condition_.isSleep(); }
  int getSleep() const { return condition_.getSleep(); }
  // True when awake, or asleep and the chance test on the sleep value fails.
  bool checkWakeUp() const;
  bool isParalysis() const { return condition_.isParalysis(); }
  bool isPanic() const { return condition_.isPanic(); }
  int getPanic() const { return condition_.getPanic(); }
  int getPoison(int index) const { return condition_.getPoison(index); }
  int getFog() const { return condition_.getFog(); }
  bool isSealed(int actType) const { return condition_.isSealed(actType); }
  int getStun() const { return condition_.getStun(); }
  bool isTrans() const { return condition_.isTrans(); }
  int getTrans() const { return condition_.getTrans(); }
  bool isCursed() const { return condition_.isCursed(); }
  int getCurse() const { return condition_.getCurse(); }

  // The barrier reactions of this character (the target) to an acting
  // source: nothing for target kind 7; otherwise the source's first (A) or
  // second (B) barrier sum becomes the sum of the first or second formula of
  // every raised barrier whose action type is the action's (the plain attack
  // counting as type 1), in kind order, each formula macro-expanded and
  // evaluated; each such barrier's first or second message is appended to text.
  void sumBarriorA(DamageSource& source, std::string& text) const;
  void sumBarriorB(DamageSource& source, std::string& text) const;

 protected:
  BasicInfo info_;
  MetaStatus baseStatus_;
  MetaStatus curseStatus_;
  MetaStatus buffStatus_;
  MetaStatus effStatus_;
  TurnCounter counters_;
  Condition condition_;
  bool turnFlag0_ = false;
  bool defending_ = false;
  bool turnFlag2_ = false;
  ResistTable resist_;
  SkillFlags skillFlags_;
  double speed_ = 0;
  Skill attack_;
  int cmdIndex_ = 0;
  int deadMsgNo_ = 0;
  DamageSource ds_;

  // The cost of an action written into the script: for cost type 6 (HP),
  // 9 (MP) or 40 (the party's gold) the line "Damage", "MpDamage" or
  // "DecGold" when the cost can be paid (a cost equal to the HP or MP is
  // accepted), else the shortage line and false; any other type: no line,
  // true.
  bool appendCostLine(int costType, int cost, int myIndex, const PlayerParty& party);

  // Called after damage and revive have changed the HP (a party member
  // refreshes its status text).
  virtual void hpChanged() {}

 private:
  void raise(int buffIndex, int code, int value, int turns);
  enum class BarriorSum { A, B };
  void sumBarrior(BarriorSum which, DamageSource& source, std::string& text) const;
};
