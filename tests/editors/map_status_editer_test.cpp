// The map status window driven by scripted steps: OK on an unchanged window
// keeps every value, typed values are applied with the size clamped and the
// map resized, the exit map name cut on a character boundary, the forbidden
// list split as the file's own; Cancel and the close box change nothing;
// names a map file cannot hold are refused with the window left open; the
// plain check boxes toggle once per click.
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
    EXPECT_EQ(ui::getWindowRect(w).width(), 262);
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

TEST_F(MapStatus, TypedValuesAreAppliedInOrderWithTheSizeClamped) {
  struct Case {
    std::string width, height;
    int w, h;
  };
  for (const Case& c : {Case{"300", "0", 256, 1}, Case{"-5", "7", 1, 7}, Case{"3", "x", 3, 1}}) {
    ed::muraFolder().write(dir(), ed::kMura);
    map = load(100);
    retype(kTitle, MS::kWidthId, c.width);
    retype(kTitle, MS::kHeightId, c.height);
    tools().click(kTitle, MS::kOkId);
    EXPECT_TRUE(run());
    EXPECT_EQ(map->getWidth(), c.w) << c.width;
    EXPECT_EQ(map->getHeight(), c.h) << c.height;
  }

  // Shrinking and enlarging again loses what stood in the cut-off columns.
  ed::muraFolder().write(dir(), ed::kMura);
  map = load(100);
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
  retype(kTitle, MS::kMapIdId, "12");
  tools().click(kTitle, MS::kOkId);
  EXPECT_TRUE(run());
  EXPECT_EQ(map->getWidth(), 5);
  EXPECT_EQ(map->getCell(1, 0).getId(), 0);
  EXPECT_EQ(map->getMaskValue(3, 0), 0);
  EXPECT_EQ(map->getExitPoint().getMapName(), longName.substr(0, 66));
  ASSERT_EQ(map->getForbiddenCount(), 2);
  EXPECT_EQ(map->getForbidden(1), 7);
  EXPECT_EQ(map->getExitType(), 1);
  EXPECT_EQ(map->getCarriageLevel(), 0);
  EXPECT_FALSE(map->isMaskUsed());
  EXPECT_EQ(map->getMaskName(4), "shop.bmp");
  EXPECT_EQ(map->getMaskName(0), "dark.bmp");
  EXPECT_EQ(map->getFloorName(), "ちか　１");
  EXPECT_EQ(map->getID(), 12);
}

TEST_F(MapStatus, EachExitTypeCanBeChosenTheFirstOneToo) {
  for (int type : {0, 1, 2, 0}) {  // Mura's exit is 歪み (2) to start with
    tools().choose(kTitle, MS::kExitTypeId, type);
    tools().click(kTitle, MS::kOkId);
    EXPECT_TRUE(run());
    EXPECT_EQ(map->getExitType(), type);
  }
}

TEST_F(MapStatus, ForbiddenNumbersSplitAsTheFileDoes) {
  struct Case {
    const char* text;
    std::vector<int> list;
  };
  const Case cases[] = {
      {"", {}},        {"3,7", {3, 7}}, {"3, 7,,9", {3, 7}}, {"3 7", {3, 7}},
      {"4,-1,5", {4}}, {",5", {}},      {"x,2", {0, 2}},     {"8,", {8}},
  };
  for (const Case& c : cases) EXPECT_EQ(MS::parseForbidden(c.text), c.list) << c.text;
}

TEST_F(MapStatus, CancelAndTheCloseBoxChangeNothing) {
  const std::string before = ed::describe(*map);
  retype(kTitle, MS::kWidthId, "9");
  tools().click(kTitle, MS::kEncountId);
  tools().click(kTitle, MS::kCancelId);
  EXPECT_FALSE(run());
  ASSERT_EQ(hb().boxes().size(), 1u);
  EXPECT_EQ(hb().boxes()[0].title, "エラー");
  EXPECT_EQ(hb().boxes()[0].text, "キャンセルします");
  retype(kTitle, MS::kWidthId, "9");
  tools().close(kTitle);
  EXPECT_FALSE(run());
  EXPECT_EQ(ed::describe(*map), before);
}

TEST_F(MapStatus, NamesTheFilesCannotHoldAreRefusedAndTheWindowStays) {
  struct Case {
    int id;
    std::string text;
  };
  const Case cases[] = {
      {MS::kFloorId, "ちか 1"},          {MS::kBgmId, "a,b.ogg"},
      {MS::kBgmId, "../x.ogg"},          {MS::kExitMapId, "Field/Sub"},
      {MS::kMaskNameId + 1, "m\\a.bmp"}, {MS::kOutsideId, "2"},  // the map has two tile kinds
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
    tools().close(kTitle);
    EXPECT_FALSE(run());
    ASSERT_EQ(hb().boxes().size(), 1u) << test::utf8(c.text);
    EXPECT_EQ(hb().boxes()[0].title, "エラー");
  }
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

}  // namespace
