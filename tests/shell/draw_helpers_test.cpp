/*
 * Tests the drawing helpers. loadCharaGraph must cut a 32 x 64 sheet into a 4 x 2 table of 16 x 16
 * tiles, and the old handles must stop naming graphs. On a missing or too small file it must leave
 * the table untouched. drawGraph2x and drawGraph2xBottom must draw a graph at twice its size from
 * their anchor corner, and the pixels are read back from the headless back buffer.
 */
#include "shell/draw_helpers.h"

#include <gtest/gtest.h>

#include "kit/graphics.h"
#include "support/image_builders.h"
#include "support/kit_fixture.h"

namespace {

class DrawHelpers : public test::KitTest {};

// Each of the tiles t = 0..7 gets its own colour, so a tile's place on the sheet can be read back
// from one pixel; t = 3 gives rgb(70, 170, 30).
kit::Color tileColour(int t) { return kit::rgb(10 + 20 * t, 200 - 10 * t, 30); }

// A 2 x 4 sheet of 16 x 16 tiles, tile t in its own colour.
std::string spriteSheet(int w, int h) {
  test::BmpSpec spec;
  spec.w = w;
  spec.h = h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) spec.pixels.push_back(tileColour((y / 16) * 2 + x / 16));
  return test::buildBmp(spec);
}

TEST_F(DrawHelpers, LoadCharaGraphReplacesTheTableOnlyOnSuccess) {
  CharaGraphTable table;
  int old[4][2];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 2; ++c) table[r][c] = old[r][c] = kit::makeGraph(1, 1);

  // A height of 48 holds only three rows of 16-pixel tiles, where the table needs four.
  dir().write("GameData/small.bmp", spriteSheet(32, 48));  // one row of tiles short
  for (const char* path : {"GameData/missing.bmp", "GameData/small.bmp"}) {
    EXPECT_FALSE(loadCharaGraph(path, table)) << path;
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(table[r][c], old[r][c]) << path;
        EXPECT_TRUE(kit::isGraph(old[r][c])) << path;
      }
  }

  dir().write("GameData/hero.bmp", spriteSheet(32, 64));
  ASSERT_TRUE(loadCharaGraph("GameData/hero.bmp", table));
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 2; ++c) {
      EXPECT_FALSE(kit::isGraph(old[r][c])) << "old handle " << r << "," << c << " kept";
      const kit::Surface* tile = kit::graphSurface(table[r][c]);
      ASSERT_NE(tile, nullptr);
      EXPECT_EQ(tile->w, 16);
      EXPECT_EQ(tile->h, 16);
      EXPECT_EQ(tile->at(0, 0), tileColour(2 * r + c)) << r << "," << c;
      EXPECT_EQ(tile->at(15, 15), tileColour(2 * r + c)) << r << "," << c;
    }
}

// drawGraph2x anchors the top-left corner, drawGraph2xBottom the bottom-left.
TEST_F(DrawHelpers, DoubleSizeGraphsByTheirAnchor) {
  const int g = kit::makeGraph(3, 2);
  kit::Surface px(3, 2);
  for (int i = 0; i < 6; ++i) px.px[static_cast<size_t>(i)] = kit::rgb(100 + 10 * i, 50, 50);
  ASSERT_TRUE(kit::setGraphPixels(g, px));

  struct Case {
    void (*draw)(int, int, int, bool);
    int top;  // of the drawn rectangle, for a call at y = 50
  };
  // The graph is 2 pixels high and 4 when doubled, so the bottom-anchored call at y = 50 puts its
  // top at 50 - 4 = 46.
  for (const Case c : {Case{drawGraph2x, 50}, Case{drawGraph2xBottom, 46}}) {
    kit::clearDrawTarget();
    c.draw(100, 50, g, false);
    const kit::Surface& s = *kit::graphSurface(kit::kBackBuffer);
    // The scan goes one pixel beyond each edge, so a stray pixel outside the 6 x 4 rectangle also
    // fails.
    for (int y = c.top - 1; y <= c.top + 4; ++y)
      for (int x = 99; x <= 106; ++x) {
        const bool inside = x >= 100 && x < 106 && y >= c.top && y < c.top + 4;
        // Halving maps a screen pixel back to its source: (103, 47) with top 46 reads px.at(1, 0).
        const kit::Color want = inside ? px.at((x - 100) / 2, (y - c.top) / 2) : kit::rgb(0, 0, 0);
        EXPECT_EQ(s.at(x, y), want) << "top " << c.top << " at " << x << "," << y;
      }
  }
  // A handle that names nothing draws nothing.
  kit::clearDrawTarget();
  drawGraph2x(0, 0, -1, false);
  drawGraph2xBottom(0, 40, -1, false);
  EXPECT_EQ(kit::graphSurface(kit::kBackBuffer)->at(0, 0), 0u);
}

}  // namespace
