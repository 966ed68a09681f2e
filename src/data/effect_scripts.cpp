// The built-in scripts of usable things: the field script of a use (an event
// script: the use message, then the effect of its kind) and the built-in
// battle use and no-effect messages (battle-action script lines).
#include "data/effect_scripts.h"

#include "data/attribute_table.h"
#include "data/useable.h"
#include "shell/macro.h"
#include "shell/shared_values.h"
#include "shell/text_format.h"

namespace {

constexpr char kNothingHappened[] = "Msg しかし　なにも　おこらなかった！\n";
// The MP and stat-seed failure lines have no blank between the last words.
constexpr char kNothingHappenedTight[] = "Msg しかし　なにもおこらなかった！\n";

// The lines in which HP healing and MP healing differ.
struct HealTexts {
  const char* groupLine;   // first line of the group form
  const char* command;     // "Heal" or "HealMP"
  const char* singleLine;  // the message for one target
  const char* failLine;    // a dead target
};

const HealTexts kHpHeal = {"Msg [TargetName]たちの　きずが　\n", "Heal",
                           "Msg [TargetName]の　きずが　かいふくした！\n", kNothingHappened};
const HealTexts kMpHeal = {"Msg [TargetName]たちの　ＭＰが　\n", "HealMP",
                           "Msg [TargetName]の　ＭＰが　かいふくした！\n", kNothingHappenedTight};

// A group or all the party: every member outside the carriage through "[F0]";
// one target: only while it lives.
void appendHeal(std::string& s, const Useable& u, const HealTexts& t) {
  const std::string& amount = u.getEffectParam(0);
  if (u.isTargetGroup() || u.isTargetAll()) {
    s += t.groupLine;
    s += "Msg かいふくした！\n";
    s += "For 0 [MemberCountOutside] 1\n";
    s += std::string(t.command) + " [F0] " + amount + "\n";
    s += "Next\n";
    return;
  }
  s += "If Live [TargetIndex]\n";
  s += "Div 1\n";
  s += t.singleLine;
  s += std::string(t.command) + " [TargetIndex] " + amount + "\n";
  s += "Div 2\n";
  s += t.failLine;
  s += "Div -1\n";
}

void appendCure(std::string& s, const Useable& u) {
  switch (macroToInt(u.getEffectParam(0))) {
    case 1:  // "[paralysis]"
      s += "If Paralysis [TargetIndex]\nDiv 1\nMsg [TargetName]の　からだの　しびれがきえた！\n"
           "CureParalysis [TargetIndex]\nDiv 2\nMsg しかし　なにもおこらなかった！\nDiv -1\n";
      break;
    case 2:  // "[poison]"
      s += "If Poison [TargetIndex]\nDiv 1\nMsg [TargetName]の　からだの　どくがきえた！\n"
           "CurePoison [TargetIndex]\nDiv 2\nMsg しかし　なにもおこらなかった！\nDiv -1\n";
      break;
    default:
      s += kNothingHappened;
  }
}

// One target: the chance is drawn once, now. A group or all the party: the
// script loops over the members outside the carriage and addresses each
// through "[F0]"; a chance is drawn now for every position a member can hold,
// and the loop revives the positions whose draw succeeded.
void appendRevival(std::string& s, const Useable& u) {
  const int chance = macroToInt(u.getSuccessFormula());
  const std::string& hp = u.getEffectParam(0);
  if (!(u.isTargetGroup() || u.isTargetAll())) {
    const bool revived = checkProb(chance);
    s += "If Live [TargetIndex]\nDiv 1\nMsg しかし　なにも　おこらなかった！\nDiv 2\n";
    if (revived) {
      s += "Msg なんと　[TargetName]が　いきかえった！\n";
      s += "Res [TargetIndex] " + hp + "\n";
    } else {
      s += "Msg [TargetName]は　いきかえらない！\n";
    }
    s += "Div -1\n";
    return;
  }
  std::string revivedPositions;
  for (int position = 0; position < kRevivalPositions; ++position) {
    if (!checkProb(chance)) continue;
    if (!revivedPositions.empty()) revivedPositions += "||";
    revivedPositions += "[F0]==" + intToStr(position);
  }
  if (revivedPositions.empty()) revivedPositions.push_back('0');  // nobody revives
  s += "For 0 [MemberCountOutside] 1\n";
  s += "If Live [F0]\nDiv 1\nMsg しかし　なにも　おこらなかった！\nDiv 2\n";
  s += "If Expr " + revivedPositions + "\n";
  s += "Div 1\nMsg なんと　[Name:[F0]]が　いきかえった！\n";
  s += "Res [F0] " + hp + "\n";
  s += "Div 2\nMsg [Name:[F0]]は　いきかえらない！\n";
  s += "Div -1\n";
  s += "Div -1\n";
  s += "Next\n";
}

void appendTeleport(std::string& s, const Useable& u) {
  switch (macroToInt(u.getEffectParam(0)) & 3) {
    case 0:
      s += "Escape\n";
      break;
    case 1:
      s += formatStr("TeleportTo %d\n", macroToInt(u.getEffectParam(1)));
      break;
    case 2:
      s += "TeleportTo -1\n";
      break;
    case 3:
      s += "TeleportTo [Where]\n";
      break;
  }
}

void appendFieldSpell(std::string& s, const Useable& u) {
  switch (macroToInt(u.getEffectParam(0))) {
    case 0:
      s += "HolyWalk " + u.getEffectParam(1) + "\n";
      break;
    case 1:
      s += "ResistBarrier\n";
      break;
    case 2:
      s += "RvsDayNight\n";
      break;
    case 3:
      s += "FloorCheck\n";
      break;
    case 4:
      s += "X_Ray\n";
      break;
    case 5:
      s += "If FieldID " + u.getEffectParam(1) + "\n";
      s += "Div 1\nMap\nDiv 1\nDiv -1\nDiv 2\n";
      s += "Msg しかし　このばしょは\n";
      s += "Msg ちずにのっていないようだ。\n";
      s += "Div -1\n";
      break;
    default:
      s += kNothingHappened;
  }
}

struct StatSeed {
  int effectKind;
  const char* statLine;
  const char* command;
};

const StatSeed kStatSeeds[] = {
    {effect_kind::kPStr, "Msg [TargetName]の　ちからが\n", "AddStr"},
    {effect_kind::kPCon, "Msg [TargetName]の　たいりょくが\n", "AddCon"},
    {effect_kind::kPDex, "Msg [TargetName]の　すばやさが\n", "AddDex"},
    {effect_kind::kPInt, "Msg [TargetName]の　かしこさが\n", "AddInt"},
    {effect_kind::kPLuc, "Msg [TargetName]の　うんのよさが\n", "AddLuc"},
    {effect_kind::kMaxHp, "Msg [TargetName]の　さいだいＨＰが\n", "AddMaxHP"},
    {effect_kind::kMaxMp, "Msg [TargetName]の　さいだいＭＰが\n", "AddMaxMP"},
};

const StatSeed* findStatSeed(int effectKind) {
  for (const StatSeed& seed : kStatSeeds) {
    if (seed.effectKind == effectKind) return &seed;
  }
  return nullptr;
}

void appendStatSeed(std::string& s, const Useable& u, const StatSeed& seed) {
  s += "If Live [TargetIndex]\n";
  s += "Div 1\n";
  s += "SubstituteX 0 " + u.getEffectParam(0) + "\n";
  s += seed.statLine;
  s += "Msg [WX0]ポイント　あがった！\n";
  s += std::string(seed.command) + " [TargetIndex] [X0]\n";
  s += "Div 2\n";
  s += kNothingHappenedTight;
  s += "Div -1\n";
}

}  // namespace

std::string& sharedEffectScript() {
  static std::string text;
  return text;
}

std::string Useable::getFieldUseMsg() const {
  std::string s = "Msg [UserName]は　" + name_ + "を";
  if (getKind() != useable_kind::kSkill) {
    s += "\n";
    s += "Msg つかった！\n";
  } else {
    switch (actType_) {
      case 3:
        s += "　となえた！\n";
        s += "SpellFlash\n";
        break;
      case 4:
        s += "　はいた！\n";
        break;
      case 5:
        s += "　おどった！\n";
        break;
      case 6:
        s += "　うたった！\n";
        break;
      default:
        s += "\nMsg つかった！\n";
    }
  }
  s += "WaitKey\n";
  sharedEffectScript() = s;
  return s;
}

std::string Useable::getFieldProc() const {
  getFieldUseMsg();
  std::string& s = sharedEffectScript();
  if (!canUseInField()) {
    s += kNothingHappened;
    return s;
  }
  switch (effectKind_) {
    case effect_kind::kHeal:
      appendHeal(s, *this, kHpHeal);
      break;
    case effect_kind::kMpHeal:
      appendHeal(s, *this, kMpHeal);
      break;
    case effect_kind::kCondition:
      appendCure(s, *this);
      break;
    case effect_kind::kLife:
      appendRevival(s, *this);
      break;
    case effect_kind::kTeleport:
      appendTeleport(s, *this);
      break;
    case effect_kind::kOther:
      appendFieldSpell(s, *this);
      break;
    default:
      if (const StatSeed* seed = findStatSeed(effectKind_)) {
        appendStatSeed(s, *this, *seed);
      } else {
        s += kNothingHappened;
      }
  }
  return s;
}

std::string Useable::addEof() const {
  sharedEffectScript() += "EOF";
  return sharedEffectScript();
}

std::string Useable::getBattleUseMsg() const {
  if (!useMsg_.empty()) return useMsg_;
  std::string s = "Msg [UserName]は　" + name_;
  switch (actType_) {
    case 1:
      s += "を　はなった！\n";
      break;
    case 2:
      s += isEquipment() ? "を　ふりかざした！\n" : "を　つかった！\n";
      break;
    case 3:
      s += "を　となえた！\n";
      s += "SpellEffect\n";
      break;
    case 4:
      s += "を　はいた！\n";
      break;
    case 5:
      s += "を　おどった！\n";
      break;
    case 6:
      s += "を　うたった！\n";
      break;
    default:
      s += "を　つかった！\n";
  }
  return s;
}

std::string Useable::getNoEffectMsg() const {
  if (!noEffectMsg_.empty()) return noEffectMsg_;
  return "AliveMsg [tarID] [TargetName]には　きかなかった。\n";
}
