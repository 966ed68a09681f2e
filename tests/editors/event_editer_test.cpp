// The event editor driven by scripted steps and scripted boxes: its three
// results, the close box and Escape (asking when something changed), the
// script text shown and stored (empty box, blank lines, "\r\n"), a kind
// chosen in the box, an object whose kind the box lacks, the treasure word,
// the appear and vanish flags, number boxes refused naming their field, and
// a script the object file could not hold.
#include "editors/event_editer.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <utility>

#include "data/item_list.h"
#include "editors/map_editers_fixture.h"

namespace {

namespace ed = test::editers;
namespace ui = kit::ui;
using EE = EventEditer;

constexpr char kTitle[] = "イベント編集";

class EventEditerTest : public ed::MapEditerTest {
 protected:
  void SetUp() override {
    MapEditerTest::SetUp();
    ed::muraFolder().write(dir(), ed::kMura);
    map = load(100);
    map->parseMapObject(ed::muraFolder().files.at("MapObjectMap.txt"), "MapObjectMap.txt");
  }
  // Objects of the plain file: 0 a person, 1 an empty slot, 2 a treasure, 3 a door.
  MapObject& object(int i) { return *map->getMapObject(i); }
  int run(int i) {
    EE editer(nullptr, map.get(), &object(i));
    return editer.messageLoop(true);
  }
  static ui::Handle control(int id) { return ui::getControl(ui::findWindow(kTitle), id); }
  static std::string boxText(int id) { return ui::getWindowText(control(id)); }
  // Describes one object (the map's dump of it).
  std::string describeObject(int i) {
    std::string all = ed::describe(*map);
    size_t at = 0;
    for (int n = 0; n <= i; ++n) at = all.find("object ", at + 1);
    return all.substr(at, all.find('\n', at) - at);
  }
  std::unique_ptr<FieldMap> map;
};

TEST_F(EventEditerTest, ScriptTextsShownAndStored) {
  struct Stored {
    const char* box;
    const char* event;
  };
  const Stored stored[] = {
      {"", "Init\nEOF"},
      {"Msg a", "Init\nMsg a\nEOF"},
      {"Msg a\r\n\r\nMsg b", "Init\nMsg a\nMsg b\nEOF"},
      {"Msg a\r\n\r\n\r\nMsg b", "Init\nMsg a\n\nMsg b\nEOF"},  // three breaks: two
      {"Msg a\r\nMsg b\r\n", "Init\nMsg a\nMsg b\nEOF"},
      {"\r\n\r\n\r\n\r\n", "Init\n\n\nEOF"},  // six breaks in all: three
  };
  for (const Stored& s : stored) EXPECT_EQ(EE::eventFromBox(s.box), s.event) << test::utf8(s.box);
  const Stored shown[] = {
      {"", "Init\nEOF"},
      {"Msg a\r\nMsg b", "Init\nMsg a\nMsg b\nEOF"},
      {"Msg しかし　なにも　みつからなかった。", "Msg しかし　なにも　みつからなかった。\nEOF"},
      {"", "EOF"},  // an object file's empty event
  };
  for (const Stored& s : shown) EXPECT_EQ(EE::scriptForBox(s.event), s.box) << test::utf8(s.event);
}

TEST_F(EventEditerTest, OkAppliesEveryBoxInOrder) {
  tools().then([&] {
    EXPECT_EQ(boxText(EE::kScriptId), "Msg やあ");
    EXPECT_EQ(boxText(EE::kXId), "1");
    EXPECT_EQ(ui::comboSelection(control(EE::kDirectionId)), 2);
    EXPECT_TRUE(ui::isChecked(control(EE::kAppearId)));
    EXPECT_EQ(boxText(EE::kAppearOnId), "がオンの時");
    EXPECT_EQ(boxText(EE::kVanishFlagId), "11");
    EXPECT_EQ(boxText(EE::kVanishOnId), "がオフの時");
    EXPECT_TRUE(ui::isChecked(control(EE::kAttrId + 3))) << "attribute 8";
    EXPECT_FALSE(ui::isWindowVisible(control(EE::kChestId)));
    EXPECT_GT(ui::getScrollInfo(control(EE::kScriptId), ui::Bar::Horizontal).page, 0)
        << "the script box scrolls sideways";
  });
  retype(kTitle, EE::kXId, "4");
  tools().choose(kTitle, EE::kDirectionId, 3);
  retype(kTitle, EE::kRideId, "2");
  tools().click(kTitle, EE::kFaceId);    // 話す stays: talk 1
  tools().click(kTitle, EE::kDayId);     // no longer by day
  tools().click(kTitle, EE::kAppearId);  // no appear flag, whatever its box says
  retype(kTitle, EE::kVanishFlagId, "123");
  tools().click(kTitle, EE::kVanishOnId);
  tools().click(kTitle, EE::kAttrId);  // 話すを透過
  tools().focus(kTitle, EE::kScriptId);
  tools().key(ui::key::Return, 2);
  tools().type("Msg またね");
  tools().click(kTitle, EE::kOkId);
  EXPECT_EQ(run(0), EE::kApplied);
  const MapObject& o = object(0);
  EXPECT_EQ(o.getInitX(), 4);
  EXPECT_EQ(o.getX(), 4);
  EXPECT_EQ(o.getInitDir(), 3);
  EXPECT_EQ(o.getDir(), 3);
  EXPECT_EQ(o.getStartMethod(), [] {
    StartMethod s;
    s.setRide(2);
    s.setTalk(1);
    s.setSearch(1);
    s.setItem(4);
    return s;
  }());
  EXPECT_EQ(o.getDayNight(), 0);
  EXPECT_EQ(o.getAppearFlag(), -1);
  EXPECT_EQ(o.getDisappearFlag(), 123);
  EXPECT_TRUE(o.isDisappearOn());
  EXPECT_EQ(o.getAttr(), 8 | 1);
  EXPECT_EQ(o.getEvent(), "Init\nMsg やあ\nMsg またね\nEOF") << "the blank line is dropped";
  EXPECT_TRUE(hb().boxes().empty());
}

TEST_F(EventEditerTest, OkOnAnUntouchedWindowChangesNothingOfTheObject) {
  // Everything an object holds, its kind by address.
  const auto whole = [](const MapObject& o) {
    const StartMethod& s = o.getStartMethod();
    std::ostringstream out;
    out << o.getId() << ' ' << o.getMOD() << ' ' << o.isEnabled() << " at " << o.getX() << ','
        << o.getY() << ',' << o.getDir() << " init " << o.getInitX() << ',' << o.getInitY() << ','
        << o.getInitDir() << " start " << s.getRide() << s.getTalk() << s.getSearch()
        << s.getItem() << " attr " << o.getAttr() << " appear " << o.getAppearFlag()
        << o.isAppearOn() << " vanish " << o.getDisappearFlag() << o.isDisappearOn()
        << " daynight " << o.getDayNight() << " move " << o.getMoveState() << o.getSpeed()
        << o.getMoveDir() << " event " << o.getEvent();
    return out.str();
  };
  // Values the boxes show in their own way (talk 2, as an older object file
  // gives it, shows 話す and 向き変更; search 2 shows 調べる) and key bits
  // past the door's eight boxes.
  StartMethod start = object(0).getStartMethod();
  start.setTalk(2);
  start.setSearch(2);
  object(0).setStartMethod(start);
  object(3).setAttr(5 | 0x300);
  for (int i : {0, 2, 3}) {  // a person, a treasure, a door
    const std::string before = whole(object(i));
    tools().click(kTitle, EE::kOkId);
    EXPECT_EQ(run(i), EE::kApplied);
    EXPECT_EQ(whole(object(i)), before) << i;
  }
  EXPECT_TRUE(hb().boxes().empty());
}

TEST_F(EventEditerTest, CancelDeleteAndTheCloseBoxLeaveTheObject) {
  struct Case {
    const char* what;
    int button;
    kit::BoxAnswer first, second;
    int result;
  };
  const Case cases[] = {
      {"cancel", EE::kCancelId, kit::BoxAnswer::Cancel, kit::BoxAnswer::Ok, EE::kDiscarded},
      {"delete", EE::kDeleteId, kit::BoxAnswer::No, kit::BoxAnswer::Yes, EE::kDeleted},
  };
  const std::string before = describeObject(0);
  for (const Case& c : cases) {
    hb().clearBoxes();
    retype(kTitle, EE::kXId, "3");
    tools().click(kTitle, EE::kTalkId);
    tools().click(kTitle, c.button);
    tools().then([&] { EXPECT_TRUE(ui::findWindow(kTitle)) << c.what << ": still open"; });
    tools().click(kTitle, c.button);
    hb().queueBoxAnswer(c.first);
    hb().queueBoxAnswer(c.second);
    EXPECT_EQ(run(0), c.result) << c.what;
    EXPECT_EQ(describeObject(0), before) << c.what;
    ASSERT_EQ(hb().boxes().size(), 2u) << c.what;
    EXPECT_EQ(hb().boxes()[0].title, "確認");
    EXPECT_EQ(hb().boxes()[1].text, c.button == EE::kCancelId ? "編集の結果を破棄しますか？"
                                                              : "このイベントを削除しますか？");
  }
  // The close box and Escape: at once while nothing changed, else asked as
  // "cancel" asks (Cancel stays, OK leaves the object as it was).
  for (bool escape : {false, true}) {
    hb().clearBoxes();
    auto leave = [&] {
      if (escape) {
        tools().focus(kTitle, EE::kYId);
        tools().key(ui::key::Escape);
      } else {
        tools().close(kTitle);
      }
    };
    leave();
    EXPECT_EQ(run(0), EE::kDiscarded);
    EXPECT_TRUE(hb().boxes().empty());
    retype(kTitle, EE::kXId, "3");
    hb().queueBoxAnswer(kit::BoxAnswer::Cancel);
    hb().queueBoxAnswer(kit::BoxAnswer::Ok);
    leave();
    tools().then([&] { EXPECT_TRUE(ui::findWindow(kTitle)) << "Cancel: still open"; });
    leave();
    EXPECT_EQ(run(0), EE::kDiscarded) << (escape ? "Escape" : "the close box");
    EXPECT_EQ(describeObject(0), before);
    ASSERT_EQ(hb().boxes().size(), 2u);
    EXPECT_EQ(hb().boxes()[0].text, "編集の結果を破棄しますか？");
  }
  // A tick or a drop-down's choice alone is a change, too: even another kind
  // of the same name and defaults (as the kinds made in the list, unnamed),
  // which changes nothing else the window shows.
  const MapObjectData& person = *map->getKind(0);
  map->setKindCount(4);
  map->getKind(3)->set(3, person.getImageName(), person.getEnterMask(), person.getWidth(),
                       person.getHeight(), person.getType(), person.getAttr(),
                       person.getStartMethod(), person.getHitMask(), person.getName());
  object(0).setMOD(map->getKind(0));
  const std::string withDefaults = describeObject(0);
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"a tick", [&] { tools().click(kTitle, EE::kSearchId); }},
      {"a direction chosen",
       [&] { tools().choose(kTitle, EE::kDirectionId, (object(0).getInitDir() + 1) % 4); }},
      {"a twin kind chosen", [&] { tools().choose(kTitle, EE::kKindId, 3); }},
  };
  for (const auto& [what, change] : changes) {
    hb().clearBoxes();
    change();
    hb().queueBoxAnswer(kit::BoxAnswer::Ok);
    tools().close(kTitle);
    EXPECT_EQ(run(0), EE::kDiscarded) << what;
    EXPECT_EQ(describeObject(0), withDefaults) << what;
    ASSERT_EQ(boxTexts(), std::vector<std::string>{"編集の結果を破棄しますか？"})
        << what;
  }
}

TEST_F(EventEditerTest, AnotherKindBringsItsDefaultsBeforeTheBoxes) {
  // The door (object 3) becomes a person whose kind has bits above bit 3.
  map->getKind(0)->setAttr(0x30 | 8);
  tools().choose(kTitle, EE::kKindId, 0);
  tools().then([&] {
    EXPECT_TRUE(ui::isChecked(control(EE::kFaceId))) << "the kind's talk 3";
    EXPECT_TRUE(ui::isChecked(control(EE::kAttrId + 3)));
    EXPECT_FALSE(ui::isWindowVisible(control(EE::kDoorId)));
  });
  tools().click(kTitle, EE::kAttrId);
  tools().click(kTitle, EE::kOkId);
  EXPECT_EQ(run(3), EE::kApplied);
  EXPECT_EQ(object(3).getMOD(), map->getKind(0));
  EXPECT_EQ(object(3).getAttr(), 0x30 | 8 | 1);
  EXPECT_EQ(object(3).getStartMethod().getTalk(), 3);
  EXPECT_EQ(object(3).getStartMethod().getSearch(), 0);
}

TEST_F(EventEditerTest, AKindTheBoxLacksIsKept) {
  map->setKindCount(1);  // the treasure's kind is not in the box
  tools().then([&] { EXPECT_EQ(ui::comboSelection(control(EE::kKindId)), -1); });
  tools().click(kTitle, EE::kOkId);
  EXPECT_EQ(run(2), EE::kApplied);
  EXPECT_EQ(object(2).getMOD(), map->getKind(1));

  // A map without kinds lists none, and an object keeps what it has.
  map->setKindCount(0);
  tools().click(kTitle, EE::kOkId);
  EXPECT_EQ(run(0), EE::kApplied);
  EXPECT_EQ(object(0).getMOD(), map->getKind(0));
}

TEST_F(EventEditerTest, TreasureWords) {
  // Bit 2 of the object's own word stays; its kind's word does not reach
  // an object whose kind stays.
  object(2).setAttr(object(2).getAttr() | 4);
  map->getKind(1)->setAttr(1 << 28);
  tools().then([&] {
    EXPECT_EQ(boxText(EE::kChestId), "5");
    EXPECT_EQ(boxText(EE::kContentId), "12");
    EXPECT_EQ(ui::comboSelection(control(EE::kContainerId)), 2);
  });
  retype(kTitle, EE::kChestId, "-1");
  retype(kTitle, EE::kContentId, "300");
  tools().choose(kTitle, EE::kTreasureKindId, 1);
  tools().click(kTitle, EE::kOkId);
  EXPECT_EQ(run(2), EE::kApplied);
  EXPECT_EQ(object(2).getAttr(), ed::treasureWord(4 | 1, 0x1FF, 300, 2));
  EXPECT_EQ(object(2).getTreasureID(), -1);

  tools().then([&] { EXPECT_EQ(boxText(EE::kChestId), "-1"); });
  tools().close(kTitle);
  run(2);
}

TEST_F(EventEditerTest, ALineEofInsideTheScriptIsRefused) {
  const std::string before = describeObject(0);
  tools().focus(kTitle, EE::kScriptId);
  tools().key(ui::key::Return);
  tools().type("EOF");
  tools().key(ui::key::Return);
  tools().type("Msg b");
  tools().click(kTitle, EE::kOkId);
  tools().then([&] { EXPECT_TRUE(ui::findWindow(kTitle)); });
  hb().queueBoxAnswer(kit::BoxAnswer::Ok);  // the refusal
  hb().queueBoxAnswer(kit::BoxAnswer::Ok);  // drop the edits
  tools().close(kTitle);
  EXPECT_EQ(run(0), EE::kDiscarded);
  EXPECT_EQ(describeObject(0), before);
  ASSERT_EQ(hb().boxes().size(), 2u);
  EXPECT_EQ(hb().boxes()[0].title, "エラー");
}

TEST_F(EventEditerTest, NumberBoxesRefuseWhatTheObjectCannotTakeNamingTheField) {
  writeTables(25, 100);
  ASSERT_EQ(ItemList::getInstance()->getCount(), 100);
  struct Case {
    int object;  // 0 a person (both flags set), 2 an item treasure
    int id;
    std::string text;
    std::string field;
  };
  const Case cases[] = {
      {0, EE::kXId, "abc", "座標のx"},        {0, EE::kXId, "5", "座標のx"},  // Mura is 5 x 4
      {0, EE::kYId, "-1", "座標のy"},         {0, EE::kYId, "", "座標のy"},
      {0, EE::kRideId, "x", "乗る"},          {0, EE::kRideId, "-2", "乗る"},
      {0, EE::kItemId, "100", "道具"},
      {0, EE::kItemId, "-2", "道具"},         {0, EE::kAppearFlagId, "999", "出現のフラグ"},
      {0, EE::kAppearFlagId, "1x", "出現のフラグ"}, {0, EE::kVanishFlagId, "256", "消滅のフラグ"},
      {0, EE::kVanishFlagId, "1234", "消滅のフラグ"},  // not cut to its first three digits
      {2, EE::kChestId, "600", "宝箱ID"},     {2, EE::kChestId, "-2", "宝箱ID"},
      {2, EE::kContentId, "abc", "中身"},     {2, EE::kContentId, "100", "中身"},
  };
  for (const Case& c : cases) {
    hb().clearBoxes();
    const std::string before = describeObject(c.object);
    retype(kTitle, c.id, c.text);
    tools().click(kTitle, EE::kOkId);
    tools().then([&] { EXPECT_TRUE(ui::findWindow(kTitle)) << test::utf8(c.text); });
    hb().queueBoxAnswer(kit::BoxAnswer::Ok);
    hb().queueBoxAnswer(kit::BoxAnswer::Ok);
    tools().close(kTitle);
    EXPECT_EQ(run(c.object), EE::kDiscarded) << test::utf8(c.text);
    EXPECT_EQ(describeObject(c.object), before) << test::utf8(c.text);
    ASSERT_EQ(hb().boxes().size(), 2u) << test::utf8(c.text);
    EXPECT_EQ(hb().boxes()[0].title, "エラー");
    EXPECT_EQ(hb().boxes()[0].text.rfind(c.field, 0), 0u) << test::utf8(hb().boxes()[0].text);
  }

  // The edges are taken.
  hb().clearBoxes();
  retype(kTitle, EE::kXId, "4");
  retype(kTitle, EE::kYId, "3");
  retype(kTitle, EE::kItemId, "99");
  retype(kTitle, EE::kAppearFlagId, "255");
  retype(kTitle, EE::kRideId, "-1");  // on foot and on every vehicle
  tools().click(kTitle, EE::kOkId);
  EXPECT_EQ(run(0), EE::kApplied);
  EXPECT_EQ(object(0).getStartMethod().getRide(), -1);
  EXPECT_EQ(object(0).getInitX(), 4);
  EXPECT_EQ(object(0).getInitY(), 3);
  EXPECT_EQ(object(0).getStartMethod().getItem(), 99);
  EXPECT_EQ(object(0).getAppearFlag(), 255);
  retype(kTitle, EE::kChestId, "255");
  retype(kTitle, EE::kContentId, "99");
  tools().click(kTitle, EE::kOkId);
  EXPECT_EQ(run(2), EE::kApplied);
  EXPECT_EQ(object(2).getTreasureID(), 255);
  EXPECT_EQ(object(2).getTreasureContent(), 99);
  EXPECT_TRUE(hb().boxes().empty());
}

}  // namespace
