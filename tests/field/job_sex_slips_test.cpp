// The bundled register office ("[Resister]") when a job's picture for one of
// the sexes it takes is missing: that sex is not offered (a box names the
// file once), and the others still register. An author's own
// "RemakeMember" is refused for a sex the job's bits do not take, job 0
// included.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/job_list.h"
#include "data/pc.h"
#include "kit/files.h"
#include "script_run_fixture.h"

namespace {

using test::ScriptRunTest;
using test::utf8;

class JobSexSlips : public ScriptRunTest {
 protected:
  std::vector<std::string> boxTexts() {
    std::vector<std::string> out;
    for (const auto& b : rec().boxes()) out.push_back(utf8(b.text));
    return out;
  }
};

TEST_F(JobSexSlips, TheOfficeLeavesOutASexWhosePictureIsMissingAndRegistersTheOther) {
  // まほうつかい (job 3) takes men and women; its man's picture is gone.
  kit::removeFile("GameData/PlayerCharacter/Mage/0.bmp");
  ASSERT_EQ(registerUpToTheJobWindow(), FieldCommands::kJobWhat);
  // The job is still offered: a woman may take it.
  EXPECT_EQ(listed(FieldCommands::kJobWhat),
            (std::vector<std::string>{utf8("せんし"), utf8("そうりょ"), utf8("まほうつかい"),
                                      utf8("しょうにん")}));
  EXPECT_EQ(boxTexts(), std::vector<std::string>{utf8(
                            "GameData/PlayerCharacter/JobList.csv\n"
                            "の5行目：職業3「まほうつかい」の性別0の画像GameData/PlayerCharacter/"
                            "Mage/0.bmpがありません。\n"
                            "画像の使えない性別では、登録でも転職でも就けません。\n"
                            "場所：マップ Stage のイベント、1行目のマクロが展開した行")});
  choose(FieldCommands::kJobWhat, utf8("まほうつかい"));
  ASSERT_EQ(waitChoice(), FieldCommands::kDivSelect);
  EXPECT_EQ(listed(FieldCommands::kDivSelect), std::vector<std::string>{utf8("おんな")});
  choose(FieldCommands::kDivSelect, utf8("おんな"));
  ASSERT_EQ(waitChoice(), FieldCommands::kYesNo);  // "このひとでいいですか？"
  give({kDecide});
  const int registered = script().getX(0);
  ASSERT_EQ(waitChoice(), FieldCommands::kYesNo);  // "べつのひとを　とうろくしますか？"
  give({kDown, kDecide});
  EXPECT_TRUE(runToEnd());
  ASSERT_NE(party().getPC(registered), nullptr);
  EXPECT_TRUE(party().getPC(registered)->isInPub());
  EXPECT_EQ(party().getPC(registered)->getJob().getID(), 3);
  EXPECT_EQ(party().getPC(registered)->getSex(), 1);
  EXPECT_EQ(rec().boxes().size(), 1u);
  EXPECT_EQ(party().getMode(), Field::kModeWalk);
}

TEST_F(JobSexSlips, RemakeMemberOfJob0ForASexItsBitsDoNotTakeIsRefused) {
  // ゆうしゃ (job 0) for women only: a man of job 0 is refused as any
  // other job's would be, although the man's picture is there.
  JobList& jobs = *JobList::getInstance();
  jobs.setEditRow(0);
  jobs.setSex(2);
  ASSERT_TRUE(run("RemakeMember 4,ナナ,1,0,0\nRemakeMember 5,ネネ,1,0,1\nEOF"));
  ASSERT_EQ(rec().boxes().size(), 1u);
  EXPECT_EQ(utf8(rec().boxes()[0].title), utf8("エラー"));
  EXPECT_NE(boxTexts()[0].find(utf8("性別【0】の者は職業【0】（ゆうしゃ）に就けません")),
            std::string::npos)
      << boxTexts()[0];
  EXPECT_FALSE(party().getPC(4)->isInPub());
  EXPECT_TRUE(party().getPC(5)->isInPub());
  EXPECT_EQ(party().getPC(5)->getJob().getID(), 0);
  EXPECT_EQ(party().getPC(5)->getSex(), 1);
}

}  // namespace
