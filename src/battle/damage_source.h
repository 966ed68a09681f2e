// DamageSource: the action record every character carries. It holds what the
// character does this turn (the battle command and the skill or item chosen,
// or an action of its own when confused), the battle-action script prepared
// for it, links to its owner's records and to the target now handled, the
// per-target flags and barrier sums the battle fills, and a nested source for
// an extra effect played inside this one. It fills the placeholders of
// formulas and scripts from the user and the target and evaluates formulas.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "data/useable.h"

class BasicInfo;
class Condition;
class Item;
class MetaStatus;
class ResistTable;
class TurnCounter;

class DamageSource {
 public:
  // Battle commands the record answers to.
  static constexpr int kCmdFight = 0;
  static constexpr int kCmdSkill = 1;
  static constexpr int kCmdItem = 6;

  // defaultAttack: the owner's own action record, used by the fight command;
  // not owned. Starts reset, with battle command 0 and no links.
  explicit DamageSource(const Skill* defaultAttack);
  ~DamageSource();
  DamageSource(const DamageSource&) = delete;
  DamageSource& operator=(const DamageSource&) = delete;

  // --- owner links (set once by the owner; not owned) -------------------------
  void setInfo(BasicInfo* info) { info_ = info; }
  void setStatus(MetaStatus* status) { status_ = status; }
  void setEffStatus(MetaStatus* status) { effStatus_ = status; }
  void setCounter(TurnCounter* counter) { counter_ = counter; }
  void setCondition(Condition* condition) { condition_ = condition; }

  // Empties the script; clears the own-action, self-target, reflected and
  // no-effect flags, both barrier sums, the target record and both target
  // status blocks, the chosen skill and item; deletes the nested source. The
  // battle command, the owner links and the target's counters, conditions
  // and resistances stay.
  void reset();

  // Writes the target index into the owner's record and links the target's
  // records (any may be null). Returns this record.
  DamageSource& setup(int targetIndex, const BasicInfo* info, const MetaStatus* status,
                      const MetaStatus* effStatus, const ResistTable* resist,
                      const TurnCounter* counter, const Condition* condition);

  // --- what is used -----------------------------------------------------------
  int getBattleCmd() const { return battleCmd_; }
  void setBattleCmd(int cmd) { battleCmd_ = cmd; }
  // The chosen skill; null chooses the plain attack of SkillList.
  void setUseable(const Skill* skill);
  const Skill* getSkill() const { return skill_; }
  void setItem(const Item* item) { item_ = item; }
  const Item* getItem() const { return item_; }
  // A confused party member's own action, held in the record itself.
  void setOwnAction(bool on) { ownAction_ = on; }
  bool hasOwnAction() const { return ownAction_; }
  Useable& getOwnUseable() { return ownUseable_; }
  const Useable& getOwnUseable() const { return ownUseable_; }
  // The own action when it is set; otherwise by the battle command: 0 the
  // owner's own action record, 1 the chosen skill, 6 the chosen item; null
  // for any other command.
  const Useable* getUseable() const;

  // Of the thing in use. The action type and target kind fall back on the
  // owner's defaults when the thing's own is -1 or nothing is in use; the
  // element on the owner's attack element. With nothing in use: effect kind
  // -1, parameters and use message "".
  int getActType() const;
  int getTargetType() const;
  int getElement() const;
  int getEffectKind() const;
  std::string getEffectParam(int index) const;
  std::string getBattleUseMsg() const;

  // The owner's current target index (0 without an owner record).
  int getTarget() const;
  // The owner's rate for an action type or an element (the probability base
  // without an owner record).
  int getUserActRate(int type) const;
  int getUserElementRate(int element) const;

  // --- the battle-action script ---------------------------------------------
  void setScript(std::string_view text) { text_ = text; }
  // The text and a line end.
  void appendLine(std::string_view text);
  // The text unchanged.
  void appendScript(std::string_view text) { text_ += text; }
  std::string getText() const { return text_; }

  // --- per-target flags and sums ----------------------------------------------
  void setSelfTarget(bool on) { selfTarget_ = on; }
  bool isSelfTarget() const { return selfTarget_; }
  void setReflected(bool on) { reflected_ = on; }
  bool isReflected() const { return reflected_; }
  void setNoEffect(bool on) { noEffect_ = on; }
  bool isNoEffect() const { return noEffect_; }
  // The target's barrier cut and reflect rates for this action (the first
  // and second barrier sums; Character::sumBarriorA/B write them).
  int getBarrierCut() const { return barrierCut_; }
  void setBarrierCut(int sum) { barrierCut_ = sum; }
  int getBarrierReflect() const { return barrierReflect_; }
  void setBarrierReflect(int sum) { barrierReflect_ = sum; }

  // --- nested source --------------------------------------------------------
  // When the thing in use has a sub-effect skill (id 0 or more) that the
  // skill table holds: replaces the nested source by a new record with this
  // record's own action, owner links, target index and target links, battle
  // command 1 and that skill. Returns the sub-effect id (below 0, or -1 with
  // nothing in use or an id the table does not hold: nothing is built).
  int makeSubEffect();
  // The same with the given skill id.
  int makeSubSkill(int skillId);
  void deleteSub() { sub_.reset(); }
  DamageSource* getSub() const { return sub_.get(); }

  // --- placeholders and formulas ----------------------------------------------
  // Replaces, in this order and each everywhere in the text, the placeholders
  // of the user ("[UserName]" ... "[curcrt]"), the last HP change and cost
  // ("[LD]", "[WLD]", "[LCost]", "[WLCost]"), the chosen item ("[ItemName]"),
  // the target's record, effective and base blocks ("[TargetName]" ...
  // "[tarpricrt]") and the user's indexes ("[myID]" ... "[enemyHeader]"); a
  // group whose source is not linked is skipped and its tokens stay. Then
  // expands the macros of the whole text. Returns the text.
  std::string& replacePlaceholders(std::string& text) const;
  // The value of a formula: a copy with its placeholders and macros filled,
  // evaluated as an integer expression.
  int calcFormula(std::string_view formula) const;

 private:
  // A new nested source for the given command and skill (see makeSubEffect).
  void makeSub(int battleCmd, const Skill* skill);

  // Owner links.
  BasicInfo* info_ = nullptr;
  MetaStatus* status_ = nullptr;
  MetaStatus* effStatus_ = nullptr;
  TurnCounter* counter_ = nullptr;
  Condition* condition_ = nullptr;
  // Target links.
  const BasicInfo* targetInfo_ = nullptr;
  const MetaStatus* targetStatus_ = nullptr;
  const MetaStatus* targetEffStatus_ = nullptr;
  const TurnCounter* targetCounter_ = nullptr;
  const Condition* targetCondition_ = nullptr;
  const ResistTable* targetResist_ = nullptr;

  std::unique_ptr<DamageSource> sub_;
  int battleCmd_ = 0;
  bool ownAction_ = false;
  const Skill* defaultAttack_ = nullptr;
  const Skill* skill_ = nullptr;
  const Item* item_ = nullptr;
  Useable ownUseable_;
  bool noEffect_ = false;
  bool selfTarget_ = false;
  bool reflected_ = false;
  int barrierCut_ = 0;
  int barrierReflect_ = 0;
  std::string text_;
};
