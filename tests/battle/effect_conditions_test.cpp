// The condition, barrier and life builders: for each, the target already in
// the state, the chance passing and failing, the lifting, the no-effect flag
// on exactly the paths that set it, and the texts of the tables; the kinds
// the tables lack; and which paths draw the chance at all.
#include <gtest/gtest.h>

#include "battle/effect_fixture.h"
#include "data/attribute_table.h"
#include "data/skill_list.h"
#include "shell/data_warnings.h"
#include "kit/random.h"

namespace {

using test::TestCharacter;
using test::utf8;

// The line written when an effect finds nothing to do: lifting a state the target lacks, a failed
// lift, a barrier kind of 0 or below, or a kind the tables lack.
constexpr char kNothing[] = "Msg しかし　なにもおこらなかった！\n";
// Expected with its placeholders unfilled, while the built-in sleep lines below already carry the
// target number 4; the paralysis, poison, confusion, seal and fog refusals expect it.
constexpr char kNoEffect[] = "AliveMsg [tarID] [TargetName]には　きかなかった。\n";

// One row of a table test: the thing's effect kind and three parameters, its success formula, the
// target's side and prior state, its own texts, and the script and no-effect flag expected after
// one run. With designated initializers, each row sets only what differs from these defaults.
struct Case {
  const char* name;
  int kind;  // effect kind
  // p0 is the condition or barrier kind, or the life amount. In most condition rows, p1 is the
  // strength: a negative value puts the state on and writes its magnitude (-400 writes 400), and a
  // positive one lifts it.
  const char* p0 = "";
  const char* p1 = "";
  // Written as the last number of most condition lines ("Sleep 4 1 3"). Poison writes it negated,
  // so 5 becomes -5.
  const char* p2 = "3";
  // [den] is the whole base, so the chance passes unless a row sets "0".
  const char* success = "[den]";
  // Runs after the target is cleared and set to 30 HP; null leaves the target without a state.
  void (*state)(TestCharacter&) = nullptr;
  // 1 is the monster side and 0 a member. The side changes some built-in texts: sleep on a member,
  // paralysis already on a member, and exile of a member.
  int targetSide = 1;
  // The thing's own effect text replaces the built-in line when the state takes hold; noEffectMsg
  // likewise replaces the refusal line.
  const char* custom = "";
  const char* noEffectMsg = "";
  const char* expected = "";
  // Checked against ds().isNoEffect() after the run. Only some refusal paths set the flag, so many
  // refusals expect false.
  bool noEffect = false;
};

constexpr int kCond = effect_kind::kCondition;
constexpr int kBar = effect_kind::kBarrier;
constexpr int kLife = effect_kind::kLife;

// Each helper puts the target in one state for a row's state field; the arguments are the setters'
// own.
void asleep(TestCharacter& t) { t.getCondition().setSleep(500); }
void paralysed(TestCharacter& t) { t.getCondition().setParalysis(1); }
void poisoned(TestCharacter& t) { t.getCondition().setPoison(1, 0); }
void confused(TestCharacter& t) { t.getCondition().setPanic(0); }
void sealedSpells(TestCharacter& t) { t.getCondition().setSeal(3, true); }
void fogged(TestCharacter& t) { t.getCondition().setFog(300); }
void stunned(TestCharacter& t) { t.getCondition().setStun(0); }
void formZero(TestCharacter& t) { t.getCondition().setTrans(0); }
void cursedOne(TestCharacter& t) { t.getCondition().setCurse(1); }
void cursedZero(TestCharacter& t) { t.getCondition().setCurse(0); }
// Slot 1 is the one barrier kind 2 raises, so "already raised" meets it and "another slot" (kind
// 1) does not.
void barrierSlotOne(TestCharacter& t) { t.getCondition().setBarrior(1, true); }
// The life rows need a fallen target to revive, and to show that death on the dead writes nothing.
void dead(TestCharacter& t) { t.setHp(0); }

class EffectConditionsTest : public test::EffectTest {
 protected:
  // Builds the thing through use() and sets its texts. It then resets the target, so no row sees a
  // state or HP left by an earlier row, and returns the script of one run.
  std::string apply(const Case& c) {
    Useable& u = use(c.kind, c.p0, c.p1, c.p2);
    u.setSuccessFormula(c.success);
    u.setEffectMsg(c.custom);
    u.setNoEffectMsg(c.noEffectMsg);
    target->getBasicInfo().setSide(c.targetSide);
    // The clear comes first and the state last, so dead() can drop the 30 HP set just before. That
    // 30 is the amount instant death writes ("Damage 4 30 -8").
    target->getCondition().clear();
    target->setHp(30);
    if (c.state) c.state(*target);
    return run();
  }

  // Runs every row of a table and checks the no-effect flag of the same run. Scripts are compared
  // as UTF-8 so failures print readably, and SCOPED_TRACE names the failing row.
  template <size_t N>
  void check(const Case (&cases)[N]) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(utf8(apply(c)), utf8(c.expected));
      EXPECT_EQ(ds().isNoEffect(), c.noEffect);
    }
  }
};

// Condition 0 is sleep. Only strength 0 sets the no-effect flag; a failed chance writes the same
// refusal line with the flag left clear. An own no-effect text replaces the refusal.
TEST_F(EffectConditionsTest, Sleep) {
  const Case cases[] = {
      {.name = "strength 0",
       .kind = kCond,
       .p0 = "0",
       .p1 = "0",
       .expected = "AliveMsg 4 [TargetName]は　ねむらなかった！\n",
       .noEffect = true},
      {.name = "strength 0 with the thing's own text",
       .kind = kCond,
       .p0 = "0",
       .p1 = "0",
       .noEffectMsg = "Msg ぐう\n",
       .expected = "Msg ぐう\n",
       .noEffect = true},
      {.name = "takes hold on a monster",
       .kind = kCond,
       .p0 = "0",
       .p1 = "-1",
       .expected = "AliveMsg 4 [TargetName]を　ねむらせた！\nSleep 4 1 3\n"},
      {.name = "takes hold on a member",
       .kind = kCond,
       .p0 = "0",
       .p1 = "-400",
       .targetSide = 0,
       .expected = "AliveMsg 4 [TargetName]は　ねむってしまった！\nSleep 4 400 3\n"},
      {.name = "own effect text",
       .kind = kCond,
       .p0 = "0",
       .p1 = "-1",
       .custom = "Msg すやすや\n",
       .expected = "Msg すやすや\nSleep 4 1 3\n"},
      {.name = "already asleep",
       .kind = kCond,
       .p0 = "0",
       .p1 = "-1",
       .state = asleep,
       .expected = "AliveMsg 4 [TargetName]は　ねむっている！\n"},
      {.name = "resisted",
       .kind = kCond,
       .p0 = "0",
       .p1 = "-1",
       .success = "0",
       .expected = "AliveMsg 4 [TargetName]は　ねむらなかった！\n"},
      {.name = "wake one not asleep", .kind = kCond, .p0 = "0", .p1 = "1", .expected = kNothing},
      {.name = "wake",
       .kind = kCond,
       .p0 = "0",
       .p1 = "1",
       .state = asleep,
       .expected = "AliveMsg 4 [TargetName]は　めをさました！\nWakeup 4\n"},
      {.name = "wake fails",
       .kind = kCond,
       .p0 = "0",
       .p1 = "1",
       .success = "0",
       .state = asleep,
       .expected = "AliveMsg 4 [TargetName]は　めをさまさなかった！\n"},
  };
  check(cases);
}

// Condition 1 is paralysis. Strength 0 and a failed chance both write the unfilled refusal, but
// only strength 0 sets the flag. A failed cure writes the plain nothing line.
TEST_F(EffectConditionsTest, Paralysis) {
  const Case cases[] = {
      {.name = "strength 0",
       .kind = kCond,
       .p0 = "1",
       .p1 = "0",
       .expected = kNoEffect,
       .noEffect = true},
      {.name = "takes hold",
       .kind = kCond,
       .p0 = "1",
       .p1 = "-2",
       .expected = "AliveMsg 4 [TargetName]は\nAliveMsg 4 からだが　しびれて　うごけなくなった。\n"
                   "Paralysis 4 2 3\n"},
      {.name = "own effect text",
       .kind = kCond,
       .p0 = "1",
       .p1 = "-2",
       .custom = "Msg びりっ\n",
       .expected = "Msg びりっ\nParalysis 4 2 3\n"},
      {.name = "a member already paralysed",
       .kind = kCond,
       .p0 = "1",
       .p1 = "-2",
       .state = paralysed,
       .targetSide = 0,
       .expected = "AliveMsg 4 [TargetName]は　しびれてうごけない！\n"},
      {.name = "a monster already paralysed",
       .kind = kCond,
       .p0 = "1",
       .p1 = "-2",
       .state = paralysed,
       .expected = "AliveMsg 4 [TargetName]は\nAliveMsg 4 からだが　しびれて　うごけない！\n"},
      {.name = "resisted",
       .kind = kCond,
       .p0 = "1",
       .p1 = "-2",
       .success = "0",
       .expected = kNoEffect},
      {.name = "cure one not paralysed", .kind = kCond, .p0 = "1", .p1 = "1", .expected = kNothing},
      {.name = "cure",
       .kind = kCond,
       .p0 = "1",
       .p1 = "1",
       .state = paralysed,
       .expected = "AliveMsg 4 [TargetName]の　からだから　しびれがきえた！\nCureParalysis 4\n"},
      {.name = "cure fails",
       .kind = kCond,
       .p0 = "1",
       .p1 = "1",
       .success = "0",
       .state = paralysed,
       .expected = kNothing},
  };
  check(cases);
}

// Condition 2 is poison. Here strength 0 lifts the state instead of failing, p1 -2 is the deadly
// kind written as 2, and a failed chance does set the flag.
TEST_F(EffectConditionsTest, Poison) {
  const Case cases[] = {
      {.name = "takes hold",
       .kind = kCond,
       .p0 = "2",
       .p1 = "-1",
       .p2 = "0",
       .expected = "AliveMsg 4 [TargetName]は　どくに　おかされた！\nPoison 4 1 0\n"},
      {.name = "deadly",
       .kind = kCond,
       .p0 = "2",
       .p1 = "-2",
       .p2 = "5",
       .expected = "AliveMsg 4 [TargetName]は　もうどくに　おかされた！\nPoison 4 2 -5\n"},
      {.name = "own effect text",
       .kind = kCond,
       .p0 = "2",
       .p1 = "-1",
       .p2 = "5",
       .custom = "Msg どくどく\n",
       .expected = "Msg どくどく\nPoison 4 1 -5\n"},
      {.name = "already poisoned",
       .kind = kCond,
       .p0 = "2",
       .p1 = "-1",
       .state = poisoned,
       .expected = "AliveMsg 4 [TargetName]は　どくに　おかされている！\n"},
      {.name = "resisted",
       .kind = kCond,
       .p0 = "2",
       .p1 = "-1",
       .success = "0",
       .expected = kNoEffect,
       .noEffect = true},
      {.name = "strength 0 lifts",
       .kind = kCond,
       .p0 = "2",
       .p1 = "0",
       .state = poisoned,
       .expected = "AliveMsg 4 [TargetName]の　からだから　どくがきえた！\nCurePoison 4\n"},
      {.name = "lift one not poisoned", .kind = kCond, .p0 = "2", .p1 = "0", .expected = kNothing},
      {.name = "lift fails",
       .kind = kCond,
       .p0 = "2",
       .p1 = "1",
       .success = "0",
       .state = poisoned,
       .expected = kNothing},
  };
  check(cases);
}

// Condition 3 is confusion. On a target already confused it deepens with no chance test, so
// success "0" still writes Panic, carrying p1's strength of 0.
TEST_F(EffectConditionsTest, Confusion) {
  const Case cases[] = {
      {.name = "takes hold",
       .kind = kCond,
       .p0 = "3",
       .p1 = "-1",
       .p2 = "2",
       .expected = "AliveMsg 4 [TargetName]は　こんらんした！\nPanic 4 1 2\n"},
      {.name = "own effect text",
       .kind = kCond,
       .p0 = "3",
       .p1 = "-1",
       .p2 = "2",
       .custom = "Msg ぐるぐる\n",
       .expected = "Msg ぐるぐる\nPanic 4 1 2\n"},
      {.name = "deepens without a chance test",
       .kind = kCond,
       .p0 = "3",
       .p1 = "0",
       .p2 = "2",
       .success = "0",
       .state = confused,
       .expected = "AliveMsg 4 [TargetName]は　ますます　こんらんした！\nPanic 4 0 2\n"},
      {.name = "resisted",
       .kind = kCond,
       .p0 = "3",
       .p1 = "-1",
       .success = "0",
       .expected = kNoEffect,
       .noEffect = true},
      {.name = "cure",
       .kind = kCond,
       .p0 = "3",
       .p1 = "1",
       .state = confused,
       .expected = "AliveMsg 4 [TargetName]は　われにかえった！\nCurePanic 4\n"},
      {.name = "cure one not confused", .kind = kCond, .p0 = "3", .p1 = "1", .expected = kNothing},
      {.name = "cure fails",
       .kind = kCond,
       .p0 = "3",
       .p1 = "1",
       .success = "0",
       .state = confused,
       .expected = kNothing},
  };
  check(cases);
}

// Condition 4 seals one action type taken from p1: 0 the plain attack, -3 spells as type 3, -6
// type 6. Each type is held apart, so sealing type 6 on a spell-sealed target works and lifting
// type 2 finds nothing.
TEST_F(EffectConditionsTest, Seal) {
  const Case cases[] = {
      {.name = "strength 0 seals the plain attack",
       .kind = kCond,
       .p0 = "4",
       .p1 = "0",
       .expected = "AliveMsg 4 [TargetName]の　こうげきを　ふうじこめた！\nSeal 4 0 3\n"},
      {.name = "seal spells",
       .kind = kCond,
       .p0 = "4",
       .p1 = "-3",
       .expected = "AliveMsg 4 [TargetName]の　じゅもんを　ふうじこめた！\nSeal 4 3 3\n"},
      {.name = "own effect text",
       .kind = kCond,
       .p0 = "4",
       .p1 = "-3",
       .custom = "Msg しーん\n",
       .expected = "Msg しーん\nSeal 4 3 3\n"},
      {.name = "already sealed",
       .kind = kCond,
       .p0 = "4",
       .p1 = "-3",
       .state = sealedSpells,
       .expected = kNothing},
      {.name = "another type is not sealed yet",
       .kind = kCond,
       .p0 = "4",
       .p1 = "-6",
       .state = sealedSpells,
       .expected = "AliveMsg 4 [TargetName]の　うたを　ふうじこめた！\nSeal 4 6 3\n"},
      {.name = "resisted",
       .kind = kCond,
       .p0 = "4",
       .p1 = "-3",
       .success = "0",
       .expected = kNoEffect,
       .noEffect = true},
      {.name = "lift",
       .kind = kCond,
       .p0 = "4",
       .p1 = "3",
       .state = sealedSpells,
       .expected = "AliveMsg 4 [TargetName]の　じゅもんふうじが　とけた！\nCureSeal 4 3\n"},
      {.name = "lift a type not sealed",
       .kind = kCond,
       .p0 = "4",
       .p1 = "2",
       .state = sealedSpells,
       .expected = kNothing},
      {.name = "lift fails",
       .kind = kCond,
       .p0 = "4",
       .p1 = "3",
       .success = "0",
       .state = sealedSpells,
       .expected = kNothing},
  };
  check(cases);
}

// Condition 5 is fog. The strength's magnitude is written (-500 gives 500), and the lift line
// carries p1 as it stands ("CureFog 4 1").
TEST_F(EffectConditionsTest, Fog) {
  const Case cases[] = {
      {.name = "takes hold",
       .kind = kCond,
       .p0 = "5",
       .p1 = "-500",
       .p2 = "2",
       .expected = "AliveMsg 4 [TargetName]は　まぼろしに　つつまれた！\nFog 4 500 2\n"},
      {.name = "own effect text",
       .kind = kCond,
       .p0 = "5",
       .p1 = "-500",
       .p2 = "2",
       .custom = "Msg もやもや\n",
       .expected = "Msg もやもや\nFog 4 500 2\n"},
      {.name = "already in fog",
       .kind = kCond,
       .p0 = "5",
       .p1 = "-500",
       .state = fogged,
       .expected = kNothing},
      {.name = "resisted",
       .kind = kCond,
       .p0 = "5",
       .p1 = "-500",
       .success = "0",
       .expected = kNoEffect,
       .noEffect = true},
      {.name = "lift",
       .kind = kCond,
       .p0 = "5",
       .p1 = "1",
       .state = fogged,
       .expected = "AliveMsg 4 [TargetName]をつつむ　きりがはれた！\nCureFog 4 1\n"},
      {.name = "lift one not in fog", .kind = kCond, .p0 = "5", .p1 = "1", .expected = kNothing},
      {.name = "lift fails",
       .kind = kCond,
       .p0 = "5",
       .p1 = "1",
       .success = "0",
       .state = fogged,
       .expected = kNothing},
  };
  check(cases);
}

// Condition 6 is stun: -1 is kind 1 and -2 a kind the table lacks. On a stunned target it writes
// the new kind's second text as a Msg, while a failed chance writes the same words as an AliveMsg
// without the flag. A positive p1 never lifts.
TEST_F(EffectConditionsTest, Stun) {
  const Case cases[] = {
      {.name = "takes hold",
       .kind = kCond,
       .p0 = "6",
       .p1 = "-1",
       .p2 = "2",
       .expected = "AliveMsg 4 こおった！\nStun 4 1 2\n"},
      {.name = "own effect text",
       .kind = kCond,
       .p0 = "6",
       .p1 = "-1",
       .p2 = "2",
       .custom = "Msg かちん\n",
       .expected = "Msg かちん\nStun 4 1 2\n"},
      {.name = "already stunned: the new kind's second text",
       .kind = kCond,
       .p0 = "6",
       .p1 = "-1",
       .state = stunned,
       .expected = "Msg こおっている！\n"},
      {.name = "resisted",
       .kind = kCond,
       .p0 = "6",
       .p1 = "-1",
       .success = "0",
       .expected = "AliveMsg 4 こおっている！\n"},
      {.name = "resisted with the thing's own text",
       .kind = kCond,
       .p0 = "6",
       .p1 = "-1",
       .success = "0",
       .noEffectMsg = "Msg へっちゃら\n",
       .expected = "Msg へっちゃら\n"},
      {.name = "a kind the table lacks",
       .kind = kCond,
       .p0 = "6",
       .p1 = "-2",
       .expected = kNothing},
      {.name = "no lifting",
       .kind = kCond,
       .p0 = "6",
       .p1 = "1",
       .state = stunned,
       .expected = kNothing},
  };
  check(cases);
}

// Condition 7 turns the target into form p1. The same form again skips the chance test, writes the
// nothing text and still writes Trans. A failed chance sets the flag, and p1 1 goes back to the
// own form.
TEST_F(EffectConditionsTest, Transformation) {
  const Case cases[] = {
      {.name = "takes hold",
       .kind = kCond,
       .p0 = "7",
       .p1 = "0",
       .expected = "Msg へんしん\nTrans 4 0 3\n"},
      {.name = "own effect text",
       .kind = kCond,
       .p0 = "7",
       .p1 = "0",
       .custom = "Msg どろん\n",
       .expected = "Msg どろん\nTrans 4 0 3\n"},
      {.name = "the same form again, without a chance test",
       .kind = kCond,
       .p0 = "7",
       .p1 = "0",
       .success = "0",
       .state = formZero,
       .expected = "AliveMsg 4 しかし　なにもおこらなかった！\nTrans 4 0 3\n"},
      {.name = "resisted",
       .kind = kCond,
       .p0 = "7",
       .p1 = "0",
       .success = "0",
       .expected = "AliveMsg 4 しかし　なにもおこらなかった！\n",
       .noEffect = true},
      {.name = "back to the own form",
       .kind = kCond,
       .p0 = "7",
       .p1 = "1",
       .state = formZero,
       .expected = "AliveMsg 4 [TargetName]は　もとのすがたにもどった！\nCureTrans 4\n"},
      {.name = "back with the own effect text",
       .kind = kCond,
       .p0 = "7",
       .p1 = "1",
       .state = formZero,
       .custom = "Msg ぽん\n",
       .expected = "Msg ぽん\nCureTrans 4\n"},
      {.name = "back fails",
       .kind = kCond,
       .p0 = "7",
       .p1 = "1",
       .success = "0",
       .state = formZero,
       .expected = kNothing},
      {.name = "back when not transformed",
       .kind = kCond,
       .p0 = "7",
       .p1 = "1",
       .expected = kNothing},
  };
  check(cases);
}

// Condition 8 is curse. Its table texts arrive with the target's name filled in (まもの), and own
// texts are filled too ([UserName] becomes ゆうしゃ). A curse already on the target gets the table's
// refusal plus a Curse line with p1 0. Lifting skips the chance and uses curse 1's own text, or a
// built-in one for curse 0.
TEST_F(EffectConditionsTest, CurseFillsItsOwnText) {
  const Case cases[] = {
      {.name = "takes hold",
       .kind = kCond,
       .p0 = "8",
       .p1 = "-1",
       .expected = "Msg まものはのろわれた\nCurse 4 1\n"},
      {.name = "own effect text",
       .kind = kCond,
       .p0 = "8",
       .p1 = "-1",
       .custom = "Msg [UserName]の　のろい\n",
       .expected = "Msg ゆうしゃの　のろい\nCurse 4 1\n"},
      {.name = "already cursed",
       .kind = kCond,
       .p0 = "8",
       .p1 = "0",
       .state = cursedOne,
       .expected = "AliveMsg 4 しかし　まものには　きかなかった！\nCurse 4 0 \n"},
      {.name = "resisted",
       .kind = kCond,
       .p0 = "8",
       .p1 = "-1",
       .success = "0",
       .expected = "AliveMsg 4 しかし　なにもおこらなかった！\n",
       .noEffect = true},
      {.name = "resisted with the thing's own text",
       .kind = kCond,
       .p0 = "8",
       .p1 = "-1",
       .success = "0",
       .noEffectMsg = "Msg [TargetName]は　へいき\n",
       .expected = "Msg まものは　へいき\n",
       .noEffect = true},
      {.name = "lifted with the curse's own text, without a chance test",
       .kind = kCond,
       .p0 = "8",
       .p1 = "1",
       .success = "0",
       .state = cursedOne,
       .expected = "Msg まものののろいがきえた\nCureCurse 4\n"},
      {.name = "lifted with the built-in text",
       .kind = kCond,
       .p0 = "8",
       .p1 = "1",
       .state = cursedZero,
       .expected = "AliveMsg 4 まものの　のろいがとけた！\nCureCurse 4\n"},
      {.name = "lift one not cursed", .kind = kCond, .p0 = "8", .p1 = "1", .expected = kNothing},
  };
  check(cases);
}

// A condition, stun, transformation, curse or barrier kind the tables lack
// does nothing at every use. Written as a number it was named when the skill
// table was read; worked out from the user's values, it is named at its
// first use, once, with the skill's row and the kind as the author counts it.
TEST_F(EffectConditionsTest, KindsTheTablesLackDoNothingAndAreNamedOnce) {
  // The start of every box: the skill table's path, the row, and the thing's id and name. Each use
  // below sets kind skill, id 4 and the name なぞのわざ to match.
  const std::string row = std::string(SkillList::kPath) + " 6行目（スキル4「なぞのわざ」）の";
  // Each box ends by saying that a use writes the nothing line.
  const std::string nothing = "\n使っても「しかし　なにもおこらなかった！」となります。";
  struct KindCase {
    const char* name;
    int kind;
    const char* p0;
    const char* p1;
    // Empty where the kind is a plain number, since that is reported when the skill table is read,
    // not at use.
    std::string box;  // at the first use; "" when the value is a number
  };
  // Worked kinds from the user's level of 5. "[lv]+4" gives 9, past conditions 0 to 8 and barriers
  // 1 to 2. "-[lv]" gives 5. "[lv]-5" gives barrier 0, below the table.
  const KindCase cases[] = {
      {"condition 9", kCond, "9", "-1", ""},
      {"condition -1", kCond, "-1", "-1", ""},
      {"no condition", kCond, "", "-1", ""},
      {"condition from the level", kCond, "[lv]+4", "-1",
       row + "状態の種類9は0から8のどれでもありません。" + nothing},
      {"stun 2", kCond, "6", "-2", ""},
      {"stun from the level", kCond, "6", "-[lv]",
       row + "スタンの種類5はGameData/System/stun.csvにありません（種類は0から1までです）。" +
           nothing},
      {"transformation 1", kCond, "7", "-1", ""},
      {"transformation from the level", kCond, "7", "-[lv]",
       row + "変身の種類5はGameData/System/Trans.csvにありません（種類は0だけです）。" + nothing},
      {"curse 2", kCond, "8", "-2", ""},
      {"curse from the level", kCond, "8", "-[lv]",
       row + "のろいの種類5はGameData/System/Curse.csvにありません（種類は0から1までです）。" +
           nothing},
      {"barrier 3", kBar, "3", "3", ""},
      {"barrier 0", kBar, "0", "3", ""},
      {"barrier from the level", kBar, "[lv]+4", "3",
       row + "防壁の種類9はGameData/System/Barrior.csvにありません（種類は1から2までです）。" +
           nothing},
      {"barrier below 1 from the level", kBar, "[lv]-5", "3",
       row + "防壁の種類0はGameData/System/Barrior.csvにありません（種類は1から2までです）。" +
           nothing},
  };
  // Each row forgets the warnings already given and clears the boxes, so it starts as if no box
  // had been shown.
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    forgetFileWarnings();
    hb().clearBoxes();
    // Two uses of the same thing, each writing the nothing line without the flag. The box count
    // after both shows that a worked-out kind is named at its first use only.
    for (int use = 0; use < 2; ++use) {
      Useable& u = this->use(c.kind, c.p0, c.p1, "3");
      u.setKind(useable_kind::kSkill);
      u.setID(4);
      u.setName("なぞのわざ");
      // Cleared so a state from the first use cannot change the second.
      target->getCondition().clear();
      EXPECT_EQ(utf8(run()), utf8(kNothing));
      EXPECT_FALSE(ds().isNoEffect());
    }
    if (c.box.empty()) {
      EXPECT_TRUE(hb().boxes().empty());
    } else {
      ASSERT_EQ(hb().boxes().size(), 1u);
      // The one box is an error box whose text names the row and the kind.
      EXPECT_EQ(utf8(hb().boxes()[0].title), utf8("エラー"));
      EXPECT_EQ(utf8(hb().boxes()[0].text), utf8(c.box));
    }
  }
  // A kind drawn at random differs from use to use: still one box.
  forgetFileWarnings();
  hb().clearBoxes();
  for (int i = 0; i < 8; ++i) {
    Useable& u = use(kBar, "rand[9:3]", "3", "3");
    u.setKind(useable_kind::kSkill);
    u.setID(4);
    u.setName("なぞのわざ");
    EXPECT_EQ(utf8(run()), utf8(kNothing));
  }
  ASSERT_EQ(hb().boxes().size(), 1u);
  EXPECT_TRUE(hb().boxes()[0].text.starts_with(row + "防壁の種類"));
}

// Barrier kind k raises slot k-1 ("Barrior 4 1 3" for kind 2), with p1 as the last number. A
// raised slot refuses without the flag, while a failed chance writes the same line with it. An own
// refusal text has [tarID] filled as 4.
TEST_F(EffectConditionsTest, BarrierFillsItsOwnText) {
  const Case cases[] = {
      {.name = "kind 2 raises slot 1",
       .kind = kBar,
       .p0 = "2",
       .p1 = "3",
       .expected = "Msg まものをまもる\nBarrior 4 1 3\n"},
      {.name = "own effect text",
       .kind = kBar,
       .p0 = "1",
       .p1 = "4",
       .custom = "Msg きらり\n",
       .expected = "Msg きらり\nBarrior 4 0 4\n"},
      {.name = "kind 0 never takes hold", .kind = kBar, .p0 = "0", .p1 = "3", .expected = kNothing},
      {.name = "a negative kind", .kind = kBar, .p0 = "-1", .p1 = "3", .expected = kNothing},
      {.name = "already raised",
       .kind = kBar,
       .p0 = "2",
       .p1 = "3",
       .state = barrierSlotOne,
       .expected = "AliveMsg 4 しかし　なにもおこらなかった！\n"},
      {.name = "another slot",
       .kind = kBar,
       .p0 = "1",
       .p1 = "3",
       .state = barrierSlotOne,
       .expected = "Msg かべ\nBarrior 4 0 3\n"},
      {.name = "fails",
       .kind = kBar,
       .p0 = "2",
       .p1 = "3",
       .success = "0",
       .expected = "AliveMsg 4 しかし　なにもおこらなかった！\n",
       .noEffect = true},
      {.name = "fails with the thing's own text",
       .kind = kBar,
       .p0 = "2",
       .p1 = "3",
       .success = "0",
       .noEffectMsg = "AliveMsg [tarID] だめ\n",
       .expected = "AliveMsg 4 だめ\n",
       .noEffect = true},
  };
  check(cases);
}

// A positive p0 revives with that amount, and only the fallen are revived. A negative or zero p0
// kills: -2 and -4 exile, while -8, 0 and -5 write Damage with the target's whole 30 HP and p0. A
// failed chance sets the flag, and a dead target gets an empty script.
TEST_F(EffectConditionsTest, LifeFillsItsOwnText) {
  const Case cases[] = {
      {.name = "revive",
       .kind = kLife,
       .p0 = "50",
       .p1 = "",
       .state = dead,
       .expected = "Msg まものは　いきかえった！\nRes 4 50\n"},
      {.name = "revive with the own text",
       .kind = kLife,
       .p0 = "50",
       .p1 = "",
       .state = dead,
       .custom = "Msg [TargetName]　ふっかつ\n",
       .expected = "Msg まもの　ふっかつ\nRes 4 50\n"},
      {.name = "revive the living",
       .kind = kLife,
       .p0 = "50",
       .p1 = "",
       .expected = "Msg しかし　なにもおこらなかった！\n"},
      {.name = "revival fails",
       .kind = kLife,
       .p0 = "50",
       .p1 = "",
       .success = "0",
       .state = dead,
       .expected = "Msg しかし　まものは　いきかえらない！\n",
       .noEffect = true},
      {.name = "exile a monster (-2)",
       .kind = kLife,
       .p0 = "-2",
       .p1 = "",
       .expected = "AliveMsg 4 まものの　いきのねを　とめた！\nExile 4 -2\n"},
      {.name = "exile a member (-4)",
       .kind = kLife,
       .p0 = "-4",
       .p1 = "",
       .targetSide = 0,
       .expected = "AliveMsg 4 まものは　しんでしまった！\nExile 4 -4\n"},
      {.name = "exile resisted",
       .kind = kLife,
       .p0 = "-1",
       .p1 = "",
       .success = "0",
       .expected = "AliveMsg 4 まものには　きかなかった！\n",
       .noEffect = true},
      {.name = "instant death (-8)",
       .kind = kLife,
       .p0 = "-8",
       .p1 = "",
       .expected = "AliveMsg 4 まものの　いきのねを　とめた！\nDamage 4 30 -8\n"},
      {.name = "instant death (0)",
       .kind = kLife,
       .p0 = "0",
       .p1 = "",
       .targetSide = 0,
       .expected = "AliveMsg 4 まものは　しんでしまった！\nDamage 4 30 0\n"},
      {.name = "instant death (-5: bit 4 clear)",
       .kind = kLife,
       .p0 = "-5",
       .p1 = "",
       .expected = "AliveMsg 4 まものの　いきのねを　とめた！\nDamage 4 30 -5\n"},
      {.name = "instant death with the own text",
       .kind = kLife,
       .p0 = "-8",
       .p1 = "",
       .custom = "Msg ざしゅ\n",
       .expected = "Msg ざしゅ\nDamage 4 30 -8\n"},
      {.name = "instant death resisted",
       .kind = kLife,
       .p0 = "-8",
       .p1 = "",
       .success = "0",
       .expected = "AliveMsg 4 まものは　しななかった！\n",
       .noEffect = true},
      {.name = "death for the dead: nothing",
       .kind = kLife,
       .p0 = "-8",
       .p1 = "",
       .state = dead,
       .expected = ""},
  };
  check(cases);
}

// Seeds the runtime generator and runs a row. It then compares the next draw with a reference
// generator seeded alike and advanced by the expected count, so a path that draws once too often
// or too seldom puts the sequence out of step.
TEST_F(EffectConditionsTest, TheChanceIsDrawnOnlyWhereItIsTested) {
  // A refusal for the target's state draws nothing; a test draws once.
  struct Draw {
    // A row plus the number of random draws its path takes.
    Case c;
    int draws;
  };
  const Draw cases[] = {
      {{.name = "sleep on the sleeping", .kind = kCond, .p0 = "0", .p1 = "-1", .state = asleep}, 0},
      {{.name = "sleep", .kind = kCond, .p0 = "0", .p1 = "-1"}, 1},
      {{.name = "paralysis cure on the healthy", .kind = kCond, .p0 = "1", .p1 = "1"}, 0},
      {{.name = "confusion deepens", .kind = kCond, .p0 = "3", .p1 = "-1", .state = confused}, 0},
      {{.name = "stun kind missing", .kind = kCond, .p0 = "6", .p1 = "-5"}, 0},
      {{.name = "back from no form", .kind = kCond, .p0 = "7", .p1 = "1"}, 0},
      {{.name = "curse lifted", .kind = kCond, .p0 = "8", .p1 = "1", .state = cursedOne}, 0},
      {{.name = "barrier kind 0", .kind = kBar, .p0 = "0", .p1 = "1"}, 0},
      {{.name = "barrier", .kind = kBar, .p0 = "1", .p1 = "1"}, 1},
      {{.name = "life on the living", .kind = kLife, .p0 = "5", .p1 = ""}, 0},
      {{.name = "death", .kind = kLife, .p0 = "-8", .p1 = ""}, 1},
  };
  for (const Draw& d : cases) {
    SCOPED_TRACE(d.c.name);
    // Reseeded for each row, so every comparison starts from the same sequence.
    kit::crtSrand(3);
    apply(d.c);
    kit::CrtRandom reference;
    reference.seed(3);
    for (int i = 0; i < d.draws; ++i) reference.next();
    // With zero expected draws, this is the seed's first value, so any draw made by a refusal path
    // fails the check.
    EXPECT_EQ(kit::crtRand(), reference.next());
  }
}

TEST_F(EffectConditionsTest, ResistancesAndBarriersLowerTheChance) {
  // The success chance goes through the rates and resistances: a target that
  // resists the element whole is never put to sleep, and a barrier cut of
  // the whole base stops it as well.
  use(kCond, "0", "-1", "3").setElement(2);
  // A whole-base element resistance (1000) makes sleep fail even though the success formula is
  // [den]. At half resistance, the default chance still passes in this run.
  target->getResistTable().setElementResist(2, 1000);
  EXPECT_EQ(utf8(run()), utf8("AliveMsg 4 [TargetName]は　ねむらなかった！\n"));
  target->getResistTable().setElementResist(2, 500);
  EXPECT_EQ(utf8(run()), utf8("AliveMsg 4 [TargetName]を　ねむらせた！\nSleep 4 1 3\n"));
  // A chance of half the base against a resistance of half: a quarter.
  ds().getOwnUseable().setSuccessFormula("500");
  // Half the base against half resistance leaves 250 in 1000. The first draw of 41 is under that,
  // so the target sleeps; the second, 467, is not, so the next run is refused.
  kit::crtSrand(1);  // draws 41 % 1000 = 41, then 467
  EXPECT_EQ(utf8(run()), utf8("AliveMsg 4 [TargetName]を　ねむらせた！\nSleep 4 1 3\n"));
  EXPECT_EQ(utf8(run()), utf8("AliveMsg 4 [TargetName]は　ねむらなかった！\n"));
  // A new sleep without the element, so the resistance no longer lowers it. Only the barrier cut
  // of 1000, the whole base, makes it fail.
  use(kCond, "0", "-1", "3");
  aim();
  ds().setBarrierCut(1000);
  // getProcBattle keeps the sums the battle filled.
  EXPECT_EQ(utf8(run()), utf8("AliveMsg 4 [TargetName]は　ねむらなかった！\n"));
}

}  // namespace
