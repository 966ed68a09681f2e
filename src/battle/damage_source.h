// DamageSource: the action record every character carries. It holds what the
// character does this turn (the battle command and the skill or item chosen,
// or an action of its own when confused), the battle-action script prepared
// for it, links to its owner's records and to the target now handled, the
// per-target flags and barrier sums the battle fills, and a nested source for
// an extra effect played inside this one. It fills the placeholders of
// formulas and scripts from the user and the target and evaluates formulas,
// and it turns one use of the thing in use on one target into the lines of
// the battle-action script (getProcBattle and the builders of each effect
// kind). The builders change no character: every change happens when the
// battle plays their lines.
#pragma once

#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "data/useable.h"
#include "shell/text_format.h"

class BasicInfo;
class Condition;
enum class KindSlip;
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

  // Empties the script; clears the own-action, self-target, reflected,
  // critical and no-effect flags, both barrier sums, the target record and both target
  // status blocks, the chosen skill and item; deletes the nested source. The
  // battle command, the value, the owner links and the target's counters,
  // conditions and resistances stay.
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
  // Set by a builder when the effect did nothing to the target (read by the
  // battle to decide whether the sub-effect follows).
  void setNoEffect(bool on) { noEffect_ = on; }
  bool isNoEffect() const { return noEffect_; }
  // The last value computation rolled a critical hit.
  bool isCritical() const { return critical_; }
  // The last effect value a builder computed (an HP, MP or parameter change).
  double getValue() const { return value_; }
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
  // When the thing in use also makes a plain attack on each target (its
  // repeat-per-target flag): replaces the nested source by one built the same
  // way with battle command 0 and no skill, so it plays the owner's own
  // action record. False, with nothing built, otherwise.
  bool makeSubAttack();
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

  // --- values -------------------------------------------------------------------
  // The value of a formula for this use on the linked target: a critical hit
  // is rolled first (only with allowCritical and action type 0 or 1; the
  // flag is stored either way) and doubles the formula's value; then the
  // user's rates for the action type and the element (the latter in whole
  // multiples of the base), the target's resistances to both, the barrier cut
  // and the barrier reflect scale it; last, with applyDefence, a negative
  // value of type 0 or 1 that is not critical is lessened by a quarter of the
  // target's effective defence, and a negative value never becomes a gain.
  // Truncated toward zero. With a probability base of 0 or less the rates
  // and barriers are not applied (they cannot be read against the base).
  int calcValue(std::string_view formula, bool applyDefence, bool allowCritical);
  // calcValue with defence and critical hits: HP, MP and parameter changes.
  int calcEffect(std::string_view formula) { return calcValue(formula, true, true); }
  // calcValue without either: the success chances of conditions, barriers and life.
  int calcPlainEffect(std::string_view formula) { return calcValue(formula, false, false); }

  // --- resolving one use on one target ----------------------------------------
  // Empties the script, links the target as setup does, clears the no-effect
  // flag and runs the builder of the effect kind in use; returns the lines it
  // wrote. An effect kind without a builder shows the "エラー" box and gives
  // an empty text. Character::getProcBattle calls it with its own records.
  std::string getProcBattle(int targetIndex, const BasicInfo* info, const MetaStatus* status,
                            const MetaStatus* effStatus, const ResistTable* resist,
                            const TurnCounter* counter, const Condition* condition);

  // The builders, one per effect kind. Each appends its lines to the script
  // and returns a copy of the script. The target's placeholders ("[tarID]",
  // "[TargetName]") are left for the battle to fill, except by the curse,
  // barrier and life builders, which fill their own text.
  // HP and MP (effect_hp_mp.cpp): kinds 6, 7, 9, 10.
  std::string getProcDamage();
  std::string getProcHeal();
  std::string getProcMpDamage();
  std::string getProcMpHeal();
  // Parameters (effect_params.cpp): kinds 11, 12, 14, 15, 16, 28 to 32.
  std::string getProcAtk();
  std::string getProcDef();
  std::string getProcTa();
  std::string getProcEr();
  std::string getProcCrt();
  std::string getProcStr();
  std::string getProcCon();
  std::string getProcDex();
  std::string getProcInt();
  std::string getProcLuc();
  // Conditions (effect_conditions.cpp): kind 33, by the condition number of
  // effect parameter 0 (0 sleep to 8 curse; another number does nothing).
  // A stun, transformation, curse or barrier kind its table lacks does
  // nothing either (see nameKindSlip).
  std::string getProcBattle_TP_Condition();
  std::string getProcSleep();
  std::string getProcParalysis();
  std::string getProcPoison();
  std::string getProcPanic();
  std::string getProcSeal();
  std::string getProcFog();
  std::string getProcStun();
  std::string getProcTrans();
  std::string getProcCurse();
  // Barriers and life (effect_barrier_life.cpp): kinds 34 and 35.
  std::string getProcBarrior();
  std::string getProcLife();

  // The line of an effect that finds nothing to do.
  static constexpr char kNothingHappens[] = "Msg しかし　なにもおこらなかった！\n";

 private:
  // One row of the parameter builders' table (effect_params.cpp).
  struct ParamEffect;
  std::string getProcParam(const ParamEffect& effect);
  // The damage builders' shared start: the value, the random 0-or-1 of an
  // unelemental type 0 or 1 below 1, and the hit test. False when the action
  // missed (its lines are written).
  bool resolveHit();
  // The damage builders' success test (a failure makes the value 0) and the
  // last HP change; false, with the no-effect text written, below 1.
  bool landDamage();
  // The two recoveries: the value, the last HP change, and the message and
  // script line (filled with the target and the amount), or the no-effect text.
  std::string recover(std::string_view message, std::string_view line);
  // Appends a formatted line (formatStr).
  template <class... Args>
  void appendFormat(std::string_view format, const Args&... args) {
    text_ += formatStr(format, args...);
  }
  // The success formula of the thing in use ("" with nothing in use).
  std::string getSuccessFormula() const;
  // The success formula put through calcPlainEffect, then the chance test on
  // it: whether a condition, barrier or life effect takes hold.
  bool checkPlainChance();
  // Appends the thing's own effect text and returns true when it has one.
  bool appendHitMsg();
  // Appends the thing's own no-effect text, else the fallback (the built-in
  // no-effect line when fallback is empty).
  void appendNoEffect(std::string_view fallback = {});
  // Whether a refused effect sets the no-effect flag.
  enum class FailFlag { Set, Clear };
  // The chance test of an effect that takes hold: on a pass the thing's own
  // effect text (else message) and then line; on a failure the no-effect
  // text (fallback as for appendNoEffect), setting the flag with FailFlag::Set.
  void appendTakeHold(std::string_view message, std::string_view line,
                      std::string_view fallback = {}, FailFlag flag = FailFlag::Set);
  // A kind the use names that its table lacks (data/kind_refs.h): "nothing
  // happens" is written, and the author is told once when effect parameter
  // param is a formula (a constant one was named when its table was read).
  void nameKindSlip(KindSlip slip, int param, int value);
  // A lifting: unless the target is in the state and the chance test passes,
  // nothing happens (kNothingHappens); else message and line.
  void appendLift(bool inState, std::string_view message, std::string_view line);
  // The target's side (0 a member, 1 a monster), name and HP; side 1, "" and
  // 0 when no target record is linked.
  int targetSide() const;
  std::string targetName() const;
  int targetHp() const;
  // The target's conditions; cleared ones when none are linked.
  const Condition& targetCondition() const;
  // A value as an int: truncated toward zero, held within the int range.
  static int toInt(double v);
  // -v, with the lowest int read as the highest.
  static int negate(int v) {
    return v == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -v;
  }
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
  double value_ = 0;
  bool noEffect_ = false;
  bool critical_ = false;
  bool selfTarget_ = false;
  bool reflected_ = false;
  int barrierCut_ = 0;
  int barrierReflect_ = 0;
  std::string text_;
};
