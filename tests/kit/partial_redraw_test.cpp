// Partial redraw: a frame that starts by clearing the back buffer is drawn
// only where its calls differ from the last presented frame's. What is
// presented must not differ from drawing every call at once, whatever the
// frame does: pictures drawn on or deleted after the frame drew them, the
// back buffer read or captured halfway, the front buffer drawn on, frames
// that do not clear first, text.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "kit/font.h"
#include "kit/frame_list.h"
#include "kit/graphics.h"
#include "kit/system.h"
#include "support/presenting_fixture.h"

namespace {

using Frame = std::vector<uint32_t>;

class PartialRedraw : public test::PresentingTest {
 protected:
  void TearDown() override {
    kit::setPartialRedraw(true);
    test::PresentingTest::TearDown();
  }
  // Presents, checking that the pixels outside the reported rectangles did
  // not change; returns the front buffer.
  Frame presentChecked() {
    const Frame before = front();
    kit::present();
    const Frame after = front();
    const std::vector<kit::Rect>& parts = rec_->parts.back();
    for (int y = 0; y < kit::kScreenHeight; ++y) {
      const size_t row = static_cast<size_t>(y) * kit::kScreenWidth;
      if (std::equal(before.begin() + static_cast<long>(row),
                     before.begin() + static_cast<long>(row + kit::kScreenWidth),
                     after.begin() + static_cast<long>(row)))
        continue;
      for (int x = 0; x < kit::kScreenWidth; ++x) {
        const size_t i = row + static_cast<size_t>(x);
        if (before[i] == after[i]) continue;
        const bool reported = std::any_of(parts.begin(), parts.end(), [&](const kit::Rect& r) {
          return x >= r.x1 && x < r.x2 && y >= r.y1 && y < r.y2;
        });
        if (!reported) {
          ADD_FAILURE() << "pixel " << x << "," << y << " changed outside the rectangles sent";
          return after;
        }
      }
    }
    return after;
  }
  static Frame front() { return kit::graphSurface(kit::kFrontBuffer)->px; }
  // Fails at the first frame of `got` unlike `want`, naming its first
  // differing pixel (one failure per run).
  static void expectSameFrames(const std::vector<Frame>& want, const std::vector<Frame>& got,
                               unsigned seed) {
    ASSERT_EQ(want.size(), got.size());
    for (size_t i = 0; i < want.size(); ++i) {
      if (want[i] == got[i]) continue;
      size_t p = 0;
      while (want[i][p] == got[i][p]) ++p;
      ADD_FAILURE() << "seed " << seed << ", frame " << i << ": first differing pixel at "
                    << p % kit::kScreenWidth << "," << p / kit::kScreenWidth;
      return;
    }
  }
  // A frame's calls: the screen cleared, a ground over it, a red square.
  static void groundAndSquare() {
    kit::clearDrawTarget();
    kit::drawBox(0, 0, 512, 480, kit::rgb(30, 60, 90), true);
    kit::drawBox(100, 100, 140, 140, kit::rgb(200, 0, 0), true);
  }
};

// One drawing call of a made-up frame, by kind and numbers; pictures are
// named by their index among the test's pictures.
struct Op {
  int kind = 0;
  int a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
  uint32_t colour = 0;
};

constexpr int kKinds = 16;
constexpr int kPictures = 4;

Op randomOp(std::mt19937& rng) {
  auto n = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  Op o;
  // Mostly drawing calls; now and then one of the calls that make the frame
  // be drawn at once or keep a picture's pixels.
  o.kind = n(0, 19);
  if (o.kind > 10) o.kind = n(0, 9) == 0 ? n(11, kKinds - 1) : n(0, 10);
  o.a = n(-20, 800);
  o.b = n(-20, 470);
  o.c = n(-8, 60);
  o.d = n(-8, 60);
  o.e = n(0, kPictures - 1);
  o.f = n(0, 255);
  const uint32_t palette[] = {0, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x123456, 0x0000FF};
  o.colour = palette[n(0, 5)];
  return o;
}

// The test's pictures: patterned, with pure black holes for transparency.
void makePictures(std::vector<int>& pictures, int& mask) {
  pictures.clear();
  for (int i = 0; i < kPictures; ++i) {
    const int w = 8 + 9 * i, h = 6 + 5 * i;
    const int g = kit::makeGraph(w, h);
    kit::Surface s(w, h);
    for (int p = 0; p < w * h; ++p)
      s.px[static_cast<size_t>(p)] = p % 5 == 0 ? 0 : (0x3050A0u * (p + 1) + 0x111111u * i) & 0xFFFFFF;
    kit::setGraphPixels(g, s);
    pictures.push_back(g);
  }
  mask = kit::makeGraph(60, 40);
  kit::Surface m(60, 40);
  for (int p = 0; p < 60 * 40; ++p) m.px[static_cast<size_t>(p)] = static_cast<uint32_t>(p % 256) * 0x010101u;
  kit::setGraphPixels(mask, m);
}

// Makes one call of the frame through the kit.
void run(const Op& o, std::vector<int>& pictures, int mask) {
  const int pic = pictures[static_cast<size_t>(o.e)];
  switch (o.kind) {
    case 0:
      kit::drawBox(o.a, o.b, o.a + o.c, o.b + o.d, o.colour, true);
      break;
    case 1:
      kit::drawBox(o.a, o.b, o.a + o.c, o.b + o.d, o.colour, false);
      break;
    case 2:
      kit::drawLine(o.a, o.b, o.a + o.c, o.b + o.d, o.colour);
      break;
    case 3:
      kit::drawTriangle(o.a, o.b, o.a + o.c, o.b, o.a, o.b + o.d, o.colour, o.f % 2 == 0);
      break;
    case 4:
      kit::drawPixel(o.a, o.b, o.colour);
      break;
    case 5:
      kit::drawGraph(o.a, o.b, pic, o.f % 2 == 0);
      break;
    case 6:
      kit::drawGraphPart(o.a, o.b, {o.c % 7, o.d % 5, o.c % 7 + 6, o.d % 5 + 9}, pic, o.f % 2 == 0);
      break;
    case 7: {
      int w = 0, h = 0;
      kit::getGraphSize(pic, w, h);
      if (o.f % 2 == 0) {
        kit::drawExtendGraph(o.a, o.b, o.a + 2 * w, o.b + 2 * h, pic, o.f % 4 == 0);
      } else {
        kit::drawExtendGraph(o.a, o.b, o.a + o.c, o.b + o.d, pic, o.f % 3 == 0);
      }
      break;
    }
    case 8:
      kit::drawModiGraph(o.a, o.b, o.a + 50, o.b + 10, o.a + 60, o.b + 40, o.a + 5, o.b + 30, pic,
                         o.f % 2 == 0);
      break;
    case 9:
      kit::drawBlendGraph(o.a, o.b, pic, o.f % 2 == 0, mask, o.f, 1 + o.c % 200);
      break;
    case 10:
      kit::drawText(o.a, o.b, o.f % 2 ? "Hako 箱庭\nにわ" : "ABC", o.colour, 0x203040);
      break;
    case 11: {
      // A picture this frame may already have drawn is drawn on.
      kit::setDrawTarget(pic);
      kit::drawBox(o.c % 9, o.d % 7, o.c % 9 + 4, o.d % 7 + 3, o.colour | 0x010101, true);
      kit::setDrawTarget(kit::kBackBuffer);
      break;
    }
    case 12: {
      // ... or replaced by a new one under another handle.
      int w = 0, h = 0;
      kit::getGraphSize(pic, w, h);
      const int fresh = kit::makeGraph(w, h);
      kit::setDrawTarget(fresh);
      kit::drawBox(0, 0, w, h, o.colour | 0x404040, true);
      kit::drawGraph(1, 1, pic, true);
      kit::setDrawTarget(kit::kBackBuffer);
      kit::deleteGraph(pic);
      pictures[static_cast<size_t>(o.e)] = fresh;
      break;
    }
    case 13:
      // The back buffer read halfway: it shows every call so far.
      (void)kit::graphSurface(kit::kBackBuffer)->at(std::clamp(o.a, 0, 811), std::clamp(o.b, 0, 479));
      break;
    case 14:
      // Part of the back buffer captured into a picture, drawn again later.
      kit::captureDrawTarget(std::clamp(o.a, 0, 700), std::clamp(o.b, 0, 400),
                             std::clamp(o.a, 0, 700) + 7, std::clamp(o.b, 0, 400) + 5, pic);
      break;
    case 15:
      // The front buffer drawn on: the next present puts it right.
      kit::setDrawTarget(kit::kFrontBuffer);
      kit::drawBox(o.a, o.b, o.a + 20, o.b + 20, o.colour, true);
      kit::setDrawTarget(kit::kBackBuffer);
      break;
  }
}

// Frames made from a list of calls that changes a little from frame to
// frame (a call moved or recoloured, put in, taken out), most starting by
// clearing the screen; what present returns after every present. With
// scrolls, most frames also move every call by a few pixels and hint the
// move (now and then a hint that is no move at all, or over part of the
// screen only).
std::vector<Frame> playFrames(unsigned seed, int frames, const std::function<Frame()>& present,
                              bool scrolls = false) {
  std::mt19937 rng(seed);
  auto n = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  std::vector<int> pictures;
  int mask = -1;
  makePictures(pictures, mask);
  std::vector<Op> ops;
  for (int i = 0; i < 30; ++i) ops.push_back(randomOp(rng));
  std::vector<Frame> shown;
  for (int f = 0; f < frames; ++f) {
    for (int changes = n(0, 3); changes > 0; --changes) {
      const size_t at = static_cast<size_t>(n(0, static_cast<int>(ops.size()) - 1));
      switch (n(0, 3)) {
        case 0:
          ops[at].a += n(-24, 24);
          ops[at].b += n(-24, 24);
          break;
        case 1:
          ops[at] = randomOp(rng);
          break;
        case 2:
          ops.insert(ops.begin() + static_cast<long>(at), randomOp(rng));
          break;
        case 3:
          if (ops.size() > 5) ops.erase(ops.begin() + static_cast<long>(at));
          break;
      }
    }
    if (scrolls && n(0, 3) != 0) {
      const int dx = n(-9, 9), dy = n(-9, 9);
      for (Op& o : ops) {
        o.a += dx;
        o.b += dy;
      }
      const int x = n(-30, 300), y = n(-30, 300);
      const kit::Rect area = n(0, 2) == 0 ? kit::Rect{x, y, x + n(0, 520), y + n(0, 480)}
                                          : kit::Rect{0, 0, 512, 480};
      if (n(0, 5) == 0)
        kit::hintMove(area, n(-9, 9), n(-9, 9));
      else
        kit::hintMove(area, dx, dy);
    }
    if (n(0, 19) != 0) kit::clearDrawTarget();
    for (const Op& o : ops) run(o, pictures, mask);
    shown.push_back(present());
  }
  return shown;
}

TEST_F(PartialRedraw, WhatIsPresentedEqualsDrawingEveryCallAtOnce) {
  for (unsigned seed : {1u, 2u, 3u}) {
    kit::setPartialRedraw(false);
    kit::detail::resetGraphics();
    const std::vector<Frame> full = playFrames(seed, 40, [] {
      kit::present();
      return front();
    });
    kit::setPartialRedraw(true);
    kit::detail::resetGraphics();
    const std::vector<Frame> partial = playFrames(seed, 40, [this] { return presentChecked(); });
    expectSameFrames(full, partial, seed);
  }
}

// The same frames, scrolled and the moves hinted, through a window that
// moves its own pixels: the window shows every frame as drawing every call
// at once gives it (moved presents that send too little, or read the old
// picture where a present already wrote the new one, leave it unlike).
TEST_F(PartialRedraw, AWindowMovingItsPixelsShowsEveryFrameAsDrawnWhole) {
  long moved = 0;
  // A new window for each run, so it starts as blank as the kit's screens.
  auto newWindow = [this] {
    auto owned = std::make_unique<test::ChangeRecorder>();
    rec_ = owned.get();
    kit::setBackend(std::move(owned));
    ASSERT_EQ(kit::init(), 0);
  };
  for (unsigned seed : {4u, 5u, 6u, 7u}) {
    newWindow();
    kit::setPartialRedraw(false);
    const std::vector<Frame> full = playFrames(
        seed, 40,
        [] {
          kit::present();
          return front();
        },
        true);
    newWindow();
    rec_->setMovesShown(true);
    kit::setPartialRedraw(true);
    const std::vector<Frame> windows = playFrames(
        seed, 40,
        [this] {
          kit::present();
          EXPECT_EQ(front(), kit::graphSurface(kit::kBackBuffer)->px);
          return rec_->shown().px;
        },
        true);
    moved += rec_->movedPresents();
    expectSameFrames(full, windows, seed);
  }
  // Most hinted frames were presented moved (not those after the front
  // buffer was drawn on, nor hints that leave nothing to move).
  EXPECT_GT(moved, 40);
}

// A cleared frame drawn like the last one compares and sends nothing; two
// small changes far apart are sent as two small rectangles, not as the
// rectangle around both.
TEST_F(PartialRedraw, OnlyWhatChangedIsComparedAndSent) {
  const int g = kit::makeGraph(16, 16);
  kit::setDrawTarget(g);
  kit::drawBox(0, 0, 16, 16, kit::rgb(200, 100, 50), true);
  kit::setDrawTarget(kit::kBackBuffer);
  auto frame = [&](int leftX, int rightX) {
    kit::clearDrawTarget();
    for (int y = 0; y < 480; y += 16)
      for (int x = 0; x < 512; x += 16) kit::drawBox(x, y, x + 16, y + 16, kit::rgb(x / 2, y / 2, 90), true);
    kit::drawGraph(leftX, 10, g, false);
    kit::drawGraph(rightX, 450, g, false);
    kit::present();
  };
  frame(10, 480);
  frame(10, 480);
  EXPECT_TRUE(rec_->parts.back().empty());
  EXPECT_EQ(kit::detail::lastPresentArea(), 0);
  frame(12, 478);
  const std::vector<kit::Rect> want = {{10, 10, 28, 26}, {478, 450, 496, 466}};
  std::vector<kit::Rect> got = rec_->parts.back();
  std::sort(got.begin(), got.end(), [](const kit::Rect& a, const kit::Rect& b) { return a.x1 < b.x1; });
  EXPECT_EQ(got, want);
  EXPECT_LE(kit::detail::lastPresentArea(), 2 * 18 * 16);
  // With partial redraw off the whole frame is compared again.
  kit::setPartialRedraw(false);
  frame(12, 478);
  EXPECT_TRUE(rec_->parts.back().empty());
  EXPECT_GE(kit::detail::lastPresentArea(), 512 * 480);
}

// A picture drawn on, or deleted, after the frame drew it: the frame shows
// it as it was when drawn.
TEST_F(PartialRedraw, APictureShowsAsItWasWhenTheFrameDrewIt) {
  const kit::Color red = kit::rgb(255, 0, 0), blue = kit::rgb(0, 0, 255);
  const int g = kit::makeGraph(4, 4);
  kit::setDrawTarget(g);
  kit::drawBox(0, 0, 4, 4, red, true);
  kit::setDrawTarget(kit::kBackBuffer);
  kit::clearDrawTarget();
  kit::drawGraph(10, 10, g, false);
  kit::setDrawTarget(g);
  kit::drawBox(0, 0, 4, 4, blue, true);
  kit::setDrawTarget(kit::kBackBuffer);
  kit::drawGraph(20, 10, g, false);
  kit::deleteGraph(g);
  kit::present();
  const kit::Surface& shown = *kit::graphSurface(kit::kFrontBuffer);
  EXPECT_EQ(shown.at(11, 11), red);
  EXPECT_EQ(shown.at(21, 11), blue);
}

// What is drawn outside a frame's list (on the front buffer, or on the back
// buffer before the frame clears it) is put right by the frame's present,
// though the frame's calls are those of the last.
TEST_F(PartialRedraw, DrawingOutsideTheListIsPutRightByThePresent) {
  groundAndSquare();
  kit::present();
  const Frame shown = front();
  kit::setDrawTarget(kit::kFrontBuffer);
  kit::drawBox(300, 300, 320, 320, kit::rgb(0, 255, 0), true);
  kit::setDrawTarget(kit::kBackBuffer);
  kit::drawBox(400, 20, 420, 40, kit::rgb(0, 0, 255), true);
  groundAndSquare();
  kit::present();
  EXPECT_EQ(front(), shown);
  EXPECT_EQ(kit::graphSurface(kit::kBackBuffer)->px, shown);
}

// The back buffer read halfway through a frame (its calls are drawn then)
// shows the frame so far also where something was drawn outside its list
// before the frame cleared the screen; so does the present after it.
TEST_F(PartialRedraw, ABackBufferReadHalfwayShowsWhatWasDrawnOutsideTheListPutRight) {
  groundAndSquare();
  kit::present();
  const Frame shown = front();
  kit::drawBox(400, 20, 420, 40, kit::rgb(0, 0, 255), true);
  groundAndSquare();
  EXPECT_EQ(kit::graphSurface(kit::kBackBuffer)->px, shown);
  kit::drawBox(10, 10, 20, 20, kit::rgb(0, 255, 0), true);
  kit::present();
  EXPECT_EQ(front()[10 * kit::kScreenWidth + 10], kit::rgb(0, 255, 0));
  EXPECT_EQ(front()[30 * kit::kScreenWidth + 410], kit::rgb(30, 60, 90));
}

// A frame blends a picture through a mask, then the mask is drawn on before
// the present: the frame shows the blend through the mask as it was.
TEST_F(PartialRedraw, ABlendShowsTheMaskAsItWasWhenTheFrameDrewIt) {
  auto scene = [] {
    const int picture = kit::makeGraph(40, 40);
    kit::setDrawTarget(picture);
    kit::drawBox(0, 0, 40, 40, kit::rgb(250, 200, 40), true);
    const int mask = kit::makeGraph(40, 40);
    kit::setDrawTarget(mask);
    for (int x = 0; x < 40; ++x) kit::drawBox(x, 0, x + 1, 40, kit::rgb(x * 6, x * 6, x * 6), true);
    kit::setDrawTarget(kit::kBackBuffer);
    kit::clearDrawTarget();
    kit::drawBox(0, 0, 512, 480, kit::rgb(0, 40, 80), true);
    kit::drawBlendGraph(50, 60, picture, false, mask, 100, 60);
    kit::setDrawTarget(mask);
    kit::drawBox(0, 0, 40, 40, kit::rgb(255, 255, 255), true);
    kit::setDrawTarget(kit::kBackBuffer);
    kit::present();
    return front();
  };
  kit::setPartialRedraw(false);
  const Frame atOnce = scene();
  kit::setPartialRedraw(true);
  kit::detail::resetGraphics();
  const Frame putOff = scene();
  EXPECT_TRUE(atOnce == putOff);
  EXPECT_NE(atOnce[80 * kit::kScreenWidth + 52], atOnce[80 * kit::kScreenWidth + 88]);
}

// Past its limit a region joins rectangles: every pixel added stays held,
// and the rectangles held never overlap.
TEST(FrameListRegion, EveryPixelAddedStaysHeldPastTheLimit) {
  std::mt19937 rng(11);
  auto n = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  kit::detail::Region region;
  std::vector<kit::Rect> added;
  for (int i = 0; i < 300; ++i) {
    const int x = n(0, 4000), y = n(0, 4000);
    added.push_back({x, y, x + n(1, 6), y + n(1, 6)});
    region.add(added.back());
    const std::vector<kit::Rect>& held = region.rects();
    ASSERT_LE(held.size(), kit::detail::Region::kMaxRects);
    for (const kit::Rect& a : added)
      ASSERT_TRUE(std::any_of(held.begin(), held.end(), [&](const kit::Rect& h) { return h.contains(a); }))
          << "after " << i + 1 << " added: " << a.x1 << "," << a.y1 << " is lost";
    for (size_t p = 0; p < held.size(); ++p)
      for (size_t q = p + 1; q < held.size(); ++q) ASSERT_TRUE(kit::intersect(held[p], held[q]).empty());
  }
}

// Under what a later call leaves open (the holes of a picture drawn with
// transparency) the cleared screen shows, though the last frame had a box there.
TEST_F(PartialRedraw, TheClearShowsThroughWhatLaterCallsLeaveOpen) {
  const int holes = kit::makeGraph(8, 8);
  kit::Surface s(8, 8);
  for (int i = 0; i < 64; ++i) s.px[static_cast<size_t>(i)] = (i + i / 8) % 2 ? 0xFFFFFF : 0;
  kit::setGraphPixels(holes, s);
  auto frame = [&](bool box) {
    kit::clearDrawTarget();
    if (box) kit::drawBox(10, 10, 50, 50, kit::rgb(255, 0, 0), true);
    kit::drawGraph(5, 5, holes, true);
    kit::present();
  };
  frame(true);
  frame(false);
  const kit::Surface& shown = *kit::graphSurface(kit::kFrontBuffer);
  for (int y = 5; y < 13; ++y)
    for (int x = 5; x < 13; ++x) EXPECT_EQ(shown.at(x, y), s.at(x - 5, y - 5)) << x << "," << y;
}

// The whole view moved: every call of a long run differs from its
// counterpart, and a call is put in after the run. Every call that differs
// is inside the places found, and the lists pair again soon after the run:
// the calls far beyond it that are alike are not.
TEST(FrameListDifferences, AWholeViewMovedPairsAgainAfterTheRun) {
  using kit::detail::DrawCall;
  using kit::detail::DrawOp;
  auto box = [](int x, int y, int w, kit::Color c) {
    DrawCall k;
    k.op = DrawOp::Fill;
    k.v[0] = x;
    k.v[1] = y;
    k.v[2] = x + w;
    k.v[3] = y + 16;
    k.color = c;
    k.area = {x, y, x + w, y + 16};
    return k;
  };
  for (int put : {0, 1, 17, 40}) {  // where, after the run, the new call goes
    kit::detail::FrameList before, after;
    for (int i = 0; i < 60; ++i) {
      const kit::Color c = kit::rgb(i * 4, 0, 0);
      before.add(box(i % 15 * 16, i / 15 * 16, 16, c), {}, true);
      after.add(box(i % 15 * 16 + 1, i / 15 * 16, 16, c), {}, true);  // one pixel right
    }
    // Windows right of the view, alike in both; one new call among them.
    for (int i = 0; i < 48; ++i) {
      if (i == put) after.add(box(300, 200, 8, kit::rgb(0, 255, 0)), {}, true);
      const DrawCall w = box(600, i * 8, 100, kit::rgb(0, 0, 200 + i));
      before.add(w, {}, true);
      after.add(w, {}, true);
    }
    kit::detail::Region found;
    kit::detail::addDifferences(before, after, found);
    auto holds = [&](const kit::Rect& r) {
      return std::any_of(found.rects().begin(), found.rects().end(),
                         [&](const kit::Rect& f) { return f.contains(r); });
    };
    for (size_t i = 0; i < 60; ++i) {
      EXPECT_TRUE(holds(before.calls[i].area)) << put << ": call " << i << " before";
      EXPECT_TRUE(holds(after.calls[i].area)) << put << ": call " << i << " after";
    }
    EXPECT_TRUE(holds({300, 200, 308, 216})) << put;
    // Paired again within a few calls: the last windows are left out.
    for (int i = 32; i < 48; ++i) {
      const kit::Rect w{600, i * 8, 700, i * 8 + 16};
      for (const kit::Rect& f : found.rects())
        EXPECT_TRUE(f.x2 <= w.x1 || w.x2 <= f.x1 || f.y2 <= w.y1 || w.y2 <= f.y1)
            << put << ": window " << i << " is drawn again";
    }
  }
}

// A view scrolled every frame under windows that stay, with calls put in
// and taken out among the tiles and after them: every frame presented is
// the one drawing every call gives.
TEST_F(PartialRedraw, AViewScrolledEveryFrameIsPresentedAsDrawnWhole) {
  const int tile = kit::makeGraph(16, 16);
  kit::Surface s(16, 16);
  for (int i = 0; i < 256; ++i) s.px[static_cast<size_t>(i)] = kit::rgb(i, 255 - i, (i * 7) & 255);
  kit::setGraphPixels(tile, s);
  auto play = [&](const std::function<Frame()>& present) {
    std::vector<Frame> shown;
    for (int f = 0; f < 12; ++f) {
      kit::clearDrawTarget();
      for (int i = 0; i < 30 * 30; ++i) {
        if (i == 300 + 37 * f && f % 3 == 1) kit::drawBox(100, 100, 120, 110, kit::rgb(0, 255, 0), true);
        if (i == 500 && f % 2 == 0) continue;
        kit::drawGraph(i % 30 * 16 - f * 3, i / 30 * 16 - f, tile, false);
      }
      for (int w = 0; w < 40; ++w) {
        if (w == f * 3) kit::drawBox(560, 300, 600, 320, kit::rgb(255, 255, 0), true);
        kit::drawBox(520, w * 12, 800, w * 12 + 10, kit::rgb(0, 0, 100 + w), true);
      }
      shown.push_back(present());
    }
    return shown;
  };
  kit::setPartialRedraw(false);
  const std::vector<Frame> full = play([] {
    kit::present();
    return front();
  });
  kit::setPartialRedraw(true);
  const std::vector<Frame> partial = play([this] { return presentChecked(); });
  ASSERT_EQ(full.size(), partial.size());
  for (size_t i = 0; i < full.size(); ++i) EXPECT_TRUE(full[i] == partial[i]) << "frame " << i;
}

}  // namespace
