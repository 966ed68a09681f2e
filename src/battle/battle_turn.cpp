// One combatant's turn (mode 115): the checks before acting, the command and
// its targets, the end-of-action ticks and the closing key wait are written
// into the turn's battle-action script, which is then played; afterwards the
// end test and the step to the next actor.
#include <cstdlib>
#include <memory>

#include "battle/battle_scene.h"
#include "battle/damage_source.h"
#include "battle/monster_party.h"
#include "data/character.h"
#include "data/condition_tables.h"
#include "data/item.h"
#include "data/player_party.h"
#include "data/skill_list.h"
#include "data/stun.h"
#include "data/table_reader.h"
#include "menus/battle_commands.h"
#include "menus/msg_cmd.h"
#include "shell/game_terms.h"
#include "shell/macro.h"
#include "shell/message_boxes.h"
#include "shell/shared_values.h"
#include "shell/text_format.h"

namespace {

// The effect kinds the turn looks at.
constexpr int kEffectLife = 35;
constexpr int kEffectNone = -1;
constexpr int kEffectTeleport = 37;
// The target kinds of the user itself and of no target.
constexpr int kTargetSelf = 6;
constexpr int kTargetNone = 7;
constexpr int kActSpell = 3;
// Nested uses (extra attacks, reflections, sub-effects) deeper than this are
// dropped: a sub-effect that names its own skill would otherwise never end.
constexpr int kMaxUseDepth = 16;

constexpr char kNothingHappens[] = "Msg しかし　なにもおこらなかった！";
constexpr char kDeepChain[] = "効果の連鎖が深すぎるため、ここで打ち切ります";

// A nested source of the user's action (the plain attack a thing makes on
// each target, or its additional effect): a new record with the user's own
// records, the target index and target's records of the use, the battle
// command and skill given. The use that plays it owns it: a reflection
// inside that use replays the user's action, whose own nested sources must
// not free one still being played.
std::unique_ptr<DamageSource> nestedSource(Character& user, const DamageSource& ds,
                                           Character& target, int cmd, const Skill* skill) {
  auto sub = std::make_unique<DamageSource>(&user.getAttack());
  sub->setInfo(&user.getBasicInfo());
  sub->setStatus(&user.getBaseStatus());
  sub->setEffStatus(&user.getEffStatus());
  sub->setCounter(&user.getCounters());
  sub->setCondition(&user.getCondition());
  sub->setup(ds.getTarget(), &target.getBasicInfo(), &target.getBaseStatus(),
             &target.getEffStatus(), &target.getResistTable(), &target.getCounters(),
             &target.getCondition());
  sub->setBattleCmd(cmd);
  if (skill) sub->setUseable(skill);
  return sub;
}

// Whether the action in ds is an item that cannot be used in battle (a
// weapon or armour chosen as an item): the item window offers every item
// of the bag, and such a one does nothing here.
bool doesNothingInBattle(const DamageSource& ds) {
  const Item* item = ds.getBattleCmd() == DamageSource::kCmdItem ? ds.getItem() : nullptr;
  return item && !item->canUseInBattle();
}

}  // namespace

void BattleScene::action() {
  msg().open();
  script_.clear();
  if (actor()) {
    if (checkBeforeAct() && checkDefend() && checkSeal()) runCommand();
    endAct();
  }
  addActLine("WaitKey");
  playScript(script_, ScriptEnd::TurnWait);
  // The script's "Escape" warps the party out: no end test follows.
  if (party_->getMode() == kWarpOut) {
    leaveByWarp();
    return;
  }
  if (checkEnd()) nextTurn();
}

// --- the checks ----------------------------------------------------------------------------

bool BattleScene::checkBeforeAct() {
  const int n = getActor();
  Character& a = *actor();
  if (a.getHp() <= 0) return false;
  if (a.isCursed()) {
    const Curse* curses = Curse::getInstance();
    const int kind = a.getCurse();
    DamageSource& ds = a.getDs();
    if (checkProb(std::abs(ds.calcFormula(curses->getChance(kind))))) {
      std::string text = curses->getActMsg(kind);
      ds.replacePlaceholders(text);
      addActText(text);
      if (ds.calcFormula(curses->getChance(kind)) < 0) return false;
    }
  }
  if (a.isSleep() || a.isParalysis()) return false;
  if (a.getStun() != -1) {
    const StunEntry* entry = Stun::getInstance()->getEntry(a.getStun());
    std::string text = entry ? entry->lostTurnMsg : std::string();
    replaceWord(text, n, n);
    addActLine("Msg ", text);
    addActLine(formatStr("Stun %d -1", n));
    return false;
  }
  if (a.isPanic()) {
    addActLine("Msg ", a.getName(), "は　こんらんしている！");
    return true;
  }
  if (a.isTrans()) return true;
  return a.getBattleCmd() != kCmdNoAction;
}

bool BattleScene::checkDefend() {
  Character& a = *actor();
  if (a.getBattleCmd() != kCmdDefend) return true;
  addActLine("Msg ", a.getName(), "は　みをまもっている！");
  return false;
}

bool BattleScene::checkSeal() {
  const int n = getActor();
  Character& a = *actor();
  DamageSource& ds = a.getDs();
  ds.reset();
  const bool prepared = a.setAct(n, *party_, *monsters_);
  auto appendFilled = [&](std::string text) {
    replaceWord(text, n, a.getTarget());
    addActText(text);
  };
  if (!prepared) {
    appendFilled(ds.getText());
    return false;
  }
  // Running away uses nothing, so no seal can stop it (a monster's drawn
  // "nothing" becomes this command when its action is prepared).
  if (a.getBattleCmd() == kCmdRun) {
    addActLine("Msg ", a.getName(), "は　にげだした！");
    a.setHp(0);
    checkEnd();
    return false;
  }
  const int type = ds.getActType();
  if (a.isSealed(type)) {
    appendFilled(ds.getBattleUseMsg());
    addActLine("Msg しかし　", getActTypeName(type), "は　ふうじこめられている！");
    return false;
  }
  if (spellsSealed_ && type == kActSpell) {
    appendFilled(ds.getText());
    addActLine("Msg しかし　じゅもんは　かきけされた！");
    return false;
  }
  appendFilled(ds.getText());
  // A command that uses nothing (a monster passed over this round, say)
  // has nothing to resolve.
  return ds.getUseable() != nullptr;
}

// --- the command and its targets -------------------------------------------------------------

bool BattleScene::runCommand() {
  const int n = getActor();
  Character& a = *actor();
  DamageSource& ds = a.getDs();
  // A confused member's act of words only has played its words and
  // touches no one.
  if (ds.hasOwnAction() && ds.getEffectKind() == kEffectNone) return true;
  // It reaches no one: after its use message nothing happens, and it is
  // not used up.
  if (doesNothingInBattle(ds)) {
    addActLine(kNothingHappens);
    return true;
  }
  const int type = ds.getTargetType();
  const int outside = membersOutside();
  const int chosen = a.getTarget();
  if (type == kTargetSelf) {
    useOn(ds, n, n, n + 1);
  } else if (type == kTargetNone) {
    escapeAction(n);
  } else if (chosen < outside) {
    if (isGroupTarget(type) && a.getSide() != 0) {
      useOn(ds, n, 0, outside);
    } else if (isAllTarget(type)) {
      useOn(ds, n, 0, outside);
    } else {
      useOn(ds, n, chosen, -1);
    }
  } else if (isGroupTarget(type)) {
    const int group = chosen - outside;
    if (!retargetGroup(n)) return false;
    const int first = a.getTarget();
    useOn(ds, n, first, first + monsters_->getGroupSize(group));
  } else if (isAllTarget(type)) {
    useOn(ds, n, outside, outside + monsters_->getMonsterCount());
  } else {
    if (!retargetEnemy(n)) return false;
    useOn(ds, n, a.getTarget(), -1);
  }
  // Tested once per use, the escape item's included: its used-up rate is
  // the author's word on whether it lasts, here as on the field.
  checkItemUsedUp(n);
  return true;
}

bool BattleScene::retargetEnemy(int user) {
  Character* a = getCombatant(user);
  if (!a) return false;
  const int outside = membersOutside();
  if (a->getTarget() >= outside) {
    const int slot = monsters_->getTargetInGroup(a->getTarget() - outside);
    if (slot == -1) return false;
    a->setTarget(outside + slot);
  }
  const Character* target = getCombatant(a->getTarget());
  return target && target->getHp() > 0;
}

bool BattleScene::retargetGroup(int user) {
  Character* a = getCombatant(user);
  if (!a) return false;
  const int outside = membersOutside();
  const int slot = monsters_->getFirstOfGroup(a->getTarget() - outside);
  if (slot == -1) return false;
  a->setTarget(outside + slot);
  return true;
}

void BattleScene::useOn(DamageSource& ds, int user, int first, int end, std::string* out) {
  if (useDepth_ >= kMaxUseDepth) {
    errorBox(kDeepChain);
    return;
  }
  ++useDepth_;
  std::string& text = out ? *out : script_;
  if (end == -1) end = first + 1;
  if (first < 0) first = 0;
  if (end > combatantCount_) end = combatantCount_;
  for (int i = first; i < end; ++i) {
    Character& target = *combatants_[static_cast<size_t>(i)];
    const Useable* thing = ds.getUseable();
    ds.setSelfTarget(i == user);
    // A fallen combatant is passed over without a word, except by revival.
    if (target.getHp() <= 0 && ds.getEffectKind() != kEffectLife) continue;
    const int extraTarget = thing && thing->isAimAtFirstTarget() ? user : i;
    Character* userChar = getCombatant(user);
    if (thing && thing->isRepeatPerTarget() && userChar) {
      replaceWord(text, user, i);
      const std::unique_ptr<DamageSource> sub =
          nestedSource(*userChar, ds, target, DamageSource::kCmdFight, nullptr);
      useOn(*sub, user, extraTarget, -1, &text);
    }
    if (!blockedByBarrier(ds, target, user, i, text)) {
      text += target.getProcBattle(ds, i);
      ds.replacePlaceholders(text);
    }
    if (i != user && !ds.isReflected()) {
      target.sumBarriorB(ds, text);
      if (ds.getBarrierReflect() != 0) {
        replaceWord(text, user, i);
        ds.setReflected(true);
        if (Character* u = getCombatant(user)) useOn(u->getDs(), user, user, -1, &text);
      }
    }
    if (thing && thing->checkSubEffect(ds.isNoEffect(), i == end - 1)) {
      replaceWord(text, user, i);
      const int id = thing->getSubEffect();
      const Skill* skill = id >= 0 ? SkillList::getInstance()->getSkill(id) : nullptr;
      if (skill && userChar) {
        const std::unique_ptr<DamageSource> sub =
            nestedSource(*userChar, ds, target, DamageSource::kCmdSkill, skill);
        useOn(*sub, user, extraTarget, -1, &text);
      }
    }
    replaceWord(text, user, i);
  }
  --useDepth_;
}

// The target's barriers cut the action; a cut at or above the base blocks
// it. The user itself and the targets after a reflection meet no barriers:
// the values are cleared, so a barrier of an earlier target neither blocks
// nor weakens the effect on them. Only the reflected effect on the user
// keeps the reflecting target's reflect value, which scales it.
bool BattleScene::blockedByBarrier(DamageSource& ds, Character& target, int user, int i,
                                   std::string& out) {
  if (i != user && !ds.isReflected()) {
    target.sumBarriorA(ds, out);
    return ds.getBarrierCut() >= getDen();
  }
  // The reflected part is the reflecting target's reflect value; its cut
  // protected that target and does not lessen what turns back on the user.
  ds.setBarrierCut(0);
  if (!(i == user && ds.isReflected())) ds.setBarrierReflect(0);
  return false;
}

void BattleScene::checkItemUsedUp(int user) {
  Character* a = getCombatant(user);
  if (!a || a->getBattleCmd() != kCmdItem) return;
  DamageSource& ds = a->getDs();
  const Item* item = ds.getItem();
  if (!item || !checkProb(item->getVanishRate())) return;
  // The built-in text names the item through "[ItemName]".
  std::string text = item->getVanishMsg();
  ds.replacePlaceholders(text);
  addActText(text);
  addActLine("DelItemLoc ", intToStr(user), " ", intToStr(a->getCmdIndex()));
}

void BattleScene::escapeAction(int user) {
  Character* a = getCombatant(user);
  if (!a) return;
  DamageSource& ds = a->getDs();
  if (ds.getEffectKind() != kEffectTeleport || !teleportAllowed_ || battleKind_ == 1) {
    addActLine(kNothingHappens);
    return;
  }
  switch (macroToInt(ds.getEffectParam(0)) & 3) {
    case 1:
      addActLine("Escape ", intToStr(macroToInt(ds.getEffectParam(1))));
      break;
    case 2:
    case 3:
      addActLine("Escape -1");
      break;
    default:
      addActLine(kNothingHappens);
      break;
  }
}

// --- after the script ------------------------------------------------------------------------

bool BattleScene::checkEnd() {
  if (party_->isAllDown()) {
    setMode(kAnnihilated);
    return false;
  }
  if (monsters_->isAllDown()) {
    if (party_->isAllDownOutside()) commands_->swapCarriage();
    setMode(kVictory);
    return false;
  }
  return true;
}

void BattleScene::nextTurn() {
  if (party_->isAllDownOutside() || !nextActor()) setMode(kRoundStart);
}
