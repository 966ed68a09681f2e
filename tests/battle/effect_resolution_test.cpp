// Resolving one use on one target: the value computation shared by every
// builder, the dispatch by effect kind with its error box, the target's
// records handed over by the target character, the no-effect flag of each
// target, and the nested sources (the plain attack first, the sub-effect).
#include <gtest/gtest.h>

#include "battle/effect_fixture.h"
#include "data/attribute_table.h"
#include "data/skill_list.h"
#include "kit/random.h"

namespace {

using test::utf8;

class EffectResolutionTest : public test::EffectTest {};

constexpr char kTwelveOnMonster[] =
    "HitSound 4\nDamageAction 4\nAliveMsg 4 まものに　１２のダメージ！\nDamage 4 12\n"
    "DeadMsg 4 1 まものを　やっつけた！\n";

TEST_F(EffectResolutionTest, ValueComputation) {
  struct Case {
    const char* name;
    const char* formula;
    int type = 3;
    int element = 4;
    int crt = 0;
    int actRate = 1000;
    int elementRate = 1000;
    int elementResist = 0;
    int actResist = 0;
    int cut = 0;
    int reflect = 0;
    int def = 0;
    bool plain = false;  // calcPlainEffect: no defence, no critical hit
    int expected;
    bool critical = false;
  };
  const Case cases[] = {
      {.name = "neutral", .formula = "10", .expected = 10},
      {.name = "critical doubles first",
       .formula = "10",
       .type = 0,
       .crt = 1000,
       .actRate = 500,
       .expected = 10,
       .critical = true},
      {.name = "type 1 may be critical",
       .formula = "10",
       .type = 1,
       .crt = 1000,
       .expected = 20,
       .critical = true},
      {.name = "a spell is never critical", .formula = "10", .crt = 1000, .expected = 10},
      {.name = "no critical when not allowed",
       .formula = "10",
       .type = 0,
       .crt = 1000,
       .plain = true,
       .expected = 10},
      {.name = "action-type rate", .formula = "10", .actRate = 500, .expected = 5},
      {.name = "element rate 1.5 counts once",
       .formula = "10",
       .elementRate = 1500,
       .expected = 10},
      {.name = "element rate 0.9 counts none", .formula = "10", .elementRate = 900, .expected = 0},
      {.name = "element rate 2", .formula = "10", .elementRate = 2000, .expected = 20},
      {.name = "element resisted whole", .formula = "10", .elementResist = 1000, .expected = 0},
      {.name = "negative resistance raises",
       .formula = "10",
       .elementResist = -500,
       .expected = 15},
      {.name = "element 32 is neutral", .formula = "10", .element = 32, .expected = 10},
      {.name = "action type resisted whole", .formula = "10", .actResist = 1000, .expected = 0},
      {.name = "action type resisted by a fifth", .formula = "10", .actResist = 200, .expected = 8},
      {.name = "a blow of a resisted type",
       .formula = "-30",
       .type = 1,
       .actResist = 500,
       .expected = -15},
      {.name = "negative action-type resistance raises",
       .formula = "10",
       .actResist = -500,
       .expected = 15},
      {.name = "half cut", .formula = "10", .cut = 500, .expected = 5},
      {.name = "quarter reflect leaves a quarter",
       .formula = "100",
       .reflect = 250,
       .expected = 25},
      {.name = "defence cannot make a gain", .formula = "-3", .type = 0, .def = 20, .expected = 0},
      {.name = "defence lessens a blow", .formula = "-30", .type = 0, .def = 21, .expected = -25},
      {.name = "a critical blow takes no defence",
       .formula = "-3",
       .type = 0,
       .crt = 1000,
       .def = 20,
       .expected = -6,
       .critical = true},
      {.name = "a spell takes no defence", .formula = "-3", .def = 20, .expected = -3},
      {.name = "no defence when not asked",
       .formula = "-3",
       .type = 0,
       .def = 20,
       .plain = true,
       .expected = -3},
      {.name = "truncated toward zero (+)", .formula = "79", .actRate = 100, .expected = 7},
      {.name = "truncated toward zero (-)", .formula = "-79", .actRate = 100, .expected = -7},
      {.name = "placeholders", .formula = "[tarhp]*2-[lv]", .expected = 55},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Useable& u = use(effect_kind::kDamage);
    u.setActType(c.type);
    u.setElement(c.element);
    user->getBasicInfo().reset();
    user->getEffStatus().setCrt(c.crt);
    user->setRate(c.type, c.actRate);
    user->setRate(7 + c.element, c.elementRate);
    target->getResistTable().reset(1);
    target->getResistTable().setElementResist(c.element, c.elementResist);
    target->getResistTable().setActResist(c.type, c.actResist);
    target->getEffStatus().setDef(c.def);
    aim();
    ds().setBarrierCut(c.cut);
    ds().setBarrierReflect(c.reflect);
    EXPECT_EQ(c.plain ? ds().calcPlainEffect(c.formula) : ds().calcEffect(c.formula), c.expected);
    EXPECT_EQ(ds().isCritical(), c.critical);
  }
}

TEST_F(EffectResolutionTest, ValueWithoutAUsableBase) {
  // A base of 0 cannot scale anything: the formula's value stands.
  use(effect_kind::kDamage);
  user->setRate(3, 500);
  aim();
  ds().setBarrierCut(300);
  setDen(0);
  EXPECT_EQ(ds().calcEffect("10"), 10);
  EXPECT_EQ(ds().calcPlainEffect("-7"), -7);
}

TEST_F(EffectResolutionTest, CriticalChanceIsDrawnOnlyWhenPossible) {
  // Type 3 and the plain computation draw nothing; type 0 draws once.
  Useable& u = use(effect_kind::kDamage);
  aim();
  kit::crtSrand(7);
  ds().calcEffect("1");
  u.setActType(0);
  ds().calcPlainEffect("1");
  kit::CrtRandom reference;
  reference.seed(7);
  EXPECT_EQ(kit::crtRand(), reference.next());
  ds().calcEffect("1");
  reference.next();
  EXPECT_EQ(kit::crtRand(), reference.next());
}

TEST_F(EffectResolutionTest, UnknownEffectKindShowsTheBoxAndWritesNothing) {
  for (int kind : {effect_kind::kNone, effect_kind::kMaxHp, effect_kind::kCombo, effect_kind::kPStr,
                   effect_kind::kTeleport, 99}) {
    SCOPED_TRACE(kind);
    hb().clearBoxes();
    use(kind, "10");
    ds().setScript("Msg まえ\n");
    EXPECT_EQ(run(), "");
    EXPECT_EQ(ds().getText(), "");
    ASSERT_EQ(hb().boxes().size(), 1u);
    EXPECT_EQ(utf8(hb().boxes()[0].title), utf8("エラー"));
    EXPECT_EQ(utf8(hb().boxes()[0].text),
              utf8("DamageSource::getProcBattle\nありえない処理を要求されました\n"
                   "とりあえずゲームは続行させます"));
    // The target is linked all the same.
    EXPECT_EQ(user->getTarget(), kTarget);
  }
  // Nothing in use (a command without a usable thing) is no kind either.
  ds().setOwnAction(false);
  ds().setBattleCmd(5);
  hb().clearBoxes();
  EXPECT_EQ(run(), "");
  EXPECT_EQ(hb().boxes().size(), 1u);
}

TEST_F(EffectResolutionTest, TheTargetHandsOverItsOwnRecords) {
  // The script names the target's values: its record, effective and base
  // blocks, its conditions and its resistances all reach the builders.
  use(effect_kind::kHeal, "[tarhp]+[tardef]+[tarpriatk]");
  target->getEffStatus().setDef(7);
  target->getBaseStatus().setAtk(5);
  EXPECT_EQ(run(), "AliveMsg [tarID] [TargetName]のきずが　かいふくした！\nHealHP 4 42\n");
  EXPECT_EQ(ds().getText(), run());  // the text is rebuilt, not appended to
  use(effect_kind::kHeal, "10").setElement(5);
  target->getResistTable().setElementResist(5, 500);
  EXPECT_EQ(run(), "AliveMsg [tarID] [TargetName]のきずが　かいふくした！\nHealHP 4 5\n");
  use(effect_kind::kCondition, "0", "-1", "2");
  target->getCondition().setSleep(500);
  EXPECT_EQ(utf8(run()), utf8("AliveMsg 4 [TargetName]は　ねむっている！\n"));
}

TEST_F(EffectResolutionTest, NoEffectFlagTellsOfEachTarget) {
  // A heal of 0 on one target, then a heal that works on the next: the flag
  // the battle asks about the sub-effect follows each target.
  Useable& u = use(effect_kind::kHeal, "[tarhp]-30");
  run();
  EXPECT_TRUE(ds().isNoEffect());
  test::TestCharacter second;
  second.setVitals(1, 50, 45, 0, 0);
  EXPECT_EQ(second.getProcBattle(ds(), 5),
            "AliveMsg [tarID] [TargetName]のきずが　かいふくした！\nHealHP 5 15\n");
  EXPECT_FALSE(ds().isNoEffect());
  // The flag feeds the sub-effect test: with a sure chance it follows only
  // where the effect worked, unless the thing chains on no effect too.
  u.setSubEffect(1);
  u.setSubEffectChance("[den]");
  run();
  EXPECT_FALSE(u.checkSubEffect(ds().isNoEffect(), true));
  u.setChainOnNoEffect(true);
  EXPECT_TRUE(u.checkSubEffect(ds().isNoEffect(), true));
}

TEST_F(EffectResolutionTest, PlainAttackFirstIsANestedSourceOnTheSameTarget) {
  Useable& u = use(effect_kind::kCondition, "0", "-1", "3");
  aim();
  EXPECT_FALSE(ds().makeSubAttack());
  EXPECT_EQ(ds().getSub(), nullptr);
  u.setRepeatPerTarget(true);
  ASSERT_TRUE(ds().makeSubAttack());
  DamageSource* sub = ds().getSub();
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->getBattleCmd(), 0);
  EXPECT_EQ(sub->getUseable(), &user->getAttack());
  EXPECT_EQ(sub->getTarget(), kTarget);
  // Played on the target, it is the user's plain attack ("[atk]/2").
  user->getEffStatus().setAtk(24);
  EXPECT_EQ(utf8(target->getProcBattle(*sub, kTarget)), utf8(kTwelveOnMonster));
  // The parent's own effect is untouched by it.
  EXPECT_EQ(utf8(run()), utf8("AliveMsg 4 [TargetName]を　ねむらせた！\nSleep 4 1 3\n"));
  ds().deleteSub();
  EXPECT_EQ(ds().getSub(), nullptr);
  // A reset drops a nested source.
  ASSERT_TRUE(ds().makeSubAttack());
  ds().reset();
  EXPECT_EQ(ds().getSub(), nullptr);
  // After a reset the command plays the plain attack, which asks for none.
  EXPECT_FALSE(ds().makeSubAttack());
}

TEST_F(EffectResolutionTest, SubEffectPlaysItsSkillOnTheSameTarget) {
  // Skill 1 of the minimal tables is a spell of 12 HP damage.
  Useable& u = use(effect_kind::kHeal, "5");
  u.setSubEffect(1);
  run();
  ASSERT_EQ(ds().makeSubEffect(), 1);
  DamageSource* sub = ds().getSub();
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->getUseable(), SkillList::getInstance()->getSkill(1));
  EXPECT_EQ(utf8(target->getProcBattle(*sub, kTarget)), utf8(kTwelveOnMonster));
  // The nested source decides its own no-effect flag.
  EXPECT_FALSE(sub->isNoEffect());
  use(effect_kind::kHeal, "0").setSubEffect(1);
  run();
  EXPECT_TRUE(ds().isNoEffect());
  ASSERT_EQ(ds().makeSubEffect(), 1);
  target->getProcBattle(*ds().getSub(), kTarget);
  EXPECT_FALSE(ds().getSub()->isNoEffect());
}

}  // namespace
