// Graphic handles, drawing targets and presenting through the kit.
#include "kit/graphics.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "kit/system.h"
#include "support/image_builders.h"
#include "support/kit_fixture.h"
#include "support/presenting_fixture.h"

namespace {

// Tests in this group start from the KitTest fixture; hb() and dir(), used further down, come from
// it.
class Graphics : public test::KitTest {};

// Reads the back buffer's surface directly, whatever the current draw target is.
uint32_t backPixel(int x, int y) { return kit::detail::backBuffer().at(x, y); }

TEST_F(Graphics, HandlesStayDeadAfterDeleteAndReuse) {
  int a = kit::makeGraph(4, 4);
  ASSERT_GE(a, 0);
  kit::deleteGraph(a);
  // The new handle may reuse the freed slot but must differ from a, so a stale handle can never
  // reach b.
  int b = kit::makeGraph(2, 2);  // reuses the slot
  ASSERT_GE(b, 0);
  EXPECT_NE(a, b);
  EXPECT_FALSE(kit::isGraph(a));
  // Deleting a dead handle, -1 or the back buffer must do nothing: b's size is still read back as
  // 2 afterwards.
  kit::deleteGraph(a);  // deleting again must not touch b
  kit::deleteGraph(-1);
  kit::deleteGraph(kit::kBackBuffer);
  int w = -1, h = -1;
  EXPECT_TRUE(kit::getGraphSize(b, w, h));
  EXPECT_EQ(w, 2);
  EXPECT_FALSE(kit::getGraphSize(a, w, h));
  // A negative side is refused with -1, and so is a height of 1 << 20 (1048576), while width 1
  // alone would be accepted.
  EXPECT_EQ(kit::makeGraph(-1, 4), -1);
  EXPECT_EQ(kit::makeGraph(1, 1 << 20), -1);
}

TEST_F(Graphics, ZeroSizedGraphIsValidAndDrawsNothing) {
  // A 0x0 graph still gets a valid handle; drawing it plain or stretched to 10x10 must leave the
  // box colour at (5,5).
  int g = kit::makeGraph(0, 0);
  ASSERT_GE(g, 0);
  kit::drawBox(0, 0, 10, 10, kit::rgb(1, 2, 3), true);
  kit::drawGraph(0, 0, g, false);
  kit::drawExtendGraph(0, 0, 10, 10, g, false);
  EXPECT_EQ(backPixel(5, 5), kit::rgb(1, 2, 3));
}

TEST_F(Graphics, DrawingGoesToTheSelectedTarget) {
  int g = kit::makeGraph(8, 8);
  ASSERT_TRUE(kit::setDrawTarget(g));
  // Box corners are exclusive, so this fills g's pixels 0..3 on each axis.
  kit::drawBox(0, 0, 4, 4, kit::rgb(255, 0, 0), true);
  kit::drawPixel(7, 7, kit::rgb(0, 255, 0));
  // A rejected handle leaves g selected, so the back buffer is still 0 at (0,0).
  EXPECT_FALSE(kit::setDrawTarget(12345));  // a bad handle keeps the target
  EXPECT_EQ(kit::drawTarget(), g);
  ASSERT_TRUE(kit::setDrawTarget(kit::kBackBuffer));
  EXPECT_EQ(backPixel(0, 0), 0u);
  kit::drawGraph(10, 10, g, true);
  // g is drawn at offset (10,10), so g's (0,0) lands on (10,10) and g's (7,7) on (17,17); back
  // (15,10) maps to g's (5,0), which was never drawn.
  EXPECT_EQ(backPixel(10, 10), kit::rgb(255, 0, 0));
  EXPECT_EQ(backPixel(17, 17), kit::rgb(0, 255, 0));
  EXPECT_EQ(backPixel(15, 10), 0u);
  // Deleting the current target falls back to the back buffer.
  kit::setDrawTarget(g);
  // g is the current target when it is deleted, so the target falls back to kBackBuffer; the pixel
  // drawn next lands there.
  kit::deleteGraph(g);
  EXPECT_EQ(kit::drawTarget(), kit::kBackBuffer);
  kit::drawPixel(1, 1, kit::rgb(9, 9, 9));
  EXPECT_EQ(backPixel(1, 1), kit::rgb(9, 9, 9));
}

TEST_F(Graphics, PresentKeepsTheBackBufferAndShowsItOnTheFront) {
  kit::drawBox(0, 0, 2, 2, kit::rgb(0, 0, 255), true);
  // present copies back to front and leaves the back buffer as it was; drawing after it changes
  // only the back buffer until the next present.
  kit::present();
  EXPECT_EQ(kit::detail::frontBuffer().at(1, 1), kit::rgb(0, 0, 255));
  EXPECT_EQ(backPixel(1, 1), kit::rgb(0, 0, 255));
  kit::drawPixel(1, 1, kit::rgb(255, 255, 255));  // not shown until the next present
  EXPECT_EQ(kit::detail::frontBuffer().at(1, 1), kit::rgb(0, 0, 255));
  EXPECT_EQ(hb().presentCount(), 1);
}

TEST_F(Graphics, CaptureCopiesFromTheCurrentTarget) {
  kit::drawBox(100, 50, 102, 52, kit::rgb(0, 255, 0), true);
  kit::present();
  // After the back buffer is cleared, only the front buffer still holds the green box, so (101,51)
  // proves the capture read the front.
  kit::clearDrawTarget();
  int cap = kit::makeGraph(512, 480);
  ASSERT_TRUE(kit::setDrawTarget(kit::kFrontBuffer));
  EXPECT_EQ(kit::captureDrawTarget(0, 0, 512, 480, cap), 0);
  kit::setDrawTarget(kit::kBackBuffer);
  EXPECT_EQ(kit::graphSurface(cap)->at(101, 51), kit::rgb(0, 255, 0));
  // Width 512 fits the screen and 900 does not; a dead handle and a zero-width rectangle (5..5)
  // also return -1.
  EXPECT_EQ(kit::captureDrawTarget(0, 0, 900, 480, cap), -1);  // past the screen
  EXPECT_EQ(kit::captureDrawTarget(0, 0, 10, 10, -1), -1);
  EXPECT_EQ(kit::captureDrawTarget(5, 5, 5, 9, cap), -1);      // empty rectangle
}

TEST_F(Graphics, BlendDrawingNeedsALiveMask) {
  int src = kit::makeGraph(4, 4);
  kit::setDrawTarget(src);
  kit::drawBox(0, 0, 4, 4, kit::rgb(255, 0, 0), true);
  kit::setDrawTarget(kit::kBackBuffer);
  // With mask handle -1 nothing is drawn. A new graph is all zero, so with border 0 it lets every
  // pixel through.
  kit::drawBlendGraph(0, 0, src, false, -1, 0, 255);  // no mask: nothing
  EXPECT_EQ(backPixel(0, 0), 0u);
  int mask = kit::makeGraph(4, 4);  // black mask, border 0: fully shown
  kit::drawBlendGraph(0, 0, src, false, mask, 0, 255);
  EXPECT_EQ(backPixel(3, 3), kit::rgb(255, 0, 0));
}

TEST_F(Graphics, OutlineTriangleAndModiGraph) {
  kit::drawTriangle(0, 0, 4, 0, 0, 4, kit::rgb(255, 255, 255), false);
  EXPECT_EQ(backPixel(0, 0), kit::rgb(255, 255, 255));
  EXPECT_EQ(backPixel(1, 1), 0u);  // hollow
  int g = kit::makeGraph(2, 2);
  kit::setDrawTarget(g);
  kit::clearDrawTarget();
  kit::drawPixel(1, 1, kit::rgb(0, 0, 255));
  kit::setDrawTarget(kit::kBackBuffer);
  // The 2x2 graph is stretched onto the 4x4 quad 20..24, so g's (1,1) covers (22..23, 22..23) and
  // g's (0,0) covers (20..21, 20..21).
  kit::drawModiGraph(20, 20, 24, 20, 24, 24, 20, 24, g, false);  // doubled
  EXPECT_EQ(backPixel(23, 23), kit::rgb(0, 0, 255));
  EXPECT_EQ(backPixel(21, 21), 0u);
}

using Presenting = test::PresentingTest;

TEST_F(Presenting, EachPresentReportsWhatChangedSinceTheLast) {
  const kit::Color red = kit::rgb(255, 0, 0), blue = kit::rgb(0, 0, 255);
  EXPECT_TRUE(present().empty());
  kit::drawBox(10, 20, 30, 25, red, true);
  // present() reports one rectangle of the pixels that differ from the last frame: redrawing the
  // same red box adds nothing, so only the blue pixel {12,22,13,23} is reported.
  EXPECT_EQ(present(), (kit::Rect{10, 20, 30, 25}));
  EXPECT_TRUE(present().empty());
  kit::drawBox(10, 20, 30, 25, red, true);  // drawn again, nothing changes
  kit::drawPixel(12, 22, blue);
  EXPECT_EQ(present(), (kit::Rect{12, 22, 13, 23}));
  // Drawing on the front buffer is undone by the next present.
  kit::setDrawTarget(kit::kFrontBuffer);
  kit::drawBox(0, 0, 5, 5, blue, true);
  kit::setDrawTarget(kit::kBackBuffer);
  // Front-buffer drawing differs from the back buffer, so this present restores the 5x5 area and
  // reports it.
  EXPECT_EQ(present(), (kit::Rect{0, 0, 5, 5}));
  // Pixels written directly count too.
  kit::detail::backBuffer().at(700, 400) = blue;
  EXPECT_EQ(present(), (kit::Rect{700, 400, 701, 401}));
  // One rectangle holds every change.
  kit::clearDrawTarget();
  // Clearing removes the red box (10,20..30,25) and the pixel at (700,400); the blue pixel lies
  // inside the box, so the union is {10,20,701,401}.
  EXPECT_EQ(present(), (kit::Rect{10, 20, 701, 401}));
}

TEST_F(Graphics, DrawRecordListsWhatEachCallDidToTheTarget) {
  const kit::Color c = kit::rgb(9, 8, 7);
  const int g = kit::makeGraph(4, 4);
  std::vector<kit::DrawnArea> areas;
  // Each call that touches the back buffer adds one area per rectangle it covers, clipped to the
  // screen.
  kit::beginDrawRecord(areas);
  kit::drawBox(-5, 10, 20, 30, c, true);
  kit::drawGraph(100, 100, g, true);
  kit::drawGraph(200, 100, g, false);
  kit::drawExtendGraph(300, 0, 308, 8, g, true);
  kit::drawGraphPart(400, 0, {1, 1, 3, 9}, g, false);
  kit::drawBox(50, 50, 60, 60, c, false);
  kit::drawLine(0, 0, 10, 5, c);
  kit::setDrawTarget(g);  // another target: not recorded
  kit::drawBox(0, 0, 2, 2, c, true);
  kit::setDrawTarget(kit::kBackBuffer);
  kit::drawBox(900, 900, 950, 950, c, true);  // off the screen: nothing
  EXPECT_TRUE(kit::endDrawRecord());
  // whole is true for opaque fills and opaque copies and false for transparent copies and the
  // line. The part {1,1,3,9} is cut to the 4x4 source, giving 2x3. The outline box gives four edge
  // strips, and the line gives its bounding box {0,0,11,6}.
  const std::vector<std::pair<kit::Rect, bool>> want = {
      {{0, 10, 20, 30}, true},     {{100, 100, 104, 104}, false}, {{200, 100, 204, 104}, true},
      {{300, 0, 308, 8}, false},   {{400, 0, 402, 3}, true},      {{50, 50, 60, 51}, true},
      {{50, 59, 60, 60}, true},    {{50, 51, 51, 59}, true},      {{59, 51, 60, 59}, true},
      {{0, 0, 11, 6}, false}};
  ASSERT_EQ(areas.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(areas[i].rect, want[i].first) << i;
    EXPECT_EQ(areas[i].whole, want[i].second) << i;
  }
  // Direct access to the target's pixels spoils the record.
  kit::beginDrawRecord(areas);
  // Only calling currentTarget() makes endDrawRecord report the record as spoiled, with no drawing
  // at all.
  kit::detail::currentTarget();
  EXPECT_FALSE(kit::endDrawRecord());
}

}  // namespace

namespace {

// Decoded images are kept for later loads of the same file, but only while
// its bytes stay the same: a file written anew is read anew.
TEST_F(Graphics, AnImageFileLoadedAgainShowsWhatItHoldsNow) {
  auto bmp = [](uint32_t c) {
    test::BmpSpec s;
    s.w = 2;
    s.h = 2;
    s.pixels = {c, c, c, 0x000001};
    return test::buildBmp(s);
  };
  dir().write("tiles.bmp", bmp(0x112233));
  const int first = kit::loadGraph("tiles.bmp");
  ASSERT_NE(first, -1);
  int cells[4];
  // The image is cut into 4 cells, 2 across and 2 down, each 1x1, so cells[3] is the bottom-right
  // pixel 0x000001.
  ASSERT_EQ(kit::loadDivGraph("tiles.bmp", 4, 2, 2, 1, 1, cells), 0);
  EXPECT_EQ(kit::graphSurface(cells[0])->at(0, 0), 0x112233u);
  EXPECT_EQ(kit::graphSurface(cells[3])->at(0, 0), 0x000001u);
  dir().write("tiles.bmp", bmp(0x445566));
  const int second = kit::loadGraph("tiles.bmp");
  ASSERT_NE(second, -1);
  EXPECT_EQ(kit::graphSurface(second)->at(1, 0), 0x445566u);
  EXPECT_EQ(kit::graphSurface(first)->at(1, 0), 0x112233u);  // a graphic keeps its own pixels
  dir().write("tiles.bmp", "not an image any more");
  // Once the bytes are no longer an image, both loaders fail, so no decoded copy from earlier is
  // handed back.
  EXPECT_EQ(kit::loadGraph("tiles.bmp"), -1);
  EXPECT_EQ(kit::loadBlendGraph("tiles.bmp"), -1);
}

}  // namespace
