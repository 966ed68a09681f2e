// The job table: its reader, the editor's setters, the names that become
// folders, and the job-change conditions of each job's JCC.csv.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/data_names.h"
#include "data/job_files.h"
#include "data/item_list.h"
#include "data/job_list.h"
#include "kit/files.h"
#include "kit/headless/headless_backend.h"
#include "kit/system.h"
#include "support/data_fixture.h"

namespace {

using test::JobRow;
using test::utf8;

using Member = test::JobChanger;

class JobListTest : public test::DataTest {
 protected:
  void SetUp() override {
    test::DataTest::SetUp();
    JobList::resetInstance();
  }
  void TearDown() override {
    JobList::resetInstance();
    test::DataTest::TearDown();
  }
  JobList* readJobs(const std::vector<JobRow>& rows) {
    dir().write(JobList::kPath, test::jobListCsv(rows));
    JobList::resetInstance();
    return JobList::getInstance();
  }
  // One job in a folder of its own whose JCC.csv is text (no file when
  // text is null).
  JobList* oneJob(const char* jcc, const std::string& sex) {
    const std::string folder = "J" + std::to_string(++folders_);
    JobRow row;
    row.folder = folder;
    row.sex = sex;
    writePictures(folder);
    if (jcc) dir().write("GameData/PlayerCharacter/" + folder + "/JCC.csv", jcc);
    return readJobs({row});
  }
  int folders_ = 0;
  // The walking pictures of the three sexes and the files a member of the
  // job reads: a job or a sex without them is never open to a member.
  void writePictures(const std::string& folder) {
    test::writeJobFolder(dir(), folder);
    for (const char* sex : {"1", "2"})
      dir().write("GameData/PlayerCharacter/" + folder + "/" + sex + ".bmp", test::walkingSheet(0));
  }
  std::vector<std::string> boxTexts() {
    std::vector<std::string> out;
    for (const auto& b : hb().boxes()) out.push_back(utf8(b.text));
    return out;
  }
};

TEST_F(JobListTest, MissingTableIsFatal) {
  EXPECT_EQ(test::fatalBox(hb(), [] { JobList::getInstance(); }),
            utf8("デバッグ: "
                 "JobList::JobList()\nGameData/PlayerCharacter/JobList.csvが開けませんでした。"));
}

TEST_F(JobListTest, RowsCellByCell) {
  JobRow a;
  a.folder = "Hero";
  a.name = "ゆうしゃ";
  a.shortName = "ゆ";
  a.retirable = "0";
  a.masterLv = "30";
  a.sex = "5";
  a.expBase = "0";
  a.expRate = "110";
  a.comment = "えらばれし　もの";
  a.items.assign(64, 0);
  a.items[0] = 1;   // equip only
  a.items[1] = 2;   // use only
  a.items[63] = 3;  // both
  std::vector<JobRow> rows(5, JobRow{});
  rows[0] = a;
  for (int i = 1; i < 5; ++i) rows[static_cast<size_t>(i)].id = std::to_string(i);
  // The sixth line is empty: the table ends there, whatever follows (a
  // row after it is named in a box).
  std::string text = test::jobListCsv(rows) + "\n" + JobRow{}.csv();
  dir().write(JobList::kPath, text);
  const JobList* jobs = JobList::getInstance();
  EXPECT_EQ(boxTexts(),
            std::vector<std::string>{
                utf8("GameData/PlayerCharacter/JobList.csv\n7行目の最初のセルが空で表が終わるので、"
                     "8行目から後ろの行は読みません（1行）。")});
  EXPECT_EQ(jobs->getCount(), 5);
  EXPECT_EQ(jobs->getFolderName(0), "Hero");
  EXPECT_EQ(jobs->getFolderPath(0), "GameData/PlayerCharacter/Hero");
  EXPECT_EQ(jobs->getName(0), "ゆうしゃ");
  EXPECT_EQ(jobs->getShortName(0), "ゆ");
  EXPECT_FALSE(jobs->isRetirable(0));
  EXPECT_TRUE(jobs->isRetirable(1));
  EXPECT_EQ(jobs->getMasterLv(0), 30);
  EXPECT_EQ(jobs->getSex(0), 5);
  EXPECT_TRUE(jobs->isForMale(0));
  EXPECT_FALSE(jobs->isForFemale(0));
  EXPECT_TRUE(jobs->isForOther(0));
  EXPECT_EQ(jobs->getExpBase(0), 0);
  EXPECT_EQ(jobs->getExpRate(0), 110);
  EXPECT_EQ(jobs->getComment(0), "えらばれし　もの");
  EXPECT_TRUE(jobs->canEquip(0, 0));
  EXPECT_FALSE(jobs->canUse(0, 0));
  EXPECT_FALSE(jobs->canEquip(0, 1));
  EXPECT_TRUE(jobs->canUse(0, 1));
  EXPECT_EQ(jobs->getItemFlags(0, 0), 1);
  EXPECT_EQ(jobs->getItemFlags(0, 1), 2);
  EXPECT_EQ(jobs->getItemFlags(0, 2), 0);
  EXPECT_EQ(jobs->getItemFlags(0, 63), 3);
  // Rows and jobs outside the table read as nothing.
  for (int row : {-1, 64}) {
    EXPECT_FALSE(jobs->canEquip(0, row));
    EXPECT_FALSE(jobs->canUse(0, row));
  }
  for (int job : {-1, 23, 1000}) {
    EXPECT_EQ(jobs->getName(job), "");
    EXPECT_EQ(jobs->getFolderPath(job), "");
    EXPECT_FALSE(jobs->canEquip(job, 0));
    EXPECT_FALSE(jobs->isChangeable(job));
  }
}

TEST_F(JobListTest, AtMost23JobsAndTextsCutToTheirFields) {
  std::vector<JobRow> rows(25, JobRow{});
  for (size_t i = 0; i < rows.size(); ++i) rows[i].id = std::to_string(i);
  rows[0].name = "ながいながいなまえです";                // 22 bytes
  rows[0].shortName = "ながい";                           // 6 bytes
  rows[0].comment = std::string(31, 'a') + "あいうえお";  // byte 40 is half of "お"
  const JobList* jobs = readJobs(rows);
  EXPECT_EQ(jobs->getCount(), 23);
  EXPECT_EQ(jobs->getName(0), "ながいながいな");
  EXPECT_EQ(jobs->getShortName(0), "な");
  EXPECT_EQ(jobs->getComment(0), std::string(31, 'a') + "あいうえ");
}

TEST_F(JobListTest, SafeFileNames) {
  struct Case {
    std::string name;
    bool safe;
  };
  const std::vector<Case> cases = {
      {"Warrior", true},
      {"ソ表", true},  // second bytes 0x5C are not backslashes
      {std::string(16, 'a'), true},
      {"", false},
      {std::string(17, 'a'), false},
      {"..", false},
      {"a..b", false},
      {"../System", false},
      {"a/b", false},
      {"a\\b", false},
      {"\\", false},
      {std::string("a\x01"), false},
      {std::string("\x83"), false},  // a first byte alone
  };
  for (const Case& c : cases) EXPECT_EQ(isSafeFileName(c.name, 16), c.safe) << utf8(c.name);
  EXPECT_EQ(cutText("あいう", 5), "あい");
  EXPECT_EQ(cutText("aあ", 2), "a");
  EXPECT_EQ(cutText("abc", 0), "");
}

TEST_F(JobListTest, UnsafeFolderNamesAreRefused) {
  std::vector<JobRow> rows(4, JobRow{});
  rows[0].folder = "../System";
  rows[1].folder = "a\\b";
  rows[2].folder = "";  // an unused slot, as the editor writes it: no box
  rows[3].folder = "ソ";
  for (size_t i = 0; i < rows.size(); ++i) rows[i].id = std::to_string(i);
  JobList* jobs = readJobs(rows);
  EXPECT_EQ(jobs->getCount(), 4);
  EXPECT_EQ(jobs->getFolderName(0), "");
  EXPECT_EQ(jobs->getFolderName(1), "");
  EXPECT_EQ(jobs->getFolderPath(2), "");
  EXPECT_EQ(jobs->getFolderName(3), "ソ");
  EXPECT_EQ(
      boxTexts(),
      (std::vector<std::string>{
          utf8(
              "GameData/PlayerCharacter/JobList.csv\n職業0のフォルダ名「../System」は使えません。"),
          utf8("GameData/PlayerCharacter/JobList.csv\n職業1のフォルダ名「a\\b」は使えません。")}));
  EXPECT_EQ(hb().boxes()[0].title, "エラー");

  // The editor's setter refuses them too and keeps the old name.
  jobs->setEditRow(3);
  jobs->setFolderName("x/y");
  EXPECT_EQ(jobs->getFolderName(3), "ソ");
  EXPECT_EQ(hb().boxes().size(), 3u);
}

TEST_F(JobListTest, EditRowSetters) {
  JobList* jobs = readJobs({JobRow{}});
  jobs->setEditRow(5);  // past the rows read, inside the 23 slots
  jobs->setFolderName("Mage");
  jobs->setName("まほうつかいのおさ");  // 18 bytes, cut to 14
  jobs->setShortName("ま");
  jobs->setRetirable(true);
  jobs->setSex(6);
  jobs->setMasterLv(25);
  jobs->setExpBase(12);
  jobs->setExpRate(95);
  jobs->setComment("まほう");
  jobs->setItemFlags(10, false, true);
  jobs->setItemFlags(64, true, true);  // no such row
  EXPECT_EQ(jobs->getFolderPath(5), "GameData/PlayerCharacter/Mage");
  EXPECT_EQ(jobs->getName(5), "まほうつかいの");
  EXPECT_EQ(jobs->getShortName(5), "ま");
  EXPECT_TRUE(jobs->isRetirable(5));
  EXPECT_EQ(jobs->getSex(5), 6);
  EXPECT_EQ(jobs->getMasterLv(5), 25);
  EXPECT_EQ(jobs->getExpBase(5), 12);
  EXPECT_EQ(jobs->getExpRate(5), 95);
  EXPECT_EQ(jobs->getComment(5), "まほう");
  EXPECT_EQ(jobs->getItemFlags(5, 10), 2);
  EXPECT_EQ(jobs->getCount(), 1);  // editing does not add rows
  // An edit row outside the slots writes nothing.
  jobs->setEditRow(23);
  jobs->setName("x");
  jobs->setEditRow(-1);
  jobs->setName("x");
  for (int j = 0; j < JobList::kMaxJobs; ++j) EXPECT_NE(jobs->getName(j), "x") << j;
}

// One JCC.csv and one existing member per case.
TEST_F(JobListTest, ConditionsForAnExistingMember) {
  struct Case {
    const char* what;
    const char* jcc;  // null: no file
    int job, level, sex;
    std::set<int> items;
    bool changeable;
    const char* jobSex = "7";
  };
  const std::vector<Case> cases = {
      {"level 10 of at least 10", "2,10,-1,0,\\n\n", 0, 10, 0, {}, true},
      {"level 9 of at least 10", "2,10,-1,0,\\n\n", 0, 9, 0, {}, false},
      {"at most 20", "3,20,-1,0,-1,0,-1,0,-1,0,\\n\n", 0, 21, 0, {}, false},
      {"job 0 required, is 0", "0,0,\\n\n", 0, 1, 0, {}, true},
      {"job 0 required, is 2", "0,0,\\n\n", 2, 1, 0, {}, false},
      {"item carried", "1,7,2,5,\\n\n", 0, 5, 0, {7}, true},
      {"item missing", "1,7,2,5,\\n\n", 0, 5, 0, {6}, false},
      {"registration only", "4,0,\\n\n", 0, 50, 0, {}, false},
      {"no condition", "-1,0,-1,0,-1,0,-1,0,-1,0,\\n\n", 0, 1, 0, {}, true},
      {"all five pairs hold", "2,1,2,2,3,9,0,0,1,4,\\n\n", 0, 5, 0, {4}, true},
      {"the fifth pair fails", "2,1,2,2,3,9,0,0,1,5,\\n\n", 0, 5, 0, {4}, false},
      {"second line holds", "2,50,\\n\n3,5,\\n\n", 0, 5, 0, {}, true},
      {"an empty line ends the file", "2,50,\\n\n\n-1,0,\\n\n", 0, 5, 0, {}, false},
      {"an empty file", "", 0, 5, 0, {}, false},
      {"no file", nullptr, 0, 5, 0, {}, false},
      {"a line shorter than five pairs", "2,10\n", 0, 10, 0, {}, true},
      {"female job, male member", "-1,0,\\n\n", 0, 1, 0, {}, false, "2"},
  };
  for (const Case& c : cases) {
    hb().clearBoxes();
    JobList* jobs = oneJob(c.jcc, c.jobSex);
    Member m;
    m.job = c.job;
    m.level = c.level;
    m.sex = c.sex;
    m.items = c.items;
    jobs->checkJCC(m);
    EXPECT_EQ(jobs->isChangeable(0), c.changeable) << c.what;
    EXPECT_TRUE(hb().boxes().empty()) << c.what;
  }
}

// A pair naming a job past the table, an item the item table lacks or a
// code that is no condition can never hold: the file is named once, with
// the first such pair, and the job is not offered by that line.
TEST_F(JobListTest, APairNamingWhatIsNotThereIsNamedOnce) {
  test::writeMinimalTables(dir());  // items 0 to 2
  ItemList::getInstance();
  const std::string tail = "その条件はそろうことがないので、その行では転職できません。";
  struct Case {
    const char* what;
    const char* jcc;
    const char* named;  // after the path; null: no box
    bool changeable;
  };
  const std::vector<Case> cases = {
      {"a job past the table", "2,1,0,1,\\n\n", "1行目の2組目の職業1はありません（職業は0から0まで）。",
       false},
      {"a negative job", "0,-1,\\n\n", "1行目の1組目の職業-1はありません（職業は0から0まで）。",
       false},
      {"an item the table lacks", "1,5,\\n\n",
       "1行目の1組目のアイテム5はGameData/Useable/ItemList.csvにありません。", false},
      {"a code that is no condition", "9,0,\\n\n",
       "1行目の1組目の条件9はありません（条件は0から4、-1で終わり）。", false},
      {"the first of two, on a line after one that holds", "2,1,\\n\n0,7,1,9,\\n\n",
       "2行目の1組目の職業7はありません（職業は0から0まで）。ほかに1個もあります。", true},
      {"the fifth pair", "2,1,2,1,2,1,2,1,0,7,\\n\n",
       "1行目の5組目の職業7はありません（職業は0から0まで）。", false},
      {"after the pairs that hold", "2,1,1,2,0,0,3,50,\\n\n", nullptr, true},
      {"past the empty line that ends the file", "2,1,\\n\n\n0,7,\\n\n", nullptr, true},
  };
  for (const Case& c : cases) {
    hb().clearBoxes();
    JobList* jobs = oneJob(c.jcc, "7");
    const std::string path = "GameData/PlayerCharacter/J" + std::to_string(folders_) + "/JCC.csv";
    Member m;
    m.level = 5;
    m.items = {2};
    jobs->checkJCC(m);
    EXPECT_EQ(jobs->isChangeable(0), c.changeable) << c.what;
    const std::vector<std::string> named =
        c.named ? std::vector<std::string>{utf8(path + "\n" + c.named + tail)}
                : std::vector<std::string>{};
    EXPECT_EQ(boxTexts(), named) << c.what;
    // Asked again (the register office, the spent items): named once.
    jobs->checkJCCForNew(1, 5);
    jobs->getJCCItems(m, 0);
    EXPECT_EQ(boxTexts(), named) << c.what;
  }
}

TEST_F(JobListTest, MemberSexMustBeAllowed) {
  JobList* jobs = oneJob("-1,0,\\n\n", "3");  // male and female
  Member m;
  for (auto [sex, allowed] : std::vector<std::pair<int, bool>>{{0, true},
                                                               {1, true},
                                                               {2, false},
                                                               {-1, false},
                                                               {31, false},
                                                               {40, false},
                                                               {1000000, false}}) {
    m.sex = sex;
    jobs->checkJCC(m);
    EXPECT_EQ(jobs->isChangeable(0), allowed) << sex;
  }
  // Sex bits -1 allow every sex that has a bit (and a picture).
  jobs = oneJob("-1,0,\\n\n", "-1");
  dir().write("GameData/PlayerCharacter/J" + std::to_string(folders_) + "/31.bmp", test::walkingSheet(0));
  m.sex = 31;
  jobs->checkJCC(m);
  EXPECT_TRUE(jobs->isChangeable(0));
  m.sex = 32;
  jobs->checkJCC(m);
  EXPECT_FALSE(jobs->isChangeable(0));
}

TEST_F(JobListTest, ConditionsForANewMember) {
  struct Case {
    const char* what;
    const char* jcc;
    const char* jobSex;
    int sexMask, level;
    bool changeable;
  };
  const std::vector<Case> cases = {
      {"registration only", "4,0,\\n\n", "7", 1, 1, true},
      {"a job condition fails", "0,0,\\n\n", "7", 1, 1, false},
      {"an item condition fails", "1,0,\\n\n", "7", 1, 1, false},
      {"level of the new member", "2,5,4,0,\\n\n", "7", 1, 5, true},
      {"level too low", "2,5,\\n\n", "7", 1, 4, false},
      {"mask shares no bit", "-1,0,\\n\n", "2", 1, 1, false},
      {"mask shares a bit", "-1,0,\\n\n", "3", 6, 1, true},
      {"mask 0 takes bits other than -1", "-1,0,\\n\n", "0", 0, 1, true},
      {"mask 0 leaves out bits -1", "-1,0,\\n\n", "-1", 0, 1, false},
      {"a negative mask takes every job", "-1,0,\\n\n", "0", -1, 1, true},
  };
  for (const Case& c : cases) {
    JobList* jobs = oneJob(c.jcc, c.jobSex);
    jobs->checkJCCForNew(c.sexMask, c.level);
    EXPECT_EQ(jobs->isChangeable(0), c.changeable) << c.what;
  }
}

TEST_F(JobListTest, ItemsSpentByAChange) {
  std::vector<JobRow> rows(4, JobRow{});
  const char* folders[] = {"A", "B", "C", "D"};
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i].id = std::to_string(i);
    rows[i].folder = folders[i];
    rows[i].sex = "1";  // male only: the item list takes no sex test
  }
  // A: the first line fails on its level; the second holds with two items.
  dir().write("GameData/PlayerCharacter/A/JCC.csv",
              test::jccCsv({{1, 9, 2, 50}, {1, 5, 2, 3, 1, 7, -1, 0}}));
  // B: no line holds. C: registration only fails here. D: no file.
  dir().write("GameData/PlayerCharacter/B/JCC.csv", test::jccCsv({{1, 5, 2, 99}}));
  dir().write("GameData/PlayerCharacter/C/JCC.csv", test::jccCsv({{1, 5, 4, 0}}));
  JobList* jobs = readJobs(rows);
  Member m;
  m.sex = 1;
  m.level = 10;
  m.items = {5, 7, 9};
  const JobList::JCCItems none = {-1, -1, -1, -1, -1};
  EXPECT_EQ(jobs->getJCCItems(m, 0), (JobList::JCCItems{5, 7, -1, -1, -1}));
  EXPECT_TRUE(jobs->isChangeable(0));
  EXPECT_EQ(jobs->getJCCItems(m, 1), none);
  EXPECT_FALSE(jobs->isChangeable(1));
  EXPECT_EQ(jobs->getJCCItems(m, 2), none);
  EXPECT_EQ(jobs->getJCCItems(m, 3), none);
  EXPECT_EQ(jobs->getJCCItems(m, 4), none);
  EXPECT_EQ(jobs->getJCCItems(m, -1), none);
}

TEST_F(JobListTest, CountChangeableLeavesOutOneJob) {
  std::vector<JobRow> rows(3, JobRow{});
  const char* folders[] = {"A", "B", "C"};
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i].id = std::to_string(i);
    rows[i].folder = folders[i];
    dir().write(std::string("GameData/PlayerCharacter/") + folders[i] + "/JCC.csv",
                test::jccCsv({{2, static_cast<int>(i) * 10}}));
    writePictures(folders[i]);
  }
  JobList* jobs = readJobs(rows);
  Member m;
  m.level = 10;  // jobs 0 and 1 hold
  jobs->checkJCC(m);
  EXPECT_EQ(jobs->countChangeable(-1), 2);
  EXPECT_EQ(jobs->countChangeable(0), 1);
  EXPECT_EQ(jobs->countChangeable(2), 2);
}

}  // namespace
