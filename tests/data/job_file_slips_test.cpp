// A job folder an author left without a file a member of the job reads:
// SkillList.csv (when a member takes the job), GrowthParam.csv (at every
// level-up) or, for a job whose experience base is below 1, ExpTable.csv.
// Where the jobs open to a member are worked out such a job is left out
// with one box naming the file and the job table's line; taking the job is
// refused with a box and the member stays as it was; a save book holding a
// member of such a job is refused with the reason, so that no level-up can
// ever meet the missing file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/book_world.h"
#include "data/job_files.h"
#include "data/job_list.h"
#include "data/pc.h"
#include "kit/files.h"
#include "shell/data_warnings.h"

namespace {

using test::Book;
using test::JobRow;
using test::utf8;

constexpr char kF1[] = "GameData/PlayerCharacter/F1/";

struct Slip {
  const char* file;     // the file of job 1's folder that is not there
  const char* expBase;  // job 1's Exp初項
  const char* opening;  // the first line of the refusal box, after the path
  const char* why;      // why the job reads the file, when not always
};

const Slip kSlips[] = {
    {"SkillList.csv", "10", "が開けませんでした", ""},
    {"GrowthParam.csv", "10", "が\n開けませんでした", ""},
    {"ExpTable.csv", "0", "がみつかりません！", "Exp初項「0」が1より小さいので、この表を読みます"},
};

class JobFileSlips : public test::BookWorldTest {
 protected:
  std::vector<std::string> boxTexts() {
    std::vector<std::string> out;
    for (const auto& b : hb().boxes()) out.push_back(utf8(b.text));
    return out;
  }
  // The world's four jobs for men (whose pictures the world has), job 1
  // named ダイバー with the experience base; every job lets anyone in.
  JobList& jobsWith(const std::string& expBase) {
    std::vector<JobRow> rows(test::kWorldJobs);
    for (size_t j = 0; j < rows.size(); ++j) {
      rows[j].id = std::to_string(j);
      rows[j].folder = "F" + std::to_string(j);
      rows[j].sex = "1";
      dir().write("GameData/PlayerCharacter/F" + std::to_string(j) + "/JCC.csv", "-1,0,\\n\n");
    }
    rows[1].name = "ダイバー";
    rows[1].expBase = expBase;
    dir().write(JobList::kPath, test::jobListCsv(rows));
    JobList::resetInstance();
    forgetFileWarnings();
    return *JobList::getInstance();
  }
};

TEST_F(JobFileSlips, AJobWithoutAFileAMemberReadsIsNotOfferedNotTakenAndNoBookHoldsIt) {
  for (const Slip& slip : kSlips) {
    SCOPED_TRACE(slip.file);
    const std::string path = std::string(kF1) + slip.file;
    const std::string problem = std::string("職業1「ダイバー」の") + path + "がありません" +
                                (*slip.why ? std::string("（") + slip.why + "）" : "");
    JobList& jobs = jobsWith(slip.expBase);
    test::writeJobFolder(dir(), "F1", test::kJobSeed + 1);
    kit::removeFile(path);
    hb().clearBoxes();

    // The register office and the job-change sage: job 1 is left out, the
    // others stay open, and one box names the file and the line.
    jobs.checkJCCForNew(-1, 1);
    EXPECT_TRUE(jobs.isChangeable(0));
    EXPECT_FALSE(jobs.isChangeable(1));
    EXPECT_TRUE(jobs.isChangeable(2));
    EXPECT_FALSE(jobs.offersSex(1, 0));
    EXPECT_TRUE(jobs.offersSex(2, 0));
    test::JobChanger member;
    jobs.checkJCC(member);
    EXPECT_FALSE(jobs.isChangeable(1));
    EXPECT_TRUE(jobs.isChangeable(2));
    EXPECT_EQ(boxTexts(), std::vector<std::string>{utf8(
                              "GameData/PlayerCharacter/JobList.csv\nの3行目：" + problem +
                              "。\nファイルのそろわない職業には、登録でも転職でも就けません。")});

    // A job change (ChangeJob, the sage) or a registration is refused with a
    // box; the member keeps its job and its pictures.
    auto party = worldParty({{}});
    PC& pc = *party->getPC(0);
    const int graph = pc.getJob().getGraph(2, 1);
    hb().clearBoxes();
    EXPECT_FALSE(pc.setJob(1));
    EXPECT_EQ(pc.getJob().getID(), 0);
    EXPECT_EQ(pc.getJob().getGraph(2, 1), graph);
    ASSERT_EQ(hb().boxes().size(), 1u);
    EXPECT_EQ(utf8(hb().boxes()[0].title), utf8("エラー"));
    EXPECT_EQ(
        boxTexts()[0],
        utf8(path + slip.opening + "\nGameData/PlayerCharacter/JobList.csvの3行目：" +
             "職業1「ダイバー」" +
             (*slip.why ? std::string("の") + slip.why + "。" : "はこのファイルを読みます。") +
             "このファイルが読めないので、この職業には就けません。"));
    PC fresh;
    fresh.setDeletable(true);
    EXPECT_FALSE(fresh.registerNew("ナナ", 1, 1, 0));
    EXPECT_EQ(fresh.getJob().getID(), -1);

    // A book whose member 1 is of job 1 is refused with the reason.
    Book book;
    book.roster[1].job = "1";
    writeBook(0, book);
    auto loaded = bystander();
    hb().clearBoxes();
    EXPECT_FALSE(loaded->load(0, PlayerParty::BookFailure::ErrorBox));
    EXPECT_EQ(boxTexts(), std::vector<std::string>{
                              utf8(test::kUnreadable0 + "GameData/save/save0.csv 11行目: " +
                                   "GameData/PlayerCharacter/JobList.csvの3行目：" + problem)});
    EXPECT_EQ(loaded->getHeroName(), "まえ");

    // The file put back: the job is offered, taken, and the book loads.
    dir().write(path, std::string(slip.file) == "ExpTable.csv"
                          ? "10,30,60,-1,\n"
                          : dir().read(std::string("GameData/PlayerCharacter/F2/") + slip.file));
    hb().clearBoxes();
    jobs.checkJCCForNew(-1, 1);
    EXPECT_TRUE(jobs.isChangeable(1));
    EXPECT_TRUE(pc.setJob(1));
    EXPECT_TRUE(bystander()->load(0, PlayerParty::BookFailure::ErrorBox));
    EXPECT_TRUE(hb().boxes().empty()) << boxTexts()[0];
  }
}

// The experience table is read only for a base below 1: a job whose base
// is exactly 1 follows the formula and needs none.
TEST_F(JobFileSlips, AJobWhoseBaseIsOneNeedsNoExperienceTable) {
  JobList& jobs = jobsWith("1");
  test::writeJobFolder(dir(), "F1", test::kJobSeed + 1);
  ASSERT_FALSE(kit::fileExists(std::string(kF1) + "ExpTable.csv"));
  hb().clearBoxes();
  jobs.checkJCCForNew(-1, 1);
  EXPECT_TRUE(jobs.isChangeable(1));
  EXPECT_TRUE(jobs.offersSex(1, 0));
  auto party = worldParty({{}});
  PC& pc = *party->getPC(0);
  EXPECT_TRUE(pc.setJob(1));
  EXPECT_EQ(pc.getJob().getNextExp(), expByFormula(1, 100, pc.getLv()));
  EXPECT_TRUE(hb().boxes().empty()) << boxTexts()[0];
}

}  // namespace
