// Conditions and turn counters: the character's condition setters, the two
// clearings, the countdown of the four counter groups, the wake-up test and
// the barrier reaction sums.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/condition_tables.h"
#include "data/skill_list.h"
#include "kit/random.h"
#include "support/data_fixture.h"
#include "test_character.h"

namespace {

using test::TestCharacter;

// Every condition field and the condition and barrier counters, as one line.
std::string describe(const Character& c) {
  // Puts the whole state into one string, so each case is a single comparison and a mismatch shows
  // every field.
  const Condition& k = c.getCondition();
  const TurnCounter& t = c.getCounters();
  std::string s = "sleep " + std::to_string(k.getSleep()) + " panic " +
                  std::to_string(k.getPanic()) + " para " + std::to_string(k.getParalysis()) +
                  " poison " + std::to_string(k.getPoison(0)) + "/" +
                  std::to_string(k.getPoison(1)) + " fog " + std::to_string(k.getFog()) + " stun " +
                  std::to_string(k.getStun()) + " trans " + std::to_string(k.getTrans()) +
                  " curse " + std::to_string(k.getCurse()) + " seal ";
  for (int i = 0; i < Condition::kSealCount; ++i) s += k.isSealed(i) ? '1' : '0';
  s += " bar ";
  for (int i = 0; i < Condition::kBarriorCount; ++i) s += k.getBarrior(i) ? '1' : '0';
  s += " turns";
  for (int i = 0; i < TurnCounter::kCondCount; ++i) s += " " + std::to_string(t.getCondTurn(i));
  s += " /";
  for (int i = 0; i < TurnCounter::kBarriorCount; ++i) {
    s += " " + std::to_string(t.getBarriorTurn(i));
  }
  return s;
}

class ConditionTest : public test::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    test::writeMinimalTables(dir());
  }
};

// A fresh character: -1 means none for sleep, panic, stun, transformation and curse. It has seven
// seal flags, ten barriers, nine condition counters and ten barrier counters.
constexpr char kCleared[] =
    "sleep -1 panic -1 para 0 poison 0/0 fog 0 stun -1 trans -1 curse -1 seal 0000000 "
    "bar 0000000000 turns 0 0 0 0 0 0 0 0 0 / 0 0 0 0 0 0 0 0 0 0";

TEST_F(ConditionTest, SettersTable) {
  struct Case {
    const char* what;
    std::function<void(Character&)> before, act;
    const char* after;
  };
  const auto none = [](Character&) {};
  const auto confused = [](Character& c) { c.setPanic(400, 3); };
  // From the expected strings: condition counter 0 is sleep's, 1 paralysis', 3 confusion's and 7
  // transformation's. Poison's length (7) is kept in its second value, not in a counter.
  const std::vector<Case> cases = {
      {"sleep ends a confusion", confused, [](Character& c) { c.setSleep(30, 2); },
       // The confusion's counter is left running.
       "sleep 30 panic -1 para 0 poison 0/0 fog 0 stun -1 trans -1 curse -1 seal 0000000 "
       "bar 0000000000 turns 2 0 0 3 0 0 0 0 0 / 0 0 0 0 0 0 0 0 0 0"},
      {"waking leaves a confusion", confused, [](Character& c) { c.setSleep(0, 0); },
       "sleep 0 panic 400 para 0 poison 0/0 fog 0 stun -1 trans -1 curse -1 seal 0000000 "
       "bar 0000000000 turns 0 0 0 3 0 0 0 0 0 / 0 0 0 0 0 0 0 0 0 0"},
      {"paralysis 0 keeps no turns", none, [](Character& c) { c.setParalysis(0, 5); }, kCleared},
      {"paralysis 3 for 5 turns", none, [](Character& c) { c.setParalysis(3, 5); },
       "sleep -1 panic -1 para 3 poison 0/0 fog 0 stun -1 trans -1 curse -1 seal 0000000 "
       "bar 0000000000 turns 0 5 0 0 0 0 0 0 0 / 0 0 0 0 0 0 0 0 0 0"},
      {"CurePanic", confused, [](Character& c) { c.setPanic(-1, 0); }, kCleared},
      {"poison", none, [](Character& c) { c.setPoison(1, 7); },
       "sleep -1 panic -1 para 0 poison 1/7 fog 0 stun -1 trans -1 curse -1 seal 0000000 "
       "bar 0000000000 turns 0 0 0 0 0 0 0 0 0 / 0 0 0 0 0 0 0 0 0 0"},
      {"seal spells; types outside 0..6 ignored", none,
       [](Character& c) {
         // Seal types 7 and -1 are outside 0..6 and change nothing.
         c.setSeal(3, true);
         c.setSeal(7, true);
         c.setSeal(-1, true);
       },
       "sleep -1 panic -1 para 0 poison 0/0 fog 0 stun -1 trans -1 curse -1 seal 0001000 "
       "bar 0000000000 turns 0 0 0 0 0 0 0 0 0 / 0 0 0 0 0 0 0 0 0 0"},
      {"fog and stun", none,
       [](Character& c) {
         c.setFog(300);
         c.setStun(2);
       },
       "sleep -1 panic -1 para 0 poison 0/0 fog 300 stun 2 trans -1 curse -1 seal 0000000 "
       "bar 0000000000 turns 0 0 0 0 0 0 0 0 0 / 0 0 0 0 0 0 0 0 0 0"},
      {"transformation for 4 turns", none, [](Character& c) { c.setTrans(0, 4); },
       "sleep -1 panic -1 para 0 poison 0/0 fog 0 stun -1 trans 0 curse -1 seal 0000000 "
       "bar 0000000000 turns 0 0 0 0 0 0 0 4 0 / 0 0 0 0 0 0 0 0 0 0"},
      {"barriers; kinds outside 0..9 ignored", none,
       [](Character& c) {
         // Only kind 9 is raised, and its barrier counter holds 3.
         c.setBarrior(9, true, 3);
         c.setBarrior(10, true, 5);
         c.setBarrior(-1, true, 5);
       },
       "sleep -1 panic -1 para 0 poison 0/0 fog 0 stun -1 trans -1 curse -1 seal 0000000 "
       "bar 0000000001 turns 0 0 0 0 0 0 0 0 0 / 0 0 0 0 0 0 0 0 0 3"},
      {"curse", none, [](Character& c) { c.setCurse(0); },
       "sleep -1 panic -1 para 0 poison 0/0 fog 0 stun -1 trans -1 curse 0 seal 0000000 "
       "bar 0000000000 turns 0 0 0 0 0 0 0 0 0 / 0 0 0 0 0 0 0 0 0 0"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TestCharacter c;
    // before sets up the starting state; act is the call under check.
    k.before(c);
    k.act(c);
    EXPECT_EQ(describe(c), k.after);
  }
}

// isSleep needs a value above 0, while isPanic is already true at 0. Sleep, stun 0, paralysis and
// death block command selection.
TEST_F(ConditionTest, QueriesReadSleepAboveZeroAndPanicFromZero) {
  TestCharacter c;
  c.setVitals(1, 10, 10, 0, 0);
  c.setSleep(0, 0);
  EXPECT_FALSE(c.isSleep());
  EXPECT_TRUE(c.canSelectCmd());
  c.setSleep(1, 1);
  EXPECT_TRUE(c.isSleep());
  EXPECT_FALSE(c.canSelectCmd());
  c.setSleep(-1, 0);
  c.setPanic(0, 1);
  EXPECT_TRUE(c.isPanic());
  EXPECT_TRUE(c.canSelectCmd());  // a confused character still takes a command
  c.setTrans(1, 2);
  EXPECT_TRUE(c.canSelectCmd());  // so does a transformed one
  c.setStun(0);
  EXPECT_FALSE(c.canSelectCmd());
  c.setStun(-1);
  c.setParalysis(1, 1);
  EXPECT_FALSE(c.canSelectCmd());
  c.decParalysis();
  EXPECT_TRUE(c.canSelectCmd());
  // 10 damage on HP 10 kills, and the dead cannot take a command.
  c.damage(10);
  EXPECT_FALSE(c.canSelectCmd());
}

// Each call takes one from the paralysis value, 3 to 0, and it does not go below 0.
TEST_F(ConditionTest, ParalysisWearsOffStepByStep) {
  TestCharacter c;
  c.setParalysis(3, 5);
  c.decParalysis();
  c.decParalysis();
  EXPECT_TRUE(c.isParalysis());
  c.decParalysis();
  EXPECT_FALSE(c.isParalysis());
  c.decParalysis();
  EXPECT_EQ(c.getCondition().getParalysis(), 0);
}

// Curse 1 takes 20 from strength 50, leaving 30. Lifting it with -1 puts back 50.
TEST_F(ConditionTest, LiftingACurseRestoresWhatItTook) {
  TestCharacter c;
  c.getBaseStatus().setStr(50);
  c.calcStatus();
  c.setCurse(1);
  c.curseToParam(28, -20);
  EXPECT_EQ(c.getEffStatus().getStr(), 30);
  c.setCurse(-1);
  EXPECT_EQ(c.getEffStatus().getStr(), 50);
}

// clearBattle ends only the battle conditions; clear also removes poison, paralysis and the curse.
TEST_F(ConditionTest, ClearBattleKeepsPoisonParalysisAndCurse) {
  Condition k;
  k.setSleep(400);
  k.setPoison(1, 4);
  k.setParalysis(2);
  k.setPanic(10);
  k.setFog(30);
  k.setStun(1);
  k.setCurse(3);
  k.setTrans(2);
  k.setSeal(0, true);
  k.setBarrior(4, true);
  // A copy, so k still holds the full state for clear below.
  Condition battle = k;
  battle.clearBattle();
  EXPECT_FALSE(battle.isSleep());
  EXPECT_EQ(battle.getSleep(), -1);
  EXPECT_FALSE(battle.isPanic());
  EXPECT_EQ(battle.getFog(), 0);
  EXPECT_FALSE(battle.isStunned());
  EXPECT_FALSE(battle.isTrans());
  EXPECT_FALSE(battle.isSealed(0));
  EXPECT_FALSE(battle.getBarrior(4));
  EXPECT_EQ(battle.getPoison(0), 1);
  EXPECT_EQ(battle.getPoison(1), 4);
  EXPECT_TRUE(battle.isParalysis());
  EXPECT_EQ(battle.getCurse(), 3);
  k.clear();
  EXPECT_EQ(k.getPoison(0), 0);
  EXPECT_FALSE(k.isParalysis());
  EXPECT_FALSE(k.isCursed());
  EXPECT_EQ(k.getPoison(2), 0);  // no third poison value
}

// Counters of 2 fall to 1, then to 0. The over flag is true only at the countdown that reaches 0
// and false again at the next.
TEST(TurnCounterTest, CountdownReportsEachEndOnce) {
  TurnCounter t;
  t.setBuffTurn(9, 2);
  t.setCondTurn(7, 2);
  t.setBarriorTurn(0, 2);
  t.setCondTurn(3, 0);
  struct Step {
    int left;
    bool over;
  };
  for (const Step& s : {Step{1, false}, Step{0, true}, Step{0, false}}) {
    t.countDown();
    EXPECT_EQ(t.getBuffTurn(9), s.left);
    EXPECT_EQ(t.isBuffOver(9), s.over);
    EXPECT_EQ(t.getCondTurn(7), s.left);
    EXPECT_EQ(t.isCondOver(7), s.over);
    EXPECT_EQ(t.getBarriorTurn(0), s.left);
    EXPECT_EQ(t.isBarriorOver(0), s.over);
    EXPECT_FALSE(t.isCondOver(3));  // a counter of 0 never reports
    EXPECT_EQ(t.getCondTurn(3), 0);
  }
  // A counter set to 1 reports at the next countdown; reset keeps the flags.
  t.setBuffTurn(0, 1);
  t.setBarriorTurn(9, 6);
  t.countDown();
  // Reset zeroes barrier counter 9 (6, now 5) but keeps buff 0's over flag, and the next countdown
  // clears it.
  t.reset();
  EXPECT_TRUE(t.isBuffOver(0));
  EXPECT_EQ(t.getBarriorTurn(9), 0);
  t.countDown();
  EXPECT_FALSE(t.isBuffOver(0));
  // Indexes outside a group are ignored and read 0.
  t.setBuffTurn(10, 5);
  t.setCondTurn(-1, 5);
  EXPECT_EQ(t.getBuffTurn(10), 0);
  EXPECT_EQ(t.getCondTurn(9), 0);
  EXPECT_FALSE(t.isSealOver(7));
}

// Awake always passes. Sleep 1000 never wakes, and sleep 1 wakes in over 190 of 200 unseeded
// tries.
TEST_F(ConditionTest, WakeUpTestUsesTheSleepValue) {
  TestCharacter c;
  EXPECT_TRUE(c.checkWakeUp());  // awake
  c.setSleep(1000, 3);           // the base: stays asleep every time
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(c.checkWakeUp());
  c.setSleep(1, 3);  // wakes almost every time
  int woke = 0;
  for (int i = 0; i < 200; ++i) woke += c.checkWakeUp() ? 1 : 0;
  EXPECT_GT(woke, 190);
}

// Kinds 0 to 3 are raised for 3 turns on the target; kind 4 is left down.
class BarriorSums : public test::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    test::writeMinimalTables(dir());
    // Kinds 0 and 1 answer spells, 2 the plain attack and techniques, 3
    // breath; 4 answers spells but is never raised.
    dir().write(
        test::kBarriorPath,
        test::barriorCsv(5, {{"0", "", "Msg A0\\n", "Msg B0\\n", "", "spell", "[den]/2", "5", ""},
                             {"1", "", "Msg A1\\n", "Msg B1\\n", "", "spell", "100", "[den]", ""},
                             {"2", "", "Msg A2\\n", "Msg B2\\n", "", "attack", "7", "8", ""},
                             {"3", "", "Msg A3\\n", "", "", "breath", "9", "9", ""},
                             {"4", "", "Msg A4\\n", "", "", "spell", "11", "11", ""}}));
    // Skill 0 is a spell, skill 1 a spell with target 7, and skill 2 has act type -1, the user's
    // default type.
    test::SkillRow spell;
    spell.actType = "spell";
    test::SkillRow escape;
    escape.id = "1";
    escape.actType = "spell";
    escape.target = "7";
    test::SkillRow defaultType;
    defaultType.id = "2";
    defaultType.actType = "-1";
    dir().write(test::kSkillListPath, test::skillListCsv({spell, escape, defaultType}));
    actor.emplace();
    target.emplace();
    for (int k = 0; k < 4; ++k) target->setBarrior(k, true, 3);
  }
  // The sums of an action: the acting character's record with a command.
  std::string sums(int cmd, int skill, int* a, int* b) {
    DamageSource& ds = actor->getDs();
    ds.reset();
    ds.setBattleCmd(cmd);
    ds.setUseable(SkillList::getInstance()->getSkill(skill));
    ds.setBarrierCut(-99);
    ds.setBarrierReflect(-99);
    std::string text = "x\n";
    target->sumBarriorA(ds, text);
    target->sumBarriorB(ds, text);
    *a = ds.getBarrierCut();
    *b = ds.getBarrierReflect();
    return text;
  }
  // Built once the tables are written (a character reads the skill table).
  std::optional<TestCharacter> actor, target;
};

TEST_F(BarriorSums, RaisedBarriersOfTheActionTypeAddUpInKindOrder) {
  int a = 0, b = 0;
  EXPECT_EQ(sums(1, 0, &a, &b), "x\nMsg A0\nMsg A1\nMsg B0\nMsg B1\n");
  // Both sums agree with [den] reading 1000: 1000/2 + 100 = 600, and 5 + 1000 = 1005.
  EXPECT_EQ(a, 600);
  EXPECT_EQ(b, 1005);
  // The plain attack (type 0) meets the barriers of techniques (type 1), as
  // does a skill of the user's default type.
  EXPECT_EQ(sums(0, 0, &a, &b), "x\nMsg A2\nMsg B2\n");
  EXPECT_EQ(a, 7);
  EXPECT_EQ(b, 8);
  // With command 1, skill 2's type -1 takes the character's act type and meets only kind 2.
  EXPECT_EQ(sums(1, 2, &a, &b), "x\nMsg A2\nMsg B2\n");
  // A lowered barrier does not react; a sum with nothing to add is 0.
  target->setBarrior(2, false, 0);
  EXPECT_EQ(sums(0, 0, &a, &b), "x\n");
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
}

TEST_F(BarriorSums, ActionsWithoutATargetAreLeftAlone) {
  int a = 0, b = 0;
  // Skill 1's target 7 leaves the text and the -99 presets untouched.
  EXPECT_EQ(sums(1, 1, &a, &b), "x\n");
  EXPECT_EQ(a, -99);
  EXPECT_EQ(b, -99);
}

}  // namespace
