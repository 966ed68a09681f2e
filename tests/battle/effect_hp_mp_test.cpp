// The HP and MP builders: every line they write for a hit, a miss, a critical
// hit by either side, the undodgeable critical hit, fog, the death line, the
// user as its own target, no effect and the thing's own texts; the random
// 0-or-1 of a weak blow; and the order of the random draws of one blow.
#include <gtest/gtest.h>

#include <set>

#include "battle/effect_fixture.h"
#include "data/attribute_table.h"
#include "kit/random.h"

namespace {

using test::utf8;

// Runs one blow per call against the fixture's target. Every setting the cases change is gathered
// in a Blow, so each case names only what differs from a plain blow of 12 by a member on a
// monster.
class EffectHpMpTest : public test::EffectTest {
 protected:
  // The blow of the fixture with the given fields changed.
  struct Blow {
    // The defaults make a hit that lands: formula "12", success "[den]", a hit rate at the base of
    // 1000 and no evasion, fog, defence or critical chance. Action type 0 replaces the fixture's
    // type 3, so this blow can miss and can strike a critical hit.
    int kind = effect_kind::kDamage;
    const char* formula = "12";
    // Effect parameter 1 drops the death line only when it is above 0; "0", "-1" and "" all keep
    // it, as the table's cases show.
    const char* param1 = "";
    const char* success = "[den]";
    int type = 0;
    int element = 0;
    int userSide = 0;
    int targetSide = 1;
    int crt = 0;
    // Makes only a critical hit undodgeable; without one, a hit rate of 0 still misses.
    bool sureHit = false;
    int ta = 1000;
    int er = 0;
    // Fog at the base of 1000 turns every passed hit test into a miss, except for type 3 and for
    // the user as its own target.
    int fog = 0;
    int def = 0;
    bool self = false;
    // custom replaces the sound, action and damage text but not the critical line, the Damage
    // command or the death line; noEffectMsg replaces the whole no-effect line.
    const char* custom = "";
    const char* noEffectMsg = "";
  };

  // Every setting is written on each call because the user and target live across all cases of one
  // test, so a value left by one case would otherwise carry into the next.
  std::string strike(const Blow& b) {
    // use() starts a fresh thing with the fixture's type 3, element 0 and "[den]", and the lines
    // below then put the Blow's own values over them.
    Useable& u = use(b.kind, b.formula, b.param1);
    u.setActType(b.type);
    u.setElement(b.element);
    u.setSuccessFormula(b.success);
    u.setEffectMsg(b.custom);
    u.setNoEffectMsg(b.noEffectMsg);
    user->getBasicInfo().setSide(b.userSide);
    target->getBasicInfo().setSide(b.targetSide);
    user->getEffStatus().setCrt(b.crt);
    user->getEffStatus().setTa(b.ta);
    target->getEffStatus().setEr(b.er);
    user->setOption(b.sureHit);
    user->getCondition().setFog(b.fog);
    target->getEffStatus().setDef(b.def);
    ds().setSelfTarget(b.self);
    // No case expects -99, so each expected last damage proves the builders wrote it, including 0
    // on a miss or failure and -2 for an MP heal that had no effect.
    setLastDamage(-99);
    return run();
  }
};

// Numbers in the text are full-width (１２) while the Damage command takes ASCII 12; the critical
// version below shows 24 for the same formula.
constexpr char kHitOnMonster[] =
    "HitSound 4\nDamageAction 4\nAliveMsg 4 まものに　１２のダメージ！\nDamage 4 12\n"
    "DeadMsg 4 1 まものを　やっつけた！\n";
// A miss writes only this line, with no sound, action or command, for every kind that can miss.
constexpr char kDodge[] = "AliveMsg 4 まものは　すばやくみをかわした！\n";
constexpr char kCriticalOnMonster[] =
    "AliveMsg 4 かいしんのいちげき！\nCriticalSound 4\nDamageAction 4\n"
    "AliveMsg 4 まものに　２４のダメージ！\nDamage 4 24\nDeadMsg 4 1 まものを　やっつけた！\n";
// Unlike the other lines, the no-effect line leaves [tarID] and [TargetName] unfilled.
constexpr char kNoEffect[] = "AliveMsg [tarID] [TargetName]には　きかなかった。\n";

TEST_F(EffectHpMpTest, EveryLineOfTheHpAndMpBuilders) {
  const int mpDamage = effect_kind::kMpDamage;
  const int heal = effect_kind::kHeal;
  const int mpHeal = effect_kind::kMpHeal;
  struct Case {
    const char* name;
    Blow blow;
    const char* expected;
    // A miss is not a no-effect: the dodge cases expect false here with a last damage of 0.
    bool noEffect;
    int lastDamage;
  };
  // The sign cases trace the evaluator: "10-4" reads -10-4 = -14 and lands as 14, while "0-(10-4)"
  // reads -0-(10-4) = -6 and lands as 6.
  const Case cases[] = {
      {"a member's blow lands on a monster", {}, kHitOnMonster, false, 12},
      {"a blow lands on a member",
       {.targetSide = 0},
       "HitSound 4\nDamageAction 4\nAliveMsg 4 まものは　１２のダメージをうけた！\nDamage 4 12\n"
       "DeadMsg 4 1 まものは　しんでしまった！\n",
       false,
       12},
      {"a miss", {.ta = 0}, kDodge, false, 0},
      {"evasion is taken from the hit rate", {.er = 1000}, kDodge, false, 0},
      {"type 1 can miss too", {.type = 1, .ta = 0}, kDodge, false, 0},
      {"a member's critical hit", {.crt = 1000}, kCriticalOnMonster, false, 24},
      {"a monster's critical hit on a member",
       {.userSide = 1, .targetSide = 0, .crt = 1000},
       "AliveMsg 4 つうこんのいちげき！\nCriticalSound 4\nDamageAction 4\n"
       "AliveMsg 4 まものは　２４のダメージをうけた！\nDamage 4 24\n"
       "DeadMsg 4 1 まものは　しんでしまった！\n",
       false,
       24},
      {"a member's critical hit dodged",
       {.crt = 1000, .ta = 0},
       "AliveMsg 4 かいしんのいちげき！\nAliveMsg 4 まものは　すばやくみをかわした！\n",
       false,
       0},
      {"a monster's critical hit dodged",
       {.userSide = 1, .crt = 1000, .ta = 0},
       "AliveMsg 4 つうこんのいちげき！\nAliveMsg 4 まものは　すばやくみをかわした！\n",
       false,
       0},
      {"an undodgeable critical hit",
       {.crt = 1000, .sureHit = true, .ta = 0},
       kCriticalOnMonster,
       false,
       24},
      {"undodgeable only when critical", {.sureHit = true, .ta = 0}, kDodge, false, 0},
      {"fog at the base always misses", {.fog = 1000}, kDodge, false, 0},
      {"fog and evasion spare a spell",
       {.type = 3, .ta = 0, .fog = 1000},
       kHitOnMonster,
       false,
       12},
      {"the user as its own target never misses",
       {.ta = 0, .fog = 1000, .self = true},
       kHitOnMonster,
       false,
       12},
      {"effect parameter 1 above 0 drops the death line",
       {.param1 = "1"},
       "HitSound 4\nDamageAction 4\nAliveMsg 4 まものに　１２のダメージ！\nDamage 4 12\n",
       false,
       12},
      {"effect parameter 1 of 0 keeps it", {.param1 = "0"}, kHitOnMonster, false, 12},
      {"a negative effect parameter 1 keeps it", {.param1 = "-1"}, kHitOnMonster, false, 12},
      {"defence lessens a blow",
       {.def = 20},
       "HitSound 4\nDamageAction 4\nAliveMsg 4 まものに　７のダメージ！\nDamage 4 7\n"
       "DeadMsg 4 1 まものを　やっつけた！\n",
       false,
       7},
      {"a critical blow goes through defence",
       {.crt = 1000, .def = 20},
       kCriticalOnMonster,
       false,
       24},
      {"the minus sign goes before the formula's text",
       {.formula = "10-4", .type = 3},
       "HitSound 4\nDamageAction 4\nAliveMsg 4 まものに　１４のダメージ！\nDamage 4 14\n"
       "DeadMsg 4 1 まものを　やっつけた！\n",
       false,
       14},
      // The evaluator's sign marker also takes the first term inside a
      // leading bracket, so "-(10-4)" reads -14 as well.
      {"a leading bracket does not shield the first term",
       {.formula = "(10-4)", .type = 3},
       "HitSound 4\nDamageAction 4\nAliveMsg 4 まものに　１４のダメージ！\nDamage 4 14\n"
       "DeadMsg 4 1 まものを　やっつけた！\n",
       false,
       14},
      {"only the first term takes the sign",
       {.formula = "0-(10-4)", .type = 3},
       "HitSound 4\nDamageAction 4\nAliveMsg 4 まものに　６のダメージ！\nDamage 4 6\n"
       "DeadMsg 4 1 まものを　やっつけた！\n",
       false,
       6},
      {"a blow worth 0", {.formula = "0", .element = 3}, kNoEffect, true, 0},
      {"a failed success test", {.success = "0"}, kNoEffect, true, 0},
      {"an empty success formula never passes", {.success = ""}, kNoEffect, true, 0},
      {"the thing's own no-effect text",
       {.formula = "0", .element = 3, .noEffectMsg = "Msg ミス\n"},
       "Msg ミス\n",
       true,
       0},
      {"the thing's own effect text",
       {.custom = "Msg ずばっ！\n"},
       "Msg ずばっ！\nDamage 4 12\nDeadMsg 4 1 まものを　やっつけた！\n",
       false,
       12},
      {"the own effect text after a critical line",
       {.crt = 1000, .custom = "Msg ずばっ！\n"},
       "AliveMsg 4 かいしんのいちげき！\nMsg ずばっ！\nDamage 4 24\n"
       "DeadMsg 4 1 まものを　やっつけた！\n",
       false,
       24},

      {"MP damage",
       {.kind = mpDamage},
       "AliveMsg [tarID] [TargetName]のＭＰが　１２さがった！\nMpDamage 4 12\n",
       false,
       12},
      {"MP damage tells no critical hit when it lands",
       {.kind = mpDamage, .crt = 1000},
       "AliveMsg [tarID] [TargetName]のＭＰが　２４さがった！\nMpDamage 4 24\n",
       false,
       24},
      {"MP damage dodged", {.kind = mpDamage, .ta = 0}, kDodge, false, 0},
      {"MP damage dodged after a critical hit",
       {.kind = mpDamage, .userSide = 1, .crt = 1000, .ta = 0},
       "AliveMsg 4 つうこんのいちげき！\nAliveMsg 4 まものは　すばやくみをかわした！\n",
       false,
       0},
      {"MP damage that fails", {.kind = mpDamage, .success = "0"}, kNoEffect, true, 0},
      {"MP damage with its own text",
       {.kind = mpDamage, .custom = "Msg すいとった\n"},
       "Msg すいとった\nMpDamage 4 12\n",
       false,
       12},

      {"a heal",
       {.kind = heal, .formula = "30"},
       "AliveMsg [tarID] [TargetName]のきずが　かいふくした！\nHealHP 4 30\n",
       false,
       30},
      {"a heal has no hit test",
       {.kind = heal, .formula = "30", .ta = 0, .fog = 1000},
       "AliveMsg [tarID] [TargetName]のきずが　かいふくした！\nHealHP 4 30\n",
       false,
       30},
      {"a heal has no success test",
       {.kind = heal, .formula = "30", .success = "0"},
       "AliveMsg [tarID] [TargetName]のきずが　かいふくした！\nHealHP 4 30\n",
       false,
       30},
      {"a heal worth 0", {.kind = heal, .formula = "0"}, kNoEffect, true, 0},
      {"a heal of exactly 1 heals",
       {.kind = heal, .formula = "1"},
       "AliveMsg [tarID] [TargetName]のきずが　かいふくした！\nHealHP 4 1\n",
       false,
       1},
      {"a heal with its own text",
       {.kind = heal, .formula = "30", .custom = "Msg ぽわ\n"},
       "Msg ぽわ\nHealHP 4 30\n",
       false,
       30},
      {"an MP heal",
       {.kind = mpHeal, .formula = "7"},
       "AliveMsg [tarID] [TargetName]のＭＰが　かいふくした！\nHealMP 4 7\n",
       false,
       7},
      {"an MP heal worth less than 1", {.kind = mpHeal, .formula = "-2"}, kNoEffect, true, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(utf8(strike(c.blow)), utf8(c.expected));
    // The flag is read straight after each strike, so it reflects that blow alone.
    EXPECT_EQ(ds().isNoEffect(), c.noEffect);
    EXPECT_EQ(getLastDamage(), c.lastDamage);
  }
}

// Formula 0 at type 0 with element 0 either lands for 1 or has no effect, depending on a random
// draw; twelve seeds must show both outcomes.
TEST_F(EffectHpMpTest, AWeakUnelementalBlowDoesZeroOrOne) {
  constexpr char kOne[] =
      "HitSound 4\nDamageAction 4\nAliveMsg 4 まものに　１のダメージ！\nDamage 4 1\n"
      "DeadMsg 4 1 まものを　やっつけた！\n";
  std::set<std::string> seen;
  // The type 3 and element 2 strikes draw from the same seeded stream but must stay at no effect
  // whatever they draw.
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    kit::crtSrand(seed);
    const std::string text = strike({.formula = "0"});
    EXPECT_TRUE(text == kOne || text == kNoEffect) << utf8(text);
    seen.insert(text);
    // Only types 0 and 1 without an element get the chance.
    EXPECT_EQ(strike({.formula = "0", .type = 3}), kNoEffect);
    EXPECT_EQ(strike({.formula = "0", .element = 2}), kNoEffect);
  }
  // Two distinct texts means both the 1-damage hit and the no-effect line came up among the seeds.
  EXPECT_EQ(seen.size(), 2u);
}

// Pins how many draws each path takes by seeding 1 and then reading the generator's next raw value
// after the blow.
TEST_F(EffectHpMpTest, DrawsOfOneBlowInOrder) {
  // With the generator seeded 1 and a base of 1000 the draws read 41, 467,
  // 334, 500, 169, 724: critical test, [random 0 or 1], hit test, fog test
  // (only after a passed hit test), success test.
  struct Case {
    const char* name;
    Blow blow;
    const char* expected;
    // A raw value: 18467 is the draw read as 467, so 6334, 26500 and 15724 mean two, three and
    // five draws were taken.
    int next;  // the generator's next value afterwards
  };
  // Traced: a failed hit test stops after two draws, with no fog or success draw. An undodgeable
  // critical hit takes three, the third for success. A fogged hit takes three, ending at fog. The
  // weak blow takes five: critical at a chance of 0, its 0 or 1, hit, fog at 0, then success.
  const Case cases[] = {
      {"critical (41 < 100), hit test fails (467 >= 400): no fog draw",
       {.element = 3, .crt = 100, .ta = 400},
       "AliveMsg 4 かいしんのいちげき！\nAliveMsg 4 まものは　すばやくみをかわした！\n",
       6334},
      {"the same blow undodgeable: the success test draws 334",
       {.element = 3, .crt = 100, .sureHit = true, .ta = 400},
       kCriticalOnMonster,
       26500},
      {"no critical (41 >= 0), hit (467 < 500), fogged (334 < 400)",
       {.element = 3, .ta = 500, .fog = 400},
       kDodge,
       26500},
      {"a weak unelemental blow draws its 0 or 1 (18467: 1) before the hit test",
       {.formula = "0"},
       "HitSound 4\nDamageAction 4\nAliveMsg 4 まものに　１のダメージ！\nDamage 4 1\n"
       "DeadMsg 4 1 まものを　やっつけた！\n",
       15724},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reseeding before every case makes each one start from the draw 41.
    kit::crtSrand(1);
    EXPECT_EQ(utf8(strike(c.blow)), utf8(c.expected));
    EXPECT_EQ(kit::crtRand(), c.next);
  }
}

}  // namespace
