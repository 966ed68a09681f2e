#include "shell/screen_effect.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "kit/graphics.h"
#include "kit/random.h"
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

TEST_F(ScreenEffectTest, EffectFrameCountsAndTheScreenAfter) {
  struct Case {
    const char* name;
    std::function<void(ScreenEffect&)> run;
    long frames;
  };
  const Case cases[] = {
      {"blendWipe", [](ScreenEffect& s) { s.blendWipe(); }, 16},
      {"warpOut", [](ScreenEffect& s) { s.warpOut(); }, 124},
      {"warpIn", [](ScreenEffect& s) { s.warpIn(); }, 124},
      {"flash", [](ScreenEffect& s) { s.flash(); }, 2},
      {"damageFlash", [](ScreenEffect& s) { s.damageFlash(); }, 2},
      {"shake", [](ScreenEffect& s) { s.shake(); }, 11},
      {"doubleFlash", [](ScreenEffect& s) { s.doubleFlash(); }, 4},
  };
  ScreenEffect& se = ScreenEffect::getInstance();
  se.setVSync(0);
  for (const Case& c : cases) {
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
    EXPECT_EQ(hb().presentCount() - before, c.frames) << c.name;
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
