// Which editor window has the keyboard, driven through the job editors as an
// author meets them: a window takes the keyboard when it opens and gives it
// back to the window that opened it when it closes (the game's window after
// the last one), so Escape always reaches a window and every window can be
// left; a click gives the keyboard to the window clicked; and a child window
// opened after others of the same job were opened and closed takes clicks,
// drop-down choices and typing, and writes what was chosen and typed.
#include <gtest/gtest.h>

#include <string>

#include "data/item_list.h"
#include "data/job_files.h"
#include "data/job_list.h"
#include "editors/editer_fixture.h"
#include "editors/item_editer.h"
#include "editors/item_editer_separate.h"
#include "editors/job_editer_detail.h"
#include "editors/job_editer_main.h"
#include "editors/job_file_editers.h"
#include "kit/encoding.h"
#include "kit/files.h"

namespace {

namespace ui = kit::ui;
namespace ed = test::editers;
using D = JobEditer_detail;

constexpr char kList[] = "職業編集";
constexpr char kDetail[] = "職業編集:3";

class EditorFocusTest : public ed::EditerTest {
 protected:
  void SetUp() override {
    EditerTest::SetUp();
    writeTables();
    kit::makeDirectory(ed::kJobFolder);
  }
  // The window that has the keyboard now, by title ("" for the game's).
  void expectActive(const std::string& title, const std::string& when) {
    tools().then([this, title, when] {
      EXPECT_EQ(kit::toUtf8(tools().activeTitle()), kit::toUtf8(title)) << when;
      EXPECT_GE(tools().activeWindow(), 0) << when << ": no window has the keyboard";
    });
  }
  // A drop-down list's entry chosen as a person does: a click opens the
  // list, Down moves the choice, Return closes it.
  void chooseByKeys(const std::string& title, int id, int downs) {
    tools().click(title, id);
    tools().key(ui::key::Down, downs);
    tools().key(ui::key::Return);
  }
  // A box's text replaced after a click on it.
  void clickAndType(const std::string& title, int id, const std::string& text) {
    tools().click(title, id);
    tools().key(ui::key::End);
    tools().key(ui::key::Backspace, 8);
    tools().type(text);
  }
};

// The six child windows, opened one after the other from the detail window
// of job 3 (opened from the list) and each left with Escape; then the
// conditions and traits windows again, after all the others: both take the
// choice and the number and write them. Escape leaves the detail window and
// the list in turn, and the game's window has the keyboard at the end.
TEST_F(EditorFocusTest, EveryWindowTakesTheKeyboardAndGivesItBackToItsOpener) {
  struct Child {
    int button;
    std::string title;
  };
  const Child children[] = {
      {D::kExpTableId, "経験値テーブル編集:せんし"},
      {D::kSkillId, "職業編集:習得スキル:3:せんし"},
      {D::kParamId, "能力上昇値編集:せんし"},
      {D::kAbilityId, "職業特性:せんし"},
      {D::kItemId, "職業編集:道具装備使用:3:せんし"},
      {D::kJCCId, "転職条件編集:せんし"},
  };
  JobEditer_main list(nullptr);
  expectActive(kList, "the list opened");
  tools().clickAt(kList, 100, 4 * 24 + 5);  // the row of job 3
  expectActive(kDetail, "the detail window opened");
  for (const Child& c : children) {
    tools().click(kDetail, c.button);
    expectActive(c.title, "opened");
    tools().key(ui::key::Escape);
    tools().then([&] { EXPECT_FALSE(isOpen(c.title)) << "Escape left " << kit::toUtf8(c.title); });
    expectActive(kDetail, "after " + kit::toUtf8(c.title) + " closed");
  }

  // The conditions: slot 0 of line 0 on "道具消費" (code 1) with the item 5.
  tools().click(kDetail, D::kJCCId);
  chooseByKeys("転職条件編集:せんし", 0, 2);
  clickAndType("転職条件編集:せんし", 1, "5");
  tools().key(ui::key::Escape);
  // The traits: row 0 on kind 1 with the value 7.
  tools().click(kDetail, D::kAbilityId);
  chooseByKeys("職業特性:せんし", 0, 2);
  clickAndType("職業特性:せんし", 1, "7");
  tools().key(ui::key::Escape);

  // A click on the list while the detail window runs gives it the keyboard;
  // a click on the detail window takes it back there.
  tools().clickAt(kList, 5, 5);
  expectActive(kList, "the list clicked");
  tools().clickAt(kDetail, 5, 5);
  expectActive(kDetail, "the detail window clicked");
  tools().key(ui::key::Escape);
  expectActive(kList, "after the detail window closed");
  tools().key(ui::key::Escape);
  list.doModal();

  EXPECT_EQ(tools().activeWindow(), 0) << "the game's window has the keyboard again";
  const std::string jcc = dir().read(std::string(ed::kJobFolder) + "/JCC.csv");
  EXPECT_EQ(jcc.rfind("1,5,", 0), 0u) << jcc;
  const std::string traits = dir().read(std::string(ed::kJobFolder) + "/Ability.csv");
  EXPECT_EQ(traits.rfind("1,7,", 0), 0u) << traits;
  EXPECT_FALSE(isOpen(kList));
}

// Two children of the detail window open at once (the growth table, then,
// the detail window clicked meanwhile, the traits): the traits window closed
// hands the keyboard to the detail window that opened it, not to the growth
// table, the newest window left.
TEST_F(EditorFocusTest, AClosedChildHandsTheKeyboardToItsOpenerNotTheNewestWindow) {
  JobEditer_main list(nullptr);
  tools().clickAt(kList, 100, 4 * 24 + 5);  // the row of job 3
  tools().click(kDetail, D::kParamId);
  expectActive("能力上昇値編集:せんし", "the growth table opened");
  tools().clickAt(kDetail, 5, 5);
  tools().click(kDetail, D::kAbilityId);
  expectActive("職業特性:せんし", "the traits opened");
  tools().key(ui::key::Escape);
  expectActive(kDetail, "after the traits closed");
  tools().clickAt("能力上昇値編集:せんし", 5, 5);
  tools().key(ui::key::Escape);
  expectActive(kDetail, "after the growth table closed");
  tools().key(ui::key::Escape);
  tools().key(ui::key::Escape);
  list.doModal();
  EXPECT_EQ(tools().activeWindow(), 0);
}

// The box of the item list that had the focus when a row's ID cell opened
// the single-item editor has it again when that window closes: typing goes
// on there.
TEST_F(EditorFocusTest, TheOpenersOwnBoxHasTheFocusAgainWhenAChildCloses) {
  ItemEditer list(nullptr);
  const int buy4 = 130 + 4;
  tools().focus("アイテム編集", buy4);
  tools().clickAt("アイテム編集", 10, 48 + 24 * 7 + 5);  // item 7's ID cell
  expectActive("アイテムの編集", "the single-item editor opened");
  tools().key(ui::key::Escape);
  expectActive("アイテム編集", "after the single-item editor closed");
  tools().then([&] {
    EXPECT_EQ(ui::getFocus(), ui::getControl(list.getHwnd(), buy4)) << "the list's own box";
  });
  tools().type("1");
  tools().focus("アイテム編集", 10);
  tools().close("アイテム編集");
  list.doModal();
  EXPECT_EQ(ItemList::getInstance()->getItem(4)->getBuyPrice(), 401);
}

// A box entered by Tab or Shift+Tab has its whole text selected, as a
// desktop's edit box does, so a number typed there replaces the "0" it held
// (not "08"); a box clicked into selects nothing and takes the typing at the
// caret. So in the detail window (its own Tab walk) and in the growth
// table (a walk of its own over its boxes), single-line boxes and the
// multi-line comment alike.
TEST_F(EditorFocusTest, ABoxEnteredByTabSelectsItsTextAndAClickedOneDoesNot) {
  auto focusText = [this](const std::string& expected, const std::string& when) {
    tools().then([expected, when] {
      EXPECT_EQ(kit::toUtf8(ui::getWindowText(ui::getFocus())), kit::toUtf8(expected)) << when;
    });
  };
  JobList* jobs = JobList::getInstance();
  ASSERT_EQ(jobs->getExpBase(3), 0);
  ASSERT_EQ(jobs->getExpRate(3), 0);
  // A changed base is kept only when the folder has what a member reads.
  test::writeMemberFolder(dir(), "Senshi", {0});
  {
    JobEditer_detail detail(nullptr, 3, jobs);
    tools().click(kDetail, D::kExpId, 1);  // the rate, "0"
    tools().type("5");
    focusText("05", "clicked into");
    tools().click(kDetail, D::kFolderId);
    tools().key(ui::key::Tab);  // the experience base, "0"
    tools().type("8");
    focusText("8", "entered by Tab");
    tools().key(ui::key::Tab);  // the rate, "05"
    tools().type("7");
    focusText("7", "entered by Tab from a box");
    tools().key(ui::key::Tab);  // the button after it
    tools().key(ui::key::Tab, 1, ui::keymod::Shift);
    tools().type("6");
    focusText("6", "entered by Shift+Tab");
    tools().focus(kDetail, D::kJCCId);
    tools().key(ui::key::Tab);  // the comment
    tools().type("つよい");
    focusText("つよい", "the multi-line comment entered by Tab");
    tools().key(ui::key::Escape);
    detail.doModal();
  }
  EXPECT_EQ(jobs->getExpBase(3), 8);
  EXPECT_EQ(jobs->getExpRate(3), 6);
  EXPECT_EQ(kit::toUtf8(jobs->getComment(3)), kit::toUtf8("つよい"));

  const std::string path = std::string(ed::kJobFolder) + "/GrowthParam.csv";
  dir().write(path, "Lv,力,,体,,速,,賢,,運,,\\n\n10,2,1,3,1,2,1,1,1,0,1,\\n\n");
  {
    JobEditer_param growth(nullptr, "せんし", path);
    tools().focus("能力上昇値編集:せんし", 0);  // level "10"
    tools().key(ui::key::Tab);                  // strength's fixed part, "2"
    tools().type("4");
    focusText("4", "the growth table's own Tab");
    tools().key(ui::key::Escape);
    growth.doModal();
  }
  EXPECT_EQ(dir().read(path).rfind("Lv,力,,体,,速,,賢,,運,,\\n\n10,4,1,3,1,2,1,1,1,0,1,", 0), 0u) << dir().read(path);
}

}  // namespace
