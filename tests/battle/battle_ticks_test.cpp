// The end-of-action ticks: the lines written at an actor's turn end for its
// conditions, barriers and parameter changes, in their order, by side, and
// what playing them changes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle/battle_scene.h"
#include "battle_fixture.h"
#include "data/character.h"
#include "data/player_party.h"

namespace {

using test::utf8;

// Party of three (combatants 0-2), two slimes (3, 4); nobody acts on its
// own, so a turn's script is the ticks and the closing key wait.
class BattleTicksTest : public test::BattleTest {
 protected:
  // Rebuilds the two-slime battle with a fresh transcript, then sets every combatant's command,
  // monsters included, to -4, so that a turn plays only the end-of-action ticks.
  void SetUp() override {
    BattleTest::SetUp();
    readyBattle(kTwoSlimes);
    useTranscript();
    for (int i = 0; i < scene().getCombatantCount(); ++i) c(i).setBattleCmd(-4);
  }
  Character& c(int n) { return *scene().getCombatant(n); }
  // Runs one action for combatant n after clearing the played record, and returns the first played
  // script, or an empty string when nothing played; the tests compare it with the expected ticks
  // followed by WaitKey.
  std::string turn(int n) {
    setActor(n);
    clearPlayed();
    scene().action();
    return played().empty() ? std::string() : played().front();
  }
};

TEST_F(BattleTicksTest, EachConditionWritesItsLinesByItsCounterAndSide) {
  struct Case {
    const char* what;
    int actor;
    // set prepares the actor's condition before its turn; after checks the actor's state once the
    // turn's script has been played.
    std::function<void(Character&)> set;
    const char* script;  // the ticks
    std::function<bool(Character&)> after;
  };
  // Used by cases where only the written lines are checked.
  auto none = [](Character&) { return true; };
  const Case cases[] = {
      {"sleeps on", 0, [](Character& x) { x.setSleep(kBase, 3); },
       "AliveMsg 0 ゆうは　ねむっている。\n", [](Character& x) { return x.isSleep(); }},
      {"its sleep runs out", 0, [](Character& x) { x.setSleep(kBase, 1); },
       "AliveMsg 0 ゆうは　めをさました！\nWakeup 0\n", [](Character& x) { return !x.isSleep(); }},
      {"still paralysed", 0, [](Character& x) { x.setParalysis(5, 2); },
       "AliveMsg 0 ゆうは　からだがしびれて　うごけない！\n", none},
      {"a paralysed monster", 3, [](Character& x) { x.setParalysis(5, 2); },
       "AliveMsg 3 スライムＡは\nAliveMsg 3 からだがしびれて　うごけない！\n", none},
      {"paralysis runs out", 0, [](Character& x) { x.setParalysis(5, 1); },
       "AliveMsg 0 ゆうの　からだから　しびれがきえた！\nCureParalysis 0\n",
       [](Character& x) { return !x.isParalysis(); }},
      {"a poisoned member", 1, [](Character& x) { x.setPoison(1, 4); },
       "AliveMsg 1 ミレイユは　どくに　おかされている！\n"
       "AliveMsg 1 ミレイユは　４のダメージをうけた！\nDamage 1 4\n"
       "DeadMsg 1 1 ミレイユは　しんでしまった！\n",
       [](Character& x) { return x.getHp() == 26; }},
      {"a poisoned monster", 4, [](Character& x) { x.setPoison(1, 25); },
       "AliveMsg 4 スライムＢは　どくに　おかされている！\n"
       "AliveMsg 4 スライムＢに　２５のダメージ！\nDamage 4 25\n"
       "DeadMsg 4 1 スライムＢを　やっつけた！\n",
       [](Character& x) { return x.getHp() == 0; }},
      {"poison without damage", 0, [](Character& x) { x.setPoison(1, 0); }, "", none},
      {"confusion runs out", 0, [](Character& x) { x.setPanic(kBase, 1); },
       "AliveMsg 0 ゆうは　われにかえった！\nCurePanic 0\n", [](Character& x) { return !x.isPanic(); }},
      {"confusion with no chance of lasting", 0, [](Character& x) { x.setPanic(0, 5); },
       "AliveMsg 0 ゆうは　われにかえった！\nCurePanic 0\n", none},
      {"a seal runs out", 0,
       [](Character& x) {
         // Seal 3 with one turn left runs out this turn; the next case sets the seal without turns
         // and it stays.
         x.setSeal(3, true);
         x.getCounters().setSealTurn(3, 1);
       },
       "AliveMsg 0 ゆうの　じゅもんが　とけた！\nCureSeal 0 3\n",
       [](Character& x) { return !x.isSealed(3); }},
      {"a seal without turns lasts", 0, [](Character& x) { x.setSeal(3, true); }, "",
       [](Character& x) { return x.isSealed(3); }},
      {"the fog clears", 0,
       [](Character& x) {
         x.setFog(300);
         // Counter slot 5 holds the fog's turns; at 1 the fog clears this turn.
         x.getCounters().setCondTurn(5, 1);
       },
       "AliveMsg 0 ゆうのまわりの　きりがはれた！\nCureFog 0\n",
       [](Character& x) { return x.getFog() == 0; }},
      // The table's end text names the actor.
      {"the form ends", 0, [](Character& x) { x.setTrans(0, 1); },
       "Msg ゆうは　もとにもどった\nCureTrans 0\n", [](Character& x) { return !x.isTrans(); }},
      {"a barrier runs out, one of 0 turns is dropped", 0,
       [](Character& x) {
         // Barrier 0 with one turn runs out with its message; barrier 1 with 0 turns is removed
         // without a message of its own.
         x.setBarrior(0, true, 1);
         x.setBarrior(1, true, 0);
       },
       "Msg かべが　きえた\nDebarrior 0 0\nDebarrior 0 1\n",
       [](Character& x) { return !x.getCondition().getBarrior(0) && !x.getCondition().getBarrior(1); }},
      {"changes end in parameter order", 0,
       [](Character& x) {
         // Critical rate is raised first, yet its end is written after the attack's: the lines
         // follow parameter order. Defence, with two turns, stays.
         x.crtUp(5, 1);
         x.atkUp(5, 1);
         x.defUp(5, 2);
       },
       "Msg ゆうの\nMsg こうげきりょくが　もとにもどった。\nAtkRes 0\n"
       "Msg ゆうの\nMsg かいしんりつが　もとにもどった。\nCrtRes 0\n",
       [](Character& x) { return x.getEffStatus().getAtk() == 12; }},
      // The blocks follow one another on the state before the turn.
      {"asleep and poisoned", 0,
       [](Character& x) {
         // Waking comes before the poison block; the damage of 2 leaves 28, so the member starts
         // from 30.
         x.setSleep(kBase, 1);
         x.setPoison(1, 2);
       },
       "AliveMsg 0 ゆうは　めをさました！\nWakeup 0\nAliveMsg 0 ゆうは　どくに　おかされている！\n"
       "AliveMsg 0 ゆうは　２のダメージをうけた！\nDamage 0 2\nDeadMsg 0 1 ゆうは　しんでしまった！\n",
       [](Character& x) { return !x.isSleep() && x.getHp() == 28; }},
  };
  // Each case rebuilds the party and battle, so no condition carries over from the previous case.
  for (const Case& k : cases) {
    useBattleParty(3);
    readyBattle(kTwoSlimes);
    useTranscript();
    for (int i = 0; i < scene().getCombatantCount(); ++i) c(i).setBattleCmd(-4);
    k.set(c(k.actor));
    const std::string s = turn(k.actor);
    const std::string ticks = std::string(k.script) + "WaitKey\n";
    // A confused or transformed actor acts whatever its command; its ticks
    // follow its action.
    const bool acts = std::string(k.what).find("confusion") != std::string::npos ||
                      std::string(k.what).find("form") != std::string::npos;
    if (acts) {
      // The action's own lines come first, so only the end of the script is compared.
      EXPECT_TRUE(s.ends_with(ticks)) << k.what << "\n" << utf8(s);
    } else {
      EXPECT_EQ(utf8(s), utf8(ticks)) << k.what;
    }
    EXPECT_TRUE(k.after(c(k.actor))) << k.what;
  }
}

// Member 1's sleep would run out on its own turn, but only the fallen member 0 acts, so the script
// is just the key wait.
TEST_F(BattleTicksTest, OnlyTheActorIsTickedAndAFallenOneWritesNothingElse) {
  member(1).setSleep(kBase, 1);
  member(0).setHp(0);
  EXPECT_EQ(turn(0), "WaitKey\n");
  // Member 1's sleep counter and sleep value are unchanged, showing that it was not ticked.
  EXPECT_EQ(member(1).getCounters().getCondTurn(0), 1);
  EXPECT_EQ(member(1).getSleep(), kBase);
}

}  // namespace
