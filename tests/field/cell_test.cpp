// Tile kinds: the three sheet layouts and the day part each graphic shows,
// a sheet that fits none of them, and the values a kind carries.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "field/cell.h"
#include "kit/graphics.h"
#include "map_fixture.h"
#include "support/kit_fixture.h"

namespace {

using test::tileOf;

class Cells : public test::KitTest {};

TEST_F(Cells, SheetLayoutsGiveTheDayParts) {
  struct Case {
    int across, down;
    int count;
    std::array<int, 8> tiles;  // the tile of each graphic, -1 none
  } cases[] = {
      {2, 4, 7, {0, 1, 2, 3, 4, 5, 6, -1}},  // seven parts of the day
      {2, 1, 2, {0, 0, 0, 0, 1, 1, 1, -1}},  // day and night
      {2, 2, 2, {0, 0, 0, 0, 1, 1, 1, -1}},  // too short for seven: day and night
      {1, 1, 1, {0, 0, 0, 0, 0, 0, 0, 0}},   // one tile all day
      {1, 4, 1, {0, 0, 0, 0, 0, 0, 0, 0}},   // too narrow for two: one tile
  };
  for (const Case& c : cases) {
    dir().write("GameData/Map/Image/MapChip/t.bmp", test::tileSheet(c.across, c.down));
    Cell cell;
    ASSERT_EQ(cell.loadImage("GameData/Map/Image/MapChip/t.bmp"), 0);
    EXPECT_EQ(cell.getImageCount(), c.count);
    for (int i = 0; i < 8; ++i)
      EXPECT_EQ(c.tiles[i] < 0 ? cell.getGraph(i) : tileOf(cell.getGraph(i)), c.tiles[i])
          << c.across << "x" << c.down << " graphic " << i;
  }
  // The field shows graphic time / 32: at time 200 the seventh part, at 127
  // the last day part, at 128 the first night part.
  dir().write("GameData/Map/Image/MapChip/t.bmp", test::tileSheet(2, 4));
  Cell seven;
  seven.loadImage("GameData/Map/Image/MapChip/t.bmp");
  EXPECT_EQ(tileOf(seven.getGraph(200 / 32)), 6);
  dir().write("GameData/Map/Image/MapChip/t.bmp", test::tileSheet(2, 1));
  Cell two;
  two.loadImage("GameData/Map/Image/MapChip/t.bmp");
  EXPECT_EQ(tileOf(two.getGraph(127 / 32)), 0);
  EXPECT_EQ(tileOf(two.getGraph(128 / 32)), 1);
  EXPECT_TRUE(hb().boxes().empty());
}

TEST_F(Cells, ASheetThatFitsNoLayoutIsReportedAndKeepsTheOldGraphics) {
  dir().write("GameData/Map/Image/MapChip/t.bmp", test::tileSheet(2, 1));
  dir().write("GameData/Map/Image/MapChip/small.bmp", test::tileSheet(1, 1, 8));
  Cell cell;
  ASSERT_EQ(cell.loadImage("GameData/Map/Image/MapChip/t.bmp"), 0);
  const int day = cell.getGraph(0);
  for (const char* path :
       {"GameData/Map/Image/MapChip/none.bmp", "GameData/Map/Image/MapChip/small.bmp"}) {
    hb().clearBoxes();
    EXPECT_EQ(cell.loadImage(path), -1);
    ASSERT_EQ(hb().boxes().size(), 1u);
    EXPECT_EQ(hb().boxes()[0].title, "エラー");
    EXPECT_EQ(hb().boxes()[0].text, std::string(path) + "は読み込めませんでした");
    EXPECT_EQ(cell.getGraph(0), day);
    EXPECT_EQ(cell.getImageCount(), 2);
  }
}

TEST_F(Cells, LoadingAgainAndResetDeleteTheOldTiles) {
  dir().write("GameData/Map/Image/MapChip/t.bmp", test::tileSheet(2, 1));
  Cell cell;
  cell.loadImage("GameData/Map/Image/MapChip/t.bmp");
  const int day = cell.getGraph(0);
  const int night = cell.getGraph(4);
  cell.loadImage("GameData/Map/Image/MapChip/t.bmp");
  EXPECT_FALSE(kit::isGraph(day));
  EXPECT_FALSE(kit::isGraph(night));
  const int again = cell.getGraph(0);
  cell.setEnterMask(9);
  cell.setDayRate(5);
  cell.reset();
  EXPECT_FALSE(kit::isGraph(again));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(cell.getGraph(i), -1);
  EXPECT_EQ(cell.getEnterMask(), 0);
  EXPECT_EQ(cell.getEncountRate(true), 0);
  EXPECT_EQ(cell.getImageCount(), 0);
}

TEST_F(Cells, RatesDamageAndColour) {
  Cell cell;
  cell.setDayRate(40);
  cell.setNightRate(70);
  cell.setFloorDamage(3);
  cell.setColor(300, 128, -4);
  EXPECT_EQ(cell.getEncountRate(true), 40);
  EXPECT_EQ(cell.getEncountRate(false), 70);
  EXPECT_EQ(cell.getFloorDamage(), 3);
  EXPECT_EQ(cell.getColor(), kit::rgb(255, 128, 0));
  cell.setEnterMask(0);
  EXPECT_FALSE(cell.canEnter(1));
  EXPECT_FALSE(cell.canEnter(64));
  EXPECT_TRUE(cell.canEnter(-1));
}

}  // namespace
