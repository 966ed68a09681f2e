// Object kinds and placed objects: passability, images by type, collision,
// presence by time, the per-frame walk and animation, drawing, copying and
// the treasure word.
#include <gtest/gtest.h>

#include <string>

#include "field/map_object.h"
#include "field/map_object_data.h"
#include "field/meta_map_object.h"
#include "kit/graphics.h"
#include "kit/random.h"
#include "kit/system.h"
#include "map_fixture.h"
#include "support/kit_fixture.h"

namespace {

using test::tileOf;

// Each test has the common map files and a one-tile sheet named one.bmp.
class MapObjects : public test::KitTest {
 protected:
  void SetUp() override {
    test::KitTest::SetUp();
    test::writeMapCommon(dir());
    dir().write("GameData/Map/Image/Object/one.bmp", test::tileSheet(1, 1));
  }
  // A kind of the type and size with collision bits hit.
  static void makeKind(MapObjectData& kind, int type, const char* image = "man.bmp", int w = 1,
                       int h = 1, int hit = 1, int attr = 0) {
    // The third argument to set is the enter mask, here 0, and the id is 3. The talk start method
    // is 1.
    StartMethod start;
    start.setTalk(1);
    kind.set(3, image, 0, w, h, type, attr, start, hit, "なまえ");
  }
};

// An entry of -1 or a mask of -1 admits. Otherwise a shared bit is needed, so 9 admits 8 but not
// 2, and a mask of 0 never gets in.
TEST_F(MapObjects, EntryBitsAdmitMasksThatShareABit) {
  struct Case {
    int entry, mask;
    bool admitted;
  } cases[] = {{-1, 1, true}, {-1, 64, true}, {0, 1, false}, {0, -1, true},
               {9, 8, true},  {9, 2, false},  {9, 0, false}, {64, 64, true}};
  for (const Case& c : cases) {
    MetaMapObject m;
    m.setEnterMask(c.entry);
    EXPECT_EQ(m.canEnter(c.mask), c.admitted) << c.entry << " " << c.mask;
  }
}

// A person sheet is cut two frames by four directions, so getGraphAt(d, f) is tile d * 2 + f.
// Treasures have two tiles, closed and open; things and doors have one. Unused slots and an
// out-of-range direction or frame give -1.
TEST_F(MapObjects, ImagesAreCutByType) {
  MapObjectData person, treasure, thing, door;
  makeKind(person, MapObjectData::kPerson);
  makeKind(treasure, MapObjectData::kTreasure, "box.bmp");
  makeKind(thing, MapObjectData::kThing, "one.bmp");
  makeKind(door, MapObjectData::kDoor, "one.bmp");
  for (int d = 0; d < 4; ++d)
    for (int f = 0; f < 2; ++f) EXPECT_EQ(tileOf(person.getGraphAt(d, f)), d * 2 + f) << d << f;
  EXPECT_EQ(person.getColumns(), 2);
  EXPECT_EQ(person.getRows(), 4);
  EXPECT_EQ(tileOf(treasure.getGraph(0)), 0);
  EXPECT_EQ(tileOf(treasure.getGraph(1)), 1);
  for (int i = 2; i < 8; ++i) EXPECT_EQ(treasure.getGraph(i), -1) << i;
  for (const MapObjectData* k : {&thing, &door}) {
    EXPECT_EQ(tileOf(k->getGraph(0)), 0);
    for (int i = 1; i < 8; ++i) EXPECT_EQ(k->getGraph(i), -1) << i;
  }
  EXPECT_EQ(person.getGraphAt(4, 0), -1);
  EXPECT_EQ(person.getGraphAt(0, 2), -1);
  EXPECT_EQ(person.getGraphAt(-1, 0), -1);
  EXPECT_TRUE(hb().boxes().empty());
}

// Loading again leaves none of the eight old handles valid, even though the new kind uses only
// slot 0.
TEST_F(MapObjects, AKindLoadedAgainFreesEveryOldGraphic) {
  MapObjectData kind;
  makeKind(kind, MapObjectData::kPerson);
  int old[8];
  for (int i = 0; i < 8; ++i) old[i] = kind.getGraph(i);
  makeKind(kind, MapObjectData::kThing, "one.bmp");
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(kit::isGraph(old[i])) << i;
  for (int i = 1; i < 8; ++i) EXPECT_EQ(kind.getGraph(i), -1) << i;
  EXPECT_EQ(tileOf(kind.getGraph(0)), 0);
}

// Missing files, sheets too small and empty names fail quietly. Names with a directory part, a
// backslash, or 68 characters get one error box. In every case the new name is kept.
TEST_F(MapObjects, AnImageThatCannotBeCutKeepsTheOldGraphics) {
  struct Case {
    const char* image;
    int width;
    bool box;
  } cases[] = {
      {"none.bmp", 1, false},   // missing
      {"man.bmp", 2, false},    // a sheet too small for two-cell-wide tiles
      {"", 1, false},           // no image: nothing to load, nothing to report
      {"../man.bmp", 1, true},  // not a plain file name
      {"Object/man.bmp", 1, true},
      {"m\\an.bmp", 1, true},
      {"0123456789012345678901234567890123456789012345678901234567890123.bmp", 1, true},
  };
  for (const Case& c : cases) {
    hb().clearBoxes();
    MapObjectData kind;
    makeKind(kind, MapObjectData::kPerson);
    const int first = kind.getGraph(0);
    makeKind(kind, MapObjectData::kPerson, c.image, c.width);
    // The old first handle stays in place and stays a valid graphic.
    EXPECT_EQ(kind.getGraph(0), first) << c.image;
    EXPECT_TRUE(kit::isGraph(first)) << c.image;
    EXPECT_EQ(kind.getImageName(), c.image);
    EXPECT_EQ(hb().boxes().size(), c.box ? 1u : 0u) << c.image;
    if (c.box) {
      EXPECT_EQ(hb().boxes()[0].title, "エラー");
    }
  }
}

// Hit bits are taken row by row over the area, bit dy * w + dx. On this 2 by 2 kind at (5,7), 9 =
// bits 0 and 3 hits (5,7) and (6,8). isOver answers for any cell of the area, and isAt only for
// its origin.
TEST_F(MapObjects, CollisionBitsPickCellsOfTheArea) {
  MapObjectData kind;
  makeKind(kind, MapObjectData::kThing, "one.bmp", 2, 2, 9);
  MapObject o;
  o.setMOD(&kind);
  o.setPosition(5, 7);
  struct Case {
    int x, y;
    bool hit, over, at;
  } cases[] = {{5, 7, true, true, true},   {6, 7, false, true, false},  {5, 8, false, true, false},
               {6, 8, true, true, false},  {7, 8, false, false, false}, {4, 7, false, false, false},
               {5, 9, false, false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(o.hitTest(c.x, c.y) != nullptr, c.hit) << c.x << "," << c.y;
    EXPECT_EQ(o.isOver(c.x, c.y) != nullptr, c.over) << c.x << "," << c.y;
    EXPECT_EQ(o.isAt(c.x, c.y) != nullptr, c.at) << c.x << "," << c.y;
  }
  // Bits are counted modulo 32: on a 33-wide kind the cell (32, 0) uses bit 0.
  MapObjectData wide;
  makeKind(wide, MapObjectData::kThing, "", 33, 1, 1);
  o.setMOD(&wide);
  EXPECT_TRUE(o.hitTest(5 + 32, 7));
  EXPECT_FALSE(o.hitTest(5 + 31, 7));
  // An empty slot never collides and is never over a cell; its origin still answers.
  o.setId(-1);
  EXPECT_EQ(o.hitTest(5, 7), nullptr);
  EXPECT_EQ(o.isOver(5, 7), nullptr);
  EXPECT_NE(o.isAt(5, 7), nullptr);
}

// Day objects exist at times 0 to 127, night objects from 128, and time -1 counts as present
// either way. getDayNight packs day as 1 and night as 2.
TEST_F(MapObjects, PresenceByTimeIdAndEnabledFlag) {
  struct Case {
    bool day, night;
    int time;
    bool exists;
  } cases[] = {{false, true, 128, true},  {false, true, -1, true},  {false, true, 127, false},
               {true, false, 127, true},  {true, false, 0, true},   {true, false, 128, false},
               {true, false, 223, false}, {false, false, -1, true}, {false, false, 5, false}};
  for (const Case& c : cases) {
    MapObject o;
    o.setAppearDay(c.day);
    o.setAppearNight(c.night);
    EXPECT_EQ(o.exists(c.time), c.exists) << c.day << c.night << " " << c.time;
    EXPECT_EQ(o.getDayNight(), (c.day ? 1 : 0) + (c.night ? 2 : 0));
  }
  MapObject o;
  o.setDayNight(2);
  EXPECT_FALSE(o.isAppearDay());
  EXPECT_TRUE(o.isAppearNight());
  // A disabled object or an empty slot is absent even at time -1.
  o.setEnabled(false);
  EXPECT_FALSE(o.exists(-1));
  o.setEnabled(true);
  o.setId(-1);
  EXPECT_FALSE(o.exists(-1));
}

TEST_F(MapObjects, AStepTakesSixteenFramesAtFrameStepOne) {
  MapObjectData kind;
  makeKind(kind, MapObjectData::kPerson);
  MapObject o;
  o.setMOD(&kind);
  // Each unit of update adds 2 to the walk step, so after 15 frames it is 30. The 16th brings it
  // back to 0 and clears both the move state and the direction to -1.
  o.setMoveState(2);
  o.setMoveDir(2);
  for (int i = 1; i < 16; ++i) {
    o.update(1);
    EXPECT_EQ(o.getWalkStep(), 2 * i);
    EXPECT_EQ(o.getMoveState(), 2);
  }
  o.update(1);
  EXPECT_EQ(o.getWalkStep(), 0);
  EXPECT_EQ(o.getMoveState(), -1);
  EXPECT_EQ(o.getMoveDir(), -1);
  // With frames of four 16-ms steps the same step takes four frames.
  o.setMoveState(1);
  for (int i = 0; i < 3; ++i) o.update(4);
  EXPECT_EQ(o.getMoveState(), 1);
  o.update(4);
  EXPECT_EQ(o.getMoveState(), -1);
}

// For persons, word bit 2 (4) makes a walker and bit 3 (8) a stepper, and a thing with 12 does
// both. Doors and treasures do neither. The seed is fixed so the thousand frames run the same each
// time. Move state -3 is a walk request, which the test refuses by setting -1.
TEST_F(MapObjects, WalkersWalkSteppersAnimateOnlyThingsAndPersons) {
  struct Case {
    int type, attr;
    bool walks, animates;
  } cases[] = {{MapObjectData::kPerson, 4, true, false},
               {MapObjectData::kPerson, 8, false, true},
               {MapObjectData::kThing, 12, true, true},
               {MapObjectData::kDoor, 12, false, false},
               {MapObjectData::kTreasure, 12, false, false}};
  for (const Case& c : cases) {
    kit::crtSrand(7);
    MapObjectData kind;
    makeKind(kind, c.type, "one.bmp", 1, 1, 1, c.attr);
    MapObject o;
    o.setMOD(&kind);
    bool walked = false;
    bool animated = false;
    for (int frame = 0; frame < 1000; ++frame) {
      o.update(1);
      if (o.getMoveState() == -3) {
        walked = true;
        EXPECT_GE(o.getMoveDir(), 0);
        EXPECT_LE(o.getMoveDir(), 3);
        EXPECT_EQ(o.getDir(), o.getMoveDir());
        o.setMoveState(-1);  // the field refused the step
      }
      if (o.getAnimCounter() != 0) animated = true;
      EXPECT_LT(o.getAnimCounter(), 32);
    }
    EXPECT_EQ(walked, c.walks) << c.type << " " << c.attr;
    EXPECT_EQ(animated, c.animates) << c.type << " " << c.attr;
  }
  // A stepper changes its picture every sixteen steps.
  MapObjectData kind;
  makeKind(kind, MapObjectData::kPerson, "man.bmp", 1, 1, 1, 8);
  MapObject o;
  o.setMOD(&kind);
  for (int i = 0; i < 16; ++i) o.update(1);
  // The counter wraps at 32, so 16 + 20 = 36 gives 4.
  EXPECT_EQ(o.getAnimCounter(), 16);
  o.update(20);
  EXPECT_EQ(o.getAnimCounter(), 4);
}

TEST_F(MapObjects, EmptySlotsDoNotUpdate) {
  MapObjectData kind;
  makeKind(kind, MapObjectData::kPerson, "man.bmp", 1, 1, 1, 12);
  MapObject o;
  o.setMOD(&kind);
  o.setId(-1);
  // Move state 0 is left as set, and the counters stay at zero.
  o.setMoveState(0);
  for (int i = 0; i < 100; ++i) o.update(1);
  EXPECT_EQ(o.getWalkStep(), 0);
  EXPECT_EQ(o.getAnimCounter(), 0);
  EXPECT_EQ(o.getMoveState(), 0);
}

// On a 20 by 10 map, direction 0 is up, 1 left, 2 down and 3 right. Each wraps, so x 0 moving left
// becomes 19. Direction -1 stays put.
TEST_F(MapObjects, MoveStepWrapsAtTheMapSize) {
  struct Case {
    int x, y, dir, toX, toY;
  } cases[] = {
      {0, 0, 1, 19, 0}, {19, 5, 3, 0, 5}, {3, 0, 0, 3, 9}, {3, 9, 2, 3, 0}, {4, 4, -1, 4, 4}};
  for (const Case& c : cases) {
    MapObject o;
    o.setPosition(c.x, c.y);
    o.setMoveDir(c.dir);
    o.moveStep(20, 10);
    EXPECT_EQ(o.getX(), c.toX) << c.dir;
    EXPECT_EQ(o.getY(), c.toY) << c.dir;
  }
}

// Moving right with walk step 8, the object is drawn 32 - 8 = 24 pixels left of its cell, at 76.
// It uses tile 6, direction 3 frame 0, and the 32-pixel tile ends before x 108. draw returns 1
// when it drew.
TEST_F(MapObjects, DrawPullsAStepBackTowardTheCellLeft) {
  MapObjectData kind;
  makeKind(kind, MapObjectData::kPerson);
  MapObject o;
  o.setMOD(&kind);
  o.setDir(3);
  o.setMoveState(3);
  o.setWalkStep(8);
  kit::setDrawTarget(kit::kBackBuffer);
  kit::clearDrawTarget();
  EXPECT_EQ(o.draw(100, 100, 50), 1);
  const kit::Surface* s = kit::graphSurface(kit::kBackBuffer);
  // The top byte is masked off so only the colour is compared.
  auto at = [&](int x, int y) { return s->px[static_cast<size_t>(y) * s->w + x] & 0xFFFFFFu; };
  EXPECT_EQ(at(76, 100), test::tileColour(6));  // facing right, frame 0, 24 pixels back
  EXPECT_EQ(at(107, 131), test::tileColour(6));
  EXPECT_EQ(at(108, 100), 0u);
  // Not present at that time: nothing is drawn.
  o.setAppearNight(false);
  kit::clearDrawTarget();
  EXPECT_EQ(o.draw(100, 100, 200), 0);
  EXPECT_EQ(at(76, 100), 0u);
}

TEST_F(MapObjects, DrawingAKindOfAnUnknownTypeIsFatal) {
  MapObjectData kind;
  // Type 5 is none of the four known types, so drawing it ends in a fatal box with that reason.
  makeKind(kind, 5, "one.bmp");
  try {
    kind.Draw(0, 0, 0, 0);
    ADD_FAILURE() << "no fatal box";
  } catch (const kit::FatalExit& e) {
    EXPECT_EQ(e.reason, "MapObjectData::Drawを呼び出した時にtypeの値が異常な事にきがつきました。");
  }
}

TEST_F(MapObjects, KindDefaultsCopyAndSpeed) {
  MapObjectData kind;
  StartMethod start;
  start.setRide(5);
  start.setTalk(2);
  start.setItem(7);
  kind.set(1, "one.bmp", -1, 1, 1, MapObjectData::kThing, 6, start, 1, "いし");
  MapObject o;
  // setMOD copies the kind's word and start methods into the object.
  o.setMOD(&kind);
  EXPECT_EQ(o.getAttr(), 6);
  EXPECT_EQ(o.getStartMethod(), start);
  EXPECT_TRUE(o.isPushable());
  EXPECT_TRUE(o.isWalker());
  EXPECT_FALSE(o.isTalkThrough());
  EXPECT_TRUE(o.isFaceChange());
  EXPECT_EQ(o.getStartItem(), 7);
  // isStepOnBy(v) tests bit v + 1 of the ride value 5 (bits 0 and 2). A vehicle of 40 has no bit
  // and answers false.
  EXPECT_TRUE(o.isStepOnBy(-1));   // bit 0: on foot
  EXPECT_FALSE(o.isStepOnBy(0));   // bit 1: vehicle 0
  EXPECT_TRUE(o.isStepOnBy(1));    // bit 2: vehicle 1
  EXPECT_FALSE(o.isStepOnBy(40));  // no such bit
  EXPECT_TRUE(o.hasStart(StartMethod::kRide));
  EXPECT_FALSE(o.hasStart(StartMethod::kSearch));
  EXPECT_TRUE(o.hasStart(StartMethod::kItem));
  EXPECT_TRUE(o.hasStart(StartMethod::kAny));
  // 9 is not a start method and matches nothing, while kAny matches when any is set.
  EXPECT_FALSE(o.hasStart(9));
  EXPECT_TRUE(o.isOfType(-1));
  EXPECT_TRUE(o.isOfType(MapObjectData::kThing));
  EXPECT_FALSE(o.isOfType(MapObjectData::kDoor));
  EXPECT_TRUE(o.canEnter(8));

  o.setId(12);
  o.setPosition(3, 4);
  o.setInitX(1);
  o.setEvent("Msg あ\nEOF");
  o.setMoveState(2);
  o.setWalkStep(10);
  o.setEnabled(false);
  // A speed of 0 reads back as 1.
  o.setSpeed(0);
  EXPECT_EQ(o.getSpeed(), 1);
  // A copy keeps id, kind, position, initial cell, event and word. It resets the move state to -1,
  // the walk step to 0, enabled to true and the speed to 2.
  MapObject copy(o);
  EXPECT_EQ(copy.getId(), 12);
  EXPECT_EQ(copy.getMOD(), &kind);
  EXPECT_EQ(copy.getX(), 3);
  EXPECT_EQ(copy.getInitX(), 1);
  EXPECT_EQ(copy.getEvent(), "Msg あ\nEOF");
  EXPECT_EQ(copy.getAttr(), 6);
  EXPECT_EQ(copy.getMoveState(), -1);
  EXPECT_EQ(copy.getWalkStep(), 0);
  EXPECT_TRUE(copy.isEnabled());
  EXPECT_EQ(copy.getSpeed(), 2);
  MapObject assigned;
  assigned.setWalkCount(4);
  // Assignment resets the walk count too, here from 4 to 0.
  assigned = o;
  EXPECT_EQ(assigned.getWalkCount(), 0);
  EXPECT_EQ(assigned.getId(), 12);
  // decWalkCount returns the count before it is lowered.
  EXPECT_EQ(assigned.decWalkCount(), 0);
  EXPECT_EQ(assigned.getWalkCount(), -1);
}

// Kind is in bits 0-2, index in bits 3-11 with 0x1FF read as -1, content in bits 12-20 and the box
// from bit 21. Kind 1 is the monster treasure and kind 3 the other one that X-ray picks out. The
// fields are read only for treasure kinds, so on a door the kind is 0.
TEST_F(MapObjects, TreasureWordFields) {
  MapObjectData chest, door;
  makeKind(chest, MapObjectData::kTreasure, "box.bmp");
  makeKind(door, MapObjectData::kDoor, "one.bmp");
  struct Case {
    int word, kind, id, content, box;
    bool monster, kind3;
  } cases[] = {
      {0 | (5 << 3) | (20 << 12) | (2 << 21), 0, 5, 20, 2, false, false},
      {1 | (0x1FF << 3) | (511 << 12) | (15 << 21), 1, -1, 511, 15, true, false},
      {3 | (7 << 3), 3, 7, 0, 0, false, true},
      {2, 2, 0, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    MapObject o;
    o.setMOD(&chest);
    o.setAttr(c.word);
    EXPECT_EQ(o.getTreasureKind(), c.kind) << c.word;
    EXPECT_EQ(o.getTreasureID(), c.id) << c.word;
    EXPECT_EQ(o.getTreasureContent(), c.content) << c.word;
    EXPECT_EQ(o.getTreasureBox(), c.box) << c.word;
    EXPECT_EQ(o.isMonsterTreasure(), c.monster) << c.word;
    EXPECT_EQ(o.isKind3Treasure(), c.kind3) << c.word;
    EXPECT_EQ(o.isXRayTarget(), c.monster || c.kind3) << c.word;
    EXPECT_FALSE(o.isTalkThrough());  // attribute bits are not read for treasures
    o.setMOD(&door);
    o.setAttr(c.word);
    EXPECT_EQ(o.getTreasureKind(), 0);
    EXPECT_FALSE(o.isXRayTarget());
  }
  MapObject o;
  o.setMOD(&chest);
  // The open image is counter 16 and the closed one 0.
  o.setOpenImage();
  EXPECT_EQ(o.getAnimCounter(), 16);
  o.setClosedImage();
  EXPECT_EQ(o.getAnimCounter(), 0);
}

}  // namespace
