// Preparing a character's battle action: the cost lines and their shortage
// texts, the fight, nothing and defend commands, the targets of a confused
// and of a transformed character, and whether a character can take a command.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "battle/monster_fixture.h"
#include "data/test_character.h"
#include "kit/random.h"
#include "shell/shared_values.h"

namespace {

using test::utf8;

// Skill ids of the fixture's table.
enum SkillId { kMpSpell, kHpSkill, kGoldSkill, kOddCost, kHealAll, kHealOne, kHitAll, kSelf };

// Builds one row of the skill table. The id and target are written as decimal text, and the use
// message is "Msg " followed by the name, so a prepared skill's script opens with that line, for
// example "Msg まほう".
test::SkillRow skill(int id, std::string name, std::string costKeyword, std::string cost,
                     int target) {
  test::SkillRow r;
  r.id = std::to_string(id);
  r.name = name;
  r.costKeyword = std::move(costKeyword);
  r.cost = std::move(cost);
  r.target = std::to_string(target);
  r.useMsg = "Msg " + name;
  return r;
}

// Writes the skill, transformation, monster and event tables before building the parties, so they
// exist when the parties are made. Target numbers in the cases below follow one scheme: 0..n-1 are
// members, n+g is monster group g, and the all-target results read as 0 for the party side and n
// for the monster side.
class CharacterActionTest : public test::MonsterTest {
 protected:
  void SetUp() override {
    MonsterTest::SetUp();
    // Cost keyword "7" names none of MP, HP or Gold, so kOddCost prepares no cost line. The
    // targets 5, 3, 2 and 6 are what the confusion cases treat as the whole party, one member, all
    // monsters and the user.
    dir().write(
        test::kSkillListPath,
        test::skillListCsv(
            {skill(kMpSpell, "まほう", "MP", "5", 0), skill(kHpSkill, "いのち", "HP", "30", 0),
             skill(kGoldSkill, "ぜに", "Gold", "20", 0),
             skill(kOddCost, "ふしぎ", "7", "[lv]*100", 0), skill(kHealAll, "みんな", "MP", "0", 5),
             skill(kHealOne, "ひとり", "MP", "0", 3), skill(kHitAll, "ぜんぶ", "MP", "0", 2),
             skill(kSelf, "じぶん", "MP", "0", 6)}));
    // Kinds 0..3: (action, side 0 monsters / 1 party, weight) in the first slot.
    dir().write(test::kTransPath,
                test::transCsv({{"Msg a", "Msg b", std::to_string(kHealOne), "1", "1"},
                                {"Msg a", "Msg b", std::to_string(kHitAll), "0", "1"},
                                {"Msg a", "Msg b", std::to_string(kHealAll), "1", "1"},
                                {"Msg a", "Msg b", std::to_string(kMpSpell), "0", "1"}}));
    test::writeMonsterTable(dir(), {test::monsterRow(0, "スライム")});
    // Three groups of one monster each.
    writeEventPatterns({{0, 1, 0, 1, 0, 1}});
    // The living members 0 and 2 are the party targets that the confusion and transformation cases
    // expect.
    party = partyOf({{50, 50, 3}, {0, 50, 3}, {50, 50, 3}});  // member 1 is dead
    monsters = std::make_unique<MonsterParty>();
    monsters->makeEvent(0);
    // With group 0 down, only groups 1 and 2 remain, which are targets n+1 and n+2.
    monsters->getMonster(0)->setHp(0);  // group 0 is down; groups 1 and 2 live
  }
  // Releases the monsters, then the party, before the base fixture's own teardown.
  void TearDown() override {
    monsters.reset();
    party.reset();
    MonsterTest::TearDown();
  }

  std::unique_ptr<PlayerParty> party;
  std::unique_ptr<MonsterParty> monsters;
};

// A cost equal to what is held passes and adds its payment line. One less fails, and setAct
// returns false with the shortage message. The use message always comes first, and the skill is
// recorded either way.
TEST_F(CharacterActionTest, CostLinesAndShortages) {
  struct Case {
    const char* what;
    int skill;
    int hp, mp, gold;
    bool ok;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"MP cost equal to the MP", kMpSpell, 40, 5, 0, true, {"Msg まほう", "MpDamage 1 5"}},
      {"MP one short", kMpSpell, 40, 4, 0, false, {"Msg まほう", "Msg しかし　ＭＰが　たりない！"}},
      {"HP cost equal to the HP", kHpSkill, 30, 0, 0, true, {"Msg いのち", "Damage 1 30"}},
      {"HP one short", kHpSkill, 29, 0, 0, false, {"Msg いのち", "Msg しかし　ＨＰが　たりない！"}},
      {"gold equal to the party's", kGoldSkill, 30, 0, 20, true, {"Msg ぜに", "DecGold 20"}},
      {"gold one short",
       kGoldSkill,
       30,
       0,
       19,
       false,
       {"Msg ぜに", "Msg しかし　おかねが　たりない！"}},
      {"another cost type: no line", kOddCost, 1, 0, 0, true, {"Msg ふしぎ"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TestCharacter ch;
    // Arguments are level, max HP, HP, max MP and MP. Level 3 is what turns [lv]*100 into 300.
    ch.setVitals(3, 50, c.hp, 50, c.mp);
    party->setGold(c.gold);
    // Cleared before each case, so the value read after the loop can only come from the last case,
    // the odd-cost skill.
    setLastCost(-1);
    // Command 1 takes the skill whose id setCmdIndex gives.
    ch.setBattleCmd(1);
    ch.setCmdIndex(c.skill);
    // The first argument becomes the self index checked below.
    EXPECT_EQ(ch.setAct(1, *party, *monsters), c.ok);
    std::vector<std::string> lines;
    // Both sides are turned to UTF-8 so a mismatch prints readable text.
    for (const std::string& l : test::scriptLines(ch.getDs().getText())) lines.push_back(utf8(l));
    std::vector<std::string> want;
    for (const std::string& l : c.lines) want.push_back(utf8(l));
    EXPECT_EQ(lines, want);
    EXPECT_EQ(ch.getDs().getUseable()->getID(), c.skill);
    EXPECT_EQ(ch.getBasicInfo().getSelfIndex(), 1);
  }
  // The cost is recorded whatever its type: [lv]*100 at level 3.
  EXPECT_EQ(getLastCost(), 300);
}

// Command 0 plays the character's own attack with its use message. Command 4 prepares an empty
// script, and command 5 only sets the defend flag.
TEST_F(CharacterActionTest, FightNothingDefendAndBadCommands) {
  test::TestCharacter ch;
  ch.setVitals(1, 10, 10, 0, 0);
  ch.setBattleCmd(0);
  EXPECT_TRUE(ch.setAct(0, *party, *monsters));
  EXPECT_EQ(ch.getDs().getText(), ch.getAttack().getBattleUseMsg());
  EXPECT_EQ(ch.getDs().getUseable(), &ch.getAttack());

  // Reset so the fight's text does not carry into the next command.
  ch.getDs().reset();
  ch.setBattleCmd(4);
  EXPECT_TRUE(ch.setAct(0, *party, *monsters));
  EXPECT_EQ(ch.getDs().getText(), "");

  ch.setBattleCmd(5);
  EXPECT_TRUE(ch.setAct(0, *party, *monsters));
  EXPECT_TRUE(ch.isDefend());

  // A skill the table lacks prepares nothing.
  ch.getDs().reset();
  ch.setBattleCmd(1);
  ch.setCmdIndex(99);
  // A missing skill is not fatal: setAct returns false and raises one ordinary box.
  EXPECT_FALSE(ch.setAct(0, *party, *monsters));
  EXPECT_EQ(ch.getDs().getText(), "");
  // Exactly one box, from the missing skill; the three commands before it raised none.
  ASSERT_EQ(hb().boxes().size(), 1u);

  // Commands 2, 3, 6, 7 and the negative values tried here each end in the fatal box with the
  // setDs debug text, which fatalBox returns.
  for (int cmd : {2, 3, 6, 7, -1, -4}) {
    SCOPED_TRACE(cmd);
    ch.setBattleCmd(cmd);
    EXPECT_EQ(test::fatalBox(hb(), [&] { ch.setAct(0, *party, *monsters); }),
              utf8("デバッグ: Character::setDs()でセットされたコマンドの値が異常です"));
  }
}

// A confused character (panic 500) turns its target to the other side, picking only among living
// targets, so dead member 1 and downed group 0 never appear. An action on the user keeps its
// target.
TEST_F(CharacterActionTest, ConfusionTurnsTheActionOnTheOtherSide) {
  const int n = party->getMemberCountOutside();
  ASSERT_EQ(n, 3);
  struct Case {
    const char* what;
    int cmd, skill, target;
    std::set<int> allowed;
  };
  const std::vector<Case> cases = {
      {"a fight aimed at group 1 hits a living member", 0, 0, n + 1, {0, 2}},
      {"a fight aimed at a member hits a living group", 0, 0, 0, {n + 1, n + 2}},
      {"a single heal aimed at a member goes to a living group", 1, kHealOne, 2, {n + 1, n + 2}},
      {"an all-targets heal on the party goes to the monsters", 1, kHealAll, 0, {n}},
      {"an all-targets attack on the monsters goes to the party", 1, kHitAll, n + 2, {0}},
      {"an action on the user keeps its target", 1, kSelf, 1, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::set<int> seen;
    // Forty fixed seeds keep the run repeatable, and the seen set must match the allowed set, so
    // each allowed target has to be drawn at least once.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      kit::crtSrand(seed);
      test::TestCharacter ch;
      ch.setVitals(1, 10, 10, 10, 10);
      ch.setPanic(500, 3);
      ch.setBattleCmd(c.cmd);
      ch.setCmdIndex(c.skill);
      ch.setTarget(c.target);
      EXPECT_TRUE(ch.setAct(0, *party, *monsters));
      EXPECT_TRUE(c.allowed.count(ch.getTarget())) << ch.getTarget();
      seen.insert(ch.getTarget());
    }
    EXPECT_EQ(seen, c.allowed);
  }
}

TEST_F(CharacterActionTest, ConfusionMakesBothDrawsWhateverTheTarget) {
  // The same seed leaves the random stream at the same place after a
  // confused fight and after a confused action on the user.
  int after[2];
  const int skills[2] = {kMpSpell, kSelf};
  for (int i = 0; i < 2; ++i) {
    kit::crtSrand(77);
    test::TestCharacter ch;
    ch.setVitals(1, 10, 10, 10, 10);
    ch.setPanic(500, 3);
    ch.setBattleCmd(1);
    ch.setCmdIndex(skills[i]);
    ch.setAct(0, *party, *monsters);
    // The next draw shows where the stream stands. Equal values mean setAct used as many draws for
    // the action on the user, whose target it keeps, as for the spell.
    after[i] = kit::crtRand();
  }
  EXPECT_EQ(after[0], after[1]);
}

// With every group down, a confused fight has no living target on the other side, so the target it
// was given stays.
TEST_F(CharacterActionTest, NoLivingSideKeepsTheTarget) {
  for (int slot = 0; slot < monsters->getMonsterCount(); ++slot)
    monsters->getMonster(slot)->setHp(0);
  test::TestCharacter ch;
  ch.setVitals(1, 10, 10, 10, 10);
  ch.setPanic(500, 3);
  ch.setBattleCmd(0);
  ch.setTarget(1);
  EXPECT_TRUE(ch.setAct(0, *party, *monsters));
  EXPECT_EQ(ch.getTarget(), 1);

  ch.setTrans(3, 2);  // side 0, single target: no group lives
  ch.setTarget(2);
  EXPECT_TRUE(ch.setTransAct(0, *party, *monsters));
  EXPECT_EQ(ch.getTarget(), 2);
}

// With a transformation set, setAct replaces command 5 by command 1 and the kind's skill from the
// table. It writes no script, so no cost applies even at 0 MP. The table's side column, not the
// character's own side, chooses which side is aimed at.
TEST_F(CharacterActionTest, TransformationActsByItsTable) {
  const int n = party->getMemberCountOutside();
  struct Case {
    const char* what;
    int kind;
    int side;  // the transformed character's own side
    int skill;
    std::set<int> allowed;
  };
  const std::vector<Case> cases = {
      {"side 1, one target: a living member", 0, 0, kHealOne, {0, 2}},
      {"side 1 aims at the party from the monster side too", 0, 1, kHealOne, {0, 2}},
      {"side 0, all targets: the monster side", 1, 0, kHitAll, {n}},
      {"side 1, all targets: the party side", 2, 1, kHealAll, {0}},
      {"side 0, one target: a living group", 3, 0, kMpSpell, {n + 1, n + 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::set<int> seen;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
      kit::crtSrand(seed);
      test::TestCharacter ch;
      ch.getBasicInfo().setSide(c.side);
      ch.setVitals(1, 10, 10, 0, 0);  // no MP: a transformation's action costs nothing
      ch.setTrans(c.kind, 3);
      ch.setBattleCmd(5);
      EXPECT_TRUE(ch.setAct(0, *party, *monsters));
      // Setting up the transformation's action overwrote the defend command and cleared the defend
      // flag.
      EXPECT_EQ(ch.getBattleCmd(), 1);
      EXPECT_EQ(ch.getCmdIndex(), c.skill);
      EXPECT_EQ(ch.getDs().getUseable()->getID(), c.skill);
      EXPECT_EQ(ch.getDs().getText(), "");
      EXPECT_FALSE(ch.isDefend());
      EXPECT_TRUE(c.allowed.count(ch.getTarget())) << ch.getTarget();
      seen.insert(ch.getTarget());
    }
    EXPECT_EQ(seen, c.allowed);
  }
  test::TestCharacter plain;
  // A character that is not transformed gets no transformation action.
  EXPECT_FALSE(plain.setTransAct(0, *party, *monsters));
}

// canAct answers and also rewrites the command: 5 stays for healthy, poisoned and confused
// characters, sleep sets -4, and each other blocking state sets 0.
TEST_F(CharacterActionTest, CanAct) {
  struct Case {
    const char* what;
    void (*make)(test::TestCharacter&);
    bool can;
    int cmd;
  };
  const Case cases[] = {
      {"healthy", [](test::TestCharacter&) {}, true, 5},
      {"poisoned", [](test::TestCharacter& c) { c.setPoison(1, 3); }, true, 5},
      {"confused", [](test::TestCharacter& c) { c.setPanic(500, 3); }, true, 5},
      {"asleep", [](test::TestCharacter& c) { c.setSleep(500, 3); }, false, -4},
      {"paralysed", [](test::TestCharacter& c) { c.setParalysis(3, 3); }, false, 0},
      {"transformed", [](test::TestCharacter& c) { c.setTrans(0, 3); }, false, 0},
      {"stunned", [](test::TestCharacter& c) { c.setStun(0); }, false, 0},
      {"dead", [](test::TestCharacter& c) { c.setHp(0); }, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TestCharacter ch;
    ch.setVitals(1, 10, 10, 0, 0);
    c.make(ch);
    ch.setBattleCmd(5);
    // Checked before getBattleCmd because canAct is what rewrites the command.
    EXPECT_EQ(ch.canAct(), c.can);
    EXPECT_EQ(ch.getBattleCmd(), c.cmd);
  }
}

}  // namespace
