// The job detail window driven by scripted steps: what it shows, the row it
// writes into the job table on close, the texts it refuses, the six child
// editors its buttons open and the close guard while one runs.
#include "editors/job_editer_detail.h"

#include <gtest/gtest.h>

#include "data/job_files.h"
#include "data/job_list.h"
#include "editors/editer_fixture.h"
#include "editors/job_skill_editer.h"
#include "kit/files.h"

namespace {

namespace ui = kit::ui;
namespace ed = test::editers;
using D = JobEditer_detail;

class JobEditerDetailTest : public ed::EditerTest {
 protected:
  void SetUp() override {
    EditerTest::SetUp();
    writeTables();
    jobs = JobList::getInstance();
    // Senshi has every picture and file a member of any job reads.
    test::writeMemberFolder(dir(), "Senshi", {0, 1, 2});
  }
  std::string text(const D& d, int id, int nth = 0) {
    return ui::getWindowText(ui::getControl(d.getHwnd(), id, nth));
  }
  bool checked(const D& d, int id) { return ui::isChecked(ui::getControl(d.getHwnd(), id)); }
  JobList* jobs = nullptr;
};

TEST_F(JobEditerDetailTest, ShowsTheRowAndWritesItBackOnClose) {
  D detail(nullptr, 2, jobs);
  tools().then([&] {
    EXPECT_EQ(text(detail, D::kNameId, 0), "魔");
    EXPECT_EQ(text(detail, D::kNameId, 1), "まほうつかい");
    EXPECT_EQ(text(detail, D::kFolderId), "Mahou");
    EXPECT_EQ(text(detail, D::kMasterLvId), "12");
    EXPECT_EQ(text(detail, D::kCommentId), "じゅもんの　つかいて");
    EXPECT_FALSE(checked(detail, D::kRetirableId));
    EXPECT_TRUE(checked(detail, D::kMaleId));  // sex bits 5
    EXPECT_FALSE(checked(detail, D::kFemaleId));
    EXPECT_TRUE(checked(detail, D::kOtherId));
  });
  retype("職業編集:2", D::kNameId, "賢", 0);
  retype("職業編集:2", D::kNameId, "けんじゃ", 1);
  retype("職業編集:2", D::kFolderId, "Kenja");
  test::writeMemberFolder(dir(), "Kenja", {1, 2});
  retype("職業編集:2", D::kExpId, "15", 0);
  retype("職業編集:2", D::kExpId, "110", 1);
  retype("職業編集:2", D::kMasterLvId, "30");
  retype("職業編集:2", D::kCommentId, "さとりをひらいた");
  tools().click("職業編集:2", D::kRetirableId);
  tools().click("職業編集:2", D::kMaleId);
  tools().click("職業編集:2", D::kFemaleId);
  tools().close("職業編集:2");
  detail.doModal();

  EXPECT_EQ(jobs->getShortName(2), "賢");
  EXPECT_EQ(jobs->getName(2), "けんじゃ");
  EXPECT_EQ(jobs->getFolderName(2), "Kenja");
  EXPECT_EQ(jobs->getExpBase(2), 15);
  EXPECT_EQ(jobs->getExpRate(2), 110);
  EXPECT_EQ(jobs->getMasterLv(2), 30);
  EXPECT_EQ(jobs->getComment(2), "さとりをひらいた");
  EXPECT_TRUE(jobs->isRetirable(2));
  EXPECT_EQ(jobs->getSex(2), 6) << "female and the third kind";
  EXPECT_EQ(jobs->getItemFlags(2, 3), 3) << "permissions are not this window's";
  EXPECT_EQ(jobs->getName(1), "そうりょ") << "other rows stay";
  EXPECT_TRUE(hb().boxes().empty());
}

TEST_F(JobEditerDetailTest, TextsThatWouldBreakTheTableFileAreRefused) {
  struct Case {
    const char* what;
    int id, nth;
    std::string bad;
    bool enterKey;  // a line break typed with the Return key
    std::string good;
  };
  const Case cases[] = {
      {"blank in the name", D::kNameId, 1, "けん じゃ", false, "けんじゃ"},
      {"comma in the comment", D::kCommentId, 0, "a,b", false, "ab"},
      {"line break in the comment", D::kCommentId, 0, "いち", true, "いちに"},
      {"quote in the folder", D::kFolderId, 0, "Ma\"hou", false, "Senshi"},
  };
  for (const Case& c : cases) {
    hb().clearBoxes();
    D detail(nullptr, 2, jobs);
    retype("職業編集:2", c.id, c.bad, c.nth);
    if (c.enterKey) {
      tools().key(ui::key::Return);
      tools().type("に");
    }
    hb().queueBoxAnswer(kit::BoxAnswer::Cancel);
    tools().close("職業編集:2");
    tools().then([&] {
      EXPECT_TRUE(isOpen("職業編集:2")) << c.what;
      ASSERT_EQ(hb().boxes().size(), 1u) << c.what;
      EXPECT_NE(hb().boxes()[0].text.find("は書き込めません"), std::string::npos) << c.what;
      EXPECT_EQ(jobs->getFolderName(2), "Mahou") << c.what << ": nothing was applied";
    });
    retype("職業編集:2", c.id, c.good, c.nth);
    tools().close("職業編集:2");
    detail.doModal();
    EXPECT_EQ(hb().boxes().size(), 1u) << c.what;
    const std::string stored = c.id == D::kFolderId    ? jobs->getFolderName(2)
                               : c.id == D::kCommentId ? jobs->getComment(2)
                                                       : jobs->getName(2);
    EXPECT_EQ(stored, c.good) << c.what;
  }
}

TEST_F(JobEditerDetailTest, AFolderNameThatNamesNoJobFolderIsRefused) {
  // A member of a job without its folder makes every book holding it
  // unreadable, new books too: the window keeps the author from getting there.
  struct Case {
    const char* typed;
    const char* box;
  };
  const Case cases[] = {
      {"", "フォルダ名が空です。"},
      {"..", "フォルダ名「..」はフォルダの名前に使えません。"},
      {"Priest00EOF",
       "フォルダ名「Priest00EOF」のフォルダがGameData/PlayerCharacter/にありません。"},
  };
  for (const Case& c : cases) {
    hb().clearBoxes();
    D detail(nullptr, 0, jobs);
    retype("職業編集:0", D::kFolderId, c.typed);
    hb().queueBoxAnswer(kit::BoxAnswer::Cancel);
    tools().close("職業編集:0");
    tools().then([&] {
      EXPECT_TRUE(isOpen("職業編集:0")) << c.typed;
      EXPECT_EQ(boxTexts(), std::vector<std::string>{std::string(c.box) +
                                                     "\n\n編集の結果を破棄して閉じますか？"})
          << c.typed;
      EXPECT_EQ(jobs->getFolderName(0), "Yuusha");
    });
    retype("職業編集:0", D::kFolderId, "Senshi");
    tools().close("職業編集:0");
    detail.doModal();
    EXPECT_EQ(jobs->getFolderName(0), "Senshi") << c.typed;
    jobs->setEditRow(0);
    jobs->setFolderName("Yuusha");
  }
  // A row whose folder name is left as it was closes as before (job 4 has none).
  hb().clearBoxes();
  D unused(nullptr, 4, jobs);
  tools().close("職業編集:4");
  unused.doModal();
  EXPECT_TRUE(hb().boxes().empty());
}

// A member of a job reads its files from the job's folder and is drawn from
// its pictures: a folder or experience base that leaves it without one makes
// every save book holding such a member unreadable, new books too. So a
// change of either is kept only when the folder has everything, and the box
// names each thing missing.
class JobEditerDetailNeeds : public JobEditerDetailTest {
 protected:
  static std::string needsBox(const std::string& folder, const std::vector<std::string>& needs,
                              int job = 0) {
    std::string box = "職業" + std::to_string(job) + "のフォルダ「" + folder +
                      "」には、この職業の仲間に要るものがそろっていません。";
    for (const std::string& n : needs)
      box += "\n" + std::string(JobList::kFolderRoot) + folder + "/" + n;
    return box +
           "\nこのままでは、この職業の仲間のいるぼうけんのしょが開けなくなります。"
           "\n画像はフォルダに置いてください。ファイルは「テーブル編集」「スキル」「能力値」の"
           "ウィンドウを閉じると作られます（経験値テーブルは、数を入れたところまでしかレベルが上が"
           "りません）。\n\n編集の結果を破棄して閉じますか？";
  }
  void SetUp() override {
    JobEditerDetailTest::SetUp();
    const std::vector<std::string> allButTable = {"SkillList.csv", "GrowthParam.csv"};
    test::writeMemberFolder(dir(), "Full", {0, 1, 2});
    test::writeMemberFolder(dir(), "NoTable", {0, 1, 2}, allButTable);
    test::writeMemberFolder(dir(), "Yuusha", {0, 1, 2}, allButTable);
    test::writeMemberFolder(dir(), "Bare", {0}, {});
  }
};

TEST_F(JobEditerDetailNeeds, AChangedFolderOrBaseIsKeptOnlyWhenTheFolderHasWhatAMemberNeeds) {
  const std::string noTable =
      "ExpTable.csvがありません（Exp初項「0」が1より小さいので、この表を読みます）";
  struct Case {
    const char* folder;
    const char* base;
    std::vector<std::string> needs;  // none: the change is kept
    int refusedBox;                  // the box the refusal gives the focus
  };
  const Case cases[] = {
      {"Full", "0", {}, 0},
      {"NoTable", "10", {}, 0},  // the formula needs no table
      {"NoTable", "0", {noTable}, D::kFolderId},
      {"Yuusha", "0", {noTable}, D::kExpId},
      {"Bare",
       "10",
       {"1.bmpがありません", "2.bmpがありません", "SkillList.csvがありません",
        "GrowthParam.csvがありません"},
       D::kFolderId},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + " " + c.base);
    hb().clearBoxes();
    D detail(nullptr, 0, jobs);
    retype("職業編集:0", D::kFolderId, c.folder);
    retype("職業編集:0", D::kExpId, c.base);
    if (!c.needs.empty()) {
      hb().queueBoxAnswer(kit::BoxAnswer::Cancel);  // back to the window
      tools().close("職業編集:0");
      tools().then([&] {
        EXPECT_TRUE(isOpen("職業編集:0"));
        EXPECT_EQ(boxTexts(), std::vector<std::string>{needsBox(c.folder, c.needs)});
        EXPECT_EQ(ui::getFocus(), ui::getControl(detail.getHwnd(), c.refusedBox));
      });
      hb().queueBoxAnswer(kit::BoxAnswer::Ok);  // drop the edits
    }
    tools().close("職業編集:0");
    detail.doModal();
    EXPECT_EQ(jobs->getFolderName(0), c.needs.empty() ? c.folder : "Yuusha");
    EXPECT_EQ(jobs->getExpBase(0), c.needs.empty() ? std::stoi(c.base) : 10);
    EXPECT_EQ(boxTexts().size(), c.needs.empty() ? 0u : 2u);
    jobs->setEditRow(0);
    jobs->setFolderName("Yuusha");
    jobs->setExpBase(10);
  }
}

// The way out of the refusal the box names: the experience table's window,
// opened from the detail window and closed without a change, makes the table
// a base of 0 reads, and the change is kept.
TEST_F(JobEditerDetailNeeds, AMissingTableIsMadeByItsWindowAndTheChangeIsKept) {
  D detail(nullptr, 0, jobs);
  retype("職業編集:0", D::kFolderId, "NoTable");
  retype("職業編集:0", D::kExpId, "0");
  hb().queueBoxAnswer(kit::BoxAnswer::Cancel);
  tools().close("職業編集:0");
  tools().click("職業編集:0", D::kExpTableId);
  tools().close("経験値テーブル編集:ゆうしゃ");
  tools().close("職業編集:0");
  detail.doModal();
  EXPECT_EQ(boxTexts().size(), 1u);
  EXPECT_EQ(dir().read("GameData/PlayerCharacter/NoTable/ExpTable.csv"), std::string(100, ','));
  EXPECT_EQ(jobs->getFolderName(0), "NoTable");
  EXPECT_EQ(jobs->getExpBase(0), 0);
  EXPECT_TRUE(jobs->offersSex(0, 2));
}

// A sex ticked is checked when the window closes, as a changed folder is:
// job 3 (men only) gets 女 while its folder has no 1.bmp. Refused, the box
// names the picture and gives the focus to the box ticked; unticked again,
// the row stays as it was. A sex whose picture is there is kept.
TEST_F(JobEditerDetailNeeds, ASexTickedIsKeptOnlyWhenTheFolderHasItsPicture) {
  kit::removeFile("GameData/PlayerCharacter/Senshi/1.bmp");
  {
    D detail(nullptr, 3, jobs);
    const ui::Handle window = detail.getHwnd();
    tools().click("職業編集:3", D::kFemaleId);
    hb().queueBoxAnswer(kit::BoxAnswer::Cancel);
    tools().close("職業編集:3");
    tools().then([this, window] {
      EXPECT_TRUE(isOpen("職業編集:3"));
      EXPECT_EQ(boxTexts(), std::vector<std::string>{needsBox(
                                "Senshi",
                                {"1.bmpがありません"}, 3)});
      EXPECT_EQ(ui::getFocus(), ui::getControl(window, D::kFemaleId));
    });
    tools().click("職業編集:3", D::kFemaleId);
    tools().close("職業編集:3");
    detail.doModal();
  }
  EXPECT_EQ(jobs->getSex(3), 1);
  EXPECT_EQ(boxTexts().size(), 1u);

  hb().clearBoxes();
  {
    D detail(nullptr, 3, jobs);
    tools().click("職業編集:3", D::kOtherId);  // 2.bmp is there
    tools().close("職業編集:3");
    detail.doModal();
  }
  EXPECT_EQ(jobs->getSex(3), 1 | 4);
  EXPECT_TRUE(hb().boxes().empty()) << test::utf8(boxTexts().at(0));
}

// The file windows open only on a folder the detail window would keep: a
// typed folder that is not there, or that its row could not hold, is named
// in the box the close would give, and nothing is made.
TEST_F(JobEditerDetailTest, TheFileWindowsOpenOnlyOnAFolderTheWindowKeeps) {
  struct Case {
    const char* typed;
    std::string box;
  };
  const Case cases[] = {
      {"Nope", "フォルダ名「Nope」のフォルダがGameData/PlayerCharacter/にありません。"},
      {"Merchant x",
       "フォルダ名「Merchant x」は書き込めません。\nカンマ、空白、\"、改行は使えません。"},
  };
  kit::makeDirectory("GameData/PlayerCharacter/Merchant x");  // there, but no row can name it
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    hb().clearBoxes();
    D detail(nullptr, 3, jobs);
    retype("職業編集:3", D::kFolderId, c.typed);
    for (int button : {D::kExpTableId, D::kSkillId, D::kParamId, D::kAbilityId, D::kJCCId}) {
      tools().click("職業編集:3", button);
      tools().then([&, button] {
        EXPECT_EQ(ui::getTopLevelWindows().size(), 1u) << button;
        EXPECT_EQ(ui::getFocus(), ui::getControl(detail.getHwnd(), D::kFolderId)) << button;
      });
    }
    tools().click("職業編集:3", D::kItemId);  // the permissions are the table's, not the folder's
    tools().then([&] { EXPECT_TRUE(isOpen("職業編集:道具装備使用:3:せんし")); });
    tools().close("職業編集:道具装備使用:3:せんし");
    tools().then([&] { hb().queueBoxAnswer(kit::BoxAnswer::Ok); });  // drop the edits
    tools().close("職業編集:3");
    detail.doModal();
    std::vector<std::string> boxes(5, c.box);  // one a button, then the close's question
    boxes.push_back(c.box + "\n\n編集の結果を破棄して閉じますか？");
    EXPECT_EQ(boxTexts(), boxes) << test::utf8(boxTexts().at(0));
    EXPECT_EQ(jobs->getFolderName(3), "Senshi");
  }
  EXPECT_FALSE(dir().exists("GameData/PlayerCharacter/Nope"));
  for (const char* file : {"ExpTable.csv", "SkillList.csv", "Ability.csv", "JCC.csv"})
    EXPECT_FALSE(dir().exists(std::string("GameData/PlayerCharacter/Merchant x/") + file)) << file;
}

// Experience terms that would take a member up a level it has not earned
// (a total for the next level not above the one before) are refused when
// typed; terms whose totals rise are kept.
TEST_F(JobEditerDetailTest, ExperienceTermsWhoseTotalsDoNotRiseAreRefused) {
  struct Case {
    const char* base;
    const char* rate;
    std::string box;  // empty: kept
  };
  const Case cases[] = {
      // 1 x (2 - 1.2 / 1.15) drops to a step of 0.
      {"1", "240",
       "初項「1」と倍率「240」では、Lv2の経験値1がLv1の1より大きくないので、Lv2に着いた仲間は、"
       "経験値をかせがずにすぐ次のレベルに上がります。"},
      // A step of 10 x (2 - 8.8 / 1.15) = -56 takes the total below 0.
      {"10", "1000",
       "初項「10」と倍率「1000」では、Lv2の経験値0がLv1の10より大きくないので、Lv2に着いた仲間は、"
       "経験値をかせがずにすぐ次のレベルに上がります。"},
      {"1", "200", ""},  // steps of 1 all the way
      {"10", "100", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.base) + " " + c.rate);
    hb().clearBoxes();
    D detail(nullptr, 3, jobs);
    retype("職業編集:3", D::kExpId, c.base, 0);
    retype("職業編集:3", D::kExpId, c.rate, 1);
    hb().queueBoxAnswer(kit::BoxAnswer::Ok);
    tools().close("職業編集:3");
    detail.doModal();
    if (c.box.empty()) {
      EXPECT_TRUE(hb().boxes().empty()) << test::utf8(boxTexts().at(0));
      EXPECT_EQ(jobs->getExpBase(3), std::stoi(c.base));
    } else {
      EXPECT_EQ(boxTexts(), std::vector<std::string>{c.box + "\n\n編集の結果を破棄して閉じますか？"});
      EXPECT_EQ(jobs->getExpBase(3), 0);
    }
    jobs->setEditRow(3);
    jobs->setExpBase(0);
    jobs->setExpRate(0);
  }
}

TEST_F(JobEditerDetailTest, WhatTheTableCannotTakeIsRefusedNamingTheField) {
  struct Case {
    int id, nth;
    std::string typed;
    std::string box;
  };
  const Case cases[] = {
      {D::kExpId, 0, "-5", "初項に負の数「-5」は使えません。0以上の数字だけを入れてください。"},
      {D::kExpId, 1, "ab", "倍率「ab」は数ではありません。0以上の数字だけを入れてください。"},
      {D::kMasterLvId, 0, "", "一人前Lv「」は数ではありません。0以上の数字だけを入れてください。"},
      {D::kNameId, 1, "", "名前が空です。"},
      {D::kNameId, 0, "", "略が空です。"},
      {D::kNameId, 1, "ながいながいしょくぎょう",
       "名前「ながいながいしょくぎょう」は長すぎます（半角14文字、全角7文字まで）。"},
      {D::kCommentId, 0, std::string(41, 'a'),
       "コメント「" + std::string(41, 'a') + "」は長すぎます（半角40文字、全角20文字まで）。"},
  };
  for (const Case& c : cases) {
    hb().clearBoxes();
    D detail(nullptr, 2, jobs);
    retype("職業編集:2", c.id, c.typed, c.nth);
    hb().queueBoxAnswer(kit::BoxAnswer::Cancel);  // back to the window
    tools().close("職業編集:2");
    tools().then([&] { EXPECT_TRUE(isOpen("職業編集:2")) << test::utf8(c.box); });
    hb().queueBoxAnswer(kit::BoxAnswer::Ok);  // drop the edits
    tools().close("職業編集:2");
    detail.doModal();
    EXPECT_EQ(boxTexts(), (std::vector<std::string>(
                              2, c.box + "\n\n編集の結果を破棄して閉じますか？")));
    EXPECT_EQ(jobs->getName(2), "まほうつかい");
    EXPECT_EQ(jobs->getShortName(2), "魔");
    EXPECT_EQ(jobs->getExpBase(2), 0);
    EXPECT_EQ(jobs->getMasterLv(2), 12);
  }
}

TEST_F(JobEditerDetailTest, AFolderErrorNamesTheFolderJustTyped) {
  D detail(nullptr, 4, jobs);  // no folder in the table
  retype("職業編集:4", D::kFolderId, "a/b");
  tools().click("職業編集:4", D::kExpTableId);
  retype("職業編集:4", D::kFolderId, "");
  tools().close("職業編集:4");
  detail.doModal();
  ASSERT_FALSE(boxTexts().empty());
  EXPECT_EQ(boxTexts()[0], "職業4のフォルダ名「a/b」にはファイルを置けません。");
}

TEST_F(JobEditerDetailTest, AfterASubEditorTheWindowTakesTypingAtOnce) {
  D detail(nullptr, 3, jobs);
  tools().click("職業編集:3", D::kExpTableId);
  tools().close("経験値テーブル編集:せんし");
  tools().then([&] {
    EXPECT_EQ(ui::getFocus(), ui::getControl(detail.getHwnd(), D::kExpTableId))
        << "the control that had the focus has it again";
  });
  retype("職業編集:3", D::kNameId, "ぶとうか", 1);  // typing needs text input on
  tools().close("職業編集:3");
  detail.doModal();
  EXPECT_EQ(jobs->getName(3), "ぶとうか");
}

TEST_F(JobEditerDetailTest, EachButtonOpensItsEditorForTheJob) {
  struct Case {
    int button;
    const char* title;
    const char* file;  // the window's file in the job folder; null: none
  };
  const Case cases[] = {
      {D::kExpTableId, "経験値テーブル編集:まほうつかい", "ExpTable.csv"},
      {D::kSkillId, "職業編集:習得スキル:2:まほうつかい", "SkillList.csv"},
      {D::kParamId, "能力上昇値編集:まほうつかい", "GrowthParam.csv"},
      {D::kAbilityId, "職業特性:まほうつかい", "Ability.csv"},
      {D::kItemId, "職業編集:道具装備使用:2:まほうつかい", nullptr},
      {D::kJCCId, "転職条件編集:まほうつかい", "JCC.csv"},
  };
  D detail(nullptr, 2, jobs);
  for (const Case& c : cases) {
    tools().click("職業編集:2", c.button);
    tools().then([&] {
      EXPECT_TRUE(isOpen(c.title)) << test::utf8(c.title);
      EXPECT_EQ(detail.getChildCount(), 1);
    });
    tools().close(c.title);
  }
  tools().close("職業編集:2");
  detail.doModal();

  // Job 2's folder did not exist: each file editor opened empty and, closed
  // without a change, made only the files a member of the job reads (its
  // base of 0 reads the experience table).
  for (const Case& c : cases) {
    if (!c.file) continue;
    const std::string file = c.file;
    EXPECT_EQ(dir().exists("GameData/PlayerCharacter/Mahou/" + file),
              file != "Ability.csv" && file != "JCC.csv")
        << file;
  }
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"GameData/PlayerCharacter/Mahou/SkillList.csv" +
                                                  std::string(JobEditer_skill::kNoFile)}));
  for (int t = 0; t < 64; ++t)
    EXPECT_EQ(jobs->getItemFlags(2, t), t % 4) << "closing without changes keeps type " << t;
}

TEST_F(JobEditerDetailTest, ClosingIsRefusedWhileAChildRunsAndAChildOpensOnce) {
  D detail(nullptr, 3, jobs);
  tools().click("職業編集:3", D::kExpTableId);
  tools().close("職業編集:3");
  tools().click("職業編集:3", D::kExpTableId);  // already open: not opened again
  tools().then([&] {
    EXPECT_TRUE(isOpen("職業編集:3"));
    EXPECT_EQ(detail.getChildCount(), 1);
    EXPECT_EQ(ui::getTopLevelWindows().size(), 2u);
  });
  tools().close("経験値テーブル編集:せんし");
  tools().close("職業編集:3");
  detail.doModal();
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"子ウィンドウが開いています"}));
  EXPECT_EQ(detail.getChildCount(), 0);
}

TEST_F(JobEditerDetailTest, AJobWithoutAFolderHasNoFilesToEdit) {
  D detail(nullptr, 4, jobs);
  tools().click("職業編集:4", D::kExpTableId);
  tools().then([] { EXPECT_EQ(ui::getTopLevelWindows().size(), 1u); });
  tools().click("職業編集:4", D::kItemId);
  tools().then([&] { EXPECT_TRUE(isOpen("職業編集:道具装備使用:4:あそびにん")); });
  tools().close("職業編集:道具装備使用:4:あそびにん");
  tools().close("職業編集:4");
  detail.doModal();
  EXPECT_EQ(boxTexts(),
            (std::vector<std::string>{"職業4のフォルダ名「」にはファイルを置けません。"}));
  EXPECT_FALSE(dir().exists("GameData/PlayerCharacter/ExpTable.csv"));
}

}  // namespace
