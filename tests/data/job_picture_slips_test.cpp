// A job picture an author left out or drew at the wrong size: a member is
// never put into a job it cannot be drawn in. Loading the job refuses with a
// box that names the file and what is wrong with it (for a picture of the
// wrong size, the size it must have), a save book holding such a member is
// refused with the same reason, and where the jobs and sexes open to a
// member are worked out such a sex is left out with a box naming the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/book_world.h"
#include "data/job_files.h"
#include "data/job_list.h"
#include "data/pc.h"
#include "kit/files.h"
#include "kit/graphics.h"
#include "shell/data_warnings.h"

namespace {

using test::Book;
using test::JobRow;
using test::utf8;

// A picture that reads as an image but is too small to be cut into the
// eight 16 x 16 tiles.
std::string sheetOf(int w, int h) {
  test::BmpSpec spec;
  spec.w = w;
  spec.h = h;
  spec.pixels = test::pixelsOf(w, h, [](int, int) { return 0x808080u; });
  return test::buildBmp(spec);
}

constexpr char kF1Male[] = "GameData/PlayerCharacter/F1/0.bmp";

class JobPictureSlips : public test::BookWorldTest {
 protected:
  std::vector<std::string> boxTexts() {
    std::vector<std::string> out;
    for (const auto& b : hb().boxes()) out.push_back(utf8(b.text));
    return out;
  }
  // The job table of the world with these rows instead, read anew.
  JobList& jobsOf(const std::vector<JobRow>& rows) {
    dir().write(JobList::kPath, test::jobListCsv(rows));
    JobList::resetInstance();
    return *JobList::getInstance();
  }
};

struct Slip {
  const char* what;
  bool present;
  std::string bytes;
  const char* reason;  // after the file's path
};

std::vector<Slip> slips() {
  return {
      {"missing", false, "", "がありません"},
      {"48 x 48", true, sheetOf(48, 48),
       "の大きさは48x48です。横32、縦64の画像にしてください（16x16の絵が横に2、縦に4）"},
      {"one tile short", true, sheetOf(32, 48),
       "の大きさは32x48です。横32、縦64の画像にしてください（16x16の絵が横に2、縦に4）"},
      {"not an image", true, "BM not a picture", "は画像として読めません"},
  };
}

void plant(const test::TempDir& dir, const Slip& slip) {
  kit::removeFile(kF1Male);
  if (slip.present) dir.write(kF1Male, slip.bytes);
}

TEST_F(JobPictureSlips, AJobWhosePictureCannotBeUsedIsRefusedAndTheMemberStaysAsItWas) {
  for (const Slip& slip : slips()) {
    SCOPED_TRACE(slip.what);
    plant(dir(), slip);
    auto party = worldParty({{}, {}});
    PC& pc = *party->getPC(0);  // job 0, a man
    const int graph = pc.getJob().getGraph(2, 1);
    ASSERT_TRUE(kit::isGraph(graph));
    hb().clearBoxes();

    EXPECT_FALSE(pc.setJob(1));  // ChangeJob, the sage
    EXPECT_EQ(pc.getJob().getID(), 0);
    EXPECT_EQ(pc.getJob().getGraph(2, 1), graph);
    EXPECT_TRUE(kit::isGraph(graph));
    ASSERT_EQ(hb().boxes().size(), 1u);
    EXPECT_EQ(utf8(hb().boxes()[0].title), utf8("エラー"));
    EXPECT_EQ(boxTexts()[0], utf8(std::string("キャラクタの画像ファイルの読み込みに失敗しました。\n"
                                              "職業1「せんし」の性別0の画像") +
                                  kF1Male + slip.reason));

    // A new character (RemakeMember): the entry stays free.
    PC fresh;
    fresh.setDeletable(true);  // a free roster entry
    EXPECT_FALSE(fresh.registerNew("ナナ", 1, 1, 0));
    EXPECT_FALSE(fresh.isInPub());
    EXPECT_EQ(fresh.getJob().getID(), -1);
    // A member of job 1 whose sex would change to the one without a picture
    // keeps its sex and its pictures.
    dir().write(kF1Male, test::walkingSheet(1));
    ASSERT_TRUE(pc.setJob(1));
    dir().write("GameData/PlayerCharacter/F1/1.bmp", test::walkingSheet(2));
    ASSERT_TRUE(pc.setSex(1));
    const int female = pc.getJob().getGraph(0, 0);
    plant(dir(), slip);
    EXPECT_FALSE(pc.setSex(0));
    EXPECT_EQ(pc.getSex(), 1);
    EXPECT_EQ(pc.getJob().getGraph(0, 0), female);
    kit::removeFile("GameData/PlayerCharacter/F1/1.bmp");
  }
  // The picture mended: the change and the registration take.
  dir().write(kF1Male, test::walkingSheet(1));
  auto party = worldParty({{}});
  EXPECT_TRUE(party->getPC(0)->setJob(1));
  PC fresh;
  fresh.setDeletable(true);
  EXPECT_TRUE(fresh.registerNew("ナナ", 1, 1, 0));
}

TEST_F(JobPictureSlips, ABookHoldingAMemberWhosePictureCannotBeUsedIsRefusedWithTheReason) {
  Book book;
  book.roster[1].job = "1";
  writeBook(0, book);
  for (const Slip& slip : slips()) {
    SCOPED_TRACE(slip.what);
    plant(dir(), slip);
    auto party = bystander();
    hb().clearBoxes();
    EXPECT_FALSE(party->load(0, PlayerParty::BookFailure::ErrorBox));
    ASSERT_EQ(hb().boxes().size(), 1u);
    EXPECT_EQ(utf8(hb().boxes()[0].title), utf8("エラー"));
    EXPECT_EQ(boxTexts()[0], utf8(test::kUnreadable0 +
                                  "GameData/save/save0.csv 11行目: 職業1「せんし」の性別0の画像" +
                                  kF1Male + slip.reason));
    EXPECT_EQ(party->getHeroName(), "まえ");
  }
  dir().write(kF1Male, test::walkingSheet(1));
  EXPECT_TRUE(bystander()->load(0, PlayerParty::BookFailure::ErrorBox));
}

TEST_F(JobPictureSlips, ASexWhosePictureCannotBeUsedIsLeftOutWhereTheSexesAreWorkedOut) {
  // Job 1 takes men and women but has no man's picture; job 2 takes only
  // men, whose picture is 48 x 48; job 3 takes only the third sex, whose
  // picture is not there. Every job's JCC.csv lets anyone in.
  std::vector<JobRow> rows(4);
  const char* names[] = {"ゆうしゃ", "ダイバー", "イカ", "ゆうれい"};
  const char* sexes[] = {"3", "3", "1", "4"};
  for (size_t j = 0; j < rows.size(); ++j) {
    rows[j].id = std::to_string(j);
    rows[j].folder = "F" + std::to_string(j);
    rows[j].name = names[j];
    rows[j].sex = sexes[j];
    dir().write("GameData/PlayerCharacter/F" + std::to_string(j) + "/JCC.csv", "-1,0,\\n\n");
  }
  kit::removeFile(kF1Male);
  dir().write("GameData/PlayerCharacter/F1/1.bmp", test::walkingSheet(1));
  dir().write("GameData/PlayerCharacter/F2/0.bmp", sheetOf(48, 48));
  JobList& jobs = jobsOf(rows);
  hb().clearBoxes();

  // The register office: the jobs some sex may take, then the sexes of one.
  jobs.checkJCCForNew(7, 1);
  EXPECT_TRUE(jobs.isChangeable(0));
  EXPECT_TRUE(jobs.isChangeable(1));  // for a woman
  EXPECT_FALSE(jobs.isChangeable(2));
  EXPECT_FALSE(jobs.isChangeable(3));
  EXPECT_TRUE(jobs.offersSex(0, 0));
  EXPECT_FALSE(jobs.offersSex(1, 0));
  EXPECT_TRUE(jobs.offersSex(1, 1));
  EXPECT_FALSE(jobs.offersSex(2, 0));
  EXPECT_FALSE(jobs.offersSex(3, 2));
  EXPECT_TRUE(jobs.takesSex(1, 0));  // the sex bits themselves are as written
  EXPECT_EQ(boxTexts(), std::vector<std::string>{utf8(
                            "GameData/PlayerCharacter/JobList.csv\n"
                            "の3行目：職業1「ダイバー」の性別0の画像GameData/PlayerCharacter/F1/"
                            "0.bmpがありません。ほかに2個の画像も使えません。\n"
                            "画像の使えない性別では、登録でも転職でも就けません。")});
  // An office for men only has no job 1 to offer; one for women has.
  jobs.checkJCCForNew(1, 1);
  EXPECT_FALSE(jobs.isChangeable(1));
  jobs.checkJCCForNew(2, 1);
  EXPECT_TRUE(jobs.isChangeable(1));

  // The sage: a man may not become a ダイバー, a woman may.
  test::JobChanger member;
  member.sex = 0;
  jobs.checkJCC(member);
  EXPECT_TRUE(jobs.isChangeable(0));
  EXPECT_FALSE(jobs.isChangeable(1));
  EXPECT_FALSE(jobs.isChangeable(2));
  member.sex = 1;
  jobs.checkJCC(member);
  EXPECT_TRUE(jobs.isChangeable(1));
  // One box for the same pictures, however often the sexes are worked out.
  EXPECT_EQ(hb().boxes().size(), 1u);
}

// Checking a picture loads it to read its size: the check keeps no graphic,
// however often the jobs are worked out.
TEST_F(JobPictureSlips, APictureCheckLeavesNoGraphicBehind) {
  std::vector<Slip> cases = slips();
  cases.push_back({"usable", true, test::walkingSheet(1), ""});
  JobList& jobs = *JobList::getInstance();
  for (const Slip& slip : cases) {
    SCOPED_TRACE(slip.what);
    plant(dir(), slip);
    forgetFileWarnings();
    const size_t graphs = kit::graphCount();
    EXPECT_EQ(jobs.pictureProblem(1, 0).empty(), *slip.reason == 0);
    jobs.checkJCCForNew(-1, 1);
    test::JobChanger member;
    jobs.checkJCC(member);
    EXPECT_EQ(JobList::memberNeedsIn("GameData/PlayerCharacter/F1", 1, 10).empty(),
              *slip.reason == 0);
    EXPECT_EQ(kit::graphCount(), graphs);
  }
}

// The box of the missing job folders names the first and counts the others.
TEST_F(JobPictureSlips, TheMissingFoldersBoxCountsTheFoldersAfterTheFirst) {
  const struct {
    int missing;
    const char* tail;
  } cases[] = {
      {1, ""},
      {2, "ほかに1個の職業のフォルダもありません。"},
      {3, "ほかに2個の職業のフォルダもありません。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.missing);
    std::vector<JobRow> rows(4);
    for (size_t j = 0; j < rows.size(); ++j) {
      rows[j].id = std::to_string(j);
      rows[j].sex = "1";
      rows[j].folder = static_cast<int>(j) > c.missing
                           ? "F" + std::to_string(j)
                           : (j == 0 ? "F0" : "Gone" + std::to_string(j));
    }
    JobList& jobs = jobsOf(rows);
    hb().clearBoxes();
    jobs.checkJCCForNew(-1, 1);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{utf8(
                              std::string("GameData/PlayerCharacter/JobList.csv\n"
                                          "の3行目：職業1「せんし」のフォルダ「GameData/"
                                          "PlayerCharacter/Gone1」がありません。") +
                              c.tail + "\nフォルダのない職業には、登録でも転職でも就けません。")});
  }
}

}  // namespace
