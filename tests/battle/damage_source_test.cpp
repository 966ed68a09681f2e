// The action record: what it holds across a reset, which usable thing each
// command plays, the owner's fallbacks, nested sources, and the placeholders
// of the user and the target in formulas and scripts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/damage_source.h"
#include "data/basic_info.h"
#include "data/condition.h"
#include "data/item_list.h"
#include "data/meta_status.h"
#include "data/resist_table.h"
#include "data/skill_list.h"
#include "data/turn_counter.h"
#include "shell/shared_values.h"
#include "support/data_fixture.h"

namespace {

using test::SkillRow;
using test::utf8;

class DamageSourceTest : public test::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    test::writeMinimalTables(dir());
    // Skill 0 chains skill 1; skill 1 chains nothing; skill 2 chains a skill
    // past the table; skill 3 leaves its types and element to the user.
    SkillRow a;
    a.subEffect = "1";
    a.actType = "spell";
    a.element = "4";
    a.target = "1";
    SkillRow b;
    b.id = "1";
    b.name = "ついげき";
    b.subEffect = "-2";
    SkillRow c;
    c.id = "2";
    c.subEffect = "9";
    SkillRow d;
    d.id = "3";
    d.actType = "-1";
    d.target = "-1";
    d.element = "-1";
    d.effect = "heal";
    d.param1 = "[lv]*3";
    d.useMsg = "Msg [UserName]は　いのった\\n";
    SkillRow pad;  // the highest row: past getSize
    pad.id = "4";
    dir().write(test::kSkillListPath, test::skillListCsv({a, b, c, d, pad}));

    info.setName("ゆうしゃ");
    info.setLv(12);
    info.setJob(3);
    info.setMaxHp(50);
    info.setHp(45);
    info.setMaxMp(10);
    info.setMp(7);
    info.setSelfIndex(2);
    info.setTarget(5);
    info.setTargetType(4);
    info.setAtkElement(6, 0);
    eff.raiseLimits();
    eff.setValues(21, 22, 24, 23, 25, 26, 27, 28, 29);  // str dex con int luc atk def ta er
    eff.setCrt(30);
    base.setValues(1, 2, 4, 3, 5, 6, 7, 8, 9);

    targetInfo.setName("スライム");
    targetInfo.setJob(5);
    targetInfo.setMaxHp(60);
    targetInfo.setHp(33);
    targetInfo.setMaxMp(9);
    targetInfo.setMp(4);
    targetEff.raiseLimits();
    targetEff.setValues(41, 42, 44, 43, 45, 46, 47, 48, 49);
    targetEff.setCrt(50);
    targetBase.setValues(61, 62, 64, 63, 65, 66, 67, 68, 69);
    targetBase.setCrt(70);
  }
  // A record of this fixture's user.
  void link(DamageSource& ds) {
    ds.setInfo(&info);
    ds.setStatus(&base);
    ds.setEffStatus(&eff);
    ds.setCounter(&counter);
    ds.setCondition(&condition);
  }
  void aim(DamageSource& ds, int index) {
    ds.setup(index, &targetInfo, &targetBase, &targetEff, &resist, &targetCounter,
             &targetCondition);
  }
  std::string filled(const DamageSource& ds, std::string text) {
    return ds.replacePlaceholders(text);
  }
  const Skill* skill(int id) { return SkillList::getInstance()->getSkill(id); }

  Skill attack;
  BasicInfo info, targetInfo;
  MetaStatus base, eff, targetBase, targetEff;
  TurnCounter counter, targetCounter;
  Condition condition, targetCondition;
  ResistTable resist;
};

TEST_F(DamageSourceTest, CommandsChooseTheUsableThing) {
  DamageSource ds(&attack);
  link(ds);
  ds.setUseable(skill(1));
  ds.setItem(ItemList::getInstance()->getItem(0));
  const struct {
    int cmd;
    const Useable* expected;
  } cases[] = {{0, &attack}, {1, skill(1)}, {6, ItemList::getInstance()->getItem(0)},
               {2, nullptr}, {3, nullptr},  {4, nullptr},
               {5, nullptr}, {7, nullptr},  {-4, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cmd);
    ds.setBattleCmd(c.cmd);
    EXPECT_EQ(ds.getUseable(), c.expected);
    // The own action overrides every command.
    ds.setOwnAction(true);
    EXPECT_EQ(ds.getUseable(), &ds.getOwnUseable());
    ds.setOwnAction(false);
  }
  // No skill given: the plain attack of the skill table.
  ds.setUseable(nullptr);
  ds.setBattleCmd(1);
  EXPECT_EQ(ds.getUseable(), SkillList::getInstance()->getSkill(-1));
  EXPECT_EQ(ds.getUseable()->getName(), "たたかう");
}

TEST_F(DamageSourceTest, ResetKeepsTheCommandAndOwnerLinks) {
  DamageSource ds(&attack);
  link(ds);
  aim(ds, 5);
  ds.setBattleCmd(6);
  ds.setUseable(skill(0));
  ds.setItem(ItemList::getInstance()->getItem(0));
  ds.setScript("Msg a\n");
  ds.setSelfTarget(true);
  ds.setReflected(true);
  ds.setNoEffect(true);
  ds.setBarrierCut(3);
  ds.setBarrierReflect(4);
  ds.setBattleCmd(1);
  ASSERT_EQ(ds.makeSubEffect(), 1);
  ds.setOwnAction(true);
  ds.reset();
  EXPECT_EQ(ds.getBattleCmd(), 1);
  EXPECT_EQ(ds.getText(), "");
  EXPECT_FALSE(ds.hasOwnAction());
  EXPECT_EQ(ds.getSkill(), nullptr);
  EXPECT_EQ(ds.getItem(), nullptr);
  EXPECT_EQ(ds.getUseable(), nullptr);
  EXPECT_FALSE(ds.isSelfTarget());
  EXPECT_FALSE(ds.isReflected());
  EXPECT_FALSE(ds.isNoEffect());
  EXPECT_EQ(ds.getBarrierCut(), 0);
  EXPECT_EQ(ds.getBarrierReflect(), 0);
  EXPECT_EQ(ds.getSub(), nullptr);
  // The owner is still linked; the target's record and blocks are not.
  EXPECT_EQ(utf8(filled(ds, "[UserName] [lv] [tarID] [TargetName] [tarstr] [tarpristr]")),
            utf8("ゆうしゃ 12 5 [TargetName] [tarstr] [tarpristr]"));
}

TEST_F(DamageSourceTest, TypesAndElementFallBackOnTheOwner) {
  DamageSource ds(&attack);
  link(ds);
  ds.setBattleCmd(1);
  ds.setUseable(skill(0));
  EXPECT_EQ(ds.getActType(), 3);
  EXPECT_EQ(ds.getTargetType(), 1);
  EXPECT_EQ(ds.getElement(), 4);
  EXPECT_EQ(ds.getEffectKind(), 6);
  ds.setUseable(skill(3));
  EXPECT_EQ(ds.getActType(), 1);  // the owner's default action type
  EXPECT_EQ(ds.getTargetType(), 4);
  EXPECT_EQ(ds.getElement(), 6);
  EXPECT_EQ(ds.getEffectParam(0), "[lv]*3");
  EXPECT_EQ(ds.getEffectParam(3), "");
  EXPECT_EQ(utf8(ds.getBattleUseMsg()), utf8("Msg [UserName]は　いのった\n"));
  EXPECT_EQ(ds.calcFormula(ds.getEffectParam(0)), 36);
  // Nothing in use: the owner's defaults and no effect.
  ds.setBattleCmd(4);
  EXPECT_EQ(ds.getActType(), 1);
  EXPECT_EQ(ds.getTargetType(), 4);
  EXPECT_EQ(ds.getElement(), 6);
  EXPECT_EQ(ds.getEffectKind(), -1);
  EXPECT_EQ(ds.getBattleUseMsg(), "");
  // The owner's rates: by action type and by element.
  info.setRate(3, 700);
  info.setRate(7 + 4, 1500);
  EXPECT_EQ(ds.getUserActRate(3), 700);
  EXPECT_EQ(ds.getUserElementRate(4), 1500);
}

TEST_F(DamageSourceTest, ScriptText) {
  DamageSource ds(&attack);
  ds.setScript("Msg a\n");
  ds.appendLine("Damage 0 5");
  ds.appendScript("Msg b");
  ds.appendScript("c\n");
  EXPECT_EQ(ds.getText(), "Msg a\nDamage 0 5\nMsg bc\n");
}

TEST_F(DamageSourceTest, NestedSourcePlaysTheSubEffectOnTheSameTarget) {
  DamageSource ds(&attack);
  link(ds);
  aim(ds, 5);
  ds.setBattleCmd(1);
  ds.setUseable(skill(0));
  EXPECT_EQ(ds.makeSubEffect(), 1);
  DamageSource* sub = ds.getSub();
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->getBattleCmd(), 1);
  EXPECT_EQ(sub->getUseable(), skill(1));
  EXPECT_EQ(sub->getTarget(), 5);
  EXPECT_EQ(utf8(filled(*sub, "[UserName] [TargetName] [atk] [tardef] [tarpridef]")),
            utf8("ゆうしゃ スライム 26 47 67"));
  // Its fight command plays the same own action as the parent's.
  sub->setBattleCmd(0);
  EXPECT_EQ(sub->getUseable(), &attack);

  // A new nested source replaces the old one; none for a skill without a
  // sub-effect or one past the table.
  EXPECT_EQ(ds.makeSubSkill(3), 3);
  ASSERT_NE(ds.getSub(), nullptr);
  EXPECT_EQ(ds.getSub()->getUseable(), skill(3));
  ds.deleteSub();
  ds.setUseable(skill(1));
  EXPECT_EQ(ds.makeSubEffect(), -2);
  EXPECT_EQ(ds.getSub(), nullptr);
  ds.setUseable(skill(2));
  EXPECT_EQ(ds.makeSubEffect(), -1);
  EXPECT_EQ(ds.getSub(), nullptr);
  ds.setBattleCmd(5);
  EXPECT_EQ(ds.makeSubEffect(), -1);
  EXPECT_EQ(ds.getSub(), nullptr);
}

TEST_F(DamageSourceTest, EveryPlaceholderInOrder) {
  DamageSource ds(&attack);
  link(ds);
  aim(ds, 5);
  info.setFriendEnemy(91, 92, 93, 94);
  ds.setItem(ItemList::getInstance()->getItem(0));
  setLastDamage(-15);
  setLastCost(8);
  const std::vector<std::pair<std::string, std::string>> table = {
      {"[UserName]", "ゆうしゃ"},
      {"[lv]", "12"},
      {"[job]", "3"},
      {"[hp]", "45"},
      {"[mp]", "7"},
      {"[str]", "21"},
      {"[dex]", "22"},
      {"[int]", "23"},
      {"[con]", "24"},
      {"[luc]", "25"},
      {"[atk]", "26"},
      {"[def]", "27"},
      {"[ta]", "28"},
      {"[er]", "29"},
      {"[crt]", "30"},
      {"[curstr]", "21"},
      {"[curdex]", "22"},
      {"[curint]", "23"},
      {"[curcon]", "24"},
      {"[curluc]", "25"},
      {"[curatk]", "26"},
      {"[curdef]", "27"},
      {"[curta]", "28"},
      {"[curer]", "29"},
      {"[curcrt]", "30"},
      {"[LD]", "-15"},
      {"[WLD]", "－１５"},  // the full-width minus and "15"
      {"[LCost]", "8"},
      {"[WLCost]", "\x82\x57"},  // full-width "8"
      {"[ItemName]", "やくそう"},
      {"[TargetName]", "スライム"},
      {"[tarjob]", "5"},
      {"[tarmhp]", "60"},
      {"[tarhp]", "33"},
      {"[tarmmp]", "9"},
      {"[tarmp]", "4"},
      {"[tarstr]", "41"},
      {"[tardex]", "42"},
      {"[tarint]", "43"},
      {"[tarcon]", "44"},
      {"[tarluc]", "45"},
      {"[taratk]", "46"},
      {"[tardef]", "47"},
      {"[tarta]", "48"},
      {"[tarer]", "49"},
      {"[tarcrt]", "50"},
      {"[tarpristr]", "61"},
      {"[tarpridex]", "62"},
      {"[tarpriint]", "63"},
      {"[tarpricon]", "64"},
      {"[tarpriluc]", "65"},
      {"[tarpriatk]", "66"},
      {"[tarpridef]", "67"},
      {"[tarprita]", "68"},
      {"[tarprier]", "69"},
      {"[tarpricrt]", "70"},
      {"[myID]", "2"},
      {"[tarID]", "5"},
      {"[friendID]", "91"},
      {"[friendHeder]", "92"},
      {"[enemyID]", "93"},
      {"[enemyHeader]", "94"},
  };
  std::string all, expected;
  for (const auto& [token, value] : table) {
    SCOPED_TRACE(token);
    EXPECT_EQ(utf8(filled(ds, "<" + token + ">")), utf8("<" + value + ">"));
    all += token + "|";
    expected += value + "|";
  }
  EXPECT_EQ(utf8(filled(ds, all)), utf8(expected));

  // The order matters: a name holding a later token is filled again.
  info.setName("[tarhp]");
  EXPECT_EQ(filled(ds, "[UserName]"), "33");
  // Neither of two tokens is part of the other.
  EXPECT_EQ(filled(ds, "[hp][tarhp][mp][tarmp]"),
            "4533"
            "74");
}

TEST_F(DamageSourceTest, UnlinkedGroupsKeepTheirTokens) {
  DamageSource ds(&attack);
  link(ds);
  setLastDamage(3);
  // No target, no item: rows 30 to 56 stay; the user's rows are filled.
  EXPECT_EQ(utf8(filled(ds,
                        "[UserName] [ItemName] [TargetName] [tarjob] [tarmhp] [tarhp] "
                        "[tarmmp] [tarmp] [tarstr] [tarcrt] [tarpristr] [tarpricrt] [LD]")),
            utf8("ゆうしゃ [ItemName] [TargetName] [tarjob] [tarmhp] [tarhp] [tarmmp] [tarmp] "
                 "[tarstr] [tarcrt] [tarpristr] [tarpricrt] 3"));
  // A target linked without its blocks: only its record is filled.
  ds.setup(1, &targetInfo, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(utf8(filled(ds, "[TargetName] [tarhp] [tarstr] [tarpristr] [tarID]")),
            utf8("スライム 33 [tarstr] [tarpristr] 1"));
  // A record with no owner fills only the shared values.
  DamageSource bare(&attack);
  EXPECT_EQ(filled(bare, "[UserName] [hp] [str] [myID] [LD]"), "[UserName] [hp] [str] [myID] 3");
}

TEST_F(DamageSourceTest, FormulasFillPlaceholdersThenMacros) {
  DamageSource ds(&attack);
  link(ds);
  aim(ds, 5);
  eff.setAtk(40);
  targetEff.setDef(15);
  EXPECT_EQ(ds.calcFormula("[atk]*2-[tardef]"), 65);
  // A macro written around a placeholder sees its number.
  EXPECT_EQ(ds.calcFormula("percent[[atk]]"), 400);
  EXPECT_EQ(ds.calcFormula("[den]/[lv]"), 83);
  setLastDamage(-30);
  EXPECT_EQ(filled(ds, "Msg [LD]"), "Msg -30");
  EXPECT_EQ(ds.calcFormula("[LD]*2"), -60);
  // The text handed in is not changed by a formula.
  const std::string formula = "[hp]+1";
  EXPECT_EQ(ds.calcFormula(formula), 46);
  EXPECT_EQ(formula, "[hp]+1");
}

}  // namespace
