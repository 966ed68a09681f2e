// Which editor window has the keyboard and stands in front, driven through
// the editors as an author meets them: a window takes the keyboard when it
// opens and gives it back to the window that opened it when it closes (the
// game's window after the last one), so Escape always reaches a window and
// every window can be left; while a child runs, whatever would bring its
// opener forward (a click on it or on the game's window, a window manager's
// focus, a key typed in the game's window) brings the child forward instead,
// and the opener takes nothing; and a child window opened after others of the
// same job were opened and closed takes clicks, drop-down choices and typing,
// and writes what was chosen and typed.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "data/item_list.h"
#include "data/job_files.h"
#include "data/job_list.h"
#include "editors/event_editer.h"
#include "editors/event_mod_editers.h"
#include "editors/flag_comment.h"
#include "editors/item_editer.h"
#include "editors/item_editer_separate.h"
#include "editors/job_editer_detail.h"
#include "editors/job_editer_main.h"
#include "editors/job_file_editers.h"
#include "editors/map_editers_fixture.h"
#include "editors/map_status_editer.h"
#include "editors/skill_editer.h"
#include "kit/encoding.h"
#include "kit/files.h"

namespace {

namespace ui = kit::ui;
namespace ed = test::editers;
using D = JobEditer_detail;

constexpr char kList[] = "職業編集";
constexpr char kDetail[] = "職業編集:3";

class EditorFocusTest : public ed::MapEditerTest {
 protected:
  void SetUp() override {
    MapEditerTest::SetUp();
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
  // While the window titled child runs over its opener (named by title, or
  // by handle where the two share a title; the game's window when both are
  // empty), a click on the opener (at a corner the child leaves free, the
  // opener's own area), a window manager giving the opener the keyboard and a
  // click on the game's window each leave the child in front with the
  // keyboard and its own box focused, and open no window.
  void expectChildHolds(const std::string& opener, ui::Handle openerHandle,
                        const std::string& child) {
    auto windows = std::make_shared<size_t>(0);
    tools().then([windows] { *windows = ui::getTopLevelWindows().size(); });
    auto holds = [this, child, windows](const std::string& after) {
      tools().then([this, child, windows, after] {
        const std::string when = kit::toUtf8(child) + " after " + after;
        EXPECT_EQ(kit::toUtf8(tools().activeTitle()), kit::toUtf8(child)) << when << ": keyboard";
        EXPECT_EQ(kit::toUtf8(tools().frontTitle()), kit::toUtf8(child)) << when << ": in front";
        EXPECT_EQ(kit::toUtf8(ui::getWindowText(ui::getActiveWindow())), kit::toUtf8(child)) << when;
        if (const ui::Handle f = ui::getFocus()) {
          EXPECT_EQ(ui::getParent(f), ui::getActiveWindow()) << when << ": a box of another window has the focus";
        }
        EXPECT_EQ(ui::getTopLevelWindows().size(), *windows) << when << ": a window opened or closed";
      });
    };
    if (!opener.empty() || openerHandle) {
      if (openerHandle)
        tools().clickAt(openerHandle, 3, 3);
      else
        tools().clickAt(opener, 3, 3);
      holds("a click on its opener");
      if (openerHandle)
        tools().activate(openerHandle);
      else
        tools().activate(opener);
      holds("its opener given the keyboard");
    }
    tools().clickGame();
    holds("a click on the game's window");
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

  // A click on the list while the detail window runs leaves the keyboard
  // with the detail window.
  tools().clickAt(kList, 5, 5);
  expectActive(kDetail, "the list clicked");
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

// A child runs over each window that opens one: the list over the game's
// window, the detail window over the list, each of the job's file windows
// over the detail window. While it runs, a click on its opener, on the game's
// window or the opener given the keyboard leaves it in front with the
// keyboard, and the opener's own buttons open nothing (the traits button
// while the growth table runs). Each child closed by another way (Escape,
// Escape typed in the game's window, its close box) hands the keyboard and
// the front place back to its opener, and Escape typed in the game's window
// with the list alone left closes it.
TEST_F(EditorFocusTest, AChildStaysInFrontOfItsOpenerWhateverIsClicked) {
  const std::string files[] = {"経験値テーブル編集:せんし", "職業編集:習得スキル:3:せんし",
                               "能力上昇値編集:せんし", "職業特性:せんし",
                               "職業編集:道具装備使用:3:せんし", "転職条件編集:せんし"};
  const int buttons[] = {D::kExpTableId, D::kSkillId, D::kParamId,
                         D::kAbilityId,  D::kItemId,  D::kJCCId};
  JobEditer_main list(nullptr);
  expectChildHolds("", {}, kList);
  tools().clickAt(kList, 100, 4 * 24 + 5);  // the row of job 3
  expectChildHolds(kList, {}, kDetail);
  for (int i = 0; i < 6; ++i) {
    tools().click(kDetail, buttons[i]);
    expectChildHolds(kDetail, {}, files[i]);
    if (buttons[i] == D::kParamId) {
      tools().click(kDetail, D::kAbilityId);
      expectActive(files[i], "the traits button pressed while the growth table runs");
    }
    switch (i % 3) {
      case 0: tools().key(ui::key::Escape); break;
      case 1: tools().keyInGame(ui::key::Escape); break;
      default: tools().close(files[i]); break;
    }
    tools().then([&, i] {
      EXPECT_FALSE(isOpen(files[i]));
      EXPECT_EQ(kit::toUtf8(tools().frontTitle()), kit::toUtf8(kDetail)) << kit::toUtf8(files[i]);
    });
    expectActive(kDetail, "after " + kit::toUtf8(files[i]) + " closed");
  }
  tools().activate(kList);
  tools().key(ui::key::Escape);  // the detail window's, not the list's refusal
  expectActive(kList, "after the detail window closed");
  tools().keyInGame(ui::key::Escape);
  list.doModal();
  EXPECT_EQ(tools().activeWindow(), 0);
  for (const std::string& box : boxTexts())
    EXPECT_NE(box, "子ウィンドウが開いてます") << "a key reached the list while the detail window ran";
}

// The item list and its single-item window, and the kind list and its kind
// window (both titled alike: the list is named by its window): the child
// holds the front and the keyboard, the list's own row buttons open no
// second kind window, and the child's end button or close box hands the
// keyboard back to the list.
TEST_F(EditorFocusTest, TheItemAndKindWindowsStayInFrontOfTheirLists) {
  {
    ItemEditer items(nullptr);
    tools().clickAt("アイテム編集", 10, 48 + 24 * 7 + 5);  // item 7's ID cell
    expectChildHolds("アイテム編集", {}, "アイテムの編集");
    tools().click("アイテムの編集", ItemEditerSeparate::kEndId);
    expectActive("アイテム編集", "after the single-item window ended");
    tools().close("アイテム編集");
    items.doModal();
  }
  ed::muraFolder().write(dir(), ed::kMura);
  const std::unique_ptr<FieldMap> map = load();
  constexpr char kKinds[] = "MaoObjectData編集";
  Event_MODListEditer kinds(nullptr, map.get());
  const ui::Handle list = kinds.getHwnd();
  tools().click(kKinds, Event_MODListEditer::kEditId);
  expectChildHolds("", list, kKinds);
  tools().click(list, Event_MODListEditer::kEditId + 1);
  tools().then([&] {
    EXPECT_EQ(ui::getTopLevelWindows().size(), 2u) << "a second kind window opened";
    EXPECT_NE(ui::getActiveWindow(), list);
  });
  tools().close(kKinds);
  tools().then([&] {
    EXPECT_EQ(ui::getActiveWindow(), list);
    EXPECT_EQ(tools().frontTitle(), kKinds);
  });
  tools().close(kKinds);
  kinds.doModal();
  EXPECT_EQ(tools().activeWindow(), 0);
}

// The windows the map editor opens over the game's window: a click on the
// game's window brings each back to the front with the keyboard, and its
// own buttons close it, giving the keyboard back to the game's window.
TEST_F(EditorFocusTest, WindowsOpenedFromTheGameComeBackToTheFrontOnAClickOnIt) {
  ed::muraFolder().write(dir(), ed::kMura);
  const std::unique_ptr<FieldMap> map = load();
  map->parseMapObject(ed::muraFolder().files.at("MapObjectMap.txt"), "MapObjectMap.txt");
  std::string comment = "a";
  struct Case {
    std::string title;
    int closeId;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"スキル編集", SkillEditer_main::kCloseId, [] { SkillEditer_main(nullptr).doModal(); }},
      {"マップステータス変更", MapStatusEditer::kCancelId,
       [&] { MapStatusEditer(nullptr, map.get()).doModal(); }},
      {"フラグコメント編集", 2, [&] { FlagComment(nullptr, &comment).doModal(); }},
      {"イベント編集", EventEditer::kOkId,
       [&] { EventEditer(nullptr, map.get(), map->getMapObject(0)).messageLoop(true); }},
  };
  for (const Case& c : cases) {
    expectChildHolds("", {}, c.title);
    tools().click(c.title, c.closeId);
    c.run();
    EXPECT_EQ(tools().activeWindow(), 0) << kit::toUtf8(c.title);
    EXPECT_FALSE(isOpen(c.title));
  }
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
