// The commands of the battle-action script: messages, sounds and screen
// effects, HP and MP, members leaving, reflections, items, the ten
// parameters, conditions, curses, barriers, the spoils pools and the warp
// out of a battle. Every combatant number, monster index, bag slot and kind
// a line names is checked against its table; a line that names one outside
// shows an error box and changes nothing.
#include <climits>

#include "battle/battle_scene.h"
#include "battle/damage_source.h"
#include "battle/monster_party.h"
#include "data/character.h"
#include "data/condition.h"
#include "data/condition_tables.h"
#include "data/item_list.h"
#include "data/player_party.h"
#include "data/stun.h"
#include "menus/battle_commands.h"
#include "menus/msg_cmd.h"
#include "shell/expression.h"
#include "shell/macro.h"
#include "shell/message_boxes.h"
#include "shell/screen_effect.h"
#include "shell/shared_values.h"
#include "shell/sound_effect.h"
#include "shell/text_format.h"

struct BattleScene::CommandRow {
  const char* word;
  Command run;
};

// A parameter of the "Up", "Down" and "Res" words: its prefix, its timed
// change (which sets the turn counter and recomputes the status) and its
// status code.
struct BattleScene::ParamRow {
  const char* prefix;
  void (Character::*up)(int value, int turns);
  int code;
};

namespace {

constexpr char kUnknownTail[] = "：スクリプト不明";
constexpr char kOutOfRangeFormat[] = "%s：範囲外の番号です（%d）";
constexpr const char* kParamSuffixes[] = {"Up", "Down", "Res"};

int readE(const std::string& word) { return evalExpression(word); }
// The flags word of "Damage" and "Exile": an empty one sets every bit.
int readFlags(const std::string& word) { return word.empty() ? -1 : strToInt(word); }


}  // namespace

const BattleScene::CommandRow* BattleScene::findCommand(std::string_view word) {
  static const CommandRow kCommands[] = {
      {"Void", &BattleScene::cmdVoid},
      {"If", &BattleScene::cmdIf},
      {"Div", &BattleScene::cmdVoid},
      {"Msg", &BattleScene::cmdMsg},
      {"DeadMsg", &BattleScene::cmdDeadMsg},
      {"AliveMsg", &BattleScene::cmdAliveMsg},
      {"HitSound", &BattleScene::cmdHitSound},
      {"CriticalSound", &BattleScene::cmdCriticalSound},
      {"DamageAction", &BattleScene::cmdDamageAction},
      {"Blink", &BattleScene::cmdBlink},
      {"TakeBackSound", &BattleScene::cmdTakeBackSound},
      {"SpellEffect", &BattleScene::cmdSpellEffect},
      {"WaitKey", &BattleScene::cmdWaitKey},
      {"Damage", &BattleScene::cmdDamage},
      {"MpDamage", &BattleScene::cmdMpDamage},
      {"Exile", &BattleScene::cmdExile},
      {"Reflect", &BattleScene::cmdReflect},
      {"HealHP", &BattleScene::cmdHealHP},
      {"HealMP", &BattleScene::cmdHealMP},
      {"DecHP", &BattleScene::cmdDecHP},
      {"DecMP", &BattleScene::cmdDecMP},
      {"Res", &BattleScene::cmdRes},
      {"DelItem", &BattleScene::cmdDelItem},
      {"DelItemLoc", &BattleScene::cmdDelItemLoc},
      {"Sleep", &BattleScene::cmdSleep},
      {"Paralysis", &BattleScene::cmdParalysis},
      {"Poison", &BattleScene::cmdPoison},
      {"Seal", &BattleScene::cmdSeal},
      {"Panic", &BattleScene::cmdPanic},
      {"Fog", &BattleScene::cmdFog},
      {"Stun", &BattleScene::cmdStun},
      {"Trans", &BattleScene::cmdTrans},
      {"Curse", &BattleScene::cmdCurse},
      {"CurseToParam", &BattleScene::cmdCurseToParam},
      {"Barrior", &BattleScene::cmdBarrior},
      {"Wakeup", &BattleScene::cmdWakeup},
      {"CureParalysis", &BattleScene::cmdCureParalysis},
      {"CurePoison", &BattleScene::cmdCurePoison},
      {"CureSeal", &BattleScene::cmdCureSeal},
      {"CureFog", &BattleScene::cmdCureFog},
      {"CurePanic", &BattleScene::cmdCurePanic},
      {"CureTrans", &BattleScene::cmdCureTrans},
      {"CureCurse", &BattleScene::cmdCureCurse},
      {"Debarrior", &BattleScene::cmdDebarrior},
      {"Escape", &BattleScene::cmdEscape},
      {"AddExp", &BattleScene::cmdAddExp},
      {"AddGold", &BattleScene::cmdAddGold},
      {"DecGold", &BattleScene::cmdDecGold},
  };
  for (const CommandRow& row : kCommands) {
    if (word == row.word) return &row;
  }
  return nullptr;
}

const BattleScene::ParamRow* BattleScene::findParam(std::string_view word, int& kind) {
  static const ParamRow kParams[] = {
      {"Atk", &Character::atkUp, status_code::kAtk}, {"Def", &Character::defUp, status_code::kDef},
      {"Str", &Character::strUp, status_code::kStr}, {"Con", &Character::conUp, status_code::kCon},
      {"Dex", &Character::dexUp, status_code::kDex}, {"Int", &Character::intUp, status_code::kInt},
      {"Luc", &Character::lucUp, status_code::kLuc}, {"Ta", &Character::taUp, status_code::kTa},
      {"Er", &Character::erUp, status_code::kEr},    {"Crt", &Character::crtUp, status_code::kCrt},
  };
  for (const ParamRow& row : kParams) {
    const std::string_view prefix = row.prefix;
    if (!word.starts_with(prefix)) continue;
    for (int k = 0; k < 3; ++k) {
      if (word.substr(prefix.size()) == kParamSuffixes[k]) {
        kind = k;
        return &row;
      }
    }
  }
  return nullptr;
}

void BattleScene::runCommandLine(const Words& words) {
  if (const CommandRow* row = findCommand(words[0])) {
    (this->*row->run)(words);
    return;
  }
  int kind = 0;
  if (const ParamRow* row = findParam(words[0], kind)) {
    runParamLine(*row, kind, words);
    return;
  }
  errorBox(words[0] + kUnknownTail);
}

void BattleScene::runParamLine(const ParamRow& row, int kind, const Words& words) {
  Character* c = combatantArg(words, 1);
  if (!c) return;
  if (kind == 2) {
    // Only the effective value goes back: the change and its counter stay,
    // so the next recomputation of the status brings the change back.
    c->getEffStatus().setParam(row.code, c->getBaseStatus().getParam(row.code));
    return;
  }
  int value = readE(words[2]);
  if (kind == 1) value = value == INT_MIN ? INT_MAX : -value;
  (c->*row.up)(value, readE(words[3]));
}

// --- arguments -------------------------------------------------------------------------------------

void BattleScene::outOfRange(std::string_view word, int value) const {
  errorBox(formatStr(kOutOfRangeFormat, word, value));
}

bool BattleScene::kindOrNoneArg(std::string_view word, int kind, int count) const {
  if (kind == -1 || (kind >= 0 && kind < count)) return true;
  outOfRange(word, kind);
  return false;
}

namespace {

// The combatant a number names for a line: null, with the error box, outside
// the table; null without it for a member that has left in this playback.
Character* lineCombatant(const BattleScene& scene, std::string_view word, int n, bool exiled) {
  Character* c = scene.getCombatant(n);
  if (!c) errorBox(formatStr(kOutOfRangeFormat, word, n));
  return exiled ? nullptr : c;
}

}  // namespace

Character* BattleScene::combatantArg(const Words& words, int index, int* number) {
  const int n = strToInt(words[static_cast<size_t>(index)]);
  if (number) *number = n;
  return lineCombatant(*this, words[0], n, isExiled(n));
}

Character* BattleScene::actorArg(const Words& words, int index, int* number) {
  const std::string& word = words[static_cast<size_t>(index)];
  const int n = word == "-1" ? getActor() : readE(word);
  if (number) *number = n;
  return lineCombatant(*this, words[0], n, isExiled(n));
}

// Commands for a party member do nothing for a monster.
PC* BattleScene::memberArg(const Words& words, int index) {
  Character* c = actorArg(words, index);
  return c && c->isPlayer() ? dynamic_cast<PC*>(c) : nullptr;
}

// A monster brought down by a line: experience and gold by the flags, one
// more defeat for the monster book, and, when it carries a treasure the item
// table holds, the treasure chest the victory may offer (the last such
// monster to fall holds it).
void BattleScene::giveSpoils(Character& monster, int monsterIndex, int flags) {
  if (flags & 1) monsters_->addExp(monster.getExp());
  if (flags & 2) monsters_->addGoldOf(monsterIndex);
  party_->addDefeatCount(monster.getID());
  const Monster* m = monsters_->getMonster(monsterIndex);
  if (m && m->getTreasureRate() > 0 && ItemList::getInstance()->getItem(m->getTreasure()))
    monsters_->setTreasureHolder(monsterIndex);
}

// --- messages, sounds and screen effects ----------------------------------------------------------

void BattleScene::cmdVoid(const Words&) {}

void BattleScene::cmdIf(const Words& words) {
  if (words[1] != "CT") return;
  const Character* c = combatantArg(words, 2);
  // A combatant the table lacks takes no branch of the block.
  divStack_.push_back(c ? c->getSide() + 1 : -1);
}

void BattleScene::cmdMsg(const Words& words) { output_->print(words[1]); }

void BattleScene::cmdDeadMsg(const Words& words) {
  Character* c = combatantArg(words, 1);
  const int number = strToInt(words[2]);
  if (!c || c->getHp() > 0 || c->getDeadMsgNo() >= number) return;
  c->setDeadMsgNo(number);
  output_->print(words[3]);
}

void BattleScene::cmdAliveMsg(const Words& words) {
  const Character* c = combatantArg(words, 1);
  if (c && c->getHp() > 0) output_->print(words[2]);
}

void BattleScene::cmdHitSound(const Words& words) {
  const Character* c = combatantArg(words, 1);
  if (c && c->getHp() > 0) output_->playSound(BattleOutput::Sound::Hit);
}

void BattleScene::cmdCriticalSound(const Words& words) {
  const Character* c = combatantArg(words, 1);
  if (c && c->getHp() > 0) output_->playSound(BattleOutput::Sound::Critical);
}

// The number that was checked is the one used (its expression reading is
// the same for every number a script is written with).
void BattleScene::cmdDamageAction(const Words& words) {
  // Its combatant number is an expression, like most numbers of the lines.
  const int n = readE(words[1]);
  const Character* c = lineCombatant(*this, words[0], n, isExiled(n));
  if (!c || c->getHp() <= 0) return;
  if (n < membersOutside()) {
    output_->shake();
  } else {
    output_->blink(n - membersOutside());
  }
}

void BattleScene::cmdBlink(const Words& words) {
  const int i = readE(words[1]);
  if (i < 0 || i >= monsters_->getMonsterCount()) {
    outOfRange(words[0], i);
    return;
  }
  output_->blink(i);
}

void BattleScene::cmdTakeBackSound(const Words&) { output_->playSound(BattleOutput::Sound::Ready); }

void BattleScene::cmdSpellEffect(const Words&) {
  output_->doubleFlash();
  output_->playSound(BattleOutput::Sound::Spell);
}

void BattleScene::cmdWaitKey(const Words&) { output_->waitKey(); }

// --- HP, MP, leaving, reflection, revival, items -----------------------------------------------------

void BattleScene::cmdDamage(const Words& words) {
  int n = 0;
  Character* c = combatantArg(words, 1, &n);
  if (!c) return;
  if (c->getHp() > 0) {
    c->damage(readE(words[2]));
    if (c->getHp() <= 0 && c->isMonster()) {
      giveSpoils(*c, n - membersOutside(), readFlags(words[3]));
      // The fallen monster disappears at once.
      Draw();
      return;
    }
  }
  if (c->isPlayer()) redrawStatus();
}

void BattleScene::cmdMpDamage(const Words& words) {
  Character* c = combatantArg(words, 1);
  if (!c) return;
  c->decMp(readE(words[2]));
  if (c->isPlayer()) redrawStatus();
}

// A member is out of the battle at once and leaves the party when the
// script has played (the later lines were written with the numbers of the
// table as it is now).
void BattleScene::cmdExile(const Words& words) {
  int n = 0;
  Character* c = combatantArg(words, 1, &n);
  if (!c) return;
  if (c->isPlayer()) {
    exiled_[static_cast<size_t>(n)] = true;
    return;
  }
  if (c->getHp() <= 0) return;
  c->setHp(0);
  giveSpoils(*c, n - membersOutside(), readFlags(words[2]));
}

void BattleScene::cmdReflect(const Words& words) {
  const int user = getActor();
  Character* a = actor();
  int target = -1;
  if (!a || !actorArg(words, 1, &target)) return;
  DamageSource& ds = a->getDs();
  ds.setSelfTarget(true);
  std::string text;
  useOn(ds, user, target, -1, &text);
  // The nested playback has a Div stack of its own: the block this line
  // stands in goes on as it was.
  std::vector<int> outer;
  outer.swap(divStack_);
  playScript(text);
  divStack_.swap(outer);
  ds.setSelfTarget(false);
}

void BattleScene::cmdHealHP(const Words& words) {
  if (Character* c = actorArg(words, 1)) c->healHp(readE(words[2]));
}

void BattleScene::cmdHealMP(const Words& words) {
  if (Character* c = actorArg(words, 1)) c->healMp(readE(words[2]));
}

void BattleScene::cmdDecHP(const Words& words) {
  if (Character* c = actorArg(words, 1)) c->damage(readE(words[2]));
}

void BattleScene::cmdDecMP(const Words& words) {
  if (Character* c = actorArg(words, 1)) c->decMp(readE(words[2]));
}

void BattleScene::cmdRes(const Words& words) {
  if (Character* c = combatantArg(words, 1)) c->revive(readE(words[2]));
}

void BattleScene::cmdDelItem(const Words& words) {
  PC* pc = memberArg(words, 1);
  if (!pc) return;
  const int slot = pc->findItem(readE(words[2]));
  if (slot != -1) pc->delItem(slot);
}

void BattleScene::cmdDelItemLoc(const Words& words) {
  PC* pc = memberArg(words, 1);
  if (!pc) return;
  const int slot = readE(words[2]);
  if (slot < 0 || slot >= pc->getItemCount()) {
    outOfRange(words[0], slot);
    return;
  }
  pc->delItem(slot);
}

// --- conditions, curses and barriers ---------------------------------------------------------------

void BattleScene::cmdSleep(const Words& words) {
  Character* c = combatantArg(words, 1);
  if (!c) return;
  int chance = readE(words[2]);
  if (chance == 0) chance = percentOfDen(50);
  c->setSleep(chance, readE(words[3]));
}

void BattleScene::cmdParalysis(const Words& words) {
  if (Character* c = combatantArg(words, 1)) c->setParalysis(readE(words[2]), readE(words[3]));
}

void BattleScene::cmdPoison(const Words& words) {
  if (Character* c = combatantArg(words, 1)) c->setPoison(readE(words[2]), readE(words[3]));
}

// The turns the effect builders write after the type set its counter, so
// the seal ends at its owner's turn end like the other timed conditions; a
// line without them leaves the counter alone.
void BattleScene::cmdSeal(const Words& words) {
  Character* c = combatantArg(words, 1);
  const int type = readE(words[2]);
  if (!c) return;
  if (!Condition::isSealIndex(type)) {
    outOfRange(words[0], type);
    return;
  }
  c->setSeal(type, true);
  if (!words[3].empty()) c->getCounters().setSealTurn(type, readE(words[3]));
}

void BattleScene::cmdPanic(const Words& words) {
  if (Character* c = combatantArg(words, 1)) c->setPanic(readE(words[2]), readE(words[3]));
}

// As with seals, the turns after the value set the fog's counter.
void BattleScene::cmdFog(const Words& words) {
  Character* c = combatantArg(words, 1);
  if (!c) return;
  c->setFog(readE(words[2]));
  if (!words[3].empty()) c->getCounters().setCondTurn(condition_code::kFog, readE(words[3]));
}

void BattleScene::cmdStun(const Words& words) {
  Character* c = combatantArg(words, 1);
  const int kind = readE(words[2]);
  if (c && kindOrNoneArg(words[0], kind, Stun::getInstance()->getCount())) c->setStun(kind);
}

void BattleScene::cmdTrans(const Words& words) {
  Character* c = combatantArg(words, 1);
  const int kind = readE(words[2]);
  if (c && kindOrNoneArg(words[0], kind, Trans::getInstance()->getKindCount()))
    c->setTrans(kind, readE(words[3]));
}

void BattleScene::cmdCurse(const Words& words) {
  Character* c = combatantArg(words, 1);
  const int kind = readE(words[2]);
  if (c && kindOrNoneArg(words[0], kind, Curse::getInstance()->getKindCount())) c->setCurse(kind);
}

// Another code changes nothing.
void BattleScene::cmdCurseToParam(const Words& words) {
  Character* c = combatantArg(words, 1);
  const int code = readE(words[2]);
  if (c && MetaStatus::isParamCode(code)) c->curseToParam(code, readE(words[3]));
}

void BattleScene::cmdBarrior(const Words& words) {
  Character* c = combatantArg(words, 1);
  const int kind = strToInt(words[2]);
  if (!c) return;
  if (kind < 0 || kind >= Barrior::getInstance()->getCount()) {
    outOfRange(words[0], kind);
    return;
  }
  c->setBarrior(kind, true, strToInt(words[3]));
}

// Awake with the value of cleared conditions; a confusion stays.
void BattleScene::cmdWakeup(const Words& words) {
  Character* c = combatantArg(words, 1);
  if (!c) return;
  c->setSleep(0, 0);
  c->getCondition().setSleep(-1);
}

void BattleScene::cmdCureParalysis(const Words& words) {
  if (Character* c = combatantArg(words, 1)) c->setParalysis(0, 0);
}

void BattleScene::cmdCurePoison(const Words& words) {
  if (Character* c = combatantArg(words, 1)) c->setPoison(0, 0);
}

void BattleScene::cmdCureSeal(const Words& words) {
  Character* c = combatantArg(words, 1);
  const int type = readE(words[2]);
  if (!c) return;
  if (!Condition::isSealIndex(type)) {
    outOfRange(words[0], type);
    return;
  }
  c->setSeal(type, false);
}

void BattleScene::cmdCureFog(const Words& words) {
  if (Character* c = combatantArg(words, 1)) c->setFog(0);
}

void BattleScene::cmdCurePanic(const Words& words) {
  if (Character* c = combatantArg(words, 1)) c->setPanic(-1, 0);
}

void BattleScene::cmdCureTrans(const Words& words) {
  if (Character* c = combatantArg(words, 1)) c->setTrans(-1, 0);
}

void BattleScene::cmdCureCurse(const Words& words) {
  if (Character* c = combatantArg(words, 1)) c->setCurse(-1);
}

void BattleScene::cmdDebarrior(const Words& words) {
  Character* c = combatantArg(words, 1);
  const int kind = strToInt(words[2]);
  if (!c) return;
  if (!Condition::isBarriorIndex(kind)) {
    outOfRange(words[0], kind);
    return;
  }
  c->setBarrior(kind, false, 0);
}

// --- the warp out and the pools ------------------------------------------------------------------

// The lines after it still run; the turn ends once the script has played.
void BattleScene::cmdEscape(const Words& words) {
  party_->setWarpTo(macroToInt(words[1]));
  setMode(kWarpOut);
}

void BattleScene::cmdAddExp(const Words& words) { monsters_->addExp(readE(words[1])); }

void BattleScene::cmdAddGold(const Words& words) { monsters_->addGold(readE(words[1])); }

void BattleScene::cmdDecGold(const Words& words) { party_->decGold(readE(words[1])); }
