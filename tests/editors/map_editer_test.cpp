// The map editor's edits with the mouse: which map cell a pixel of the view
// names (wrapping on wrap-around maps, nothing beyond the edge of a bounded
// one), that the panel never edits the map, painting tiles, mask values and
// encounter indexes by click and by drag, and the event tools Put, Copy,
// Paste and Del with a scripted event editor.
#include <gtest/gtest.h>

#include "editors/map_editer_fixture.h"
#include "editors/map_writers.h"
#include "editors/panel_palettes.h"

namespace {

using test::mapedit::kLeft;
using test::mapedit::kRight;
using test::mapedit::plainMap;
using Parts = AggregateEditerParts;

class MapEditerEdits : public test::mapedit::MapEditerTest {};

TEST_F(MapEditerEdits, APixelOfTheViewNamesTheCellAroundTheCursorCell) {
  struct Case {
    int width, height;
    bool loop;
    int cx, cy, mx, my;
    bool edits;
    int x, y;
  } cases[] = {
      {20, 20, true, 10, 10, 241, 239, true, 10, 9},  // (257/32 - 8, 255/32 - 8) = (0, -1)
      {20, 20, true, 10, 10, 240, 240, true, 10, 10},
      {20, 20, true, 10, 10, 511, 479, true, 18, 17},
      {20, 20, true, 3, 10, -48, 240, true, 14, 10},  // offset -9 wraps to 14
      {20, 20, true, 3, 10, 0, 240, true, 15, 10},    // offset -8
      {5, 4, true, 1, 1, 0, 0, true, 3, 1},           // -7, -7 on a map under 9 cells
      {5, 4, true, 4, 3, 511, 479, true, 2, 2},       // 12, 10 past the far edges
      {5, 4, false, 2, 2, 248, 248, true, 2, 2},
      {5, 4, false, 2, 2, 248 + 96, 248, false, 0, 0},  // x 5 lies beyond the edge
      {5, 4, false, 2, 2, 248, 248 - 96, false, 0, 0},  // y -1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.width << "x" << c.height << (c.loop ? " loop" : "") << " cursor " << c.cx
                 << "," << c.cy << " at " << c.mx << "," << c.my);
    open(plainMap(c.width, c.height, c.loop), c.cx, c.cy);
    const std::string before = tiles();
    pickTile(1);
    ed().setMouse(c.mx, c.my);
    ed().clickMap(kLeft);
    if (!c.edits) {
      EXPECT_EQ(tiles(), before);
      continue;
    }
    EXPECT_EQ(map().getCell(c.x, c.y).getId(), 1);
    map().setCellKind(c.x, c.y, 0);
    EXPECT_EQ(tiles(), before) << "one cell and no other";
  }
}

TEST_F(MapEditerEdits, APanelClickNeverEditsTheMap) {
  open(plainMap(20, 20, true), 10, 10);
  const std::string tiles0 = tiles();
  for (int mode : {0, 1, 2}) {
    setMode(mode);
    // Both buttons select a non-zero value first (tile 1, mask 1, encounter 1).
    for (int button : {kLeft, kRight}) {
      if (mode == 0) pickTile(1, button);
      if (mode == 1) pickMask(1, button);
    }
    if (mode == 2) typeEncounter(1, "1");
    const std::string t = tiles(), m = masks(), e = encounters();
    const int w = panel().getWidth(), h = panel().getHeight();
    // Below the mode bar, whose clicks change the mode.
    for (int x : {321, 320 + w / 2, 320 + w - 1})
      for (int y : {256 + 19, 256 + h / 2, 256 + h - 1})
        for (int button : {kLeft, kRight}) {
          click(x, y, button);
          ed().setMouse(x, y);
          ed().onMouseHold(button);
        }
    EXPECT_EQ(tiles(), t) << "mode " << mode;
    EXPECT_EQ(masks(), m) << "mode " << mode;
    EXPECT_EQ(encounters(), e) << "mode " << mode;
  }
  EXPECT_EQ(tiles(), tiles0);
  // Just outside the panel the map is edited again.
  setMode(0);
  pickTile(1);
  const int below = 256 + panel().getHeight();
  click(400, below);
  EXPECT_EQ(map().getCell(10 + (400 + 16) / 32 - 8, 10 + (below + 16) / 32 - 8).getId(), 1);
}

TEST_F(MapEditerEdits, TilesMasksAndEncountersPaintByClickAndByDrag) {
  open(plainMap(5, 4, false));
  pickTile(1);
  clickCell(-2, -2);
  ed().setMouse(248 + 32, 248 - 64);  // (3, 0)
  ed().onMouseHold(kLeft);
  ed().setMouse(248 + 64, 248 - 64);  // (4, 0)
  ed().onMouseHold(kLeft);
  EXPECT_EQ(tiles(), "10011/00000/00000/00000/");
  pickTile(9, kRight);  // past the two kinds: the count, which paints nothing
  EXPECT_EQ(panel().getRight(), 2);
  clickCell(0, 0, kRight);
  EXPECT_EQ(tiles(), "10011/00000/00000/00000/");

  setMode(1);
  pickMask(3);
  pickMask(5, kRight);  // the sixth cell: value 5, which names no image
  EXPECT_EQ(panel().getRight(), 5);
  clickCell(0, 0);
  clickCell(1, 0, kRight);
  EXPECT_EQ(masks(), "00000/00000/00300/00000/");

  setMode(2);
  typeEncounter(1, "2");
  typeEncounter(2, "7");  // the fixture has 3 patterns: 7 is kept at 2
  EXPECT_EQ(panel().getLeft(), 2);
  EXPECT_EQ(panel().getRight(), 2);
  clickCell(-1, 1);
  EXPECT_EQ(encounters(), "00000/00000/00000/02000/");
  EXPECT_EQ(tiles(), "10011/00000/00000/00000/") << "other modes leave the tiles";
}

TEST_F(MapEditerEdits, HoldingInEventModeNeitherAddsNorSelects) {
  open(plainMap(5, 4, false));
  setMode(MapEditer::kEvents);
  ed().setMouse(248, 248);
  ed().onMouseDown(kLeft);
  for (int i = 0; i < 5; ++i) ed().onMouseHold(kLeft);
  ed().onMouseHold(kRight);
  EXPECT_EQ(map().getMapObjectCount(), 0);
  EXPECT_EQ(ed().getSelectedX(), 0);
  EXPECT_EQ(ed().getSelectedY(), 0);
  ed().onMouseUp(kLeft);
  EXPECT_EQ(ed().getSelectedX(), 2) << "the release selects";
  EXPECT_TRUE(opened_.empty());
}

// ---- the event tools ----------------------------------------------------------------------

class EventTools : public test::mapedit::MapEditerTest {
 protected:
  void SetUp() override {
    MapEditerTest::SetUp();
    test::MapFolder f = plainMap(5, 4, false);
    // Objects 0 and 1 stand on (1, 1), object 2 on (3, 2).
    f.files["MapObjectMap.txt"] =
        test::objectsC({test::entryC(0, 1, 1), test::entryC(1, 1, 1), test::entryC(0, 3, 2)});
    open(f);
    setMode(MapEditer::kEvents);
  }
  // Offsets of map cells from the cursor (2, 2).
  void clickAt(int x, int y, int button = kLeft) { clickCell(x - 2, y - 2, button); }
};

TEST_F(EventTools, PutSelectsFirstThenEditsTheObjectOrANewOne) {
  clickAt(1, 1);
  EXPECT_TRUE(opened_.empty()) << "the first click selects";
  EXPECT_EQ(ed().getSelectedEntry(), 0);
  answers_ = {0};
  clickAt(1, 1);
  EXPECT_EQ(opened_, std::vector<int>{0});

  // The right button walks through both objects and the new-object slot.
  std::vector<int> entries;
  for (int i = 0; i < 3; ++i) {
    clickAt(1, 1, kRight);
    entries.push_back(ed().getSelectedEntry());
  }
  EXPECT_EQ(entries, (std::vector<int>{1, 2, 0}));

  // A new object on an empty cell: discarded, then kept.
  clickAt(4, 3);
  answers_ = {1, 0};
  clickAt(4, 3);
  EXPECT_EQ(opened_.back(), 3);
  EXPECT_EQ(map().getMapObjectCount(), 3) << "a discarded new object leaves nothing";
  clickAt(4, 3);
  ASSERT_EQ(map().getMapObjectCount(), 4);
  const MapObject& made = *map().getMapObject(3);
  EXPECT_EQ(made.getInitX(), 4);
  EXPECT_EQ(made.getInitY(), 3);
  EXPECT_EQ(made.getDir(), 0);
  EXPECT_EQ(made.getMOD(), map().getKind(0));
  EXPECT_EQ(made.getEvent(), "");

  // The editor's "deleted" on an existing object empties its slot.
  clickAt(3, 2);
  answers_ = {2};
  clickAt(3, 2);
  EXPECT_EQ(objects(), (std::vector<std::string>{"0@1,1", "1@1,1", "3@4,3"}));
}

TEST_F(EventTools, ANewObjectInAReusedSlotStartsCleanAndCancellingEmptiesItAgain) {
  // Object 0 leaves an empty slot that still carries its flags and text.
  MapObject& old = *map().getMapObject(0);
  old.setAppearFlag(7);
  old.setEvent("Msg old\nEOF");
  map().deleteMapObject(0);
  clickAt(2, 3);
  answers_ = {0};
  MapObject seen;
  ed().setEventEditer([&](MapObject& o) {
    seen = o;
    opened_.push_back(o.getId());
    return 0;
  });
  clickAt(2, 3);
  ASSERT_EQ(opened_, std::vector<int>{0}) << "the first empty slot is reused";
  EXPECT_EQ(seen.getAppearFlag(), -1);
  EXPECT_EQ(seen.getEvent(), "");
  EXPECT_EQ(seen.getX(), 2);

  map().deleteMapObject(0);
  ed().setEventEditer([](MapObject&) { return 1; });
  clickAt(2, 3);
  EXPECT_EQ(objects(), (std::vector<std::string>{"1@1,1", "2@3,2"}))
      << "a cancelled object in a middle slot leaves the slot empty and the rest alone";
  EXPECT_EQ(map().getMapObjectCount(), 3);
}

TEST_F(EventTools, CopyTakesASourceAndSwitchesToPasteWhichPastesAtEveryClick) {
  EventEditerPalette& palette = part<EventEditerPalette>(Parts::kEventPalette);
  pickTool(EventEditerPalette::kCopy);
  clickAt(1, 1);
  clickAt(1, 1, kRight);  // the second object there
  clickAt(1, 1);
  EXPECT_EQ(palette.getCopySource(), 1);
  EXPECT_EQ(palette.getTool(), EventEditerPalette::kPaste);
  EXPECT_EQ(panel().getLeft(), EventEditerPalette::kPaste);
  EXPECT_EQ(panel().getRight(), 1);
  map().getMapObject(1)->setEvent("Msg hi\nEOF");
  clickAt(4, 0);
  clickAt(0, 3, kRight);
  ASSERT_EQ(objects(), (std::vector<std::string>{"0@1,1", "1@1,1", "2@3,2", "3@4,0", "4@0,3"}));
  for (int i : {3, 4}) {
    EXPECT_EQ(map().getMapObject(i)->getEvent(), "Msg hi\nEOF");
    EXPECT_EQ(map().getMapObject(i)->getMOD(), map().getMapObject(1)->getMOD());
  }
  EXPECT_EQ(map().getMapObject(4)->getInitY(), 3);

  // Copy on an empty cell forgets the source; Paste then does nothing.
  pickTool(EventEditerPalette::kCopy);
  clickAt(2, 0);
  EXPECT_EQ(palette.getCopySource(), -1);
  pickTool(EventEditerPalette::kPaste);
  clickAt(2, 0);
  EXPECT_EQ(map().getMapObjectCount(), 5);
  EXPECT_TRUE(opened_.empty());
}

TEST_F(EventTools, DelDeletesTheSelectedObjectAndNothingOnceTheCellIsEmpty) {
  pickTool(EventEditerPalette::kDel);
  clickAt(1, 1);
  clickAt(1, 1, kRight);
  clickAt(1, 1);
  EXPECT_EQ(objects(), (std::vector<std::string>{"0@1,1", "2@3,2"}));
  clickAt(1, 1);  // entry 1 is past the one object left: nothing
  EXPECT_EQ(objects(), (std::vector<std::string>{"0@1,1", "2@3,2"}));
  clickAt(1, 1, kRight);
  clickAt(1, 1);
  EXPECT_EQ(objects(), (std::vector<std::string>{"2@3,2"}));
  clickAt(1, 1);
  clickAt(1, 1, kRight);
  EXPECT_EQ(objects(), (std::vector<std::string>{"2@3,2"}));
}

TEST_F(EventTools, ADeletedObjectStaysDeletedAfterSavingAndLoadingAgain) {
  pickTool(EventEditerPalette::kDel);
  clickAt(1, 1);
  clickAt(1, 1, kRight);
  clickAt(1, 1);  // object 1
  ASSERT_EQ(objects(), (std::vector<std::string>{"0@1,1", "2@3,2"}));
  hb().queueBoxAnswer(kit::BoxAnswer::Yes);
  ASSERT_EQ(map_writers::saveAll(map()), map_writers::SaveResult::Saved);
  map().setMapData("Cave", 100);
  EXPECT_EQ(objects(), (std::vector<std::string>{"0@1,1", "2@3,2"}))
      << "object 2 keeps its id behind the empty slot";
}

TEST_F(EventTools, AnEntryLeftOverFromPutSelectsNothingForCopyAndDel) {
  clickAt(3, 2);
  clickAt(3, 2, kRight);  // entry 1: the new-object slot of a cell with one object
  ASSERT_EQ(ed().getSelectedEntry(), 1);
  pickTool(EventEditerPalette::kCopy);
  clickAt(3, 2);
  EXPECT_EQ(part<EventEditerPalette>(Parts::kEventPalette).getCopySource(), -1);
  EXPECT_EQ(part<EventEditerPalette>(Parts::kEventPalette).getTool(), EventEditerPalette::kCopy);
  pickTool(EventEditerPalette::kDel);
  clickAt(3, 2);
  EXPECT_EQ(objects().size(), 3u);
}

TEST_F(EventTools, TheToolsChooseAmongTenObjectsOverACellAtMost) {
  for (int i = 0; i < 12; ++i) {
    const int index = map().addMapObject();
    MapObject* o = map().getMapObject(index);
    o->setPosition(0, 3);
    o->setMOD(map().getKind(0));
  }
  clickAt(0, 3);
  std::vector<int> entries;
  for (int i = 0; i < 11; ++i) {
    clickAt(0, 3, kRight);
    entries.push_back(ed().getSelectedEntry());
  }
  EXPECT_EQ(entries.back(), 0) << "ten objects and the new slot, then round again";
  EXPECT_EQ(entries[9], 10);
}

}  // namespace
