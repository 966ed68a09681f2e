// Graphic handles, drawing targets and presenting through the kit.
#include "kit/graphics.h"

#include <gtest/gtest.h>

#include "kit/system.h"
#include "support/kit_fixture.h"

namespace {

class Graphics : public test::KitTest {};

uint32_t backPixel(int x, int y) { return kit::detail::backBuffer().at(x, y); }

TEST_F(Graphics, HandlesStayDeadAfterDeleteAndReuse) {
  int a = kit::makeGraph(4, 4);
  ASSERT_GE(a, 0);
  kit::deleteGraph(a);
  int b = kit::makeGraph(2, 2);  // reuses the slot
  ASSERT_GE(b, 0);
  EXPECT_NE(a, b);
  EXPECT_FALSE(kit::isGraph(a));
  kit::deleteGraph(a);  // deleting again must not touch b
  kit::deleteGraph(-1);
  kit::deleteGraph(kit::kBackBuffer);
  int w = -1, h = -1;
  EXPECT_TRUE(kit::getGraphSize(b, w, h));
  EXPECT_EQ(w, 2);
  EXPECT_FALSE(kit::getGraphSize(a, w, h));
  EXPECT_EQ(kit::makeGraph(-1, 4), -1);
  EXPECT_EQ(kit::makeGraph(1, 1 << 20), -1);
}

TEST_F(Graphics, ZeroSizedGraphIsValidAndDrawsNothing) {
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
  kit::drawBox(0, 0, 4, 4, kit::rgb(255, 0, 0), true);
  kit::drawPixel(7, 7, kit::rgb(0, 255, 0));
  EXPECT_FALSE(kit::setDrawTarget(12345));  // a bad handle keeps the target
  EXPECT_EQ(kit::drawTarget(), g);
  ASSERT_TRUE(kit::setDrawTarget(kit::kBackBuffer));
  EXPECT_EQ(backPixel(0, 0), 0u);
  kit::drawGraph(10, 10, g, true);
  EXPECT_EQ(backPixel(10, 10), kit::rgb(255, 0, 0));
  EXPECT_EQ(backPixel(17, 17), kit::rgb(0, 255, 0));
  EXPECT_EQ(backPixel(15, 10), 0u);
  // Deleting the current target falls back to the back buffer.
  kit::setDrawTarget(g);
  kit::deleteGraph(g);
  EXPECT_EQ(kit::drawTarget(), kit::kBackBuffer);
  kit::drawPixel(1, 1, kit::rgb(9, 9, 9));
  EXPECT_EQ(backPixel(1, 1), kit::rgb(9, 9, 9));
}

TEST_F(Graphics, PresentKeepsTheBackBufferAndShowsItOnTheFront) {
  kit::drawBox(0, 0, 2, 2, kit::rgb(0, 0, 255), true);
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
  kit::clearDrawTarget();
  int cap = kit::makeGraph(512, 480);
  ASSERT_TRUE(kit::setDrawTarget(kit::kFrontBuffer));
  EXPECT_EQ(kit::captureDrawTarget(0, 0, 512, 480, cap), 0);
  kit::setDrawTarget(kit::kBackBuffer);
  EXPECT_EQ(kit::graphSurface(cap)->at(101, 51), kit::rgb(0, 255, 0));
  EXPECT_EQ(kit::captureDrawTarget(0, 0, 900, 480, cap), -1);  // past the screen
  EXPECT_EQ(kit::captureDrawTarget(0, 0, 10, 10, -1), -1);
  EXPECT_EQ(kit::captureDrawTarget(5, 5, 5, 9, cap), -1);      // empty rectangle
}

TEST_F(Graphics, BlendDrawingNeedsALiveMask) {
  int src = kit::makeGraph(4, 4);
  kit::setDrawTarget(src);
  kit::drawBox(0, 0, 4, 4, kit::rgb(255, 0, 0), true);
  kit::setDrawTarget(kit::kBackBuffer);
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
  kit::drawModiGraph(20, 20, 24, 20, 24, 24, 20, 24, g, false);  // doubled
  EXPECT_EQ(backPixel(23, 23), kit::rgb(0, 0, 255));
  EXPECT_EQ(backPixel(21, 21), 0u);
}

}  // namespace
