#include "shell/screen_effect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/graphics.h"
#include "kit/random.h"
#include "kit/surface.h"
#include "kit/system.h"
#include "support/bundled_assets.h"
#include "support/kit_fixture.h"

namespace {

class ScreenEffectTest : public test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    ScreenEffect::resetInstance();
    test::copyBundled(dir(), {"GameData/EffectData/BlendGraph.bmp"});
  }
  void TearDown() override {
    ScreenEffect::setQuickEffects(false);
    ScreenEffect::resetInstance();
    KitTest::TearDown();
  }
  const kit::Surface& back() { return *kit::graphSurface(kit::kBackBuffer); }
  const kit::Surface& front() { return *kit::graphSurface(kit::kFrontBuffer); }

  // A picture that shows any shift or flip: every pixel of the view differs.
  static kit::Color pattern(int x, int y) { return kit::rgb(x / 2, y / 2, (x + y) % 256); }
  void drawPattern() {
    if (!kit::isGraph(patternGraph_)) {
      kit::Surface s(512, 480);
      for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 512; ++x) s.at(x, y) = pattern(x, y);
      patternGraph_ = kit::makeGraph(512, 480);
      kit::setGraphPixels(patternGraph_, std::move(s));
    }
    kit::drawGraph(0, 0, patternGraph_, false);
  }
  int patternGraph_ = -1;
  // Whether the 512 x 480 view of s shows the pattern exactly.
  static bool showsPattern(const kit::Surface& s) {
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 512; ++x)
        if (s.at(x, y) != pattern(x, y)) return false;
    return true;
  }
};

// Without vertical sync every frame lasts a whole number of 16-ms steps,
// counted from the end of the last wait.
TEST_F(ScreenEffectTest, PacingInSixteenMillisecondSteps) {
  ScreenEffect& se = ScreenEffect::getInstance();
  se.setVSync(0);
  EXPECT_FALSE(kit::vsync());
  hb().setTime(1000);
  se.present();  // the first frame lines the pacing up with the clock

  struct Case {
    uint32_t drawing;
    uint32_t wait;
    int step;
  };
  const Case cases[] = {
      {5, 11, 1}, {20, 12, 2}, {16, 16, 2}, {0, 16, 1}, {15, 1, 1}, {33, 15, 3}, {160, 16, 11},
  };
  for (const Case& c : cases) {
    const uint32_t start = kit::nowMs();
    hb().advance(c.drawing);
    se.present();
    EXPECT_EQ(kit::nowMs() - start, c.drawing + c.wait) << "drawing " << c.drawing;
    EXPECT_EQ(se.getFrameStep(), c.step) << "drawing " << c.drawing;
    EXPECT_EQ(se.getFrameTime(), static_cast<int>(c.drawing)) << "drawing " << c.drawing;
  }
}

TEST_F(ScreenEffectTest, VSyncSettingFixesTheStep) {
  ScreenEffect& se = ScreenEffect::getInstance();
  hb().setPresentCost(0, 16);
  se.setVSync(2);
  EXPECT_TRUE(kit::vsync());
  for (uint32_t drawing : {5u, 20u, 40u}) {
    const uint32_t start = kit::nowMs();
    hb().advance(drawing);
    se.present();
    // Only the vertical blank's time passes: no wait of our own.
    EXPECT_EQ(kit::nowMs() - start, drawing + 16);
    EXPECT_EQ(se.getFrameStep(), 2);
  }

  // Back to pacing; a negative setting counts as 0.
  se.setVSync(-3);
  EXPECT_FALSE(kit::vsync());
  se.present();
  const uint32_t start = kit::nowMs();
  hb().advance(5);
  se.present();
  EXPECT_EQ(kit::nowMs() - start, 16u);
  EXPECT_EQ(se.getFrameStep(), 1);
}

// Quick effects (for runs nobody watches) show only the first and last
// frames of the wipe and the warp and one shake, and end on the same screen.
TEST_F(ScreenEffectTest, EffectFrameCountsAndTheScreenAfter) {
  struct Case {
    const char* name;
    std::function<void(ScreenEffect&)> run;
    long frames;
    long quickFrames;
  };
  const Case cases[] = {
      {"blendWipe", [](ScreenEffect& s) { s.blendWipe(); }, 16, 2},
      {"warpOut", [](ScreenEffect& s) { s.warpOut(); }, 124, 4},
      {"warpIn", [](ScreenEffect& s) { s.warpIn(); }, 124, 4},
      {"flash", [](ScreenEffect& s) { s.flash(); }, 2, 2},
      {"damageFlash", [](ScreenEffect& s) { s.damageFlash(); }, 2, 2},
      {"shake", [](ScreenEffect& s) { s.shake(); }, 11, 2},
      {"doubleFlash", [](ScreenEffect& s) { s.doubleFlash(); }, 4, 4},
  };
  ScreenEffect& se = ScreenEffect::getInstance();
  se.setVSync(0);
  for (const bool quick : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(quick ? "quick" : "full");
      ScreenEffect::setQuickEffects(quick);
      // The shown screen holds the pattern; the back buffer something else,
      // except for warpIn, which starts from the back buffer.
      kit::clearDrawTarget();
      drawPattern();
      kit::present();
      if (std::string(c.name) != "warpIn") kit::drawBox(0, 0, 512, 480, kit::rgb(9, 9, 9), true);
      const long before = hb().presentCount();
      kit::CrtRandom untouched;
      untouched.seed(77);
      kit::crtSrand(77);
      c.run(se);
      EXPECT_EQ(hb().presentCount() - before, quick ? c.quickFrames : c.frames) << c.name;
      EXPECT_EQ(kit::crtRand(), untouched.next()) << c.name << " drew from the game's numbers";
      if (std::string(c.name) == "blendWipe" || std::string(c.name) == "warpOut") {
        EXPECT_FALSE(showsPattern(front())) << c.name;
      } else {
        // The effect ends on the captured screen, unshifted.
        EXPECT_TRUE(showsPattern(front())) << c.name << " does not end on the screen it captured";
      }
      EXPECT_TRUE(hb().boxes().empty()) << c.name;
    }
  }
}

// The wipe ends nearly black; the warp out ends with the bands sheared apart.
TEST_F(ScreenEffectTest, WipeAndWarpOutEndAwayFromTheScreen) {
  ScreenEffect& se = ScreenEffect::getInstance();
  se.setVSync(1);
  kit::drawBox(0, 0, 512, 480, kit::rgb(200, 200, 200), true);
  kit::present();
  se.blendWipe();
  long lit = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 512; ++x) lit += kit::luminance(front().at(x, y)) > 40;
  EXPECT_LT(lit, 512 * 480 / 20) << "the last frame of the wipe should be nearly black";

  kit::clearDrawTarget();
  drawPattern();
  kit::present();
  se.warpOut();
  // Step 61 shears the bands by 488 pixels in alternate directions: the top
  // band leans right at its top and left at its bottom, the next one the
  // other way round.
  struct Point {
    int x, y;
    bool lit;
  };
  const Point points[] = {
      {100, 0, false}, {500, 0, true},   {100, 59, false},  {10, 59, true},
      {10, 60, true},  {100, 60, false}, {100, 119, false}, {500, 119, true},
  };
  for (const Point& p : points)
    EXPECT_EQ(front().at(p.x, p.y) != 0, p.lit) << "(" << p.x << ", " << p.y << ")";
}

TEST_F(ScreenEffectTest, BlendWipeStopsWhenTheProgramMustEnd) {
  ScreenEffect& se = ScreenEffect::getInstance();
  se.setVSync(0);
  hb().requestClose();
  const long before = hb().presentCount();
  se.blendWipe();
  EXPECT_EQ(hb().presentCount(), before);
}

TEST_F(ScreenEffectTest, FailedCaptureIsReportedAndTheEffectGoesOn) {
  ScreenEffect& se = ScreenEffect::getInstance();
  se.setVSync(0);
  kit::detail::resetGraphics();  // the kit forgot the capture graphic
  const long before = hb().presentCount();
  se.flash();
  EXPECT_EQ(hb().presentCount() - before, 2);
  ASSERT_EQ(hb().boxes().size(), 1u);
  EXPECT_EQ(hb().boxes()[0].title, "エラー");
  EXPECT_EQ(hb().boxes()[0].text, "画面のキャプチャに失敗しました");
  EXPECT_EQ(kit::drawTarget(), kit::kBackBuffer);
}

TEST_F(ScreenEffectTest, MissingBlendMaskIsFatal) {
  std::filesystem::remove(dir().path() / "GameData/EffectData/BlendGraph.bmp");
  try {
    ScreenEffect::getInstance();
    ADD_FAILURE() << "the process did not end";
  } catch (const kit::FatalExit& e) {
    EXPECT_EQ(e.reason, "BlendGraph.bmpが読み込めませんでした") << test::utf8(e.reason);
  }
  ASSERT_EQ(hb().boxes().size(), 1u);
  EXPECT_EQ(hb().boxes()[0].title, "デバッグ");
}

}  // namespace

namespace {

// A headless backend that shows the test every presented screen.
class FrameRecorder : public kit::HeadlessBackend {
 public:
  void present(const kit::Surface& screen, int clientWidth) override {
    HeadlessBackend::present(screen, clientWidth);
    times.push_back(ticks());
    if (onFrame) onFrame(screen);
  }
  std::vector<uint32_t> times;
  std::function<void(const kit::Surface&)> onFrame;
};

// Pictures in which every pixel tells where it came from: the red and green
// channels hold the low bits of x and y, the blue one a tag and their high bits.
constexpr int kShownTag = 0x80;  // the picture on the screen shown
constexpr int kBackTag = 0x40;   // the picture left in the back buffer
kit::Color tagged(int tag, int x, int y) {
  return kit::rgb(x & 255, y & 255, tag | ((x >> 8) << 1) | (y >> 8));
}
struct Origin {
  int tag = 0;  // 0: no tagged pixel
  int x = 0;
  int y = 0;
};
Origin originOf(kit::Color c) {
  const int b = kit::blueOf(c);
  const int tag = b & 0xC0;
  if ((tag != kShownTag && tag != kBackTag) || (b & 0x3C)) return {};
  return {tag, kit::redOf(c) | (((b >> 1) & 1) << 8), kit::greenOf(c) | ((b & 1) << 8)};
}

// The 512 x 480 view of a presented screen, in words a sequence of frames can
// be compared by:
//   "white", "dark red": the whole view in that colour;
//   "shown", "back": the picture of the screen shown or of the back buffer, in place;
//   "shown+dx,dy": the screen shown moved by (dx, dy) where it covers the view,
//     with what was there before left around it ("... on black" when that is black);
//   "back sheared N": the eight 60-line bands of the back buffer's picture on
//     black, each moved sideways by an amount that runs evenly from +N at its top
//     edge to -N at its bottom edge for bands 0, 2, 4, 6 and the other way round
//     for bands 1, 3, 5, 7 (N a multiple of 8);
//   "other".
std::string describe(const kit::Surface& s) {
  auto uniform = [&](kit::Color c) {
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 512; ++x)
        if (s.at(x, y) != c) return false;
    return true;
  };
  if (uniform(kit::rgb(255, 255, 255))) return "white";
  if (uniform(kit::rgb(128, 0, 0))) return "dark red";

  // Moved as a whole: the centre tells by how much.
  const Origin centre = originOf(s.at(256, 240));
  if (centre.tag != 0) {
    const int dx = 256 - centre.x, dy = 240 - centre.y;
    // The moved picture covers [x1, x2) x [y1, y2) of the view.
    const int x1 = std::max(0, dx), x2 = std::min(512, 512 + dx);
    const int y1 = std::max(0, dy), y2 = std::min(480, 480 + dy);
    bool moved = true, blackAround = false;
    for (int y = 0; y < 480 && moved; ++y)
      for (int x = 0; x < 512; ++x) {
        const bool inside = x >= x1 && x < x2 && y >= y1 && y < y2;
        if (inside) {
          const Origin o = originOf(s.at(x, y));
          if (o.tag != centre.tag || o.x != x - dx || o.y != y - dy) {
            moved = false;
            break;
          }
        } else if (s.at(x, y) == 0) {
          blackAround = true;
        }
      }
    const std::string name = centre.tag == kShownTag ? "shown" : "back";
    if (moved && dx == 0 && dy == 0) return name;
    if (moved)
      return name + "+" + std::to_string(dx) + "," + std::to_string(dy) +
             (blackAround ? " on black" : "");
  }

  // Sheared bands: measure how far each band's top, middle and bottom rows moved.
  auto rowShift = [&](int y, int& shift) {
    int first = -1;
    for (int x = 0; x < 512 && first < 0; ++x)
      if (s.at(x, y) != 0) first = x;
    if (first < 0) return false;
    shift = first - originOf(s.at(first, y)).x;
    // Moved right: black, then the row from its start; moved left: the row
    // from -shift on, then black.
    for (int x = 0; x < 512; ++x) {
      const Origin o = originOf(s.at(x, y));
      const bool lit = shift >= 0 ? x >= shift : x < 512 + shift;
      if (lit ? (o.tag != kBackTag || o.x != x - shift || o.y != y) : s.at(x, y) != 0)
        return false;
    }
    return true;
  };
  int top0 = 0;
  if (!rowShift(0, top0) || top0 <= 0) return "other";
  // A row r of a band moved by N * (1 - (2r + 1) / 60): the top row by N * 59 / 60.
  const int n = 8 * static_cast<int>(std::lround(top0 * 60.0 / 59.0 / 8.0));
  for (int band = 0; band < 8; ++band)
    for (int r : {0, 29, 59}) {
      int shift = 0;
      if (!rowShift(60 * band + r, shift)) return "other";
      const double leaning = n * (1.0 - (2.0 * r + 1.0) / 60.0);
      const double want = band % 2 == 0 ? leaning : -leaning;
      if (std::abs(shift - want) > n / 30.0 + 2.0) return "other";
    }
  return "back sheared " + std::to_string(n);
}

class EffectFrames : public test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    ScreenEffect::resetInstance();
    test::copyBundled(dir(), {"GameData/EffectData/BlendGraph.bmp"});
    auto owned = std::make_unique<FrameRecorder>();
    rec_ = owned.get();
    kit::setBackend(std::move(owned));
    ASSERT_EQ(kit::init(), 0);
    // Presents take no time: only the effects' own waits move the clock.
    rec_->setPresentCost(0, 0);
    ScreenEffect::getInstance().setVSync(1);
    shown_ = picture(kShownTag);
    back_ = picture(kBackTag);
  }
  void TearDown() override {
    ScreenEffect::setQuickEffects(false);
    ScreenEffect::resetInstance();
    KitTest::TearDown();
  }
  static int picture(int tag) {
    kit::Surface s(512, 480);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 512; ++x) s.at(x, y) = tagged(tag, x, y);
    const int g = kit::makeGraph(512, 480);
    kit::setGraphPixels(g, std::move(s));
    return g;
  }
  // The screen shown holds the tagged picture, the back buffer `back` (a
  // graphic, or a colour when backColour is set); then recording starts.
  void prepare(int back, std::optional<kit::Color> backColour = std::nullopt) {
    rec_->onFrame = nullptr;
    kit::clearDrawTarget();
    kit::drawGraph(0, 0, shown_, false);
    kit::present();
    if (backColour)
      kit::drawBox(0, 0, kit::kScreenWidth, kit::kScreenHeight, *backColour, true);
    else
      kit::drawGraph(0, 0, back, false);
    rec_->times.clear();
    labels_.clear();
    start_ = kit::nowMs();
    rec_->onFrame = [this](const kit::Surface& s) { labels_.push_back(describe(s)); };
  }
  std::vector<uint32_t> times() const {
    std::vector<uint32_t> out;
    for (uint32_t t : rec_->times) out.push_back(t - start_);
    return out;
  }

  FrameRecorder* rec_ = nullptr;
  int shown_ = -1;
  int back_ = -1;
  uint32_t start_ = 0;
  std::vector<std::string> labels_;
};

using Labels = std::vector<std::string>;
using Times = std::vector<uint32_t>;

TEST_F(EffectFrames, FlashesShowTheirColourThenTheCapturedScreen) {
  ScreenEffect& se = ScreenEffect::getInstance();
  const kit::Color grey = kit::rgb(9, 9, 9);

  prepare(-1, grey);
  se.flash();
  EXPECT_EQ(labels_, (Labels{"white", "shown"}));
  EXPECT_EQ(times(), (Times{0, 0}));

  prepare(-1, grey);
  se.damageFlash();
  EXPECT_EQ(labels_, (Labels{"dark red", "shown"}));

  // 50 ms of white, 100 ms of the screen, 50 ms of white, then the screen.
  prepare(-1, grey);
  se.doubleFlash();
  EXPECT_EQ(labels_, (Labels{"white", "shown", "white", "shown"}));
  EXPECT_EQ(times(), (Times{0, 50, 150, 200}));
}

// Ten frames of the captured screen at random offsets, y drawn before x, each
// after 10 ms and drawn over the last frame without clearing; then the screen
// in place.
TEST_F(EffectFrames, ShakeMovesTheCaptureTenTimesThenPutsItBack) {
  ScreenEffect& se = ScreenEffect::getInstance();
  kit::seedCosmeticRandom(7);
  Labels want;
  for (int n = 0; n < 10; ++n) {
    const int dy = kit::cosmeticRandom(32) - 16;
    const int dx = kit::cosmeticRandom(32) - 16;
    want.push_back(dx == 0 && dy == 0
                       ? "shown"
                       : "shown+" + std::to_string(dx) + "," + std::to_string(dy));
  }
  want.push_back("shown");
  kit::seedCosmeticRandom(7);

  prepare(-1, kit::rgb(9, 9, 9));
  se.shake();
  EXPECT_EQ(labels_, want);
  EXPECT_EQ(times(), (Times{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 100}));
}

// Each step shows the captured screen, then the bands of the drawing target
// sheared by 8 pixels per step: out from 0 to 488, in from 488 back to 0.
TEST_F(EffectFrames, WarpsAlternateTheScreenAndItsShearedBands) {
  ScreenEffect& se = ScreenEffect::getInstance();
  auto sheared = [](int i) { return i == 0 ? "back" : "back sheared " + std::to_string(8 * i); };

  // Out: the plain frames are the screen shown, the bands come from the back
  // buffer (the current drawing target).
  prepare(back_);
  se.warpOut();
  Labels want;
  for (int i = 0; i <= 61; ++i) {
    want.push_back("shown");
    want.push_back(sheared(i));
  }
  EXPECT_EQ(labels_, want);

  // In: both come from the back buffer.
  prepare(back_);
  se.warpIn();
  want.clear();
  for (int i = 61; i >= 0; --i) {
    want.push_back("back");
    want.push_back(sheared(i));
  }
  EXPECT_EQ(labels_, want);
}

// Frame n is black with the captured screen drawn over it through the mask at
// border 16n (range 255); the wipe checks for the end of the program before
// every frame.
TEST_F(EffectFrames, BlendWipeDrawsThroughTheMaskOverBlackEachFrame) {
  ScreenEffect& se = ScreenEffect::getInstance();
  const int mask = kit::loadBlendGraph("GameData/EffectData/BlendGraph.bmp");
  ASSERT_NE(mask, -1);
  const kit::Surface& maskPixels = *kit::graphSurface(mask);
  const kit::Surface& shownPixels = *kit::graphSurface(shown_);

  // White behind: a frame not cleared to black would show it.
  prepare(-1, kit::rgb(255, 255, 255));
  int frame = 0;
  rec_->onFrame = [&](const kit::Surface& s) {
    kit::Surface want(512, 480);
    kit::blitBlended(want, shownPixels, 0, 0, maskPixels, 16 * frame, 255,
                     kit::Transparency::Opaque);
    int wrong = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 512; ++x) wrong += s.at(x, y) != want.at(x, y);
    EXPECT_EQ(wrong, 0) << "frame " << frame;
    ++frame;
  };
  se.blendWipe();
  EXPECT_EQ(frame, 16);

  // The window closed while the third frame was shown: no fourth.
  prepare(-1, kit::rgb(255, 255, 255));
  int shown = 0;
  rec_->onFrame = [&](const kit::Surface&) {
    if (++shown == 3) rec_->requestClose();
  };
  se.blendWipe();
  EXPECT_EQ(shown, 3);
}

}  // namespace
