// The field as it is drawn, read off the shown screen: the cells of a
// bounded map and its outside kind, a wrap-around map coming round (a small
// one too), the party, a person and a parked boat on a wrap-around map of
// every size, no copy of a leader far from a held view on a bounded map, the
// tile of the hour, the black-out, people raised indoors, the
// mask layer with its transition and a held mask value, a door opened that
// stands again once its map is read again, and the view drawn to its right
// edge while it scrolls, with nothing drawn past it.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "data/pc.h"
#include "data/vehicle.h"
#include "field_fixture.h"

namespace {

class FieldDrawing : public test::FieldTest {
 protected:
  // The colour shown in the middle of the cell at view offset (i, j).
  static uint32_t cellColour(int i, int j) { return shownAt(cellPixel(i) + 16, cellPixel(j) + 16); }
  // Every pixel shown in the cell at view offset (i, j).
  static std::vector<uint32_t> cellPixels(int i, int j) {
    std::vector<uint32_t> out;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) out.push_back(shownAt(cellPixel(i) + x, cellPixel(j) + y));
    return out;
  }
  // Whether the cell at view offset (i, j) shows one of the 16 x 16 sprites
  // at twice its size: every pixel the sprite does not leave transparent.
  static bool showsSprite(std::initializer_list<int> handles, int i, int j) {
    for (const int handle : handles) {
      const kit::Surface* s = kit::graphSurface(handle);
      if (!s || s->w != 16 || s->h != 16) continue;
      int opaque = 0, shown = 0;
      for (int v = 0; v < 16; ++v) {
        for (int u = 0; u < 16; ++u) {
          const uint32_t c = s->at(u, v) & 0xFFFFFF;
          if (c == 0) continue;
          ++opaque;
          shown += shownAt(cellPixel(i) + 2 * u, cellPixel(j) + 2 * v) == c &&
                   shownAt(cellPixel(i) + 2 * u + 1, cellPixel(j) + 2 * v + 1) == c;
        }
      }
      if (opaque > 0 && shown == opaque) return true;
    }
    return false;
  }
  // Member m, walking position m, in its direction (either frame of its
  // walk) at view offset (i, j).
  bool showsWalker(int m, int i, int j) {
    const PC& pc = *party().getMember(m);
    const int dir = party().getDir(m);
    return showsSprite({pc.getGraph(dir, 0), pc.getGraph(dir, 1)}, i, j);
  }
  // The test table's boat, parked facing down, at view offset (i, j).
  bool showsBoat(int i, int j) {
    const Vehicle& v = *party().getVehicleList().getVehicle(kBoat);
    return showsSprite({v.getGraph(2, 0), v.getGraph(2, 1)}, i, j);
  }
};

TEST_F(FieldDrawing, ABoundedMapShowsItsCellsTheOutsideKindAndCoversOtherAreas) {
  struct Case {
    int i, j;
    uint32_t colour;
  } cases[] = {
      {-3, -3, test::kWall},     // (1, 1)
      {1, -1, test::kSea},       // (5, 3)
      {0, 1, test::kSwamp},      // (4, 5)
      {-6, 0, test::kGrass},     // (-2, 4): outside
      {6, 6, test::kGrass},      // (10, 10): outside
      {4, -3, test::kMaskOne},   // (8, 1): area 1, covered from area 0
      {-4, 4, test::kGrass},     // (0, 8): area 0, the party's own
  };
  open("Box", 4, 4);
  frame();
  for (const Case& c : cases) EXPECT_EQ(cellColour(c.i, c.j), c.colour) << c.i << "," << c.j;

  // A black-out leaves only the windows: here none.
  party().setBlackOut(true);
  frame();
  for (const Case& c : cases) EXPECT_EQ(cellColour(c.i, c.j), 0u) << c.i << "," << c.j;
}

TEST_F(FieldDrawing, AWrapAroundMapComesRoundAtItsEdges) {
  // Row 5 is a wall; the view reaches 6 rows down and 8 columns left.
  open("Ring", 1, 23);
  frame();
  EXPECT_EQ(cellColour(0, 6), test::kWall);   // (1, 29): row 5
  EXPECT_EQ(cellColour(-3, 6), test::kWall);  // (-2, 29): (22, 5)
  EXPECT_EQ(cellColour(0, 5), test::kGrass);
}

TEST_F(FieldDrawing, ASmallWrapAroundMapRepeatsItsCellsAndObjects) {
  // 5 x 4 cells: grass with one wall at (1, 0) and a person at (3, 2).
  test::MapFolder tiny;
  tiny.param[4] = "-1,,0,0,0,";
  tiny.files["MetaData.csv"] =
      "2\nk_grass.bmp,65,0,0,0,0,0,1,2,3,\\n\nk_wall.bmp,0,0,0,0,0,0,4,5,6,\\n\n";
  tiny.files["MapObjectMap.txt"] = test::objectsC({test::entryC(0, 3, 2)});
  tiny.write(dir(), "Tiny");
  dir().write("GameData/Map/Image/Object/man.bmp", test::tileSheet(2, 4));
  open("Tiny", 0, 0);
  frame();
  for (int i : {1, 6, -4}) EXPECT_EQ(cellColour(i, 0), test::kWall) << i;
  for (int j : {4, -4, -8}) EXPECT_EQ(cellColour(1, j), test::kWall) << j;
  EXPECT_EQ(cellColour(2, 0), test::kGrass);
  // The person (its first picture: tile 0 of its sheet, facing up) at every
  // place its cell comes round.
  for (const auto& [i, j] : {std::pair{3, 2}, std::pair{-2, 2}, std::pair{3, -2}, std::pair{-7, 6}})
    EXPECT_EQ(cellColour(i, j), test::tileColour(0)) << i << "," << j;
}

// A wrap-around map of grass of every size, from one cell to the largest,
// below, at and above the view's: after a MoveTo onto it, and after a step
// right and one back left, the leader stands in the middle, the follower
// one cell behind it, a person and a parked boat at the place of their cells
// nearest the party (they come round again further off on a small map).
TEST_F(FieldDrawing, ALoopingMapOfAnySizeShowsThePartyAPersonAndAParkedBoat) {
  struct Offset {
    int i, j;
  };
  struct Case {
    int size;
    // The person's cell from the party's first cell, and the view offsets
    // at which it shows before and after the step right; the boat's cell
    // is the offset at which it shows before.
    Offset personCell, person, personAfter;
    Offset boat, boatAfter;
    bool withBoat;
  };
  const Offset far[] = {{2, -1}, {1, -1}, {-1, 2}, {-2, 2}};
  const Case cases[] = {
      // One cell: the person, whom the party walks through, comes round at
      // every place but the party's; a boat there would take the party aboard.
      {1, {0, 0}, {1, 1}, {1, 1}, {}, {}, false},
      // Two cells: each cell comes round at every other place.
      {2, {0, 1}, {0, 1}, {1, 1}, {1, 1}, {0, 1}, true},
      {10, far[0], far[0], far[1], far[2], far[3], true},
      {15, far[0], far[0], far[1], far[2], far[3], true},
      {16, far[0], far[0], far[1], far[2], far[3], true},
      {17, far[0], far[0], far[1], far[2], far[3], true},
      {18, far[0], far[0], far[1], far[2], far[3], true},
      {256, far[0], far[0], far[1], far[2], far[3], true},
  };
  // The boat of the vehicle table, found on the test's map.
  Vehicle& boat = *party().getVehicleList().getVehicle(kBoat);
  boat.read("Boat,Loop,4,0,0,2,0,");
  ASSERT_TRUE(boat.hasPicture());
  dir().write("GameData/Map/Image/Object/man.bmp", test::tileSheet(2, 4));
  party().addMember(1);
  ASSERT_EQ(party().getMemberCountOutside(), 2);
  for (const Case& c : cases) {
    const int w = c.size;
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{w - 1, w / 2}, std::pair{w / 2, w - 1}}) {
      SCOPED_TRACE(testing::Message() << w << " x " << w << " at " << x << "," << y);
      const auto wrap = [w](int v) { return (v % w + w) % w; };
      test::MapFolder loop;
      loop.param[0] = "0," + std::to_string(w) + "," + std::to_string(w) + ",,,NULL列,";
      loop.param[4] = "-1,,0,0,0,";
      loop.files["MetaData.csv"] = "1\nk_grass.bmp,65,0,0,0,0,0,1,2,3,\\n\n";
      std::string grid;
      for (int row = 0; row < w; ++row) grid += std::string(static_cast<size_t>(w), '0') + "\n";
      loop.files["MapData.txt"] = grid;
      // A person facing up (tile 0 of its sheet) that stops nobody.
      loop.files["MetaMapObject.csv"] =
          "KZRVer.8.14.3.11,\\n\n1,\\n\n名前,画像,幅,高,Per,当,種,属,乗,話,調,具,\\n\n"
          "ひと,man.bmp,1,1,0,0,1,0,0,0,0,-1,\\n\n";
      loop.files["MapObjectMap.txt"] =
          test::objectsC({test::entryC(0, wrap(x + c.personCell.i), wrap(y + c.personCell.j))});
      loop.write(dir(), "Loop");

      open("Ring", 5, 5);
      ASSERT_TRUE(run("MoveTo Loop," + std::to_string(x) + "," + std::to_string(y) + "\nEOF"));
      ASSERT_EQ(party().getMapName(), "Loop");
      ASSERT_EQ(party().getX(), x);
      if (c.withBoat) parkVehicle(kBoat, wrap(x + c.boat.i), wrap(y + c.boat.j));
      party().setLeaderDir(kRight);
      frame();
      EXPECT_TRUE(showsWalker(0, 0, 0)) << "the leader, on arrival";
      EXPECT_EQ(cellColour(c.person.i, c.person.j), test::tileColour(0)) << "the person";
      if (c.withBoat) {
        EXPECT_TRUE(showsBoat(c.boat.i, c.boat.j)) << "the boat";
      }

      step(kRight);
      ASSERT_EQ(party().getX(), wrap(x + 1));
      ASSERT_EQ(party().getMemberX(1), x);
      EXPECT_TRUE(showsWalker(0, 0, 0)) << "the leader, after a step";
      // On one cell the follower stands under the leader.
      if (w > 1) {
        EXPECT_TRUE(showsWalker(1, -1, 0)) << "the follower";
      }
      EXPECT_EQ(cellColour(c.personAfter.i, c.personAfter.j), test::tileColour(0))
          << "the person, after a step";
      if (c.withBoat) {
        EXPECT_TRUE(showsBoat(c.boatAfter.i, c.boatAfter.j)) << "the boat, after a step";
      }

      // Back left: the follower trails on the right (on two cells, too,
      // where right and left of the leader are the same cell).
      step(kLeft);
      ASSERT_EQ(party().getX(), x);
      EXPECT_TRUE(showsWalker(0, 0, 0)) << "the leader, back";
      if (w > 1) {
        EXPECT_TRUE(showsWalker(1, 1, 0)) << "the follower, back";
      }
      EXPECT_EQ(cellColour(c.person.i, c.person.j), test::tileColour(0)) << "the person, back";
      if (c.withBoat) {
        EXPECT_TRUE(showsBoat(c.boat.i, c.boat.j)) << "the boat, back";
      }
    }
  }
}

// On a bounded map nothing of the party comes round: a leader who has
// walked far from a held view (the bundled town, 30 cells wide) is drawn
// where it stands, off the view, and nowhere in it.
TEST_F(FieldDrawing, ALeaderFarFromAHeldViewOnABoundedMapIsNotDrawnInIt) {
  open("Town", 2, 10);
  frame();
  ASSERT_TRUE(showsWalker(0, 0, 0));
  for (const int x : {12, 22, 27}) {
    SCOPED_TRACE(x);
    party().placeAt(x, 10, true);
    frame();
    for (int i = -8; i <= 8; ++i) EXPECT_FALSE(showsWalker(0, i, 0)) << i;
  }
}

TEST_F(FieldDrawing, TheViewIsDrawnToItsRightEdgeInEveryFrameOfAStepAndNothingPastIt) {
  // All grass around (10, 15) of "Ring"; the screen right of the 512-wide
  // view is never shown with the field.
  open("Ring", 10, 15);
  for (int dir : {kLeft, kRight, kUp}) {
    SCOPED_TRACE(dir);
    rec().queueKeys({dirKey(dir)});
    frame();
    int scrolled = 0;
    for (int f = 0; f < 64 && party().getMoveState() != -1; ++f) {
      scrolled += party().getScrollX() != 0 || party().getScrollY() != 0;
      int edge = 0, past = 0;
      for (int y = 0; y < 480; ++y) {
        for (int x = 480; x < 512; ++x) edge += shownAt(x, y) != test::kGrass;
        for (int x = 512; x < kit::kScreenWidth; ++x) past += shownAt(x, y) != 0;
      }
      EXPECT_EQ(edge, 0) << "frame " << f;
      EXPECT_EQ(past, 0) << "frame " << f;
      frame();
    }
    EXPECT_GT(scrolled, 4);
  }
}

TEST_F(FieldDrawing, TheTileOfTheHourFollowsTheTimeOfDay) {
  // The hours' sheet holds one tile for each eighth of the day, in order.
  const std::pair<int, int> times[] = {{0, 0}, {31, 0}, {32, 1}, {100, 3}, {191, 5}, {223, 6}};
  for (const auto& [time, slot] : times) {
    party().setTime(time);
    open("Wild", 5, 5);
    frame();
    EXPECT_EQ(cellColour(2, 2), test::tileColour(slot)) << time;
  }
}

TEST_F(FieldDrawing, PeopleInsideABuildingStandEightPixelsHigher) {
  // The person at (2, 6) faces down: tile 4 of its sheet.
  open("Box", 4, 4);
  const int x = cellPixel(-2) + 16;
  const int top = cellPixel(2);
  frame();
  EXPECT_EQ(shownAt(x, top + 2), test::tileColour(4));
  EXPECT_EQ(shownAt(x, top + 28), test::tileColour(4));
  map().setID(-1);
  frame();
  EXPECT_EQ(shownAt(x, top - 6), test::tileColour(4));
  EXPECT_EQ(shownAt(x, top + 28), test::kGrass);
}

TEST_F(FieldDrawing, CrossingIntoAnotherMaskAreaUncoversItInNineteenFramesUnlessAValueIsHeld) {
  open("Box", 6, 1);
  frame();
  EXPECT_EQ(cellColour(2, 0), test::kMaskOne);  // (8, 1)
  const int before = rec().presentCount();
  step(kRight);  // into area 1 at (7, 1)
  const int presents = rec().presentCount() - before;
  EXPECT_GE(presents, 19 + 16);  // the transition's own frames, then the step's
  // Inside area 1: its cells are open, the rest covered by area 0's image.
  EXPECT_EQ(cellColour(1, 0), test::kGrass);   // (8, 1)
  EXPECT_EQ(cellColour(-3, 3), test::kMaskTwo);  // (4, 4)

  // Held at value 0 the layer stays as seen from area 0 and nothing runs.
  party().setMaskConst(0);
  step(kLeft);
  step(kRight);
  EXPECT_EQ(cellColour(1, 0), test::kMaskOne);
  EXPECT_EQ(cellColour(-3, 3), test::kGrass);

  // A mask value without an image is simply not covered.
  party().setMaskConst(-1);
  map().setMaskValue(5, 5, 7);
  field().changeMap("Box", 4, 4, false);
  map().setMaskValue(5, 5, 7);
  frame();
  EXPECT_EQ(cellColour(1, 1), test::kGrass);
  step(kDown);
  step(kRight);  // into the value-7 cell: a transition that draws nothing of its own
  EXPECT_EQ(party().getX(), 5);
  EXPECT_EQ(cellColour(-1, -1), test::kMaskTwo);  // (4, 4): area 0, covered
}

// The bundled tower's sealed door (object 0 at (6, 10)) seen from the top
// of the stairs at (3, 5): opened, it is gone from the picture; the stairs
// read the tower again, and the door stands closed again, as after a visit
// elsewhere.
TEST_F(FieldDrawing, ADoorOpenedStandsAgainOnceItsMapIsReadAgain) {
  open("Tower", 3, 5);
  frame();
  const std::vector<uint32_t> closed = cellPixels(3, 5);
  ASSERT_TRUE(run("MOFlag_OFF 0\nEOF"));
  frame();
  ASSERT_NE(cellPixels(3, 5), closed);

  ASSERT_TRUE(run("MoveTo Tower,3,5\nEOF"));  // the stairs' own line
  frame();
  EXPECT_TRUE(map().getMapObject(0)->isEnabled());
  EXPECT_EQ(cellPixels(3, 5), closed);

  ASSERT_TRUE(run("MOFlag_OFF 0\nEOF"));
  ASSERT_TRUE(run("MoveTo Field,40,7\nEOF"));
  ASSERT_TRUE(run("MoveTo Tower,3,5\nEOF"));
  frame();
  EXPECT_TRUE(map().getMapObject(0)->isEnabled());
  EXPECT_EQ(cellPixels(3, 5), closed);
}

}  // namespace

namespace {

using FieldAtIntEnds = FieldDrawing;

// No map change puts the party at such a cell any more (every destination is
// checked against its map), but wherever the party stands the sums of
// cells in drawing, scrolling and stepping stay within int: the sanitizer
// build stops at the first overflow. On a wrap-around map a step from the
// end of int comes round as any step does.
TEST_F(FieldAtIntEnds, APartyThereIsDrawnAndStepsWithoutOverflow) {
  constexpr long long kRing = 24;
  for (const char* name : {"Box", "Ring"}) {
    for (const int x : {INT_MIN, INT_MAX}) {
      for (const int y : {INT_MIN, INT_MAX}) {
        SCOPED_TRACE(std::string(name) + " " + std::to_string(x) + "," + std::to_string(y));
        open(name, 5, 5);
        addTestCommands();
        party().setEncountersOff(true);
        party().setMoveType(-1);  // passes everywhere
        party().placeAt(x, y, false);
        frames(2);
        for (int dir : {kRight, kDown, kLeft, kUp}) {
          const int fromX = party().getX();
          const int fromY = party().getY();
          step(dir);
          runScript();
          if (std::string(name) != "Ring") continue;
          const long long dx = dir == kRight ? 1 : (dir == kLeft ? -1 : 0);
          const long long dy = dir == kDown ? 1 : (dir == kUp ? -1 : 0);
          EXPECT_EQ(party().getX(), ((fromX + dx) % kRing + kRing) % kRing);
          EXPECT_EQ(party().getY(), ((fromY + dy) % kRing + kRing) % kRing);
        }
      }
    }
  }
}

}  // namespace
