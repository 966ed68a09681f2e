// The moved present: where a frame tells the kit that the picture moved
// (kit::hintMove), a window that can move its own pixels moves them and is
// sent only what differs from the picture moved. Whatever the frame drew,
// the window must then show exactly the frame: moved in any direction, with
// the front buffer drawn on between presents, and at coordinates as far out
// as an int goes.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "kit/graphics.h"
#include "kit/system.h"
#include "support/presenting_fixture.h"

namespace {

class MovedPresent : public test::PresentingTest {
 protected:
  void SetUp() override {
    test::PresentingTest::SetUp();
    rec_->setMovesShown(true);
  }
  // The window shows the frame presented last, pixel for pixel.
  void expectWindowShowsTheFrame(const std::string& what) {
    const kit::Surface& front = *kit::graphSurface(kit::kFrontBuffer);
    const kit::Surface& shown = rec_->shown();
    ASSERT_EQ(front.px, kit::graphSurface(kit::kBackBuffer)->px) << what;
    for (int y = 0; y < front.h; ++y)
      for (int x = 0; x < front.w; ++x)
        ASSERT_EQ(shown.at(x, y), front.at(x, y)) << what << ": the window at " << x << "," << y;
  }
  static constexpr kit::Color kGround = kit::rgb(30, 60, 90);
  static constexpr kit::Color kRed = kit::rgb(220, 0, 0);
};

// The view moves by (dx, dy) while a small thing on it goes away. The window
// moves the old picture, thing and all, and must be sent where the thing
// was taken to. Taken band by band, a downward move has to read every old
// row before a band taken overwrites it: the thing lies in the rows just
// above a band, the rows that band reads last-but-one band wrote.
TEST_F(MovedPresent, AMovedPictureIsShownAsDrawnWhicheverWayItMoved) {
  struct Case {
    int dx, dy;
  } cases[] = {{0, 4}, {0, -4}, {4, 0}, {-4, 0}, {3, 5}, {-2, -7}, {0, 16}};
  for (const Case& c : cases) {
    const std::string what = "moved by " + std::to_string(c.dx) + "," + std::to_string(c.dy);
    kit::clearDrawTarget();
    kit::drawBox(0, 0, 512, 480, kGround, true);
    // Rows 16-19: the window moves them to the first rows of a band.
    kit::drawBox(100, 16, 110, 20, kRed, true);
    kit::drawBox(300, 200, 304, 204, kRed, true);
    kit::present();
    expectWindowShowsTheFrame(what + ", before");
    kit::clearDrawTarget();
    kit::drawBox(0, 0, 512, 480, kGround, true);
    kit::hintMove({0, 0, 512, 480}, c.dx, c.dy);
    kit::present();
    expectWindowShowsTheFrame(what);
  }
  EXPECT_EQ(rec_->movedPresents(), 7);
}

// What is drawn on the front buffer between presents never reached the
// window: where the next frame draws the same there, the window must still
// be sent it, moved present or not.
TEST_F(MovedPresent, WhatWasDrawnOnTheFrontBufferReachesTheWindow) {
  for (const int dy : {0, 4}) {
    const std::string what = dy ? "the picture moved" : "the picture stood";
    auto frame = [&](int boxY) {
      kit::clearDrawTarget();
      kit::drawBox(0, 0, 512, 480, kGround, true);
      if (boxY >= 0) kit::drawBox(200, boxY, 220, boxY + 20, kRed, true);
    };
    frame(-1);
    kit::present();
    kit::setDrawTarget(kit::kFrontBuffer);
    kit::drawBox(200, 200, 220, 220, kRed, true);
    kit::setDrawTarget(kit::kBackBuffer);
    frame(200 + dy);
    if (dy) kit::hintMove({0, 0, 512, 480}, 0, dy);
    kit::present();
    expectWindowShowsTheFrame(what);
  }
}

// Coordinates as far out as an int goes: nothing overflows (the sanitizer
// build stops at any signed overflow), nothing is drawn off the screen, and
// the window still shows the frame.
TEST_F(MovedPresent, CoordinatesAtTheEndsOfAnIntDrawNothingAndMoveNothing) {
  const int g = kit::makeGraph(8, 8);
  kit::setDrawTarget(g);
  kit::drawBox(0, 0, 8, 8, kRed, true);
  // On a graphic the calls are drawn at once: nothing lands on it.
  const int canvas = kit::makeGraph(32, 32);
  kit::setDrawTarget(canvas);
  kit::drawGraphPart(INT_MAX - 2, 5, {0, 0, 8, 8}, g, false);
  kit::drawGraphPart(5, INT_MAX - 2, {0, 0, 8, 8}, g, true);
  kit::drawGraphPart(5, 5, {INT_MIN, 0, 8, 8}, g, false);
  kit::drawGraphPart(5, 5, {0, INT_MIN, 8, 8}, g, false);
  kit::drawBlendGraph(INT_MAX - 3, 0, g, false, g, 0, 255);
  kit::drawBlendGraph(0, INT_MAX - 3, g, true, g, 0, 255);
  kit::setDrawTarget(kit::kBackBuffer);
  EXPECT_EQ(kit::graphSurface(canvas)->px, std::vector<uint32_t>(32 * 32, 0u));
  kit::clearDrawTarget();
  kit::drawBox(0, 0, 512, 480, kGround, true);
  kit::present();
  kit::clearDrawTarget();
  kit::drawBox(0, 0, 512, 480, kGround, true);
  kit::drawGraphPart(INT_MAX - 2, INT_MAX - 2, {0, 0, 8, 8}, g, false);
  kit::drawGraphPart(10, 10, {INT_MIN, INT_MIN, 8, 8}, g, false);
  kit::drawGraphPart(INT_MIN, 10, {INT_MIN + 1, 0, 4, 4}, g, true);
  kit::drawGraphPart(10, 10, {INT_MAX - 1, 0, INT_MAX, 8}, g, false);
  kit::drawBlendGraph(INT_MAX - 3, INT_MIN + 3, g, false, g, 0, 255);
  kit::hintMove({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, INT_MAX, INT_MIN);
  kit::present();
  expectWindowShowsTheFrame("far out");
  // The part cut to the graphic lands where its first column would.
  EXPECT_EQ(kit::graphSurface(kit::kFrontBuffer)->at(10 + 8 - 1, 10), kGround);
  kit::clearDrawTarget();
  kit::drawGraphPart(10, 10, {-3, -3, 8, 8}, g, false);
  kit::hintMove({0, 0, 512, 480}, INT_MIN, INT_MAX);
  kit::present();
  expectWindowShowsTheFrame("a part starting before the graphic");
  const kit::Surface& shown = *kit::graphSurface(kit::kFrontBuffer);
  EXPECT_EQ(shown.at(12, 12), 0u);
  EXPECT_EQ(shown.at(13, 13), kRed);
  EXPECT_EQ(shown.at(20, 20), kRed);
  EXPECT_EQ(shown.at(21, 21), 0u);
}

}  // namespace
