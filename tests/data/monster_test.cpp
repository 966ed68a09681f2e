// Monsters: loading a row of the monster parameter file (values, size codes,
// the gold cap, checked actions and weights, element formulas, pictures),
// drawing and blinking, and the choice of action and target each round.
#include "data/monster.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/monster_fixture.h"
#include "data/job_files.h"
#include "kit/graphics.h"
#include "kit/random.h"
#include "shell/data_warnings.h"

namespace {

using test::MonsterRow;
using test::utf8;

// Skills: 0 a heal of the own side, 1 a spell at one opponent costing 2 MP,
// 2 one whose target kind is the user's default; 3 the table's spare.
enum { kHeal, kBolt, kDefault };

class MonsterTest : public test::MonsterTest {
 protected:
  void SetUp() override {
    test::MonsterTest::SetUp();
    test::SkillRow heal;
    heal.name = "いやし";
    heal.target = "3";
    test::SkillRow bolt;
    bolt.id = "1";
    bolt.name = "いなずま";
    bolt.cost = "2";
    bolt.useMsg = "Msg いなずま";
    test::SkillRow any;
    any.id = "2";
    any.name = "なげる";
    any.target = "-1";
    test::SkillRow spare;
    spare.id = "3";
    dir().write(test::kSkillListPath, test::skillListCsv({heal, bolt, any, spare}));
  }
  // Writes the rows and loads kind into m.
  void load(Monster& m, const std::vector<MonsterRow>& rows, int kind = 0) {
    test::writeMonsterTable(dir(), rows);
    m.load(kind);
  }
  static MonsterRow withActions(std::array<std::string, 10> actions) {
    MonsterRow r;
    r.actions = actions;
    return r;
  }
};

TEST_F(MonsterTest, LoadsEveryCellOfItsRow) {
  MonsterRow r = test::monsterRow(0, "ゴブリン", "M");
  r.id = "7";
  r.pictureWidth = 32;
  r.level = "3";
  r.hp = "20";
  r.mp = "6";
  r.atk = "14";
  r.def = "8";
  r.agi = "7";
  r.hit = "900";
  r.eva = "30";
  r.exp = "5";
  r.gold = "8";
  r.treasure = "2";
  r.rate = "50";
  r.tag = "4";
  r.pattern = "2";
  r.regen = "3";
  r.actions = {"-1", "6", "1", "2", "0", "1", "-2", "1", "2", "0"};
  r.elements[1] = "[den]/2";
  r.elements[2] = "-[den]/4";
  r.elements[31] = "[lv]*10";
  r.book = "こんぼうを　ふりまわす";
  Monster m;
  m.setPanic(500, 3);
  load(m, {r});
  EXPECT_TRUE(hb().boxes().empty());
  EXPECT_EQ(m.getID(), 7);
  EXPECT_EQ(utf8(m.getName()), utf8("ゴブリン"));
  EXPECT_EQ(m.getLv(), 3);
  EXPECT_EQ(m.getHp(), 20);
  EXPECT_EQ(m.getMaxHp(), 20);
  EXPECT_EQ(m.getMp(), 6);
  const MetaStatus& base = m.getBaseStatus();
  EXPECT_EQ(base.getStr(), 14);
  EXPECT_EQ(base.getAtk(), 14);
  EXPECT_EQ(base.getDef(), 8);
  EXPECT_EQ(base.getDex(), 7);
  EXPECT_EQ(base.getTa(), 900);
  EXPECT_EQ(base.getEr(), 30);
  EXPECT_EQ(base.getCon() + base.getInt() + base.getLuc() + base.getCrt(), 0);
  EXPECT_EQ(m.getEffStatus().getAtk(), 14);
  EXPECT_EQ(m.getEffStatus().getTa(), 900);
  EXPECT_EQ(m.getExp(), 5);
  EXPECT_EQ(m.getGold(), 8);
  EXPECT_EQ(m.getTreasure(), 2);
  EXPECT_EQ(m.getTreasureRate(), 50);
  EXPECT_EQ(m.getSize(), 4);
  EXPECT_EQ(m.getBasicInfo().getTag(), 4);
  EXPECT_EQ(m.getTargetPattern(), 2);
  EXPECT_EQ(m.getHpRegen(), 3);
  const int actions[5] = {-1, 1, 0, -2, 2};
  const int weights[5] = {6, 2, 1, 1, 0};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(m.getAction(i), actions[i]) << i;
    EXPECT_EQ(m.getWeight(i), weights[i]) << i;
  }
  EXPECT_EQ(m.getResistTable().getKind(), 1);
  EXPECT_EQ(m.getResistTable().getElementResist(1), 500);
  EXPECT_EQ(m.getResistTable().getElementResist(2), -250);
  EXPECT_EQ(m.getResistTable().getElementResist(31), 30);  // the monster's own level
  EXPECT_EQ(m.getResistTable().getElementResist(0), 0);
  EXPECT_EQ(utf8(m.getBookText()), utf8("こんぼうを　ふりまわす"));
  EXPECT_EQ(m.getSide(), 1);
  EXPECT_FALSE(m.isPanic());  // conditions cleared
  EXPECT_EQ(m.doCommand("LvUP"), -1);
  EXPECT_EQ(m.getObject("ItemBox"), nullptr);
}

TEST_F(MonsterTest, SizeCodes) {
  struct Case {
    const char* cell;
    int pictureWidth;
    int size;
  };
  const Case cases[] = {{"S", 16, 2},   {"M", 16, 4},   {"ML", 16, 5}, {"L", 16, 6}, {"LL", 16, 8},
                        {"3L", 16, 13}, {"4L", 16, 28}, {"ll", 16, 2}, {"0", 72, 9}, {"", 20, 3},
                        {"5", 16, 5},   {"-3", 24, 3},  {"7x", 8, 7},  {"XL", 1, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(monsterSizeOf(c.cell, c.pictureWidth), c.size) << c.cell << " " << c.pictureWidth;
  }
  // Loaded: "LL" reaches 128 pixels to the right; "0" takes a 72-pixel picture's 9.
  MonsterRow ll = test::monsterRow(0, "おおきい", "LL");
  MonsterRow zero = test::monsterRow(1, "はば", "0");
  zero.pictureWidth = 72;
  Monster m;
  load(m, {ll, zero});
  m.setPos(40, 288);
  EXPECT_EQ(m.getRight(), 168);
  m.load(1);
  EXPECT_EQ(m.getSize(), 9);
}

TEST_F(MonsterTest, GoldIsCappedAbove) {
  for (auto [cell, gold] : std::vector<std::pair<std::string, int>>{
           {"150000", 99999}, {"99999", 99999}, {"-30", -30}, {"12", 12}}) {
    MonsterRow r;
    r.gold = cell;
    Monster m;
    load(m, {r});
    EXPECT_EQ(m.getGold(), gold) << cell;
  }
}

TEST_F(MonsterTest, ActionsAndWeightsAreCheckedAtLoad) {
  // Weights that cannot be drawn: the first action only, with a box.
  Monster zero;
  load(zero, {withActions({"1", "0", "-1", "0", "-2", "0", "0", "0", "-1", "0"})});
  ASSERT_EQ(hb().boxes().size(), 1u);
  EXPECT_EQ(zero.getWeight(0), 1);
  // Actions the skill table lacks become the plain attack, each with a box.
  hb().clearBoxes();
  Monster bad;
  load(bad, {withActions({"4", "1", "-5", "1", "3", "1", "-2", "1", "-1", "1"})});
  EXPECT_EQ(hb().boxes().size(), 2u);
  EXPECT_EQ(bad.getAction(0), -1);  // past the table (3 is its spare, kept)
  EXPECT_EQ(bad.getAction(1), -1);
  EXPECT_EQ(bad.getAction(2), 3);
  EXPECT_EQ(bad.getAction(3), -2);
  // A short row: zeros and empty texts; its weights are all 0.
  hb().clearBoxes();
  test::writeMonsterTable(dir(), {MonsterRow{}});
  dir().write(Monster::kPath, std::string("1,h,\\n\n3,みじかい,m0.bmp,2\n"));
  Monster shortRow;
  shortRow.load(0);
  EXPECT_EQ(shortRow.getID(), 3);
  EXPECT_EQ(shortRow.getLv(), 2);
  EXPECT_EQ(shortRow.getMaxHp(), 1);
  EXPECT_EQ(shortRow.getSize(), 2);  // from the 16-pixel picture
  EXPECT_EQ(shortRow.getBookText(), "");
  EXPECT_EQ(hb().boxes().size(), 1u);
}

TEST_F(MonsterTest, AMissingTableIsFatal) {
  std::filesystem::remove(dir().path() / Monster::kPath);
  Monster m;
  EXPECT_EQ(test::fatalBox(hb(), [&] { m.load(0); }),
            utf8("デバッグ: MonsterParamが開けませんでした。\nGameData/MonsterData/MonsterParam.csv"));
}

// A picture that cannot be read leaves a grey outlined box of the monster's
// width in its place, with one box per picture file naming the file and the
// row; the game goes on.
TEST_F(MonsterTest, PicturesThatCannotBeLoadedAreOutlinedBoxes) {
  struct Case {
    const char* name;
    const char* size;
    int width;   // of the stand-in, in pixels
    int height;  // square up to the 64 pixels of a monster's place
  };
  for (const Case k :
       {Case{"nai.bmp", "S", 16, 16}, Case{"../m0.bmp", "", 32, 32}, Case{"", "LL", 64, 64},
        Case{"sub/m0.bmp", "M", 32, 32}, Case{"wide.bmp", "3L", 104, 64}}) {
    SCOPED_TRACE(k.name);
    hb().clearBoxes();
    MonsterRow r;
    test::writeMonsterTable(dir(), {r});
    r.picture = k.name;
    r.size = k.size;
    dir().write(Monster::kPath, std::string("1,h,\\n\n") + r.csv());
    dir().write("GameData/MonsterData/sub/m0.bmp", test::monsterPicture(16, 16, 0x808080));
    Monster m;
    m.load(0);
    m.load(0);  // the same file again: no second box
    ASSERT_EQ(hb().boxes().size(), 1u);
    EXPECT_EQ(utf8(hb().boxes()[0].title), utf8("エラー"));
    EXPECT_EQ(utf8(hb().boxes()[0].text),
              utf8(std::string("GameData/MonsterData/") + k.name +
                   "\nモンスターのグラフィックの読み込みに失敗しました"
                   "\nGameData/MonsterData/MonsterParam.csv 2行目（モンスター0）"
                   "\nかわりに四角をえがきます。"));
    int w = 0, h = 0;
    ASSERT_TRUE(kit::getGraphSize(m.getGraph(), w, h));
    EXPECT_EQ(w, k.width);
    EXPECT_EQ(h, k.height);
    EXPECT_EQ(m.getSize(), k.width / 8);
    // Outlined: grey at the edge, transparent black inside.
    const kit::Surface* pixels = kit::graphSurface(m.getGraph());
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->at(0, 0), kit::rgb(160, 160, 160));
    EXPECT_EQ(pixels->at(w - 1, h - 1), kit::rgb(160, 160, 160));
    EXPECT_EQ(pixels->at(w / 2, h / 2), kit::rgb(0, 0, 0));
  }
  // A kind past the last row has no picture either: the box says the table
  // lacks that row, and nothing of a picture (once for each kind).
  hb().clearBoxes();
  forgetFileWarnings();
  test::writeMonsterTable(dir(), {MonsterRow{}});
  Monster m;
  m.load(1);
  const std::string table = dir().read(Monster::kPath) + "\n\n";  // empty lines are no rows
  m.loadFrom(table, 2, "だれかのパターン");
  m.load(1);
  std::vector<std::string> texts;
  for (const auto& box : hb().boxes()) texts.push_back(utf8(box.text));
  EXPECT_EQ(texts,
            (std::vector<std::string>{
                utf8("GameData/MonsterData/MonsterParam.csvにモンスター1の行（3行目）がありません"
                     "\nかわりに四角をえがきます。"),
                utf8("GameData/MonsterData/MonsterParam.csvにモンスター2の行（4行目）がありません"
                     "\nだれかのパターン\nかわりに四角をえがきます。")}));
}

TEST_F(MonsterTest, ReloadingReleasesTheOldPicture) {
  Monster m;
  load(m, {MonsterRow{}});
  const int first = m.getGraph();
  ASSERT_TRUE(kit::isGraph(first));
  m.load(0);
  EXPECT_FALSE(kit::isGraph(first));
  EXPECT_TRUE(kit::isGraph(m.getGraph()));
  const int second = m.getGraph();
  m.deleteGraph();
  EXPECT_EQ(m.getGraph(), -1);
  EXPECT_FALSE(kit::isGraph(second));
}

TEST_F(MonsterTest, DrawSkipsTheDeadButBlinkShowsThem) {
  MonsterRow r;
  r.pictureWidth = 8;
  r.pictureHeight = 4;
  Monster m;
  load(m, {r});
  m.setPos(100, 200);
  const kit::Color colour = test::monsterColour(0);
  const kit::Surface& screen = *kit::graphSurface(kit::kBackBuffer);

  kit::clearDrawTarget();
  m.Draw();
  EXPECT_EQ(screen.at(100, 199), colour);
  EXPECT_EQ(screen.at(115, 192), colour);  // 16 x 8 on the screen
  EXPECT_EQ(screen.at(116, 199), 0u);
  EXPECT_EQ(screen.at(100, 191), 0u);

  m.setHp(0);
  kit::clearDrawTarget();
  m.Draw();
  EXPECT_EQ(screen.at(100, 199), 0u);

  const long presents = hb().presentCount();
  const uint32_t start = kit::nowMs();
  m.blink();
  EXPECT_EQ(hb().presentCount() - presents, 8);
  EXPECT_GE(kit::nowMs() - start, 640u);
  EXPECT_EQ(screen.at(100, 199), colour);
  const kit::Surface& shown = *kit::graphSurface(kit::kFrontBuffer);
  EXPECT_EQ(shown.at(108, 196), colour);
}

TEST_F(MonsterTest, WeightsDecideTheAction) {
  Monster m;
  load(m, {withActions({"-1", "0", "1", "0", "2", "5", "-2", "0", "0", "0"})});
  auto party = partyOf({{10, 10, 1}});
  for (uint32_t seed = 1; seed <= 50; ++seed) {
    kit::crtSrand(seed);
    m.setCommand(*party, 1);
    EXPECT_EQ(m.getBattleCmd(), 2);
  }
}

TEST_F(MonsterTest, DoingNothingAimsAtZeroAndActsAsCommandFour) {
  Monster m;
  load(m, {withActions({"-2", "1", "-1", "0", "-1", "0", "-1", "0", "-1", "0"})});
  auto party = partyOf({{10, 10, 1}, {10, 10, 1}});
  MonsterParty monsters;
  m.setTarget(5);
  m.setDefend(true);
  m.setCommand(*party, 1);
  EXPECT_EQ(m.getBattleCmd(), -2);
  EXPECT_EQ(m.getTarget(), 0);
  EXPECT_FALSE(m.isDefend());
  m.getDs().reset();
  EXPECT_TRUE(m.setAct(3, *party, monsters));
  EXPECT_EQ(m.getBattleCmd(), 4);
  EXPECT_EQ(m.getDs().getText(), "");
  EXPECT_EQ(m.getBasicInfo().getSelfIndex(), 3);
}

TEST_F(MonsterTest, SetActTurnsTheChoiceIntoACommand) {
  MonsterRow r;
  r.mp = "5";
  Monster m;
  load(m, {r});
  auto party = partyOf({{10, 10, 1}, {10, 10, 1}});
  MonsterParty monsters;
  m.setBattleCmd(-1);
  EXPECT_TRUE(m.setAct(4, *party, monsters));
  EXPECT_EQ(m.getBattleCmd(), 0);
  EXPECT_EQ(m.getDs().getText(), m.getAttack().getBattleUseMsg());

  m.getDs().reset();
  m.setBattleCmd(kBolt);
  EXPECT_TRUE(m.setAct(4, *party, monsters));
  EXPECT_EQ(m.getBattleCmd(), 1);
  EXPECT_EQ(m.getCmdIndex(), kBolt);
  EXPECT_EQ(utf8(m.getDs().getText()), utf8("Msg いなずま\nMpDamage 4 2\n"));

  // A monster stepped over this round is left alone.
  m.getDs().reset();
  m.setBattleCmd(-4);
  EXPECT_TRUE(m.setAct(4, *party, monsters));
  EXPECT_EQ(m.getBattleCmd(), -4);
}

TEST_F(MonsterTest, OwnSideActionsAimAtAMonster) {
  Monster m;
  load(m, {withActions({"0", "1", "-1", "0", "-1", "0", "-1", "0", "-1", "0"})});
  auto party = partyOf({{10, 10, 1}, {10, 10, 1}});
  std::set<int> seen;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    kit::crtSrand(seed);
    m.setCommand(*party, 3);
    EXPECT_EQ(m.getBattleCmd(), kHeal);
    seen.insert(m.getTarget());
  }
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
}

TEST_F(MonsterTest, DefaultTargetKindAimsAtTheParty) {
  Monster m;
  load(m, {withActions({"2", "1", "-1", "0", "-1", "0", "-1", "0", "-1", "0"})});
  auto party = partyOf({{10, 10, 1}, {10, 10, 1}});
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    kit::crtSrand(seed);
    m.setCommand(*party, 3);
    EXPECT_LT(m.getTarget(), 2);
  }
}

// How often each member is the target over many rounds.
std::map<int, int> targetCounts(Monster& m, PlayerParty& party, int rounds) {
  std::map<int, int> counts;
  kit::crtSrand(12345);
  for (int i = 0; i < rounds; ++i) {
    m.setCommand(party, 1);
    ++counts[m.getTarget()];
  }
  return counts;
}

TEST_F(MonsterTest, FrontAndRearTargets) {
  struct Case {
    const char* pattern;
    std::vector<test::MemberSpec> members;
    std::map<int, double> share;  // member index -> expected share
  };
  const std::vector<Case> cases = {
      {"0", {{10}, {10}, {10}, {10}}, {{0, 0.4}, {1, 0.3}, {2, 0.2}, {3, 0.1}}},
      {"0", {{10}, {10}}, {{0, 4.0 / 7}, {1, 3.0 / 7}}},
      {"2", {{10}, {10}, {10}}, {{0, 1.0 / 6}, {1, 2.0 / 6}, {2, 3.0 / 6}}},
      // The dead are passed over: the living keep the weights in party order.
      {"1", {{10}, {0}, {10}, {10}}, {{0, 1.0 / 6}, {2, 2.0 / 6}, {3, 3.0 / 6}}},
      {"3", {{0}, {10}}, {{1, 1.0}}},
  };
  constexpr int kRounds = 6000;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pattern " << c.pattern << ", " << c.members.size());
    MonsterRow r;
    r.pattern = c.pattern;
    Monster m;
    load(m, {r});
    auto party = partyOf(c.members);
    const std::map<int, int> counts = targetCounts(m, *party, kRounds);
    EXPECT_EQ(counts.size(), c.share.size());
    for (auto [member, share] : c.share) {
      const double seen = counts.count(member) ? counts.at(member) / double(kRounds) : 0.0;
      EXPECT_NEAR(seen, share, 0.025) << member;
    }
  }
}

TEST_F(MonsterTest, NoTargetInReachSitsTheRoundOut) {
  Monster m;
  load(m, {MonsterRow{}});
  // Nobody alive outside the carriage; a living member inside it is out of reach.
  auto party = partyOf({{0}, {0}, {0}, {0}, {10}});
  m.setCommand(*party, 1);
  EXPECT_EQ(m.getTarget(), -1);
  EXPECT_EQ(m.getBattleCmd(), -4);
  ASSERT_EQ(hb().boxes().size(), 2u);
  EXPECT_EQ(utf8(hb().boxes()[0].text),
            utf8("Monster::setCommandTTFが呼び出したratio関数でエラーが返されました"));
  EXPECT_EQ(utf8(hb().boxes()[1].text), utf8("Monster::setCommand\nターゲットが-1なのでだめです"));
}

}  // namespace
