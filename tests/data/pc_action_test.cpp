// A party member's battle actions (confusion, items, equipping in battle),
// the battle menu's cost check, the level-up test and growth, learning the
// job's skills, and registering a new character.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <vector>

#include "battle/monster_fixture.h"
#include "data/item.h"
#include "data/item_box.h"
#include "data/job_files.h"
#include "data/skill_list.h"
#include "kit/random.h"
#include "shell/shared_values.h"

namespace {

using test::utf8;

constexpr char kJobFolder[] = "GameData/PlayerCharacter/Hero/";

test::SkillRow costSkill(int id, std::string costKeyword, std::string cost) {
  test::SkillRow r;
  r.id = std::to_string(id);
  r.name = "わざ" + std::to_string(id);
  r.costKeyword = std::move(costKeyword);
  r.cost = std::move(cost);
  return r;
}

class PcActionTest : public test::MonsterTest {
 protected:
  void SetUp() override {
    MonsterTest::SetUp();
    // Skills 0..3: costs of 10 HP, 5 MP, 20 gold, and of another type; the
    // last row is the table's spare.
    dir().write(test::kSkillListPath,
                test::skillListCsv({costSkill(0, "HP", "10"), costSkill(1, "MP", "5"),
                                    costSkill(2, "Gold", "20"), costSkill(3, "7", "50"),
                                    costSkill(4, "MP", "0"), costSkill(5, "MP", "0"),
                                    costSkill(6, "MP", "0")}));
    test::ItemRow herb;
    herb.name = "やくそう";
    test::ItemRow wand;
    wand.id = "1";
    wand.name = "つえ";
    wand.costKeyword = "MP";
    wand.cost = "3";
    wand.useMsg = "Msg つえを　ふった";
    test::ItemRow sword;
    sword.id = "2";
    sword.name = "つるぎ";
    sword.type = "2";
    sword.flags = "0";
    sword.effect = "none";
    sword.equipValue = "10";
    dir().write(test::kItemListPath, test::itemListCsv({herb, wand, sword}));

    // Job 0 "Hero" with an experience table (level i needs 10 i to go on),
    // growth 1 per stat and level, three confusion scripts and a learning
    // list; job 1 "Plain" without confusion scripts.
    test::JobRow hero;
    hero.folder = "Hero";
    hero.expBase = "0";
    test::JobRow plain;
    plain.id = "1";
    plain.folder = "Plain";
    dir().write(test::kJobListPath, test::jobListCsv({hero, plain}));
    test::writeJobFolder(dir(), "Hero");
    dir().write(std::string(kJobFolder) + "1.bmp", test::walkingSheet(1));
    test::writeJobFolder(dir(), "Plain");
    std::string table;
    for (int i = 1; i <= 98; ++i) table += std::to_string(10 * i) + ",";
    dir().write(std::string(kJobFolder) + "ExpTable.csv", table + "\n");
    dir().write(std::string(kJobFolder) + "PanicActList.csv", "Msg あ,\nMsg い,\nMsg う,\n");
    dir().write(std::string(kJobFolder) + "SkillList.csv",
                test::learnSkillCsv({{1, 0, 0}, {3, 1, 0}, {2, 4, 4}, {9, 5, 0}}));

    test::writeMonsterTable(dir(), {test::monsterRow(0, "スライム")});
    writeEventPatterns({{0, 1, 0, 1}});
    party = partyOf({{50, 50, 3}, {0, 50, 3}, {50, 50, 3}});
    monsters = std::make_unique<MonsterParty>();
    monsters->makeEvent(0);
  }
  void TearDown() override {
    monsters.reset();
    party.reset();
    MonsterTest::TearDown();
  }
  PC& member(int i) { return *party->getMember(i); }

  std::unique_ptr<PlayerParty> party;
  std::unique_ptr<MonsterParty> monsters;
};

std::vector<std::string> utf8Lines(const std::string& script) {
  std::vector<std::string> out;
  for (const std::string& l : test::scriptLines(script)) out.push_back(utf8(l));
  return out;
}

TEST_F(PcActionTest, ConfusedWithoutConfusionScriptsFightsAMember) {
  PC& pc = member(0);
  ASSERT_TRUE(pc.setJob(1));
  std::set<int> seen;
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    kit::crtSrand(seed);
    pc.getDs().reset();
    pc.setPanic(500, 3);
    pc.setBattleCmd(1);  // a spell chosen before the confusion took hold
    pc.setCmdIndex(1);
    pc.setTarget(4);
    EXPECT_TRUE(pc.setAct(0, *party, *monsters));
    EXPECT_EQ(pc.getBattleCmd(), 0);
    EXPECT_EQ(pc.getDs().getUseable(), &pc.getAttack());
    seen.insert(pc.getTarget());
  }
  EXPECT_EQ(seen, (std::set<int>{0, 2}));  // the living members
}

TEST_F(PcActionTest, ConfusedWithScriptsPlaysOneEvenWithoutTheMp) {
  PC& pc = member(0);
  ASSERT_TRUE(pc.setJob(0));
  pc.setMaxMp(10);
  pc.setMp(0);
  std::set<std::string> seen;
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    kit::seedKitRandom(seed);
    pc.getDs().reset();
    pc.setPanic(500, 3);
    pc.setBattleCmd(1);
    pc.setCmdIndex(1);  // costs 5 MP
    pc.setTarget(0);
    EXPECT_TRUE(pc.setAct(2, *party, *monsters));
    EXPECT_TRUE(pc.getDs().hasOwnAction());
    EXPECT_EQ(pc.getBattleCmd(), 0);
    EXPECT_EQ(pc.getDs().getUseable(), &pc.getDs().getOwnUseable());
    // Aimed at a member, the confusion turns it on the monsters.
    EXPECT_GE(pc.getTarget(), party->getMemberCountOutside());
    seen.insert(utf8(pc.getDs().getBattleUseMsg()));
  }
  EXPECT_EQ(seen, test::utf8All(std::set<std::string>{"Msg あ\n", "Msg い\n", "Msg う\n"}));
}

TEST_F(PcActionTest, ItemUse) {
  PC& pc = member(2);
  pc.setMaxMp(10);
  ASSERT_EQ(pc.addItem(0), 0);
  ASSERT_EQ(pc.addItem(1), 0);
  pc.setBattleCmd(6);
  pc.setCmdIndex(1);
  pc.getBasicInfo().setSelfIndex(0);

  pc.setMp(2);
  EXPECT_FALSE(pc.setAct(2, *party, *monsters));
  EXPECT_EQ(utf8Lines(pc.getDs().getText()),
            test::utf8All(
                std::vector<std::string>{"Msg つえを　ふった", "Msg しかし　ＭＰが　たりない！"}));
  EXPECT_EQ(getLastCost(), 3);

  pc.setMp(3);
  EXPECT_TRUE(pc.setAct(2, *party, *monsters));
  EXPECT_EQ(utf8Lines(pc.getDs().getText()),
            test::utf8All(std::vector<std::string>{"Msg つえを　ふった", "MpDamage 2 3"}));
  EXPECT_EQ(pc.getDs().getUseable(), pc.getItem(1));
  // The member's own number is stored for the item's script too.
  EXPECT_EQ(pc.getBasicInfo().getSelfIndex(), 2);

  // A slot without an item prepares nothing.
  pc.setCmdIndex(5);
  EXPECT_FALSE(pc.setAct(2, *party, *monsters));
  EXPECT_EQ(pc.getDs().getText(), "");
}

TEST_F(PcActionTest, EquipAndFight) {
  PC& pc = member(0);
  ASSERT_EQ(pc.addItem(0), 0);
  ASSERT_EQ(pc.addItem(0), 0);
  ASSERT_EQ(pc.addItem(2), 0);
  const int atkBefore = pc.getEffStatus().getAtk();
  pc.setBattleCmd(7);
  pc.setCmdIndex(2);
  EXPECT_TRUE(pc.setAct(0, *party, *monsters));
  EXPECT_TRUE(pc.getItemBox().isEquipped(2));
  EXPECT_EQ(pc.getEffStatus().getAtk(), atkBefore + 10);
  EXPECT_EQ(pc.getBattleCmd(), 0);
  EXPECT_EQ(pc.getDs().getUseable(), &pc.getAttack());
  const std::vector<std::string> lines = utf8Lines(pc.getDs().getText());
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], utf8("Msg メンバー0は　つるぎを　てにとった。"));
  EXPECT_EQ(pc.getDs().getText(),
            "Msg メンバー0は　つるぎを　てにとった。\n" + pc.getAttack().getBattleUseMsg());
}

TEST_F(PcActionTest, CanPay) {
  const SkillList* skills = SkillList::getInstance();
  struct Case {
    int skill, hp, mp, gold;
    bool can;
  };
  const Case cases[] = {
      {0, 10, 0, 0, false}, {0, 11, 0, 0, true},   // HP: at least 1 HP must stay
      {1, 5, 5, 0, true},   {1, 5, 4, 0, false},   // MP
      {2, 5, 0, 20, true},  {2, 5, 0, 19, false},  // gold
      {3, 1, 0, 0, true},                          // another cost type
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "skill " << c.skill << " hp " << c.hp << " mp " << c.mp);
    PC& pc = member(0);
    pc.setMaxMp(20);
    pc.setHp(c.hp);
    pc.setMp(c.mp);
    EXPECT_EQ(pc.canPay(*skills->getSkill(c.skill), c.gold), c.can);
  }
}

TEST_F(PcActionTest, CheckExp) {
  PC pc;
  ASSERT_TRUE(pc.setJob(0));
  struct Case {
    int level, exp;
    bool up;
  };
  const Case cases[] = {{0, 0, true},    {4, 39, false},       {4, 40, true},
                        {98, 980, true}, {99, 9999999, false}, {120, 9999999, false}};
  for (const Case& c : cases) {
    pc.setLv(c.level);
    pc.setExp(c.exp);
    EXPECT_EQ(pc.checkEXP(), c.up) << c.level << " " << c.exp;
  }
}

TEST_F(PcActionTest, AddGrowthLeavesAttackAndDefenceAsARebuildWould) {
  PC& pc = member(0);
  MetaStatus growth;
  growth.setStr(10);
  growth.setDex(6);
  const int maxHp = pc.getMaxHp();
  pc.addGrowth(growth, 7, 3);
  EXPECT_EQ(pc.getMaxHp(), maxHp + 7);
  EXPECT_EQ(pc.getMaxMp(), 3);
  const int atk = pc.getBaseStatus().getAtk();
  const int def = pc.getBaseStatus().getDef();
  pc.calcStatus();
  EXPECT_EQ(pc.getBaseStatus().getAtk(), atk);
  EXPECT_EQ(pc.getBaseStatus().getDef(), def);
  EXPECT_EQ(pc.getBaseStatus().getStr(), 10);
}

TEST_F(PcActionTest, LearnSkills) {
  PC pc;
  ASSERT_TRUE(pc.setJob(0));
  pc.setLv(3);
  pc.getSkillFlags().setLearned(0, true);
  // Skill 0 known, skill 1 due, skill 4 left to one draw (level 2, margin
  // 4), skill 5 not yet: the draw is made although nothing else is new.
  kit::crtSrand(5);
  kit::CrtRandom reference;
  reference.seed(5);
  const bool luckyFour = 3 >= 2 + reference.next() % 5;
  const int learned = pc.learnSkills();
  EXPECT_EQ(learned, luckyFour ? 2 : 1);
  EXPECT_TRUE(pc.getSkillFlags().isLearned(1));
  EXPECT_EQ(pc.getSkillFlags().isLearned(4), luckyFour);
  EXPECT_FALSE(pc.getSkillFlags().isLearned(5));
  EXPECT_EQ(kit::crtRand(), reference.next());
  pc.setLv(9);
  EXPECT_EQ(pc.learnSkills(), luckyFour ? 1 : 2);
}

// The growth draws of a registration replayed: per level the job's five
// growth draws, then the MP gain from wisdom's growth, then the HP gain from
// constitution's, for a job whose constitution grows by con and whose
// wisdom by wis a level. A gain below 0 is none: no HP or MP is lost.
struct Replay {
  int maxHp = 1;
  int maxMp = 0;
};
Replay replay(uint32_t seed, int levels, int con = 1, int wis = 1) {
  kit::CrtRandom rng;
  rng.seed(seed);
  Replay r;
  for (int l = 0; l < levels; ++l) {
    for (int s = 0; s < 5; ++s) rng.next();
    r.maxMp += std::max(2 * wis - 2 + static_cast<int>(rng.next() % 5), 0);
    r.maxHp += std::max(2 * con - 2 + static_cast<int>(rng.next() % 5), 0);
  }
  return r;
}

TEST_F(PcActionTest, RegisterNewBuildsLevelByLevel) {
  struct Case {
    int asked, level, exp;
  };
  const Case cases[] = {{1, 1, 0}, {5, 5, 40}, {0, 1, 0}, {-3, 1, 0}, {150, 99, 980}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    PC& pc = *party->getPC(1);
    pc.setInPub(false);
    pc.setDeletable(true);
    ASSERT_EQ(pc.addItem(0), 0);
    pc.getSkillFlags().setLearned(2, true);
    pc.setPanic(500, 3);
    pc.setPoison(1, 4);
    kit::crtSrand(11);
    ASSERT_TRUE(pc.registerNew("あたらしい", c.asked, 0, 1));
    EXPECT_EQ(pc.getLv(), c.level);
    EXPECT_EQ(pc.getExp(), c.exp);
    EXPECT_EQ(utf8(pc.getName()), utf8("あたらしい"));
    EXPECT_EQ(pc.getSex(), 1);
    EXPECT_EQ(pc.getJob().getID(), 0);
    const Replay want = replay(11, c.level);
    EXPECT_EQ(pc.getMaxHp(), std::min(want.maxHp, 999));
    EXPECT_EQ(pc.getMaxMp(), std::min(want.maxMp, 999));
    EXPECT_EQ(pc.getHp(), pc.getMaxHp());
    EXPECT_EQ(pc.getMp(), pc.getMaxMp());
    EXPECT_EQ(pc.getGrowthStatus().getCon(), c.level);
    EXPECT_TRUE(pc.isInPub());
    EXPECT_TRUE(pc.isDeletable());
    EXPECT_EQ(pc.getItemCount(), 0);
    EXPECT_EQ(pc.getSkillFlags().count(SkillFlags::kCountAll), 0);
    // The entry's former conditions do not pass to the new character.
    EXPECT_FALSE(pc.isPanic());
    EXPECT_EQ(pc.getPoison(0), 0);
  }
}

// A job whose constitution and intelligence do not grow: each HP and MP gain
// is -2 plus a draw of 0 to 4, and the draws below 2 add nothing. Built up
// to each level from the same seed, the maximum values never fall from one
// level to the next.
TEST_F(PcActionTest, RegisterNewNeverLowersMaxHpOrMp) {
  dir().write(std::string(kJobFolder) + "GrowthParam.csv",
              test::growthCsv({{99, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0}}));
  PC& pc = *party->getPC(1);
  int lastHp = 0, lastMp = 0;
  for (int level = 1; level <= 12; ++level) {
    SCOPED_TRACE(level);
    pc.setInPub(false);
    pc.setDeletable(true);
    kit::crtSrand(3);
    ASSERT_TRUE(pc.registerNew("あたらしい", level, 0, 0));
    const Replay want = replay(3, level, 0, 0);
    EXPECT_EQ(pc.getMaxHp(), want.maxHp);
    EXPECT_EQ(pc.getMaxMp(), want.maxMp);
    EXPECT_GE(pc.getMaxHp(), lastHp);
    EXPECT_GE(pc.getMaxMp(), lastMp);
    lastHp = pc.getMaxHp();
    lastMp = pc.getMaxMp();
  }
}

// A job whose constitution grows by 6 a level and whose wisdom by 1: the HP
// gains follow constitution and the MP gains wisdom, the MP drawn first.
TEST_F(PcActionTest, RegisterNewDrawsHpFromConstitutionAndMpFromWisdom) {
  dir().write(std::string(kJobFolder) + "GrowthParam.csv",
              test::growthCsv({{99, 0, 0, 6, 0, 0, 0, 1, 0, 0, 0}}));
  PC& pc = *party->getPC(1);
  pc.setInPub(false);
  pc.setDeletable(true);
  kit::crtSrand(5);
  ASSERT_TRUE(pc.registerNew("あたらしい", 8, 0, 0));
  const Replay want = replay(5, 8, 6, 1);
  EXPECT_EQ(pc.getMaxHp(), want.maxHp);
  EXPECT_EQ(pc.getMaxMp(), want.maxMp);
  EXPECT_EQ(pc.getGrowthStatus().getCon(), 48);
  EXPECT_EQ(pc.getGrowthStatus().getInt(), 8);
}

// Growth tables at the ends of int: the gains are summed wide, so each level
// of a growth of INT_MAX gives the largest gain (the maximum HP and MP stop
// at 999) and a growth of INT_MIN gives none.
TEST_F(PcActionTest, RegisterNewWithGrowthAtTheEndsOfInt) {
  for (const int g : {INT_MAX, INT_MIN}) {
    SCOPED_TRACE(g);
    dir().write(std::string(kJobFolder) + "GrowthParam.csv",
                test::growthCsv({{99, g, g, g, g, g, g, g, g, g, g}}));
    PC& pc = *party->getPC(1);
    pc.setInPub(false);
    pc.setDeletable(true);
    ASSERT_TRUE(pc.registerNew("あたらしい", 3, 0, 0));
    EXPECT_EQ(pc.getLv(), 3);
    EXPECT_EQ(pc.getMaxHp(), g > 0 ? 999 : 1);
    EXPECT_EQ(pc.getMaxMp(), g > 0 ? 999 : 0);
    EXPECT_EQ(pc.getGrowthStatus().getStr(), g > 0 ? 255 : 0);
  }
}

TEST_F(PcActionTest, RegisterNewRefuses) {
  PC& pc = *party->getPC(1);
  pc.setName("もと");
  pc.setLv(7);
  struct Case {
    const char* what;
    bool inPub, deletable;
    int job;
  };
  const Case cases[] = {{"at the tavern", true, true, 0},
                        {"not to be remade", false, false, 0},
                        {"a job the table lacks", false, true, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pc.setInPub(c.inPub);
    pc.setDeletable(c.deletable);
    EXPECT_FALSE(pc.registerNew("あたらしい", 3, c.job, 1));
    EXPECT_EQ(utf8(pc.getName()), utf8("もと"));
    EXPECT_EQ(pc.getLv(), 7);
    EXPECT_EQ(pc.getSex(), 0);
  }
  EXPECT_EQ(hb().boxes().size(), 1u);  // the job table's box
}

}  // namespace
