// The party member: its status rebuild from the bonus and growth blocks and
// the equipment with its effects, the short status text, the bag wrappers,
// the command and object keys, and the job and sex rules for equipping.
#include "data/pc.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/item.h"
#include "data/job_files.h"
#include "data/job_list.h"
#include "data/skill_list.h"
#include "support/data_fixture.h"

namespace {

using test::ItemRow;
using test::utf8;

// Item types 1 to 6: tool, weapon, armour, shield, helmet, accessory.
enum Type { kTool = 1, kWeapon, kArmour, kShield, kHelmet, kAccessory };

// One equipment effect as an item row holds it: a kind number and up to three text arguments, with
// the ones not given left empty.
struct Effect {
  Effect(int k, std::string x = "", std::string y = "", std::string z = "")
      : kind(k), a0(std::move(x)), a1(std::move(y)), a2(std::move(z)) {}
  int kind;
  std::string a0, a1, a2;
};

// Builds an item row whose id, type and equip value are given as numbers and written as text, and
// whose name is "そうび" followed by the id. Effect i fills equip[i]: the kind goes in column 0 and
// the three arguments in columns 1 to 3.
ItemRow itemRow(int id, int type, int value, std::vector<Effect> effects = {}) {
  ItemRow r;
  r.id = std::to_string(id);
  r.name = "そうび" + std::to_string(id);
  r.type = std::to_string(type);
  r.effect = "none";
  r.flags = "0";
  r.equipValue = std::to_string(value);
  // The row has room for three effects, so any effect after the third is dropped without a word.
  for (size_t i = 0; i < effects.size() && i < 3; ++i) {
    r.equip[i][0] = std::to_string(effects[i].kind);
    r.equip[i][1] = effects[i].a0;
    r.equip[i][2] = effects[i].a1;
    r.equip[i][3] = effects[i].a2;
  }
  return r;
}

class PcTest : public test::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    // The item type list names types 1 to 6, so every value of Type is a known item type.
    test::writeMinimalTables(dir());
    dir().write(test::kItemTypeListPath, test::itemTypeListCsv({1, 2, 3, 4, 5, 6}));
  }
  // Replaces the item list file, so a test writes all its items in one call before the PC adds any
  // of them.
  void writeItems(const std::vector<ItemRow>& rows) {
    dir().write(test::kItemListPath, test::itemListCsv(rows));
  }
  // A PC built as a save book or a registration leaves it: reset, then
  // rebuilt once so the growth block's rates are in place.
  static void prepare(PC& pc, int level = 10) {
    pc.reset();
    pc.setLv(level);
    pc.setMaxHp(100);
    pc.setHp(100);
    pc.calcStatus();
  }
  // Adds the item and equips it.
  static void wear(PC& pc, int itemId) {
    // An ASSERT in a helper that returns void only leaves the helper, so the test goes on after a
    // failed addition. The equip call takes the last bag slot to be the item just added.
    ASSERT_EQ(pc.addItem(itemId), 0);
    pc.equip(pc.getItemCount() - 1);
  }
};

// The numbers are traced as follows: strength is 10 + 20 = 30 and gives attack 30; agility 9 gives
// defence 9 / 2 = 4. The weapon adds 15, so attack is 45. Armour 12, shield 8 and helmet 3 make
// 23, so defence is 4 + 23 = 27.
TEST_F(PcTest, BaseFromBonusGrowthAndEquipment) {
  writeItems({itemRow(0, kWeapon, 15), itemRow(1, kArmour, 12, {{11, "100"}}),
              itemRow(2, kShield, 8), itemRow(3, kHelmet, 3)});
  PC pc;
  prepare(pc);
  pc.getBonusStatus().setStr(10);
  pc.getGrowthStatus().setStr(20);
  pc.getGrowthStatus().setDex(9);
  pc.calcStatus();
  EXPECT_EQ(pc.getBaseStatus().getStr(), 30);
  EXPECT_EQ(pc.getBaseStatus().getAtk(), 30);  // strength as attack
  EXPECT_EQ(pc.getBaseStatus().getDef(), 4);   // half the agility, rounded down
  EXPECT_EQ(pc.getEquipStatus().getAtk(), 0);

  wear(pc, 0);
  EXPECT_EQ(pc.getBaseStatus().getAtk(), 45);
  EXPECT_EQ(pc.getEquipStatus().getAtk(), 15);
  EXPECT_EQ(pc.getEffStatus().getAtk(), 45);

  // Armour, shield and helmet add their values; the armour's "atk" effect is
  // not applied.
  wear(pc, 1);
  wear(pc, 2);
  wear(pc, 3);
  EXPECT_EQ(pc.getEquipStatus().getDef(), 23);
  EXPECT_EQ(pc.getEquipStatus().getAtk(), 15);
  EXPECT_EQ(pc.getBaseStatus().getDef(), 27);

  // Taking the weapon off brings attack back to 30. Deleting the armour by its bag index takes its
  // 12 out, leaving 23 − 12 = 11.
  pc.unequip(0);
  EXPECT_EQ(pc.getBaseStatus().getAtk(), 30);
  pc.delItem(pc.findItem(1));
  EXPECT_EQ(pc.getEquipStatus().getDef(), 11);
}

TEST_F(PcTest, RatesFromTheGrowthBlockArriveAtTheSecondRebuild) {
  writeItems({itemRow(0, kTool, 0)});
  PC pc;
  pc.reset();
  // The growth block's atk and def are set back to 0 by every rebuild.
  pc.getGrowthStatus().setAtk(40);
  // A refused addition rebuilds too.
  EXPECT_EQ(pc.addItem(-1), -1);
  EXPECT_EQ(pc.getBaseStatus().getTa(), 0);
  EXPECT_EQ(pc.getBaseStatus().getEr(), 0);
  EXPECT_EQ(pc.getBaseStatus().getCrt(), 0);
  EXPECT_EQ(pc.getBaseStatus().getAtk(), 40);
  EXPECT_EQ(pc.getGrowthStatus().getAtk(), 0);
  // The second rebuild brings in the rates: ta 950, er 30 and crt 10. Attack is now 0 because the
  // growth atk was cleared by the first rebuild.
  EXPECT_EQ(pc.addItem(0), 0);
  EXPECT_EQ(pc.getBaseStatus().getTa(), 950);  // 95 % of den 1000
  EXPECT_EQ(pc.getBaseStatus().getEr(), 30);
  EXPECT_EQ(pc.getBaseStatus().getCrt(), 10);
  EXPECT_EQ(pc.getBaseStatus().getAtk(), 0);
}

TEST_F(PcTest, EquipmentEffects) {
  struct Case {
    const char* what;
    int type;
    std::vector<Effect> effects;
    // Checks on the rebuilt PC.
    std::function<void(PC&)> check;
  };
  const std::vector<Case> cases = {
      {"accessory: atk, df_el and a kind without a rule, once per rebuild",
       kAccessory,
       {{11, "5"}, {18, "1", "10"}, {41, "7", "7", "7"}},
       [](PC& pc) {
         // A second rebuild must still show 5 and 10, not double them, so the effects are applied
         // only once for each rebuild.
         pc.calcStatus();
         EXPECT_EQ(pc.getEquipStatus().getAtk(), 5);
         EXPECT_EQ(pc.getResistTable().getElementResist(1), 10);
       }},
      {"formulas read the member's own values",
       kWeapon,
       {{12, "[lv]*2"}, {14, "[lv]+1"}},
       [](PC& pc) {
         // prepare leaves the level at 10, so kind 12 gives [lv]*2 = 20 defence, and kind 14 adds
         // [lv]+1 = 11 to ta.
         EXPECT_EQ(pc.getEquipStatus().getDef(), 20);
         EXPECT_EQ(pc.getBaseStatus().getTa(), 950 + 11);
       }},
      {"er, crt and p_str",
       kAccessory,
       {{15, "7"}, {16, "4"}, {23, "3"}},
       [](PC& pc) {
         // The base er of 30 and crt of 10 gain 7 and 4. Kind 23 alone gives a strength of 3,
         // because the bonus and growth blocks are 0.
         EXPECT_EQ(pc.getBaseStatus().getEr(), 37);
         EXPECT_EQ(pc.getBaseStatus().getCrt(), 14);
         EXPECT_EQ(pc.getBaseStatus().getStr(), 3);
       }},
      {"p_luc and luc add up; agility gives defence",
       kAccessory,
       {{27, "2"}, {32, "5"}, {30, "6"}},
       [](PC& pc) {
         // Luck is 2 + 5 = 7, and agility 6 gives a defence of 6 / 2 = 3.
         EXPECT_EQ(pc.getBaseStatus().getLuc(), 7);
         EXPECT_EQ(pc.getBaseStatus().getDex(), 6);
         EXPECT_EQ(pc.getBaseStatus().getDef(), 3);  // dex / 2
       }},
      {"a cut below 0 stores 0 and the next effect starts there",
       kAccessory,
       {{11, "-20"}, {11, "4"}},
       [](PC& pc) { EXPECT_EQ(pc.getEquipStatus().getAtk(), 4); }},
      {"at_el gives the element for actions without one",
       kWeapon,
       {{17, "1", "9"}},
       [](PC& pc) {
         EXPECT_EQ(pc.getBasicInfo().getAtkElement(), 1);
         EXPECT_EQ(pc.getBasicInfo().getAtkElementArg(), 9);
       }},
      {"atrate sets one rate",
       kAccessory,
       {{19, "3", "500"}},
       [](PC& pc) { EXPECT_EQ(pc.getBasicInfo().getRate(3), 500); }},
      {"df_el and atrate entries outside their tables are ignored",
       kAccessory,
       {{18, "32", "10"}, {18, "-1", "10"}, {19, "39", "5"}},
       [](PC& pc) {
         // The element table has 32 entries, indexed 0 to 31, so 32 and −1 are out of range. Every
         // rate keeps its base of 1000.
         for (int e = 0; e < 32; ++e) EXPECT_EQ(pc.getResistTable().getElementResist(e), 0) << e;
         for (int i = 0; i < BasicInfo::kRateCount; ++i)
           EXPECT_EQ(pc.getBasicInfo().getRate(i), 1000) << i;
       }},
  };
  // Each case's item id is its index, so wear(pc, i) puts on that case's item.
  std::vector<ItemRow> rows;
  for (size_t i = 0; i < cases.size(); ++i) {
    rows.push_back(itemRow(static_cast<int>(i), cases[i].type, 0, cases[i].effects));
  }
  writeItems(rows);
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    // A fresh PC for each case keeps one case's effects out of the next.
    PC pc;
    prepare(pc);
    wear(pc, static_cast<int>(i));
    cases[i].check(pc);
  }
}

TEST_F(PcTest, TakingEquipmentOffUndoesItsEffects) {
  // Kind 17 sets the attack element to 1 with argument 2, kind 18 gives resistance 10 to element
  // 1, and kind 19 sets rate 9 to 1.
  writeItems({itemRow(0, kAccessory, 0, {{17, "1", "2"}, {18, "1", "10"}, {19, "9", "1"}})});
  PC pc;
  prepare(pc);
  wear(pc, 0);
  // This assert checks that the rate took hold first, so the checks below show a real undo.
  ASSERT_EQ(pc.getBasicInfo().getRate(9), 1);
  pc.unequip(0);
  EXPECT_EQ(pc.getBasicInfo().getAtkElement(), 0);
  EXPECT_EQ(pc.getBasicInfo().getAtkElementArg(), -1);
  EXPECT_EQ(pc.getResistTable().getElementResist(1), 0);
  // The rate an item gave goes back to the probability base with it.
  EXPECT_EQ(pc.getBasicInfo().getRate(9), 1000);
}

TEST_F(PcTest, AddAttackGivesTheFightCommandASkill) {
  test::SkillRow heal;
  test::SkillRow fire;
  fire.id = "1";
  fire.name = "ひのたま";
  fire.costKeyword = "MP";
  fire.cost = "5";
  fire.useMsg = "Msg ひのたまを　はなった！";
  dir().write(test::kSkillListPath, test::skillListCsv({heal, fire}));
  // Kind 36 gives three arguments: a skill id, a message mode and a cost flag. Item 0 uses mode 2
  // and flag 1, which join the plain and skill messages and make the skill cost "0". Item 2 names
  // skill 77, which the two-row table does not have.
  writeItems({itemRow(0, kWeapon, 3, {{36, "1", "2", "1"}}),
              itemRow(1, kAccessory, 0, {{36, "1", "0", "0"}}),
              itemRow(2, kAccessory, 0, {{36, "77", "0", "1"}})});
  const std::string plainMsg = "Msg [UserName]の　こうげき！\nTakeBackSound\n";
  const std::string fireMsg = SkillList::getInstance()->getSkill(1)->getBattleUseMsg();
  // This assert makes sure the joined message can be told apart from the plain one.
  ASSERT_NE(fireMsg, plainMsg);

  PC pc;
  prepare(pc);
  wear(pc, 0);
  EXPECT_EQ(pc.getAttack().getName(), "ひのたま");
  EXPECT_EQ(utf8(pc.getAttack().getUseMsg()), utf8(plainMsg + "\n" + fireMsg));
  EXPECT_EQ(pc.getAttack().getCost(), "0");
  pc.setBattleCmd(0);
  // With command 0 chosen, the action to be used is the member's own attack object.
  EXPECT_EQ(pc.getDs().getUseable(), &pc.getAttack());
  pc.unequip(0);
  EXPECT_EQ(pc.getAttack().getName(), "たたかう");

  // Mode 0: the plain attack's message; not free: the skill's cost.
  wear(pc, 1);
  EXPECT_EQ(pc.getAttack().getName(), "ひのたま");
  EXPECT_EQ(utf8(pc.getAttack().getUseMsg()), utf8(plainMsg));
  EXPECT_EQ(pc.getAttack().getCost(), "5");
  // A skill the table lacks leaves the plain attack.
  pc.delItem(0);
  wear(pc, 2);
  EXPECT_EQ(pc.getAttack().getName(), "たたかう");
}

// The level shows as two full-width digits, padded with a full-width space. A state label takes
// its place, and the cases show the order: death comes first, then paralysis or confusion, then
// poison.
TEST_F(PcTest, StatusLabel) {
  struct Case {
    const char* what;
    std::function<void(PC&)> apply;
    const char* label;
  };
  const Case cases[] = {
      {"level 7", [](PC& pc) { pc.setLv(7); }, "　７"},
      {"level 42", [](PC& pc) { pc.setLv(42); }, "４２"},
      {"level 123 keeps its last two digits", [](PC& pc) { pc.setLv(123); }, "２３"},
      {"dead, whatever else",
       [](PC& pc) {
         // The poison is set first, so the case shows that death wins over it.
         pc.setPoison(3, 0);
         pc.setHp(0);
       },
       "しに"},
      {"asleep", [](PC& pc) { pc.setSleep(500, 3); }, "ねる"},
      {"paralysed and poisoned",
       [](PC& pc) {
         pc.setPoison(2, 0);
         pc.setParalysis(3, 3);
       },
       "まひ"},
      {"confused and poisoned",
       [](PC& pc) {
         pc.setPoison(2, 0);
         pc.setPanic(0, 3);
       },
       "らん"},
      {"spells sealed", [](PC& pc) { pc.setSeal(3, true); }, "マホ"},
      {"another action type sealed", [](PC& pc) { pc.setSeal(4, true); }, "１０"},
      {"fog", [](PC& pc) { pc.setFog(200); }, "マヌ"},
      {"poisoned", [](PC& pc) { pc.setPoison(1, 0); }, "どく"},
      {"poison cured",
       [](PC& pc) {
         pc.setPoison(1, 0);
         pc.setPoison(0, 0);
       },
       "１０"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PC pc;
    // prepare sets level 10, so the cases that show the level give "１０".
    prepare(pc);
    c.apply(pc);
    EXPECT_EQ(utf8(pc.getStatusLabel()), utf8(c.label));
  }
}

TEST_F(PcTest, CommandAndObjectKeys) {
  writeItems({itemRow(0, kTool, 0)});
  PC pc;
  prepare(pc, 4);
  // Command names are case-sensitive. The lowercase name returns −1 and leaves the level at 4,
  // while "LvUP" raises it to 5 and the label follows.
  EXPECT_EQ(pc.doCommand("lvup"), -1);
  EXPECT_EQ(pc.getLv(), 4);
  EXPECT_EQ(pc.doCommand("LvUP"), 0);
  EXPECT_EQ(pc.getLv(), 5);
  EXPECT_EQ(utf8(pc.getStatusLabel()), utf8("　５"));

  // Object keys are case-sensitive as well, and "Job" names no object.
  EXPECT_EQ(pc.getObject("ItemBox"), &pc.getItemBox());
  EXPECT_EQ(pc.getObject("itembox"), nullptr);
  EXPECT_EQ(pc.getObject("Job"), nullptr);

  // The spell last chosen is remembered only for the spell command.
  pc.setBattleCmd(1);
  pc.setCmdIndex(7);
  pc.setBattleCmd(6);
  pc.setCmdIndex(2);
  EXPECT_EQ(pc.getCmdIndex(), 2);
  EXPECT_EQ(pc.getLastSkill(), 7);
  // The member stands on side 0.
  EXPECT_EQ(pc.getBasicInfo().getSide(), 0);
}

TEST_F(PcTest, EquipAndUseNeedTheSexBitAndTheJob) {
  test::JobRow job;
  job.folder = "Hero";
  // The list holds one entry per item type, indexed from type 1. In it, 3 allows equipping and
  // using, 2 allows using only, and 0 allows neither, as type 3 shows below.
  job.items = std::vector<int>(64, 0);
  job.items[0] = 3;  // type 1: equip and use
  job.items[1] = 2;  // type 2: use only
  dir().write(test::kJobListPath, test::jobListCsv({job}));
  test::writeJobFolder(dir(), "Hero", 0);
  // Each sex has its own sheet, named by the sex number, with different content so that the
  // handles differ.
  for (int sex : {-1, 1, 2, 40}) {
    dir().write("GameData/PlayerCharacter/Hero/" + std::to_string(sex) + ".bmp",
                test::walkingSheet(sex + 2));
  }
  PC pc;
  prepare(pc);
  ASSERT_TRUE(pc.setJob(0));
  const int maleSheet = pc.getGraph(2, 0);
  pc.setSex(1);  // the same job again, with the other sex's images
  EXPECT_EQ(pc.getJob().getID(), 0);
  EXPECT_NE(pc.getGraph(2, 0), maleSheet);
  // A handle of −1 would mean no sheet was loaded for the new sex.
  EXPECT_NE(pc.getGraph(2, 0), -1);

  struct Case {
    int sex, itemType, sexMask;
    bool equip, use;
  };
  // Sex s needs bit 1 << s in the mask: 0b001 for sex 0, 0b010 for sex 1 and 0b100 for sex 2.
  // Sexes −1 and 40 are refused even with every bit set.
  const Case cases[] = {
      {1, 1, 0b010, true, true},    {1, 1, 0b101, false, false}, {1, 2, 0b010, false, true},
      {0, 1, 0b001, true, true},    {2, 1, 0b100, true, true},   {1, 3, 0b111, false, false},
      {-1, 1, 0b111, false, false}, {40, 1, -1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "sex " << c.sex << " type " << c.itemType);
    // This PC is built without prepare, since the rules checked here depend only on its sex and
    // job.
    PC p;
    p.setSex(c.sex);
    ASSERT_TRUE(p.setJob(0));
    EXPECT_EQ(p.canEquip(c.itemType, c.sexMask), c.equip);
    EXPECT_EQ(p.canUse(c.itemType, c.sexMask), c.use);
  }
}

}  // namespace
