// The SDL backend's software present path: the integer scaler and the
// placement that centres the screen, the window's pixels after presents
// (under SDL's dummy video driver, which keeps them in memory), mouse points
// mapped back to screen pixels, a click shorter than a frame, the window kept
// on the display when it widens, and the names that mark a software OpenGL.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <span>
#include <string>

#include "kit/graphics.h"
#include "kit/input.h"
#include "kit/sdl/scaled_copy.h"
#include "kit/sdl/sdl_backend.h"
#include "kit/sdl/sdl_screen.h"
#include "kit/system.h"

namespace {

kit::Surface patterned(int w, int h) {
  kit::Surface s(w, h);
  uint32_t seed = 12345;
  for (uint32_t& p : s.px) {
    seed = seed * 1103515245u + 12345u;
    p = (seed >> 8) & 0xFFFFFF;
  }
  return s;
}

TEST(ScaledCopy, EachPixelBecomesAWholeBlockWhereverItLands) {
  const kit::Surface src = patterned(20, 12);
  constexpr uint32_t kUntouched = 0xAB000000;
  struct Case {
    int scale, x, y;
    kit::Rect part;
  };
  const Case cases[] = {{1, 3, 2, {0, 0, 20, 12}},   {2, 5, 1, {0, 0, 20, 12}},
                        {3, -7, -4, {0, 0, 20, 12}}, {2, 1, 0, {4, 3, 9, 11}},
                        {3, 2, 2, {-5, -5, 30, 2}},  {2, 0, 0, {6, 6, 6, 9}},
                        {2, 2, 1, {0, 0, 20, 12}},   {2, 4, 0, {1, 0, 19, 12}},
                        // The buffer's last row is a block's first: its second is not written.
                        {2, 3, 8, {0, 0, 20, 12}},   {2, 1, -3, {0, 0, 20, 12}}};
  // Rows of 50 pixels start halfway into 16 bytes every other row; rows of
  // 52 keep the alignment of the first (both rows of a doubled block are
  // written at once, past the cache where they are aligned). A row past the
  // buffer's last stays untouched.
  for (const int pitch : {50, 52})
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale << " at " << c.x << "," << c.y
                                    << ", pitch " << pitch);
    const int w = 47, h = 31;
    std::vector<uint32_t> buffer(static_cast<size_t>(pitch) * (h + 1), kUntouched);
    kit::copyScaled(src, c.part, c.scale, c.x, c.y, buffer.data(), w, h, pitch);
    for (int y = 0; y <= h; ++y) {
      for (int x = 0; x < pitch; ++x) {
        const int dx = x - c.x, dy = y - c.y;
        const int sx = dx >= 0 ? dx / c.scale : -1, sy = dy >= 0 ? dy / c.scale : -1;
        const bool in = x < w && y < h && sx >= std::max(c.part.x1, 0) && sx < std::min(c.part.x2, 20) &&
                        sy >= std::max(c.part.y1, 0) && sy < std::min(c.part.y2, 12);
        ASSERT_EQ(buffer[static_cast<size_t>(y) * pitch + x], in ? src.at(sx, sy) : kUntouched)
            << x << "," << y;
      }
    }
  }
}

TEST(ScaledCopy, ScreenIsCentredAtTheLargestWholeScale) {
  struct Case {
    int windowW, windowH, shownW;
    kit::ScreenPlacement want;
  };
  const Case cases[] = {{1024, 960, 512, {2, 0, 0}},  {1100, 1000, 512, {2, 38, 20}},
                        {600, 500, 512, {1, 44, 10}}, {300, 200, 512, {1, -106, -140}},
                        {2441, 1440, 812, {3, 2, 0}}, {1624, 2000, 812, {2, 0, 520}}};
  for (const Case& c : cases) {
    const kit::ScreenPlacement p = kit::placeScreen(c.windowW, c.windowH, c.shownW, 480);
    EXPECT_EQ(p.scale, c.want.scale) << c.windowW << "x" << c.windowH;
    EXPECT_EQ(p.x, c.want.x) << c.windowW << "x" << c.windowH;
    EXPECT_EQ(p.y, c.want.y) << c.windowW << "x" << c.windowH;
  }
}

TEST(PresentPath, SoftwareRasterisersAreKnownByName) {
  for (const char* soft : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer",
                           "D3D12 (Microsoft Basic Render Driver)", "zink (lavapipe)",
                           "SwiftShader Device (Subzero)"})
    EXPECT_TRUE(kit::isSoftwareRenderer(soft)) << soft;
  for (const char* hard : {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)",
                           "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)",
                           "NVIDIA GeForce GTX 1060/PCIe/SSE2", "virgl", ""})
    EXPECT_FALSE(kit::isSoftwareRenderer(hard)) << hard;
  EXPECT_FALSE(kit::isSoftwareRenderer(nullptr));
}

class SdlScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  void TearDown() override { kit::setBackend(nullptr); }

  void start(kit::PresentPath path, int scale) {
    kit::SdlOptions options;
    options.path = path;
    options.scale = scale;
    kit::setBackend(kit::makeSdlBackend(options));
    ASSERT_EQ(kit::init(), 0);
    window_ = nullptr;
    // The game's window: the one open window of that title.
    for (Uint32 id = 1; id < 100000 && !window_; ++id) {
      SDL_Window* w = SDL_GetWindowFromID(id);
      if (w && std::string(SDL_GetWindowTitle(w)) == "Hakoniwa") window_ = w;
    }
    ASSERT_NE(window_, nullptr);
  }

  // The window's pixel, without the unused top byte.
  uint32_t shown(int x, int y) {
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    return static_cast<const uint32_t*>(s->pixels)[static_cast<size_t>(y) * (s->pitch / 4) + x] &
           0xFFFFFF;
  }

  // Every window pixel is the screen's pixel under it at that scale and
  // offset, or black around the picture.
  void expectPicture(int scale, int offsetX, int offsetY, int shownW = 512) {
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    ASSERT_NE(s, nullptr);
    const kit::Surface& screen = *kit::graphSurface(kit::kFrontBuffer);
    for (int y = 0; y < s->h; ++y) {
      for (int x = 0; x < s->w; ++x) {
        const int sx = x - offsetX, sy = y - offsetY;
        const bool in = sx >= 0 && sy >= 0 && sx < shownW * scale && sy < 480 * scale;
        const uint32_t want = in ? screen.at(sx / scale, sy / scale) : 0;
        ASSERT_EQ(shown(x, y), want) << x << "," << y;
      }
    }
  }

  static void drawPicture() {
    for (int i = 0; i < 32; ++i)
      kit::drawBox(16 * i, 0, 16 * i + 16, 480, kit::rgb(8 * i, 255 - 8 * i, 77), true);
    kit::drawBox(100, 100, 103, 101, kit::rgb(255, 255, 255), true);
  }

  SDL_Window* window_ = nullptr;
};

TEST_F(SdlScreen, SoftwarePathShowsTheScreenScaledAndFollowsChanges) {
  start(kit::PresentPath::Software, 2);
  EXPECT_STREQ(kit::sdlPresentPathName(kit::backend()), "software");
  drawPicture();
  kit::present();
  expectPicture(2, 0, 0);
  // A small change reaches the window; the rest stays.
  kit::drawBox(300, 200, 305, 210, kit::rgb(1, 2, 3), true);
  kit::present();
  EXPECT_EQ(shown(600, 400), kit::rgb(1, 2, 3));
  expectPicture(2, 0, 0);

  // A mouse point in the window is a point of the screen.
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = SDL_GetWindowID(window_);
  e.motion.x = 201;
  e.motion.y = 99;
  SDL_PushEvent(&e);
  kit::processEvents();
  int mx = 0, my = 0;
  kit::backend()->mousePosition(mx, my);
  EXPECT_EQ(mx, 100);
  EXPECT_EQ(my, 49);

  // A larger window: the picture centred at the largest whole scale, black around.
  SDL_SetWindowSize(window_, 1200, 1000);
  kit::processEvents();
  expectPicture(2, 88, 20);

  // The wide client area (the editors' strip): the window grows to show it.
  kit::drawBox(700, 10, 720, 20, kit::rgb(9, 99, 199), true);
  kit::present();
  kit::setClientWidth(812);
  kit::processEvents();
  expectPicture(2, 0, 0, 812);
}

// In a window larger than the picture (black around it): a change right of
// the shown columns stays off the window, and a point left of or above the
// picture is left of or above column and row 0, not on them.
TEST_F(SdlScreen, SoftwareWindowShowsOnlyTheShownColumnsAndPlacesPointsOutsideThePicture) {
  start(kit::PresentPath::Software, 2);
  SDL_SetWindowSize(window_, 1200, 1000);
  kit::processEvents();
  drawPicture();
  kit::present();
  kit::drawBox(515, 100, 560, 140, kit::rgb(250, 250, 0), true);
  kit::drawBox(500, 300, 530, 310, kit::rgb(0, 250, 250), true);
  kit::present();
  expectPicture(2, 88, 20);
  struct Point {
    int x, y, screenX, screenY;
  } points[] = {{88, 20, 0, 0},       {87, 19, -1, -1},     {86, 21, -1, 0},
                {0, 0, -44, -10},     {1111, 979, 511, 479}, {1112, 980, 512, 480}};
  for (const Point& p : points) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(window_);
    e.motion.x = p.x;
    e.motion.y = p.y;
    SDL_PushEvent(&e);
    kit::processEvents();
    int mx = 0, my = 0;
    kit::backend()->mousePosition(mx, my);
    EXPECT_EQ(mx, p.screenX) << p.x << "," << p.y;
    EXPECT_EQ(my, p.screenY) << p.x << "," << p.y;
  }
}

// A present at a new client width shows the window whole at that width,
// even with nothing changed on the screen.
TEST_F(SdlScreen, ANewClientWidthPaintsTheWindowWhole) {
  start(kit::PresentPath::Software, 1);
  SDL_Window* own = SDL_CreateWindow("Other", 0, 0, 812, 480, 0);
  ASSERT_NE(own, nullptr);
  std::unique_ptr<kit::SdlScreen> screen = kit::SdlScreen::open(own, kit::PresentPath::Software, 512);
  ASSERT_NE(screen, nullptr);
  const kit::Surface picture = patterned(812, 480);
  const kit::Rect whole{0, 0, 812, 480};
  screen->present(picture, 512, {&whole, 1});
  screen->present(picture, 812, {});
  SDL_Surface* s = SDL_GetWindowSurface(own);
  ASSERT_NE(s, nullptr);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 812; ++x) {
      const uint32_t got = static_cast<const uint32_t*>(s->pixels)[static_cast<size_t>(y) * (s->pitch / 4) + x];
      ASSERT_EQ(got & 0xFFFFFF, picture.at(x, y)) << x << "," << y;
    }
  }
  screen.reset();
  SDL_DestroyWindow(own);
}

TEST_F(SdlScreen, AcceleratedPathFallsBackToTheWindowsPixels) {
  // The dummy driver has no accelerated renderer.
  start(kit::PresentPath::Accelerated, 1);
  EXPECT_STREQ(kit::sdlPresentPathName(kit::backend()), "software");
  drawPicture();
  kit::present();
  expectPicture(1, 0, 0);
}

// With vertical sync on, every present waits for the display's next refresh,
// one with nothing changed as well: the game then paces its frames by the
// presents alone, and a present that returned at once would run it flat out.
// Without it, no present waits. Both paths; the
// accelerated one on SDL's software renderer, which waits as a display would.
TEST_F(SdlScreen, WithVerticalSyncEveryPresentWaitsForTheDisplay) {
  start(kit::PresentPath::Software, 1);  // SDL's video is up
  const kit::Surface picture = patterned(812, 480);
  const kit::Rect whole{0, 0, 812, 480};
  const kit::Rect part{10, 10, 20, 20};
  const struct {
    const char* name;
    std::unique_ptr<kit::SdlScreen> (*open)(SDL_Window*);
  } paths[] = {
      {"accelerated",
       [](SDL_Window* w) {
         return kit::SdlScreen::openOnRenderer(SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE),
                                               512);
       }},
      {"software",
       [](SDL_Window* w) { return kit::SdlScreen::open(w, kit::PresentPath::Software, 512); }},
  };
  // Milliseconds that ten presents take, with the changes given.
  auto tenPresents = [&](kit::SdlScreen& screen, std::span<const kit::Rect> changed) {
    const Uint64 start = SDL_GetTicks64();
    for (int i = 0; i < 10; ++i) screen.present(picture, 512, changed);
    return SDL_GetTicks64() - start;
  };
  for (const auto& path : paths) {
    SCOPED_TRACE(path.name);
    SDL_Window* own = SDL_CreateWindow("Other", 0, 0, 512, 480, 0);
    ASSERT_NE(own, nullptr);
    std::unique_ptr<kit::SdlScreen> screen = path.open(own);
    ASSERT_NE(screen, nullptr);
    screen->present(picture, 512, {&whole, 1});
    EXPECT_LT(tenPresents(*screen, {}), 9u * 16u);
    EXPECT_LT(tenPresents(*screen, {&part, 1}), 9u * 16u);

    screen->setVSync(true);
    screen->present(picture, 512, {});  // lines up with the display
    // Ten refreshes of a 60 Hz display take 167 ms; nine whole ones at least.
    EXPECT_GE(tenPresents(*screen, {}), 9u * 16u);
    EXPECT_GE(tenPresents(*screen, {&part, 1}), 9u * 16u);

    screen->setVSync(false);
    screen->present(picture, 512, {});
    EXPECT_LT(tenPresents(*screen, {}), 9u * 16u);
    EXPECT_LT(tenPresents(*screen, {&part, 1}), 9u * 16u);
    screen.reset();
    SDL_DestroyWindow(own);
  }
}

TEST(KeepOnDisplay, AWindowRunningPastAnEdgeMovesBackInside) {
  struct Case {
    int x, w, frameLeft, frameRight, left, width, expected;
  };
  const Case cases[] = {
      {100, 512, 0, 0, 0, 1024, 100},   // fits: stays
      {600, 812, 0, 0, 0, 1024, 212},   // widened past the right edge
      {600, 812, 4, 6, 0, 1024, 206},   // its frame counts too
      {1700, 812, 0, 0, 1024, 1280, 1492},  // a second display to the right
      {-50, 512, 4, 4, 0, 1024, 4},     // past the left edge
      {300, 1624, 0, 0, 0, 1280, 0},    // wider than the display: its left edge shows
  };
  for (const Case& c : cases)
    EXPECT_EQ(kit::keepOnDisplay(c.x, c.w, c.frameLeft, c.frameRight, c.left, c.width), c.expected)
        << c.x << " " << c.w;
}

TEST_F(SdlScreen, WideningKeepsTheWindowOnTheDisplay) {
  start(kit::PresentPath::Software, 1);
  SDL_Rect usable;
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
  ASSERT_LT(812, usable.w);
  // Where a 512-wide window fits, an 812-wide one does not.
  const int x = usable.x + usable.w - 600;
  SDL_SetWindowPosition(window_, x, usable.y + 30);
  kit::setClientWidth(812);
  int wx = 0, wy = 0, ww = 0, wh = 0;
  SDL_GetWindowPosition(window_, &wx, &wy);
  SDL_GetWindowSize(window_, &ww, &wh);
  EXPECT_EQ(ww, 812);
  EXPECT_EQ(wx + ww, usable.x + usable.w);
  EXPECT_EQ(wy, usable.y + 30);
  // Narrowing again puts it back where it was put.
  kit::setClientWidth(512);
  SDL_GetWindowPosition(window_, &wx, &wy);
  EXPECT_EQ(wx, x);
  EXPECT_EQ(wy, usable.y + 30);
  // Moved while wide, it stays where it was moved to.
  kit::setClientWidth(812);
  SDL_SetWindowPosition(window_, usable.x + 5, usable.y + 40);
  kit::setClientWidth(512);
  SDL_GetWindowPosition(window_, &wx, &wy);
  EXPECT_EQ(wx, usable.x + 5);
  EXPECT_EQ(wy, usable.y + 40);
  // Where the wide window fits, nothing moves either way.
  kit::setClientWidth(812);
  kit::setClientWidth(512);
  SDL_GetWindowPosition(window_, &wx, &wy);
  EXPECT_EQ(wx, usable.x + 5);
}

TEST_F(SdlScreen, AClickBetweenTwoFramesReadsAsDownOnceThenUp) {
  start(kit::PresentPath::Software, 1);
  auto button = [&](Uint32 type, Uint8 which) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(window_);
    e.button.button = which;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = 10;
    e.button.y = 20;
    SDL_PushEvent(&e);
  };
  // Pressed and released within one pump of events.
  button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
  kit::processEvents();
  EXPECT_EQ(kit::getMouseButtons(), kit::mouse::Left);
  EXPECT_EQ(kit::getMouseButtons(), 0);
  // Held buttons read as held; a right click on top reads once.
  button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
  button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT);
  kit::processEvents();
  EXPECT_EQ(kit::getMouseButtons(), kit::mouse::Left | kit::mouse::Right);
  EXPECT_EQ(kit::getMouseButtons(), kit::mouse::Left);
  button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
  kit::processEvents();
  EXPECT_EQ(kit::getMouseButtons(), 0);
  // A click nobody reads in its frame still reads in the next one, and is
  // forgotten after that: switching the editor on later finds no old click.
  button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
  kit::processEvents();
  kit::present();
  EXPECT_EQ(kit::getMouseButtons(), kit::mouse::Left);
  button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
  kit::processEvents();
  kit::present();
  kit::present();
  EXPECT_EQ(kit::getMouseButtons(), 0);
}

}  // namespace
