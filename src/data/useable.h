// Useable: everything a character can use (a skill, the plain attack, an
// item): how it is used (action type, target, cost, where), what it does (an
// effect kind with three parameter formulas and a success formula), the
// messages the battle shows for it and the chained sub-effect. Skill and
// NormalAttack add nothing; Item (item.h) adds prices and equipment values.
// The built-in scripts a use writes are in effect_scripts.h.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <string_view>

// Kinds (getKind): 0 the plain attack, 1 a tool, 2 to 6 the equipment parts
// weapon, armour, shield, helmet, accessory; 7 a skill.
namespace useable_kind {
inline constexpr int kNotSet = 0;
inline constexpr int kPlainAttack = 0;
inline constexpr int kTool = 1;
inline constexpr int kWeapon = 2;
inline constexpr int kArmour = 3;
inline constexpr int kShield = 4;
inline constexpr int kHelmet = 5;
inline constexpr int kAccessory = 6;
inline constexpr int kSkill = 7;
}  // namespace useable_kind

// Cost types: rows of the keyword table.
namespace cost_type {
inline constexpr int kHp = 6;
inline constexpr int kMp = 9;
inline constexpr int kGold = 40;
}  // namespace cost_type

// Use flags.
inline constexpr int kUseInBattle = 1;
inline constexpr int kUseInField = 2;

class Useable {
 public:
  static constexpr int kParamCount = 3;

  Useable() = default;
  virtual ~Useable() = default;
  Useable(const Useable&) = default;
  Useable& operator=(const Useable&) = default;

  // --- the four operations every usable thing answers -------------------------
  virtual int getKind() const { return kind_; }
  // The battle-action script played when it is used: its own use message, or
  // the built-in one for its action type.
  virtual std::string getBattleUseMsg() const;
  virtual bool hasNoEffectMsg() const { return !noEffectMsg_.empty(); }
  // Its own no-effect message, or the built-in "…には　きかなかった。" line.
  virtual std::string getNoEffectMsg() const;

  // --- field scripts (effect_scripts.cpp) -------------------------------------
  // Writes the field-use message into the shared effect-script text
  // (replacing it) and returns a copy.
  std::string getFieldUseMsg() const;
  // Writes the whole field script of a use (the use message, then the effect)
  // into the shared text and returns a copy.
  std::string getFieldProc() const;
  // Appends "EOF" to the shared text and returns a copy.
  std::string addEof() const;

  // Asked by the battle after each target: whether the sub-effect follows.
  // True when there is a sub-effect (0 or more), the main effect took hold
  // or the chain-on-no-effect flag is set, this is the last target or the
  // chain-after-last-target flag is clear, and a chance test with the
  // sub-effect chance (macros expanded) succeeds; the chance is drawn only
  // when the rest holds.
  bool checkSubEffect(bool noEffect, bool lastTarget) const;

  // --- fields -------------------------------------------------------------------
  std::string getName() const { return name_; }
  void setName(std::string_view name) { name_ = name; }
  int getID() const { return id_; }
  void setID(int id) { id_ = id; }
  void setKind(int kind) { kind_ = kind; }
  // 0 to 6; -1 means the user's own default.
  int getActType() const { return actType_; }
  void setActType(int type) { actType_ = type; }
  // Element index; -1 means the user's own element.
  int getElement() const { return element_; }
  void setElement(int element) { element_ = element; }
  int getEffectKind() const { return effectKind_; }
  void setEffectKind(int kind) { effectKind_ = kind; }
  int getCostType() const { return costType_; }
  void setCostType(int type) { costType_ = type; }
  const std::string& getCost() const { return cost_; }
  void setCost(std::string cost) { cost_ = std::move(cost); }
  int getFlags() const { return flags_; }
  void setFlags(int flags) { flags_ = flags; }
  bool canUseInBattle() const { return (flags_ & kUseInBattle) != 0; }
  bool canUseInField() const { return (flags_ & kUseInField) != 0; }
  // Target kind 0 to 7; -1 means the user's default.
  int getTargetType() const { return targetType_; }
  void setTargetType(int type) { targetType_ = type; }
  // Parameter 0 to 2; "" for any other index (and setting it does nothing).
  const std::string& getEffectParam(int index) const;
  void setEffectParam(int index, std::string_view text);
  const std::string& getSuccessFormula() const { return successFormula_; }
  void setSuccessFormula(std::string_view formula) { successFormula_ = formula; }
  // The own use message ("" means the built-in one).
  const std::string& getUseMsg() const { return useMsg_; }
  void setUseMsg(std::string_view msg) { useMsg_ = msg; }
  // Shown instead of a transformation, curse or barrier start message.
  bool hasEffectMsg() const { return !effectMsg_.empty(); }
  const std::string& getEffectMsg() const { return effectMsg_; }
  void setEffectMsg(std::string_view msg) { effectMsg_ = msg; }
  void setNoEffectMsg(std::string_view msg) { noEffectMsg_ = msg; }
  // Id of the skill whose effect follows this one; below 0 none.
  int getSubEffect() const { return subEffect_; }
  void setSubEffect(int skill) { subEffect_ = skill; }
  const std::string& getSubEffectChance() const { return subEffectChance_; }
  void setSubEffectChance(std::string_view chance) { subEffectChance_ = chance; }
  // The five flags, in the order the tables write them.
  bool isAimAtFirstTarget() const { return aimAtFirstTarget_; }
  void setAimAtFirstTarget(bool on) { aimAtFirstTarget_ = on; }
  bool isChainOnNoEffect() const { return chainOnNoEffect_; }
  void setChainOnNoEffect(bool on) { chainOnNoEffect_ = on; }
  bool isChainAfterLastTarget() const { return chainAfterLastTarget_; }
  void setChainAfterLastTarget(bool on) { chainAfterLastTarget_ = on; }
  bool isRepeatPerTarget() const { return repeatPerTarget_; }
  void setRepeatPerTarget(bool on) { repeatPerTarget_ = on; }
  // Read from the tables and copied with the record; no rule reads it.
  bool getStoredFlag() const { return storedFlag_; }
  void setStoredFlag(bool on) { storedFlag_ = on; }

  // --- kind and target tests ----------------------------------------------------
  bool isWeapon() const { return getKind() == useable_kind::kWeapon; }
  bool isArmour() const { return getKind() == useable_kind::kArmour; }
  bool isShield() const { return getKind() == useable_kind::kShield; }
  bool isHelmet() const { return getKind() == useable_kind::kHelmet; }
  bool isAccessory() const { return getKind() == useable_kind::kAccessory; }
  bool isEquipment() const {
    return getKind() >= useable_kind::kWeapon && getKind() <= useable_kind::kAccessory;
  }
  bool isSkill() const { return getKind() == useable_kind::kSkill; }
  bool isTargetSingle() const;  // target kind 0 or 3
  bool isTargetGroup() const;   // 1 or 4
  bool isTargetAll() const;     // 2 or 5

 protected:
  std::string name_;
  int id_ = -1;
  int kind_ = -1;
  int actType_ = 1;
  int element_ = -1;
  int effectKind_ = -1;
  int costType_ = -1;
  std::string cost_;
  int flags_ = 0;
  int targetType_ = -1;
  std::array<std::string, kParamCount> params_;
  std::string successFormula_;
  std::string useMsg_;
  std::string effectMsg_;
  std::string noEffectMsg_;
  int subEffect_ = -2;
  bool repeatPerTarget_ = false;
  bool storedFlag_ = false;
  std::string subEffectChance_;
  bool aimAtFirstTarget_ = false;
  bool chainOnNoEffect_ = false;
  bool chainAfterLastTarget_ = false;
};

class Skill : public Useable {};

// The plain attack "たたかう": kind 0, action type 0, HP damage of "[atk]/2",
// usable in battle only, with its own use and miss messages.
class NormalAttack : public Skill {
 public:
  NormalAttack();
};
