// The ten parameter builders: the change held between its floor and ceiling
// (with the raise that turns into a lowering), no effect at 0, and each
// member's messages, name line, ceiling and script line.
#include <gtest/gtest.h>

#include "battle/effect_fixture.h"
#include "data/attribute_table.h"
#include "data/meta_status.h"

namespace {

using test::utf8;

// Each case sets the target's parameter after use() has set up the use, then resolves that use on
// the target. The return value is the script text that resolving builds.
class EffectParamsTest : public test::EffectTest {
 protected:
  // The target's value of the kind set to current, then the change and limit
  // applied for 3 turns.
  std::string change(int kind, int current, const std::string& value, const std::string& limit) {
    // The turn count is fixed at 3, which is why every expected script line below ends in 3.
    use(kind, value, limit, "3");
    target->getEffStatus().setParam(kind, current);
    return run();
  }
};

// A negative limit, whether -1 or -5, gives no bound of its own: a raise stops at attack's ceiling
// of 2048 and a lowering stops at 0. A limit of 0 or more is where the value ends up. For example,
// 100 raised by 50 toward 120 changes by 20, and 60 lowered by 10 with a limit of 80 is still
// moved to 80, a change of +20.
TEST_F(EffectParamsTest, ChangeHeldBetweenFloorAndCeiling) {
  struct Case {
    const char* name;
    int current;
    const char* value;
    const char* limit;
    const char* expected;  // "" for the no-effect text
    int change;
  };
  // Worked cases: 2040 + 50 stops at 2048 (+8); 2000 + 100 with limit 3000 still stops at 2048
  // (+48); 100 - 150 stops at 0 (-100); 100 + 10 with limit 50 falls to 50 (-50).
  const Case cases[] = {
      {"a raise", 100, "50", "-1",
       "AliveMsg 4 [TargetName]の\nAliveMsg 4 こうげきりょくが　５０あがった！\nAtkUp 4 50 3\n",
       50},
      {"a raise cut at the ceiling", 2040, "50", "-1",
       "AliveMsg 4 [TargetName]の\nAliveMsg 4 こうげきりょくが　８あがった！\nAtkUp 4 8 3\n", 8},
      {"a raise cut at the limit", 100, "50", "120",
       "AliveMsg 4 [TargetName]の\nAliveMsg 4 こうげきりょくが　２０あがった！\nAtkUp 4 20 3\n",
       20},
      {"a limit above the ceiling", 2000, "100", "3000",
       "AliveMsg 4 [TargetName]の\nAliveMsg 4 こうげきりょくが　４８あがった！\nAtkUp 4 48 3\n",
       48},
      {"a lowering cut at 0", 100, "-150", "-1",
       "AliveMsg 4 [TargetName]の\nAliveMsg 4 こうげきりょくが　１００さがった！\nAtkUp 4 -100 3\n",
       -100},
      {"a lowering cut at the limit", 100, "-50", "80",
       "AliveMsg 4 [TargetName]の\nAliveMsg 4 こうげきりょくが　２０さがった！\nAtkUp 4 -20 3\n",
       -20},
      {"a negative limit is a floor of 0", 100, "-150", "-5",
       "AliveMsg 4 [TargetName]の\nAliveMsg 4 こうげきりょくが　１００さがった！\nAtkUp 4 -100 3\n",
       -100},
      {"a lowering below the floor turns into a raise", 60, "-10", "80",
       "AliveMsg 4 [TargetName]の\nAliveMsg 4 こうげきりょくが　２０あがった！\nAtkUp 4 20 3\n",
       20},
      {"a raise above the ceiling turns into a lowering", 100, "10", "50",
       "AliveMsg 4 [TargetName]の\nAliveMsg 4 こうげきりょくが　５０さがった！\nAtkUp 4 -50 3\n",
       -50},
      {"no change", 100, "0", "-1", "", 0},
      {"a raise cut to nothing", 100, "10", "100", "", 0},
      {"a lowering cut to nothing", 0, "-10", "-1", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = change(effect_kind::kAtk, c.current, c.value, c.limit);
    // An empty expected text marks a change of 0, whether it was asked for or cut away by the
    // limit or the floor. In that case the no-effect line keeps its [tarID] placeholder instead of
    // the target number 4.
    if (*c.expected) {
      EXPECT_EQ(utf8(text), utf8(c.expected));
      EXPECT_FALSE(ds().isNoEffect());
    } else {
      EXPECT_EQ(utf8(text), utf8("AliveMsg [tarID] [TargetName]には　きかなかった。\n"));
      EXPECT_TRUE(ds().isNoEffect());
    }
    // The signed change is recorded whether or not anything happened, as 0 when nothing did.
    EXPECT_EQ(ds().getValue(), c.change);
  }
}

// 990 + 20 is 1010, which is under the 2048 ceiling of attack and defence, so both rise by the
// full 20. The eight others stop at 999, a rise of 9. Lowering to 970 is never cut. Hit rate,
// evasion and critical word their message without the amount, but their script line still carries
// it.
TEST_F(EffectParamsTest, EachMemberOfTheFamily) {
  // A value of 990 raised by 20: attack and defence go to 2048, the others
  // stop at 999; lowered by 20.
  struct Case {
    int kind;
    const char* raised;
    const char* lowered;
  };
  const Case cases[] = {
      {effect_kind::kAtk,
       "AliveMsg 4 [TargetName]の\nAliveMsg 4 こうげきりょくが　２０あがった！\nAtkUp 4 20 3\n",
       "AliveMsg 4 [TargetName]の\nAliveMsg 4 こうげきりょくが　２０さがった！\nAtkUp 4 -20 3\n"},
      {effect_kind::kDef,
       "AliveMsg 4 [TargetName]の\nAliveMsg 4 しゅびりょくが　２０あがった！\nDefUp 4 20 3\n",
       "AliveMsg 4 [TargetName]の\nAliveMsg 4 しゅびりょくが　２０さがった！\nDefUp 4 -20 3\n"},
      {effect_kind::kStr,
       "AliveMsg 4 [TargetName]の\nAliveMsg 4 ちからが　９あがった！\nStrUp 4 9 3\n",
       "AliveMsg 4 [TargetName]の\nAliveMsg 4 ちからが　２０さがった！\nStrUp 4 -20 3\n"},
      {effect_kind::kCon,
       "AliveMsg 4 [TargetName]の\nAliveMsg 4 たいりょくが　９あがった！\nConUp 4 9 3\n",
       "AliveMsg 4 [TargetName]の\nAliveMsg 4 たいりょくが　２０さがった！\nConUp 4 -20 3\n"},
      {effect_kind::kDex,
       "AliveMsg 4 [TargetName]の\nAliveMsg 4 すばやさが　９あがった！\nDexUp 4 9 3\n",
       "AliveMsg 4 [TargetName]の\nAliveMsg 4 すばやさが　２０さがった！\nDexUp 4 -20 3\n"},
      {effect_kind::kInt,
       "AliveMsg 4 [TargetName]の\nAliveMsg 4 かしこさが　９あがった！\nIntUp 4 9 3\n",
       "AliveMsg 4 [TargetName]の\nAliveMsg 4 かしこさが　２０さがった！\nIntUp 4 -20 3\n"},
      {effect_kind::kLuc,
       "AliveMsg 4 [TargetName]の\nAliveMsg 4 うんのよさが　９あがった！\nLucUp 4 9 3\n",
       "AliveMsg 4 [TargetName]の\nAliveMsg 4 うんのよさが　２０さがった！\nLucUp 4 -20 3\n"},
      {effect_kind::kHitRate,
       "AliveMsg 4 [TargetName]の\nAliveMsg 4 こうげきが　あたりやすくなった！\nTaUp 4 9 3\n",
       "AliveMsg 4 [TargetName]の\nAliveMsg 4 こうげきが　あたりにくくなった！\nTaUp 4 -20 3\n"},
      {effect_kind::kEvasion,
       "AliveMsg 4 [TargetName]は\nAliveMsg 4 こうげきを　かわしやすくなった！\nErUp 4 9 3\n",
       "AliveMsg 4 [TargetName]は\nAliveMsg 4 こうげきを　かわしにくくなった！\nErUp 4 -20 3\n"},
      {effect_kind::kCritical,
       "AliveMsg 4 [TargetName]の\nAliveMsg 4 かいしんのいちげきが　でやすくなった！\nCrtUp 4 9 "
       "3\n",
       "AliveMsg 4 [TargetName]の\nAliveMsg 4 かいしんのいちげきが　でにくくなった！\nCrtUp 4 -20 "
       "3\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(utf8(change(c.kind, 990, "20", "-1")), utf8(c.raised));
    EXPECT_EQ(utf8(change(c.kind, 990, "-20", "-1")), utf8(c.lowered));
    // The thing's own text replaces the name line and the message.
    use(c.kind, "20", "-1", "3").setEffectMsg("Msg ぐんぐん\n");
    // From 0 the raise of 20 is not cut, so the effect happens and the script holds only the
    // thing's own line and the parameter's script line.
    target->getEffStatus().setParam(c.kind, 0);
    const std::vector<std::string> lines = test::scriptLines(run());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Msg ぐんぐん");
  }
}

TEST_F(EffectParamsTest, TheChangeIsAValueOfTheUse) {
  // Rates and resistances scale the change; the limit and turns are plain
  // formulas of the user and target.
  use(effect_kind::kDef, "[lv]*10", "[tarhp]*2", "[lv]").setElement(6);
  // [lv] is 5 here, as the turns on the script line show, so the value is 50. The rate of 2000 at
  // index 7 + 6, for element 6, doubles it to 100. The limit [tarhp]*2 then holds defence 50 at
  // 60, so the change shown is 10.
  user->setRate(7 + 6, 2000);
  target->getEffStatus().setDef(50);
  EXPECT_EQ(
      utf8(run()),
      utf8("AliveMsg 4 [TargetName]の\nAliveMsg 4 しゅびりょくが　１０あがった！\nDefUp 4 10 5\n"));
}

}  // namespace
