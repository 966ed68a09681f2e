// A member's job: loading its folder, next-level experience by table and by
// formula, growth at a level-up, panic actions, item permissions, and the
// skills it teaches by level.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "data/job.h"
#include "data/job_files.h"
#include "data/job_list.h"
#include "data/learn_skill_list.h"
#include "data/skill_list.h"
#include "kit/files.h"
#include "kit/graphics.h"
#include "kit/headless/headless_backend.h"
#include "kit/random.h"
#include "kit/system.h"
#include "shell/data_warnings.h"
#include "shell/text_format.h"
#include "support/data_fixture.h"

namespace {

using test::JobRow;
using test::utf8;

constexpr int kSkills = 10;

class JobTest : public test::DataTest {
 protected:
  void SetUp() override {
    test::DataTest::SetUp();
    JobList::resetInstance();
    dir().write(test::kSkillListPath, test::skillTableOf(kSkills));
    dir().write(test::kElementsPath, test::allElementsCsv());
  }
  void TearDown() override {
    JobList::resetInstance();
    test::DataTest::TearDown();
  }
  // Jobs 0..n-1 in folders F0, F1, ... with the given experience terms
  // ({base, rate}); each folder gets a sheet, a skill list and growth rows.
  void writeJobs(const std::vector<std::pair<int, int>>& exp) {
    std::vector<JobRow> rows;
    for (size_t i = 0; i < exp.size(); ++i) {
      JobRow r;
      r.id = std::to_string(i);
      r.folder = folder(static_cast<int>(i));
      r.name = "しょく" + std::to_string(i);
      r.expBase = std::to_string(exp[i].first);
      r.expRate = std::to_string(exp[i].second);
      rows.push_back(r);
      test::writeJobFolder(dir(), r.folder, static_cast<int>(i));
    }
    dir().write(JobList::kPath, test::jobListCsv(rows));
    JobList::resetInstance();
  }
  static std::string folder(int i) { return "F" + std::to_string(i); }
  static std::string file(int job, const std::string& name) {
    return "GameData/PlayerCharacter/" + folder(job) + "/" + name;
  }
};

static_assert(std::is_move_constructible_v<Job> && std::is_move_assignable_v<Job>);

TEST(ExpFormula, ValuesByLevel) {
  struct Case {
    int base, rate, level, exp;
  };
  const std::vector<Case> cases = {
      {10, 100, 1, 10},
      {10, 100, 2, 31},
      {10, 100, 3, 65},
      {10, 100, 4, 113},
      // Growth beyond 32 bits stays at the largest int.
      {1000000, 0, 98, INT_MAX},
      {INT_MAX, -100000, 98, INT_MAX},
      // Steps that turn negative bring the total below 0, kept at 0 (never -1).
      {10, 1000, 2, 0},
      {10, 100000, 98, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(expByFormula(c.base, c.rate, c.level), c.exp)
        << c.base << " " << c.rate << " " << c.level;
  }
}

TEST_F(JobTest, LoadTakesTheRowAndTheImageOfTheSex) {
  writeJobs({{10, 100}, {10, 100}});
  dir().write(file(1, "1.bmp"), test::walkingSheet(7));
  Job job;
  EXPECT_EQ(job.getID(), -1);
  EXPECT_EQ(job.getGraph(0, 0), -1);
  ASSERT_TRUE(job.load(1, 1, 1));
  EXPECT_TRUE(hb().boxes().empty());
  EXPECT_EQ(job.getID(), 1);
  EXPECT_EQ(job.getName(), "しょく1");
  EXPECT_EQ(job.getShortName(), "せ");
  EXPECT_TRUE(job.isRetirable());
  EXPECT_EQ(job.getFolderPath(), "GameData/PlayerCharacter/F1");
  for (int d = 0; d < 4; ++d) {
    for (int f = 0; f < 2; ++f) {
      const kit::Surface* s = kit::graphSurface(job.getGraph(d, f));
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->w, 16);
      EXPECT_EQ(s->at(5, 5) & 0xFFFFFF, test::sheetColour(7, d, f)) << d << "/" << f;
    }
  }
  for (auto [d, f] : std::vector<std::pair<int, int>>{{-1, 0}, {4, 0}, {0, -1}, {0, 2}}) {
    EXPECT_EQ(job.getGraph(d, f), -1);
  }
  // The table read again without job 1 (the last one, now one past its
  // end): the names read at loading stand in.
  JobList::getInstance()->parse(test::jobListCsv({JobRow{"0", "F0", "しょく0"}}));
  ASSERT_EQ(JobList::getInstance()->getCount(), 1);
  EXPECT_EQ(job.getName(), "しょく1");
  EXPECT_EQ(job.getShortName(), "せ");
  writeJobs({{10, 100}, {10, 100}});
  // Loading again replaces the images and frees the old ones.
  const int old = job.getGraph(2, 1);
  ASSERT_TRUE(job.load(0, 0, 1));
  EXPECT_FALSE(kit::isGraph(old));
  EXPECT_EQ(kit::graphSurface(job.getGraph(2, 1))->at(0, 0) & 0xFFFFFF, test::sheetColour(0, 2, 1));
}

TEST_F(JobTest, AJobTheTableDoesNotHaveIsRefused) {
  writeJobs({{10, 100}});
  Job job;
  ASSERT_TRUE(job.load(0, 0, 1));
  EXPECT_FALSE(job.load(1, 0, 1));
  EXPECT_FALSE(job.load(-1, 0, 1));
  EXPECT_EQ(job.getID(), 0);
  ASSERT_EQ(hb().boxes().size(), 2u);
  EXPECT_EQ(hb().boxes()[0].title, "エラー");
  EXPECT_EQ(utf8(hb().boxes()[0].text),
            utf8("GameData/PlayerCharacter/JobList.csv\n職業1はありません。"));
}

TEST_F(JobTest, MissingFilesAreRefusedAtLoadAndFatalWhenGoneLater) {
  writeJobs({{0, 0}, {10, 100}});
  Job job;
  // A missing picture or file is refused with a box (job_picture_slips_test.cpp,
  // job_file_slips_test.cpp).
  EXPECT_FALSE(job.load(0, 2, 1));
  EXPECT_FALSE(job.load(0, 0, 5));  // no ExpTable.csv for a base below 1
  ASSERT_EQ(hb().boxes().size(), 2u);
  EXPECT_EQ(utf8(hb().boxes()[1].title), utf8("エラー"));
  hb().clearBoxes();
  dir().write(file(1, "SkillList.csv"), "");  // an empty file opens
  ASSERT_TRUE(job.load(1, 0, 5));
  // A file gone after the member took the job still ends the game.
  kit::removeFile(file(1, "GrowthParam.csv"));
  ASSERT_NO_THROW(job.load(1, 0, 5));
  EXPECT_EQ(test::fatalBox(hb(), [&] { job.getGrowthParam(5, GrowthBlock{}); }),
            utf8("デバッグ: GameData/PlayerCharacter/F1/GrowthParam.csvが\n開けませんでした"));
}

TEST_F(JobTest, ARefusedFolderHasNoFiles) {
  JobRow bad;
  bad.folder = "../F0";
  dir().write(JobList::kPath, test::jobListCsv({bad}));
  test::writeJobFolder(dir(), "F0");
  Job job;
  JobList::getInstance();  // the folder name's own box
  hb().clearBoxes();
  EXPECT_FALSE(job.load(0, 0, 1));
  EXPECT_EQ(job.getID(), -1);
  ASSERT_EQ(hb().boxes().size(), 1u);
  EXPECT_EQ(utf8(hb().boxes()[0].text),
            utf8("キャラクタの画像ファイルの読み込みに失敗しました。\n職業0「せんし」のフォルダ名が空です"));
}

TEST_F(JobTest, NextLevelExperience) {
  writeJobs({{0, 0}, {10, 100}});
  dir().write(file(0, "ExpTable.csv"), "10,30,-1,");
  Job job;
  ASSERT_TRUE(job.load(1, 0, 7));
  EXPECT_EQ(job.getNextExp(), expByFormula(10, 100, 7));
  job.setExpLevel(5);
  EXPECT_EQ(job.getNextExp(), expByFormula(10, 100, 5));
  job.setExpLevel(4);
  EXPECT_EQ(job.getNextExp(), 113);
  for (auto [level, exp] : std::vector<std::pair<int, int>>{{99, -1},
                                                            {150, -1},
                                                            {INT_MAX, -1},
                                                            {0, 0},
                                                            {-3, 0},
                                                            {INT_MIN, 0},
                                                            {98, expByFormula(10, 100, 98)}}) {
    job.setExpLevel(level);
    EXPECT_EQ(job.getNextExp(), exp) << level;
  }
  // The table: level 1 is its first cell; a -1 at or before the level ends it.
  job.load(0, 0, 2);
  EXPECT_EQ(job.getNextExp(), 30);
  for (auto [level, exp] : std::vector<std::pair<int, int>>{{1, 10}, {3, -1}, {5, -1}, {2, 30}}) {
    job.setExpLevel(level);
    EXPECT_EQ(job.getNextExp(), exp) << level;
  }
  // Another job loaded at the same level computes again.
  job.load(1, 0, 2);
  EXPECT_EQ(job.getNextExp(), 31);
}

TEST_F(JobTest, ExperienceTableIsReadAgainExceptForTheSameLevel) {
  writeJobs({{0, 0}});
  // Cells run on across lines. A table that stops without its -1 ends there
  // as at a -1 (its levels past the end are not met at once, which would take
  // a member to level 99 at the next win), and is named once.
  dir().write(file(0, "ExpTable.csv"), "10,\n20,\n30,");
  Job job;
  ASSERT_TRUE(job.load(0, 0, 3));
  EXPECT_EQ(job.getNextExp(), 30);
  hb().clearBoxes();
  job.setExpLevel(4);
  EXPECT_EQ(job.getNextExp(), -1);
  job.setExpLevel(7);
  EXPECT_EQ(job.getNextExp(), -1);
  job.setExpLevel(2);
  job.setExpLevel(4);
  ASSERT_EQ(hb().boxes().size(), 1u);
  EXPECT_EQ(utf8(hb().boxes()[0].text),
            utf8(file(0, "ExpTable.csv") +
                 "\n3個の数のあと、-1がないまま終わっています。レベル4からは、-1で終えたときと同じく、"
                 "つぎのレベルはありません。"));
  dir().write(file(0, "ExpTable.csv"), "11,21,31,41,");
  job.setExpLevel(4);
  EXPECT_EQ(job.getNextExp(), -1);  // the level last computed keeps its value
  job.setExpLevel(2);
  EXPECT_EQ(job.getNextExp(), 21);
  job.setExpLevel(0);
  job.setExpLevel(4);
  EXPECT_EQ(job.getNextExp(), 41);
}

TEST_F(JobTest, ItemPermissions) {
  std::vector<JobRow> rows(4, JobRow{});
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i].id = std::to_string(i);
    rows[i].folder = folder(static_cast<int>(i));
    rows[i].items.assign(64, 0);
    test::writeJobFolder(dir(), rows[i].folder);
  }
  rows[3].items[0] = 1;   // type 1: equip
  rows[3].items[63] = 2;  // type 64: use
  dir().write(JobList::kPath, test::jobListCsv(rows));
  Job job;
  ASSERT_TRUE(job.load(3, 0, 1));
  struct Case {
    int type;
    bool equip, use;
  };
  const std::vector<Case> cases = {
      {-3, true, true},  // reserved for job 3
      {-2, false, false}, {0, false, false},  {1, true, false},        {2, false, false},
      {64, false, true},  {65, false, false}, {INT_MAX, false, false}, {INT_MIN, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(job.canEquip(c.type), c.equip) << c.type;
    EXPECT_EQ(job.canUse(c.type), c.use) << c.type;
  }
  ASSERT_TRUE(job.load(0, 0, 1));
  EXPECT_TRUE(job.canEquip(0));
  EXPECT_FALSE(job.canEquip(-3));
  // A job never loaded allows nothing, not even types past the table.
  Job none;
  for (int t : {-1, 0, 1, 65}) EXPECT_FALSE(none.canEquip(t)) << t;
}

TEST_F(JobTest, PanicActions) {
  writeJobs({{10, 100}, {10, 100}, {10, 100}});
  std::string eight;
  for (int i = 0; i < 9; ++i)
    eight += "Msg " + std::to_string(i) + ",\n";  // a ninth line is not read
  dir().write(file(0, "PanicActList.csv"), eight);
  dir().write(file(1, "PanicActList.csv"), "Msg a,Msg b,\\n\nMsg c,,Msg d\n\nMsg e\n");
  Job job;
  ASSERT_TRUE(job.load(0, 0, 1));
  EXPECT_EQ(job.getPanicCount(), 8);
  EXPECT_TRUE(job.hasPanicAct());
  kit::seedKitRandom(3);
  std::set<std::string> drawn;
  for (int i = 0; i < 400; ++i) drawn.insert(job.getPanicAct());
  std::set<std::string> all;
  for (int i = 0; i < 8; ++i) all.insert("Msg " + std::to_string(i) + "\n");
  EXPECT_EQ(drawn, all);

  // Cells up to the first empty one, each with a line end, the marker too;
  // an empty line ends the list.
  ASSERT_TRUE(job.load(1, 0, 1));
  EXPECT_EQ(job.getPanicCount(), 2);
  std::set<std::string> two;
  for (int i = 0; i < 100; ++i) two.insert(job.getPanicAct());
  EXPECT_EQ(two, (std::set<std::string>{"Msg a\nMsg b\n\\n\n", "Msg c\n"}));

  ASSERT_TRUE(job.load(2, 0, 1));
  EXPECT_EQ(job.getPanicCount(), -1);
  EXPECT_FALSE(job.hasPanicAct());
  EXPECT_EQ(job.getPanicAct(), "");
}

TEST_F(JobTest, Traits) {
  writeJobs({{10, 100}, {10, 100}});
  dir().write(file(0, "Ability.csv"),
              "0,10,\\n\n1,20,\\n\n2,30,\\n\n3,40,\\n\n4,50,\\n\n5,60,\\n\n");
  dir().write(file(1, "Ability.csv"), "7,つよさ,\\n\n\n8,x,\\n\n");
  Job job;
  ASSERT_TRUE(job.load(0, 0, 1));
  ASSERT_EQ(job.getAbilityCount(), 5);
  EXPECT_EQ(job.getAbilityValue(4), 4);
  EXPECT_EQ(job.getAbilityText(4), "50");
  EXPECT_EQ(job.getAbilityText(5), "");
  ASSERT_TRUE(job.load(1, 0, 1));
  ASSERT_EQ(job.getAbilityCount(), 1);
  EXPECT_EQ(job.getAbilityValue(0), 7);
  EXPECT_EQ(job.getAbilityText(0), "つよさ");
}

// Rows (up to level 2, then up to 99) with the variable parts of the last
// row 0, so the result is fixed.
TEST_F(JobTest, GrowthStaysBetweenTheSumsOfTheLevelsPassed) {
  writeJobs({{10, 100}});
  dir().write(file(0, "GrowthParam.csv"), test::growthCsv({{2, 3, 0, 1, 2, 0, 0, 5, 5, 2, 0},
                                                           {99, 1, 0, 1, 0, 2, 0, 0, 0, 4, 0}}));
  Job job;
  ASSERT_TRUE(job.load(0, 0, 3));
  // Level 3: rows 1, 1, 2. Minimum sums 7, 3, 2, 10, 8; maximum 7, 7, 2, 20, 8.
  const GrowthBlock grown = job.getGrowthParam(3, GrowthBlock{7, 0, 0, 100, 8});
  EXPECT_EQ(grown, (GrowthBlock{0,     // 7 + 1 passes the maximum 7: 7 - 7
                                1,     // 0 + 1 is below the minimum 3: fixed + variable
                                2,     // 0 + 2 within
                                -80,   // 100 + 0 passes 20: 20 - 100
                                0}));  // 8 + 4 passes 8
  EXPECT_EQ(job.getGrowth(), grown);
}

// A growth table that leaves levels below the top without their row is
// named once, with what the member then does: the stats stop growing past
// the last row, and one above the sums of the rows read falls back onto them;
// or a row whose level is not above the one before goes on to the top level.
// What such a table gives is unchanged; a table that reaches the top level,
// with or without unused rows after it, is not named.
TEST_F(JobTest, AGrowthTableThatStopsShortOfTheTopIsNamedOnce) {
  writeJobs({{10, 100}});
  const auto row = [](int upTo, int str) {
    return std::vector<int>{upTo, str, 0, 1, 0, 1, 0, 1, 0, 1, 0};
  };
  const std::string unused = ",,,,,,,,,,," + std::string(test::kMark) + "\n";
  const std::string path = file(0, "GrowthParam.csv");
  const auto stops = [](int last, int line) {
    return formatStr("Lv%dまでの行のあと、%d行目から先に行がないので、Lv%dから上は能力が上がりません"
                     "（それまでに上がった分がLv%dまでの行の上限をこえている能力は、上限まで下がり"
                     "ます）。最後の行のLvを99にしてください。",
                     last, line, last + 1, last);
  };
  struct Case {
    const char* what;
    std::string text;
    int level;
    int from;            // the strength grown so far
    int str;             // the strength the level-up gives
    std::string named;   // after the path; empty: no box
  };
  const std::vector<Case> cases = {
      {"rows up to 99", test::growthCsv({row(2, 3), row(99, 1)}), 50, 0, 1, ""},
      {"unused rows after 99", test::growthCsv({row(99, 2)}) + unused + unused, 99, 0, 2, ""},
      {"the rows end at 20, strength within the sums", test::growthCsv({row(10, 3), row(20, 2)}),
       21, 50, 0, stops(20, 4)},
      // 10 x 3 + 10 x 2 = 50 at most: 60 falls back by 10.
      {"the rows end at 20, strength above the sums", test::growthCsv({row(10, 3), row(20, 2)}),
       21, 60, -10, stops(20, 4)},
      {"the rows end at 98: no growth at 99", test::growthCsv({row(98, 2)}), 99, 0, 0, stops(98, 3)},
      {"unused rows after 30", test::growthCsv({row(30, 2)}) + unused, 5, 0, 2, stops(30, 3)},
      {"only empty rows, as a window closed untouched writes them",
       test::growthCsv({}) + unused + unused, 5, 4, -4,
       "2行目から先に行がないので、能力は上がりません（それまでに上がった分のある能力は、その分下が"
       "ります）。Lvを99にした行を書いてください。"},
      {"a level equal to the one before", test::growthCsv({row(10, 3), row(10, 2), row(99, 1)}),
       50, 0, 2,
       "3行目のLv10は前の行のLv10より大きくないので、この行がLv11からLv99まで続き、あとの行は"
       "読みません。"},
      {"a falling level", test::growthCsv({row(40, 3), row(20, 2)}), 99, 0, 2,
       "3行目のLv20は前の行のLv40より大きくないので、この行がLv41からLv99まで続き、あとの行は"
       "読みません。"},
  };
  for (const Case& c : cases) {
    hb().clearBoxes();
    forgetFileWarnings();
    dir().write(path, c.text);
    Job job;
    ASSERT_TRUE(job.load(0, 0, 1)) << c.what;
    const GrowthBlock from{c.from, 0, 0, 0, 0};
    EXPECT_EQ(job.getGrowthParam(c.level, from)[0], c.str) << c.what;
    job.getGrowthParam(c.level, from);
    const std::vector<std::string> named = c.named.empty()
                                               ? std::vector<std::string>{}
                                               : std::vector<std::string>{utf8(path + "\n" + c.named)};
    std::vector<std::string> shown;
    for (const auto& b : hb().boxes()) shown.push_back(utf8(b.text));
    EXPECT_EQ(shown, named) << c.what;
  }
}

TEST_F(JobTest, GrowthDrawsTheVariablePart) {
  writeJobs({{10, 100}});
  dir().write(file(0, "GrowthParam.csv"), test::growthCsv({{99, 0, 0, 1, 2, 0, 0, 5, 5, 0, 0}}));
  Job job;
  ASSERT_TRUE(job.load(0, 0, 1));
  std::set<int> con, intel;
  for (int i = 0; i < 200; ++i) {
    const GrowthBlock g = job.getGrowthParam(1, GrowthBlock{});
    con.insert(g[kGrowthCon]);
    intel.insert(g[kGrowthInt]);
  }
  EXPECT_EQ(con, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(intel, (std::set<int>{5, 6, 7, 8, 9, 10}));
}

TEST_F(JobTest, LearnedSkillsOfTheJob) {
  writeJobs({{10, 100}, {10, 100}});
  dir().write(file(0, "SkillList.csv"), test::learnSkillCsv({{1, 3, 0}, {5, 0, 2}, {9, 7, 0}}));
  Job job;
  ASSERT_TRUE(job.load(0, 0, 1));
  const LearnSkillList& list = job.getLearnSkillList();
  EXPECT_EQ(list.getCount(), 3);
  EXPECT_EQ(list.getSize(), kSkills);
  EXPECT_EQ(list.getLearnSkill(1).getLv(), 5);
  EXPECT_EQ(list.getLearnSkill(1).getSkillID(), 0);
  EXPECT_EQ(list.getLearnSkill(1).getMarginOfError(), 2);
  for (int i = 3; i < kSkills; ++i) {
    EXPECT_EQ(list.getLearnSkill(i).getSkillID(), -1);
    EXPECT_EQ(list.getLearnSkill(i).getLv(), 0);
    EXPECT_EQ(list.getLearnSkill(i).getMarginOfError(), 0);
  }
  // Loading another job replaces the list.
  ASSERT_TRUE(job.load(1, 0, 1));
  EXPECT_EQ(job.getLearnSkillList().getCount(), 0);
}

TEST_F(JobTest, LearnSkillListReader) {
  SkillList::getInstance();
  LearnSkillList list;
  // Rows naming skills the table does not have are left out with a box; an
  // empty first cell ends the list.
  list.load(test::learnSkillCsv({{1, 10, 0}, {2, -1, 0}, {3, 4, 1}}) + ",5,5,\\n\n6,6,6,\\n\n",
            "X/SkillList.csv");
  EXPECT_EQ(list.getCount(), 1);
  EXPECT_EQ(list.getLearnSkill(0).getSkillID(), 4);
  ASSERT_EQ(hb().boxes().size(), 2u);
  EXPECT_EQ(utf8(hb().boxes()[0].text), utf8("X/SkillList.csv\nスキル10はありません。"));
  EXPECT_EQ(utf8(hb().boxes()[1].text), utf8("X/SkillList.csv\nスキル-1はありません。"));
  // No more rows than slots.
  std::vector<std::vector<int>> many;
  for (int i = 0; i < kSkills + 3; ++i) many.push_back({i, i % kSkills, 0});
  list.load(test::learnSkillCsv(many), "X");
  EXPECT_EQ(list.getCount(), kSkills);

  for (int bad : {kSkills, -1}) {
    EXPECT_EQ(test::fatalBox(hb(), [&] { list.getLearnSkill(bad); }),
              utf8("デバッグ: LearnSkillListで呼び出そうとした配列が大きすぎます"))
        << bad;
  }
  EXPECT_FALSE(list.set(kSkills, 1, 1, 1));
}

TEST_F(JobTest, PackKeepsTheSetEntriesInOrder) {
  SkillList::getInstance();
  LearnSkillList list;
  list.load(test::learnSkillCsv({}), "X");
  ASSERT_TRUE(list.set(2, 5, 3, 0));
  ASSERT_TRUE(list.set(4, 1, 8, 2));
  ASSERT_TRUE(list.set(9, 7, 12, 0));
  list.pack();
  EXPECT_EQ(list.getCount(), 3);
  EXPECT_EQ(list.getSize(), kSkills);
  EXPECT_EQ(list.getLearnSkill(0).getSkillID(), 5);
  EXPECT_EQ(list.getLearnSkill(1).getSkillID(), 1);
  EXPECT_EQ(list.getLearnSkill(1).getMarginOfError(), 2);
  EXPECT_EQ(list.getLearnSkill(2).getLv(), 12);
  for (int i = 3; i < kSkills; ++i) EXPECT_EQ(list.getLearnSkill(i).getSkillID(), -1) << i;
}

TEST(LearnSkillRule, CertainFromLevelPlusMarginNeverBelowLevel) {
  struct Case {
    int level, margin, at;
    std::set<bool> outcomes;
  };
  const std::vector<Case> cases = {
      {10, 0, 9, {false}},
      {10, 0, 10, {true}},
      {10, 4, 9, {false}},
      {10, 4, 14, {true}},
      {10, 4, 50, {true}},
      {10, 4, 10, {true, false}},
      {10, 4, 13, {true, false}},
      // Sums past 32 bits.
      {INT_MAX, INT_MAX, INT_MAX - 1, {false}},
      {1, INT_MAX, INT_MAX, {true}},
  };
  kit::crtSrand(1);
  for (const Case& c : cases) {
    LearnSkill s;
    s.setLv(c.level);
    s.setMarginOfError(c.margin);
    std::set<bool> seen;
    for (int i = 0; i < 300; ++i) seen.insert(s.canLearn(c.at));
    EXPECT_EQ(seen, c.outcomes) << c.level << "+" << c.margin << " at " << c.at;
  }
}

}  // namespace
