// The job detail window driven by scripted steps: what it shows, the row it
// writes into the job table on close, the texts it refuses, the six child
// editors its buttons open and the close guard while one runs.
#include "editors/job_editer_detail.h"

#include <gtest/gtest.h>

#include "data/job_list.h"
#include "editors/editer_fixture.h"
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
    kit::makeDirectory("GameData/PlayerCharacter");
    kit::makeDirectory(ed::kJobFolder);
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
  kit::makeDirectory("GameData/PlayerCharacter/Kenja");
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
  // without a change, made no file.
  for (const Case& c : cases) {
    if (c.file) {
      EXPECT_FALSE(dir().exists(std::string("GameData/PlayerCharacter/Mahou/") + c.file)) << c.file;
    }
  }
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"スキルファイルがない時の処理は実装してません"}));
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
