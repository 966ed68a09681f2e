// The map status window driven by scripted steps: OK on an unchanged window
// keeps every value, typed values are applied and the map resized, the exit
// map name cut on a character boundary, every forbidden number kept; number
// boxes refuse letters, empty boxes and values outside their range, and
// names a map file cannot hold, with a box naming the field and the window
// left open; Cancel changes nothing; the close box and Escape change nothing
// either, asking first when something was typed; the plain check boxes
// toggle once per click; every label and box shows whole.
#include "editors/map_status_editer.h"

#include <gtest/gtest.h>

#include "editors/map_editers_fixture.h"
#include "editors/map_writers.h"

namespace {

namespace ed = test::editers;
namespace ui = kit::ui;
using MS = MapStatusEditer;

constexpr char kTitle[] = "マップステータス変更";

class MapStatus : public ed::MapEditerTest {
 protected:
  void SetUp() override {
    MapEditerTest::SetUp();
    ed::muraFolder().write(dir(), ed::kMura);
    map = load(100);
  }
  // Runs the window over the steps queued so far; whether OK applied.
  bool run() { return map_writers::openMapStatus(nullptr, *map); }
  std::unique_ptr<FieldMap> map;
};

TEST_F(MapStatus, OkOnAnUnchangedWindowKeepsEveryValue) {
  const std::string before = ed::describe(*map);
  tools().then([&] {
    ui::Handle w = ui::findWindow(kTitle);
    ASSERT_TRUE(w);
    EXPECT_EQ(ui::getWindowRect(w).width(), MS::kWidth);
    EXPECT_EQ(ui::getWindowRect(w).height(), 643);
    EXPECT_EQ(ui::getWindowText(ui::getControl(w, MS::kForbiddenId)), "3,7");
    EXPECT_EQ(ui::comboSelection(ui::getControl(w, MS::kExitTypeId)), 2) << "歪み";
    EXPECT_TRUE(ui::isChecked(ui::getControl(w, MS::kVehicleId)));
  });
  tools().click(kTitle, MS::kOkId);
  EXPECT_TRUE(run());
  EXPECT_EQ(ed::describe(*map), before);
  EXPECT_TRUE(hb().boxes().empty());
}

TEST_F(MapStatus, EveryLabelAndBoxShowsWhole) {
  // The widest size labels ("x:256", "y:256") too.
  ASSERT_TRUE(map->resize(256, 256));
  MapStatusEditer editer(nullptr, map.get());
  const ui::Rect client = ui::getClientRect(editer.getHwnd());
  const ui::Rect window = ui::getWindowRect(editer.getHwnd());
  ui::Rect frame{0, 0, 0, 0};
  ui::adjustWindowRect(frame, ui::getWindowStyle(editer.getHwnd()));
  std::vector<std::pair<int, ui::Rect>> boxes;
  for (ui::Handle c : editer.getControls()) {
    // In client coordinates.
    const ui::Rect s = ui::getWindowRect(c);
    ui::Rect r{s.left - window.left + frame.left, s.top - window.top + frame.top,
               s.right - window.left + frame.left, s.bottom - window.top + frame.top};
    if (ui::comboCount(c) > 0) r.bottom = r.top + 20;  // a closed list's field
    EXPECT_LE(r.right, client.right) << "control " << ui::getControlId(c);
    EXPECT_LE(r.bottom, client.bottom) << "control " << ui::getControlId(c);
    boxes.push_back({ui::getControlId(c), r});
  }
  for (int i = 0; i < editer.getLabelCount(); ++i) {
    const TextLabel& l = *editer.getLabel(i);
    const ui::Rect r{l.getX(), l.getY(), l.getX() + l.getWidth(), l.getY() + l.getHeight()};
    EXPECT_LE(r.right, client.right) << test::utf8(l.getText());
    for (const auto& [id, b] : boxes) {
      const bool overlap =
          r.left < b.right && b.left < r.right && r.top < b.bottom && b.top < r.bottom;
      EXPECT_FALSE(overlap) << test::utf8(l.getText()) << " lies under control " << id;
    }
  }
}

TEST_F(MapStatus, TypedValuesAreApplied) {
  struct Case {
    std::string width, height;
  };
  // The size alone: no placed object, which a cut would leave outside.
  const auto withoutObjects = [this] {
    for (int i = 0; i < map->getMapObjectCount(); ++i) map->deleteMapObject(i);
  };
  for (const Case& c : {Case{"256", "1"}, Case{"1", "7"}, Case{"30", "256"}}) {
    ed::muraFolder().write(dir(), ed::kMura);
    map = load(100);
    withoutObjects();
    retype(kTitle, MS::kWidthId, c.width);
    retype(kTitle, MS::kHeightId, c.height);
    tools().click(kTitle, MS::kOkId);
    EXPECT_TRUE(run());
    EXPECT_EQ(map->getWidth(), std::stoi(c.width));
    EXPECT_EQ(map->getHeight(), std::stoi(c.height));
  }

  // Shrinking and enlarging again loses what stood in the cut-off columns.
  ed::muraFolder().write(dir(), ed::kMura);
  map = load(100);
  withoutObjects();
  ASSERT_EQ(map->getCell(1, 0).getId(), 1);
  ASSERT_EQ(map->getMaskValue(3, 0), 2);
  retype(kTitle, MS::kWidthId, "1");
  tools().click(kTitle, MS::kOkId);
  run();
  retype(kTitle, MS::kWidthId, "5");
  // An exit map name of 34 two-byte characters: cut to 33 (66 bytes), not 67.
  std::string longName;
  for (int i = 0; i < 34; ++i) longName += "あ";
  retype(kTitle, MS::kExitMapId, longName);
  retype(kTitle, MS::kForbiddenId, "3, 7,,9");
  tools().choose(kTitle, MS::kExitTypeId, 1);
  tools().choose(kTitle, MS::kCarriageId, 0);
  tools().click(kTitle, MS::kMaskUsedId);
  retype(kTitle, MS::kMaskNameId + 4, "shop.bmp");
  retype(kTitle, MS::kFloorId, "ちか　１");  // a full-width blank is a character
  retype(kTitle, MS::kMapIdId, "-12");
  retype(kTitle, MS::kFixedTimeId, "223");
  tools().click(kTitle, MS::kOkId);
  EXPECT_TRUE(run());
  EXPECT_TRUE(hb().boxes().empty());
  EXPECT_EQ(map->getWidth(), 5);
  EXPECT_EQ(map->getCell(1, 0).getId(), 0);
  EXPECT_EQ(map->getMaskValue(3, 0), 0);
  EXPECT_EQ(map->getExitPoint().getMapName(), longName.substr(0, 66));
  EXPECT_EQ(map->getForbiddenCount(), 3) << "the number after two commas is kept";
  EXPECT_EQ(map->getForbidden(2), 9);
  EXPECT_EQ(map->getExitType(), 1);
  EXPECT_EQ(map->getCarriageLevel(), 0);
  EXPECT_FALSE(map->isMaskUsed());
  EXPECT_EQ(map->getMaskName(4), "shop.bmp");
  EXPECT_EQ(map->getMaskName(0), "dark.bmp");
  EXPECT_EQ(map->getFloorName(), "ちか　１");
  EXPECT_EQ(map->getID(), -12);
  EXPECT_EQ(map->getFixedTime(), 223);
}

TEST_F(MapStatus, EachExitTypeCanBeChosenTheFirstOneToo) {
  for (int type : {0, 1, 2, 0}) {  // Mura's exit is 歪み (2) to start with
    tools().choose(kTitle, MS::kExitTypeId, type);
    tools().click(kTitle, MS::kOkId);
    EXPECT_TRUE(run());
    EXPECT_EQ(map->getExitType(), type);
  }
}


TEST_F(MapStatus, ForbiddenNumbersAreEachKeptOrRefused) {
  struct Case {
    const char* text;
    std::vector<int> list;
    bool refused;
  };
  const Case cases[] = {
      {"", {}, false},        {"3,7", {3, 7}, false},  {"3, 7,,9", {3, 7, 9}, false},
      {"3 7", {3, 7}, false}, {",5", {5}, false},      {"8,", {8}, false},
      {"4,-1,5", {}, true},   {"x,2", {}, true},       {"2,3a", {}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(!MS::forbiddenProblem(c.text).empty(), c.refused) << c.text;
    if (!c.refused) {
      EXPECT_EQ(MS::parseForbidden(c.text), c.list) << c.text;
    }
  }
}

TEST_F(MapStatus, BoxesTheMapCannotTakeAreRefusedNamingTheFieldAndTheWindowStays) {
  struct Case {
    int id;
    std::string text;
    std::string field;  // the box's text starts with it
  };
  const Case cases[] = {
      // Numbers: letters, nothing, out of range (the grids are 256 x 256).
      {MS::kWidthId, "abc", "x（幅）"},
      {MS::kWidthId, "", "x（幅）"},
      {MS::kWidthId, "300", "x（幅）"},
      {MS::kWidthId, "99999", "x（幅）"},
      {MS::kWidthId, "0", "x（幅）"},
      {MS::kHeightId, "-5", "y（高さ）"},
      {MS::kHeightId, "257", "y（高さ）"},
      {MS::kMapIdId, "1a", "マップID"},
      {MS::kMapIdId, "", "マップID"},
      {MS::kOutsideId, "q", "ループ"},
      {MS::kExitXId, "-1", "出口のx"},
      {MS::kExitYId, "256", "出口のy"},
      {MS::kExitXId, "", "出口のx"},
      {MS::kFixedTimeId, "224", "固定時間"},
      {MS::kFixedTimeId, "昼", "固定時間"},
      {MS::kForbiddenId, "3,7,x", "禁止"},
      {MS::kForbiddenId, "3,-1,9", "禁止"},
      // Names the map's files cannot hold.
      {MS::kFloorId, "ちか 1", "フロア名"},
      {MS::kBgmId, "a,b.ogg", "BGM"},
      {MS::kBgmId, "../x.ogg", "BGM"},
      {MS::kExitMapId, "Field/Sub", "出口のマップ名"},
      {MS::kMaskNameId + 1, "m\\a.bmp", "マスク1"},
      {MS::kOutsideId, "2", "ループ"},  // the map has two tile kinds
  };
  for (const Case& c : cases) {
    const std::string before = ed::describe(*map);
    hb().clearBoxes();
    retype(kTitle, MS::kWidthId, "9");
    retype(kTitle, c.id, c.text);
    tools().click(kTitle, MS::kOkId);
    tools().then([&] {
      EXPECT_TRUE(ui::findWindow(kTitle)) << test::utf8(c.text);
      EXPECT_EQ(ed::describe(*map), before) << test::utf8(c.text);
    });
    tools().click(kTitle, MS::kCancelId);
    EXPECT_FALSE(run());
    ASSERT_EQ(hb().boxes().size(), 2u) << test::utf8(c.text);  // the refusal, "キャンセルします"
    EXPECT_EQ(hb().boxes()[0].title, "エラー");
    const std::string& text = hb().boxes()[0].text;
    EXPECT_EQ(text.rfind(c.field, 0), 0u) << test::utf8(text);
  }
}

// With more than one box the map cannot take, the refusal names the first
// of them in the window's order, and that box gets the focus back.
TEST_F(MapStatus, ARefusalNamesTheFirstBoxThatCannotBeTaken) {
  retype(kTitle, MS::kWidthId, "abc");
  retype(kTitle, MS::kBgmId, "a,b.ogg");
  retype(kTitle, MS::kMaskNameId + 1, "m\\a.bmp");
  tools().click(kTitle, MS::kOkId);
  tools().then([&] {
    EXPECT_EQ(ui::getFocus(), ui::getControl(ui::findWindow(kTitle), MS::kWidthId));
  });
  tools().click(kTitle, MS::kCancelId);
  EXPECT_FALSE(run());
  ASSERT_FALSE(hb().boxes().empty());
  const std::string& text = hb().boxes()[0].text;
  EXPECT_EQ(text.rfind("x（幅）", 0), 0u) << test::utf8(text);
}

TEST_F(MapStatus, CancelChangesNothingAndTheCloseBoxAndEscapeAskFirst) {
  const std::string before = ed::describe(*map);
  retype(kTitle, MS::kWidthId, "9");
  tools().click(kTitle, MS::kEncountId);
  tools().click(kTitle, MS::kCancelId);
  EXPECT_FALSE(run());
  ASSERT_EQ(hb().boxes().size(), 1u);
  EXPECT_EQ(hb().boxes()[0].title, "エラー");
  EXPECT_EQ(hb().boxes()[0].text, "キャンセルします");

  // Nothing typed: the close box and Escape close at once.
  hb().clearBoxes();
  tools().close(kTitle);
  EXPECT_FALSE(run());
  tools().focus(kTitle, MS::kWidthId);
  tools().key(ui::key::Escape);
  EXPECT_FALSE(run());
  EXPECT_TRUE(hb().boxes().empty());

  // Something typed: asked first; Cancel stays, OK closes without a change.
  for (bool escape : {false, true}) {
    hb().clearBoxes();
    retype(kTitle, MS::kWidthId, "9");
    tools().click(kTitle, MS::kTeleportId);
    hb().queueBoxAnswer(kit::BoxAnswer::Cancel);
    hb().queueBoxAnswer(kit::BoxAnswer::Ok);
    for (int i = 0; i < 2; ++i) {
      if (escape) {
        tools().focus(kTitle, MS::kHeightId);
        tools().key(ui::key::Escape);
      } else {
        tools().close(kTitle);
      }
      if (i == 0) tools().then([&] { EXPECT_TRUE(ui::findWindow(kTitle)); });
    }
    EXPECT_FALSE(run());
    ASSERT_EQ(hb().boxes().size(), 2u);
    EXPECT_EQ(hb().boxes()[0].title, "確認");
    EXPECT_EQ(hb().boxes()[0].text, "編集の結果を破棄しますか？");
    EXPECT_EQ(hb().boxes()[0].kind, kit::BoxKind::OkCancel);
  }
  EXPECT_EQ(ed::describe(*map), before);
}

TEST_F(MapStatus, ACheckBoxTogglesOncePerClick) {
  tools().click(kTitle, MS::kEncountId);
  tools().click(kTitle, MS::kEncountId);
  tools().click(kTitle, MS::kTeleportId);
  tools().click(kTitle, MS::kDayEventId);
  tools().click(kTitle, MS::kOkId);
  ASSERT_TRUE(run());
  EXPECT_TRUE(map->isEncount());
  EXPECT_FALSE(map->canTeleport());
  EXPECT_FALSE(map->hasDayEvent());
  EXPECT_TRUE(map->hasNightEvent());
}

// Each window opens where the last one was closed, moved by the person or
// not: not a step further down and right each time.
TEST_F(MapStatus, OpensWhereTheLastOneWasClosed) {
  ui::Rect first;
  std::vector<ui::Rect> later;
  auto place = [] { return ui::getWindowRect(ui::findWindow(kTitle)); };
  tools().then([&] { first = place(); });
  tools().close(kTitle);
  for (int i = 0; i < 3; ++i) {
    tools().then([&] { later.push_back(place()); });
    tools().close(kTitle);
  }
  // Moved by the person: the content's top left to (300, 200) of the screen.
  tools().move(kTitle, 300, 200);
  tools().close(kTitle);
  tools().then([&] {
    const kit::HeadlessToolWindows::Shown* shown = tools().find(kTitle);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->x, 300);
    EXPECT_EQ(shown->y, 200);
    EXPECT_EQ(place().width(), first.width());
  });
  tools().close(kTitle);
  for (int i = 0; i < 6; ++i) run();
  ASSERT_EQ(later.size(), 3u);
  for (const ui::Rect& r : later) EXPECT_EQ(r, first);
  EXPECT_EQ(tools().pendingSteps(), 0u);
}

}  // namespace
