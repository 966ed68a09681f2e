// The end-of-action ticks: after every turn, whether the actor acted or not,
// its timed conditions and parameter changes are counted down and the lines
// that end them, tell of them or deal poison damage are written into the
// turn's script. The lines change nothing themselves: playback does.
#include <iterator>

#include "battle/battle_scene.h"
#include "data/character.h"
#include "data/condition.h"
#include "data/condition_tables.h"
#include "data/turn_counter.h"
#include "data/table_reader.h"
#include "shell/game_terms.h"
#include "shell/shared_values.h"
#include "shell/text_format.h"

namespace {

// Per timed parameter change, in counter order: its message line and the
// word that restores it.
struct BuffEnd {
  const char* line;
  const char* restore;
};
constexpr BuffEnd kBuffEnds[] = {
    {"Msg こうげきりょくが　もとにもどった。", "AtkRes "},
    {"Msg しゅびりょくが　もとにもどった。", "DefRes "},
    {"Msg ちからが　もとにもどった。", "StrRes "},
    {"Msg たいりょくが　もとにもどった。", "ConRes "},
    {"Msg すばやさが　もとにもどった。", "DexRes "},
    {"Msg かしこさが　もとにもどった。", "IntRes "},
    {"Msg うんのよさが　もとにもどった。", "LucRes "},
    {"Msg めいちゅうりつが　もとにもどった。", "TaRes "},
    {"Msg かいひりつが　もとにもどった。", "ErRes "},
    {"Msg かいしんりつが　もとにもどった。", "CrtRes "},
};
static_assert(std::size(kBuffEnds) == TurnCounter::kBuffCount);

}  // namespace

void BattleScene::endAct() {
  Character* a = actor();
  if (!a) return;
  a->getCounters().countDown();
  tickConditions();
  tickBuffs();
}

// Each test sees the state the earlier ones leave, which is the state before
// the turn: a combatant that wakes and is poisoned gets both blocks. The
// chance tests of waking and of coming to are drawn before the counters are
// read, so the draws do not depend on the counters.
void BattleScene::tickConditions() {
  const int n = getActor();
  const Character& a = *actor();
  const TurnCounter& counters = a.getCounters();
  const std::string name = a.getName();
  const std::string alive = formatStr("AliveMsg %d ", n);
  const std::string number = intToStr(n);

  if (a.isSleep()) {
    const bool wakes = a.checkWakeUp();
    if (wakes || counters.isCondOver(condition_code::kSleep)) {
      addActLine(alive, name, "は　めをさました！");
      addActLine("Wakeup ", number);
    } else {
      addActLine(alive, name, "は　ねむっている。");
    }
  }
  if (a.isParalysis()) {
    if (counters.isCondOver(condition_code::kParalysis)) {
      addActLine(alive, name, "の　からだから　しびれがきえた！");
      addActLine("CureParalysis ", number);
    } else if (a.isPlayer()) {
      addActLine(alive, name, "は　からだがしびれて　うごけない！");
    } else {
      addActLine(alive, name, "は");
      addActLine(alive, "からだがしびれて　うごけない！");
    }
  }
  if (const int d = a.getPoison(1); d != 0) {
    const int side = a.getSide();
    addActLine(alive, name, "は　どくに　おかされている！");
    addActLine(alive, name + getTargetParticle(side), "　" + intToWide(d, 0) + "のダメージ",
               getDamageSuffix(side));
    addActLine("Damage ", formatStr("%d %d", n, d));
    addActLine("DeadMsg ", formatStr("%d 1 ", n), name, getDeadMsg(side));
  }
  if (a.isPanic()) {
    const bool stays = checkProb(a.getPanic());
    if (!stays || counters.isCondOver(condition_code::kPanic)) {
      addActLine(alive, name, "は　われにかえった！");
      addActLine("CurePanic ", number);
    }
  }
  for (int k = 0; k < Condition::kSealCount; ++k) {
    if (!a.isSealed(k) || !counters.isSealOver(k)) continue;
    addActLine(alive, name + "の　", getActTypeName(k), "が　とけた！");
    addActLine(formatStr("CureSeal %d %d", n, k));
  }
  if (a.getFog() != 0 && counters.isCondOver(condition_code::kFog)) {
    addActLine(alive, name, "のまわりの　きりがはれた！");
    addActLine("CureFog ", number);
  }
  // The end texts come from the tables; their name placeholders are the
  // actor's (nothing else would fill them before they are shown).
  if (a.isTrans() && counters.isCondOver(condition_code::kTrans)) {
    std::string text = Trans::getInstance()->getEndMsg(a.getTrans());
    replaceWord(text, n, n);
    addActText(text);
    addActLine("CureTrans ", number);
  }
  const Barrior* barriers = Barrior::getInstance();
  for (int k = 0; k < barriers->getCount(); ++k) {
    if (counters.isBarriorOver(k)) {
      std::string text = barriers->getEndMsg(k);
      replaceWord(text, n, n);
      addActText(text);
      addActLine(formatStr("Debarrior %d %d", n, k));
    } else if (a.getCondition().getBarrior(k) && counters.getBarriorTurn(k) == 0) {
      addActLine(formatStr("Debarrior %d %d", n, k));
    }
  }
}

void BattleScene::tickBuffs() {
  const int n = getActor();
  const Character& a = *actor();
  for (int k = 0; k < TurnCounter::kBuffCount; ++k) {
    if (!a.getCounters().isBuffOver(k)) continue;
    const BuffEnd& end = kBuffEnds[k];
    addActLine("Msg ", a.getName(), "の");
    addActLine(end.line);
    addActLine(end.restore, intToStr(n));
  }
}
