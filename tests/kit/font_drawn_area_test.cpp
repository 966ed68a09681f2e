// Text in the editor font counts as drawn only where it lands: the drawing
// record holds one rectangle around the glyphs, every pixel the text changed
// lies inside it, and a present after it copies only the text's rows.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "kit/font.h"
#include "kit/graphics.h"
#include "support/presenting_fixture.h"

namespace {

constexpr kit::Color kInk = kit::rgb(255, 255, 255);
constexpr kit::Color kEdge = kit::rgb(255, 0, 0);

using TextDrawnArea = test::PresentingTest;

TEST_F(TextDrawnArea, TheRecordHoldsTheGlyphsAndTheirEdgesOnly) {
  struct Case {
    int x, y;
    std::string text;
    kit::Rect want;  // the glyph cells grown by the edge's pixel, clipped
  };
  const std::vector<Case> cases = {
      {100, 50, "Ab", {99, 49, 100 + 8 + 17, 67}},
      {200, 300, "地図", {199, 299, 200 + 16 + 17, 317}},
      {10, 10, "ab\nc", {9, 9, 10 + 8 + 17, 10 + 16 + 17}},
      {-4, -6, "x", {0, 0, 13, 11}},          // clipped at the top left
      {800, 470, "xy", {799, 469, 812, 480}},  // and at the bottom right
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    kit::clearDrawTarget();
    present();
    std::vector<kit::DrawnArea> areas;
    kit::beginDrawRecord(areas);
    kit::drawText(c.x, c.y, c.text, kInk, kEdge);
    ASSERT_TRUE(kit::endDrawRecord()) << "the text counted as drawing on the whole screen";
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0].rect, c.want);
    EXPECT_FALSE(areas[0].whole);
    // Every pixel the text changed lies inside the rectangle, and the
    // present copies only rows inside it.
    const kit::Surface& back = *kit::graphSurface(kit::kBackBuffer);
    kit::Rect inked;
    for (int y = 0; y < back.h; ++y)
      for (int x = 0; x < back.w; ++x)
        if (back.at(x, y) != 0) inked = kit::unite(inked, {x, y, x + 1, y + 1});
    EXPECT_FALSE(inked.empty());
    EXPECT_TRUE(c.want.contains(inked));
    EXPECT_EQ(present(), inked);
  }
}

// Nothing on the target (text wholly off it, or only spaces and line feeds):
// nothing recorded.
TEST_F(TextDrawnArea, TextOffTheTargetRecordsNothing) {
  for (const auto& [x, y, text] : std::vector<std::tuple<int, int, std::string>>{
           {900, 10, "abc"}, {10, -40, "abc"}, {10, 10, ""}, {10, 10, "\n\n"}}) {
    std::vector<kit::DrawnArea> areas;
    kit::beginDrawRecord(areas);
    kit::drawText(x, y, text, kInk, kEdge);
    EXPECT_TRUE(kit::endDrawRecord());
    EXPECT_TRUE(areas.empty()) << text;
  }
}

}  // namespace
