// The map-object kind editors driven by scripted steps: the list's rows edit
// the kind they show (scrolled or not) and grow the kind count, a refill
// applies nothing, texts a kind file cannot hold are refused as they are
// typed; the kind window shows a kind's fields, applies them on closing
// (the treasure word, the talk value, the bits it has no box for), refuses
// numbers the kind cannot take, reports an image that does not load, and
// reads the door names.
#include "editors/event_mod_editers.h"

#include <gtest/gtest.h>

#include <climits>

#include "editors/map_editers_fixture.h"
#include "support/bundled_assets.h"

namespace {

namespace ed = test::editers;
namespace ui = kit::ui;
using Kind = Event_MODEditer;
using List = Event_MODListEditer;

constexpr char kTitle[] = "MaoObjectData編集";

class KindEditers : public ed::MapEditerTest {
 protected:
  void SetUp() override {
    MapEditerTest::SetUp();
    ed::muraFolder().write(dir(), ed::kMura);
    map = load(100);
  }
  static std::string boxText(int id) {
    return ui::getWindowText(ui::getControl(ui::findWindow(kTitle), id));
  }
  static bool checked(int id) { return ui::isChecked(ui::getControl(ui::findWindow(kTitle), id)); }
  static bool shown(int id) {
    return ui::isWindowVisible(ui::getControl(ui::findWindow(kTitle), id));
  }
  // Runs the kind window on kind k over the steps queued so far.
  void runKind(int k) {
    Kind editer(nullptr, map->getKind(k), k);
    editer.doModal();
  }
  std::unique_ptr<FieldMap> map;
};

TEST_F(KindEditers, ListRowsEditTheKindTheyShow) {
  List list(nullptr, map.get());
  tools().then([&] {
    EXPECT_EQ(boxText(List::kNameId), "ひと");
    EXPECT_EQ(boxText(List::kImageId + 1), "box.bmp");
    EXPECT_EQ(boxText(List::kNameId + 3), "") << "past the kinds";
  });
  retype(kTitle, List::kNameId + 1, "たから");
  retype(kTitle, List::kNameId + 5, "いし");
  tools().then([&] {
    EXPECT_EQ(map->getKind(1)->getName(), "たから");
    EXPECT_EQ(map->getKindCount(), 6);
    EXPECT_EQ(map->getKind(5)->getId(), 5);
  });
  tools().scroll(kTitle, ui::Bar::Vertical, ui::scroll::ThumbPosition, 10);
  retype(kTitle, List::kNameId + 2, "はしら");
  tools().then([&] {
    EXPECT_EQ(list.getFirst(), 10);
    EXPECT_EQ(map->getKind(12)->getName(), "はしら");
    EXPECT_EQ(map->getKind(2)->getName(), "とびら");
    EXPECT_EQ(map->getKindCount(), 13);
  });
  tools().scroll(kTitle, ui::Bar::Vertical, ui::scroll::Bottom);
  tools().then([&] {
    EXPECT_EQ(list.getFirst(), List::kLastFirst);
    EXPECT_EQ(list.getLabel(3 + 19)->getText(), "63") << "the last row shows the last slot";
  });
  tools().close(kTitle);
  list.doModal();
}

TEST_F(KindEditers, ARefillWhileABoxHasTheFocusAppliesNothing) {
  List list(nullptr, map.get());
  tools().focus(kTitle, List::kNameId);
  tools().scroll(kTitle, ui::Bar::Vertical, ui::scroll::ThumbPosition, 30);
  tools().scroll(kTitle, ui::Bar::Vertical, ui::scroll::Top);
  tools().focus(kTitle, List::kImageId + 4);
  tools().close(kTitle);
  list.doModal();
  EXPECT_EQ(map->getKindCount(), 3);
  EXPECT_EQ(map->getKind(0)->getName(), "ひと");
}

TEST_F(KindEditers, TextsAKindFileCannotHoldAreRefusedAsTheyAreTyped) {
  List list(nullptr, map.get());
  retype(kTitle, List::kNameId, "a b");
  retype(kTitle, List::kImageId, "a/b.bmp");
  tools().then([&] {
    EXPECT_EQ(map->getKind(0)->getName(), "ab");
    EXPECT_EQ(boxText(List::kNameId), "ab") << "the box shows what the kind keeps";
    EXPECT_EQ(map->getKind(0)->getImageName(), "ab.bmp");
  });
  tools().close(kTitle);
  list.doModal();
  // The two refusals, then (the box left) the image "ab.bmp" that is not there.
  ASSERT_EQ(hb().boxes().size(), 3u);
  EXPECT_EQ(hb().boxes()[0].title, "エラー");
  EXPECT_NE(hb().boxes()[2].text.find("ab.bmp"), std::string::npos);

  // Closing the kind window on such a name asks: Cancel goes back to it,
  // OK leaves it and the kind as it was.
  hb().clearBoxes();
  retype(kTitle, Kind::kNameId, "た,から");
  hb().queueBoxAnswer(kit::BoxAnswer::Cancel);
  tools().close(kTitle);
  tools().then([&] { EXPECT_TRUE(ui::findWindow(kTitle)); });
  retype(kTitle, Kind::kNameId, "たから");
  tools().close(kTitle);
  runKind(1);
  ASSERT_EQ(hb().boxes().size(), 1u);
  EXPECT_EQ(hb().boxes()[0].title, "確認");
  EXPECT_EQ(map->getKind(1)->getName(), "たから");

  retype(kTitle, Kind::kNameId, "ほ か");
  retype(kTitle, Kind::kWidthId, "3");
  hb().queueBoxAnswer(kit::BoxAnswer::Ok);
  tools().close(kTitle);
  runKind(1);
  EXPECT_FALSE(ui::findWindow(kTitle));
  EXPECT_EQ(map->getKind(1)->getName(), "たから");
  EXPECT_EQ(map->getKind(1)->getWidth(), 1) << "nothing of the window is applied";
}

TEST_F(KindEditers, NumbersTheKindCannotTakeAreRefusedNamingTheField) {
  struct Case {
    int kind;  // 0 a person, 1 a treasure
    int id;
    std::string text;
    std::string field;
  };
  const Case cases[] = {
      {0, Kind::kWidthId, "-3", "幅"},     {0, Kind::kWidthId, "", "幅"},
      {0, Kind::kWidthId, "257", "幅"},    {0, Kind::kHeightId, "x", "高"},
      {0, Kind::kHeightId, "0", "高"},     {0, Kind::kHitMaskId, "a", "当り判定"},
      {0, Kind::kItemId, "-2", "道具"},    {1, Kind::kTreasureIdId, "600", "宝ID"},
      {1, Kind::kTreasureIdId, "abc", "宝ID"},
  };
  for (const Case& c : cases) {
    hb().clearBoxes();
    const std::string before = ed::describe(*map);
    retype(kTitle, c.id, c.text);
    hb().queueBoxAnswer(kit::BoxAnswer::Cancel);
    tools().close(kTitle);
    tools().then([&] { EXPECT_TRUE(ui::findWindow(kTitle)) << "Cancel: back to the window"; });
    hb().queueBoxAnswer(kit::BoxAnswer::Ok);
    tools().close(kTitle);
    runKind(c.kind);
    EXPECT_EQ(ed::describe(*map), before) << test::utf8(c.text);
    ASSERT_EQ(hb().boxes().size(), 2u) << test::utf8(c.text);
    EXPECT_EQ(hb().boxes()[0].title, "確認");
    EXPECT_EQ(hb().boxes()[0].text.rfind(c.field + "「" + c.text + "」", 0), 0u)
        << test::utf8(hb().boxes()[0].text);
  }
  // Every object of a kind stays visible and can be picked: 1 to 256 cells.
  retype(kTitle, Kind::kWidthId, "256");
  tools().close(kTitle);
  runKind(2);
  EXPECT_EQ(map->getKind(2)->getWidth(), 256);
}

TEST_F(KindEditers, EveryMaskTheGameReadsIsTakenAndAWiderNumberIsTooLarge) {
  // Masks of ten digits and of the sign bit: every cell of an 8 x 4 kind but
  // the last, the last alone, one cell past bit 29. A kind holding one can be
  // renamed without touching its mask.
  for (const int mask : {INT_MAX, INT_MIN, 1 << 30, -1}) {
    hb().clearBoxes();
    map->getKind(0)->setHitMask(mask);
    tools().then([&] { EXPECT_EQ(boxText(Kind::kHitMaskId), std::to_string(mask)); });
    retype(kTitle, Kind::kNameId, "ひと" + std::to_string(mask));
    tools().close(kTitle);
    runKind(0);
    EXPECT_TRUE(hb().boxes().empty()) << mask << ": " << test::utf8(boxTexts().at(0));
    EXPECT_EQ(map->getKind(0)->getHitMask(), mask);
    EXPECT_EQ(map->getKind(0)->getName(), "ひと" + std::to_string(mask));
  }
  // Typed, too.
  retype(kTitle, Kind::kHitMaskId, "-2147483648");
  tools().close(kTitle);
  runKind(0);
  EXPECT_EQ(map->getKind(0)->getHitMask(), INT_MIN);

  // A number no int holds is too large (or too small), not "not a number".
  struct Case {
    std::string text, said;
  };
  const Case cases[] = {{"2147483648", "は大きすぎます。"},
                        {"99999999999999999999", "は大きすぎます。"},
                        {"-2147483649", "は小さすぎます。"}};
  for (const Case& c : cases) {
    hb().clearBoxes();
    retype(kTitle, Kind::kHitMaskId, c.text);
    hb().queueBoxAnswer(kit::BoxAnswer::Ok);
    tools().close(kTitle);
    runKind(0);
    ASSERT_EQ(hb().boxes().size(), 1u) << c.text;
    EXPECT_EQ(hb().boxes()[0].text.rfind("当り判定「" + c.text + "」" + c.said, 0), 0u)
        << test::utf8(hb().boxes()[0].text);
    EXPECT_EQ(map->getKind(0)->getHitMask(), INT_MIN) << "dropped: the mask stays";
  }
}

TEST_F(KindEditers, AnImageThatDoesNotLoadIsReported) {
  retype(kTitle, Kind::kImageId, "nai.bmp");
  tools().close(kTitle);
  runKind(0);
  EXPECT_EQ(map->getKind(0)->getImageName(), "nai.bmp") << "stored all the same";
  ASSERT_EQ(hb().boxes().size(), 1u);
  EXPECT_EQ(hb().boxes()[0].text.rfind("画像「GameData/Map/Image/Object/nai.bmp」", 0), 0u)
      << test::utf8(hb().boxes()[0].text);

  // In the list: said once, when the box typed in is left.
  hb().clearBoxes();
  List list(nullptr, map.get());
  retype(kTitle, List::kImageId + 1, "no.bmp");
  tools().focus(kTitle, List::kNameId + 1);
  tools().then([&] { EXPECT_EQ(hb().boxes().size(), 1u); });
  tools().focus(kTitle, List::kImageId + 1);
  tools().focus(kTitle, List::kNameId + 1);
  retype(kTitle, List::kImageId + 1, "box.bmp");
  tools().close(kTitle);
  list.doModal();
  ASSERT_EQ(hb().boxes().size(), 1u);
  EXPECT_NE(hb().boxes()[0].text.find("no.bmp"), std::string::npos);
  EXPECT_NE(map->getKind(1)->getGraph(0), -1);
}

TEST_F(KindEditers, EditOnAnEmptyRowAddsKindsUpToIt) {
  List list(nullptr, map.get());
  tools().click(kTitle, List::kEditId + 3);
  retype(kTitle, Kind::kNameId, "いし");
  tools().close(kTitle);  // the kind window: the newest
  tools().click(kTitle, List::kEditId + 15);
  tools().close(kTitle);
  tools().then([&] {
    EXPECT_EQ(map->getKindCount(), 16);
    EXPECT_EQ(map->getKind(3)->getName(), "いし");
    EXPECT_EQ(map->getKind(9)->getName(), "");
    EXPECT_EQ(boxText(List::kNameId + 3), "いし") << "the rows are filled again";
  });
  tools().close(kTitle);
  list.doModal();
}

TEST_F(KindEditers, TheKindWindowShowsAKindAndAppliesItOnClosing) {
  // The person: attribute 8 (足踏をする), talk 3, no movement, collision 1.
  tools().then([&] {
    EXPECT_EQ(boxText(Kind::kNameId), "ひと");
    EXPECT_TRUE(checked(Kind::kAttrId + 3));
    EXPECT_FALSE(checked(Kind::kAttrId));
    EXPECT_TRUE(checked(Kind::kTalkId));
    EXPECT_TRUE(checked(Kind::kFaceId));
    EXPECT_FALSE(checked(Kind::kMoveId));
    EXPECT_TRUE(shown(Kind::kAttrId));
    EXPECT_FALSE(shown(Kind::kDoorId));
    EXPECT_FALSE(shown(Kind::kTreasureKindId));
  });
  tools().click(kTitle, Kind::kAttrId + 2);  // 自分で歩く
  tools().click(kTitle, Kind::kMoveId + 1);  // ships may enter
  tools().click(kTitle, Kind::kRideId);      // stepped on on foot
  retype(kTitle, Kind::kItemId, "12");
  tools().close(kTitle);
  runKind(0);
  const MapObjectData& person = *map->getKind(0);
  EXPECT_EQ(person.getAttr(), 8 | 4);
  EXPECT_EQ(person.getEnterMask(), 2);
  EXPECT_EQ(person.getStartMethod().getRide(), 1);
  EXPECT_EQ(person.getStartMethod().getTalk(), 3) << "話す and 向き変更 as read";
  EXPECT_EQ(person.getStartMethod().getItem(), 12);
  EXPECT_EQ(person.getImageName(), "man.bmp");
  EXPECT_EQ(person.getId(), 0);
}

// A kind's window left with Escape keeps every value of the kind: those its
// boxes show in their own way (talk 3 as 話す and 向き変更, search 2 as
// 調べる) and those it has no box for (attribute bits past the boxes of a
// person or a door, the bits past a treasure's container, a name longer than
// the box reads). A box changed changes its own value only.
TEST_F(KindEditers, AKindWindowLeftUnchangedKeepsEveryValue) {
  MapObjectData& person = *map->getKind(0);
  StartMethod start = person.getStartMethod();
  start.setSearch(2);
  person.setStartMethod(start);
  person.setAttr(8 | 0x30);
  std::string longName;
  for (int i = 0; i < 40; ++i) longName += "ひ";
  person.setName(longName);  // 80 bytes
  map->getKind(1)->setAttr(ed::treasureWord(1, 5, 12, 3) | 1 << 27);
  map->getKind(2)->setAttr(5 | 0x300);
  const std::string before = ed::describe(*map);
  for (int k = 0; k < 3; ++k) {
    tools().key(ui::key::Escape);
    runKind(k);
  }
  EXPECT_EQ(ed::describe(*map), before);

  tools().click(kTitle, Kind::kFaceId);    // 向き変更 off: talk 1
  tools().click(kTitle, Kind::kAttrId);    // 話すを透過 on
  tools().key(ui::key::Escape);
  runKind(0);
  EXPECT_EQ(person.getStartMethod().getTalk(), 1);
  EXPECT_EQ(person.getStartMethod().getSearch(), 2);
  EXPECT_EQ(person.getAttr(), 8 | 0x30 | 1);
  EXPECT_EQ(person.getName(), longName);
  tools().click(kTitle, Kind::kFaceId);    // on again: talk and face
  tools().click(kTitle, Kind::kSearchId);  // 調べる off
  tools().key(ui::key::Escape);
  runKind(0);
  EXPECT_EQ(person.getStartMethod().getTalk(), 3);
  EXPECT_EQ(person.getStartMethod().getSearch(), 0);
}

TEST_F(KindEditers, TreasureWords) {
  map->getKind(1)->setAttr(ed::treasureWord(1, 0x1FF, 12, 3));
  struct Case {
    const char* what;
    int kind;
    std::function<void()> steps;
    int type, word;
  };
  const Case cases[] = {
      {"a door made a treasure stores the word 0", 2,
       [&] { tools().choose(kTitle, Kind::kTypeId, 3); }, 3, 0},
      {"an index typed; the content stays", 1, [&] { retype(kTitle, Kind::kTreasureIdId, "7"); }, 3,
       ed::treasureWord(1, 7, 12, 3)},
      {"no index stays all nine bits", 1, [] {}, 3, ed::treasureWord(1, 0x1FF, 12, 3)},
      {"kind and container chosen", 1,
       [&] {
         tools().choose(kTitle, Kind::kTreasureKindId, 3);
         tools().choose(kTitle, Kind::kContainerId, 7);
       },
       3, ed::treasureWord(3, 0x1FF, 12, 7)},
      {"a treasure made a door clears the word", 1,
       [&] {
         tools().choose(kTitle, Kind::kTypeId, 2);
         tools().click(kTitle, Kind::kDoorId + 6);
       },
       2, 1 << 6},
  };
  for (const Case& c : cases) {
    map = load(100);
    map->getKind(1)->setAttr(ed::treasureWord(1, 0x1FF, 12, 3));
    if (c.kind == 1)
      tools().then([&] {
        EXPECT_EQ(boxText(Kind::kTreasureIdId), "-1") << c.what;
        EXPECT_EQ(ui::comboSelection(ui::getControl(ui::findWindow(kTitle), Kind::kContainerId)),
                  3);
      });
    c.steps();
    tools().close(kTitle);
    runKind(c.kind);
    EXPECT_EQ(map->getKind(c.kind)->getType(), c.type) << c.what;
    EXPECT_EQ(map->getKind(c.kind)->getAttr(), c.word) << c.what;
  }
  EXPECT_EQ(map->getKind(2)->getEnterMask(), -1) << "bits without a box stay";
}

TEST_F(KindEditers, DoorNamesComeFromTheMemoFile) {
  const std::array<std::string, 8> digits = {"０", "１", "２", "３", "４", "５", "６", "７"};
  tools().close(kTitle);
  Kind without(nullptr, map->getKind(2), 2);
  EXPECT_EQ(without.getDoorNames(), digits);
  without.doModal();

  test::copyBundled(dir(), {"GameData/Editer/Memo/DoorName.csv"});
  tools().then([&] {
    EXPECT_EQ(ui::getWindowText(ui::getControl(ui::findWindow(kTitle), Kind::kDoorId)), "金");
  });
  tools().close(kTitle);
  Kind bundled(nullptr, map->getKind(2), 2);
  EXPECT_EQ(bundled.getDoorNames()[7], "魔");
  bundled.doModal();

  dir().write("GameData/Editer/Memo/DoorName.csv", "赤い,青,\n");
  Kind shortFile(nullptr, map->getKind(2), 2);
  EXPECT_EQ(shortFile.getDoorNames()[0], "赤") << "one character each";
  EXPECT_EQ(shortFile.getDoorNames()[2], "");
}

}  // namespace
