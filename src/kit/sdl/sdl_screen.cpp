#include "kit/sdl/sdl_screen.h"

#include <SDL.h>
#include <time.h>

#include <cstring>
#include <vector>

#include "kit/graphics.h"
#include "kit/sdl/scaled_copy.h"
#include "kit/sdl/sdl_x11.h"

namespace kit {
namespace {

// --- accelerated: SDL's renderer ---------------------------------------------------

class AcceleratedScreen : public SdlScreen {
 public:
  AcceleratedScreen(SDL_Renderer* renderer, SDL_Texture* texture, int clientWidth)
      : renderer_(renderer), texture_(texture) {
    resized(clientWidth);
    SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
  }
  ~AcceleratedScreen() override {
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
  }

  PresentPath path() const override { return PresentPath::Accelerated; }

  void present(const Surface& screen, int clientWidth, std::span<const Rect> changed) override {
    // The texture keeps what it was given: only the changes are uploaded.
    bool fresh = fullUpload_ || redraw_;
    if (fullUpload_) {
      SDL_UpdateTexture(texture_, nullptr, screen.px.data(), screen.w * 4);
      fullUpload_ = false;
    } else {
      for (const Rect& r : changed) {
        const Rect part = clipTo(screen, r);
        if (part.empty()) continue;
        SDL_Rect u{part.x1, part.y1, part.x2 - part.x1, part.y2 - part.y1};
        SDL_UpdateTexture(texture_, &u,
                          &screen.px[static_cast<size_t>(part.y1) * screen.w + part.x1],
                          screen.w * 4);
        fresh = true;
      }
    }
    // Nothing new to show: the window keeps its picture. With vertical sync
    // the present still waits for the display, as the game's pacing expects.
    if (!fresh && !vsync_) return;
    SDL_Rect src{0, 0, clientWidth, screen.h};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, &src, nullptr);
    SDL_RenderPresent(renderer_);
    redraw_ = false;
  }

  void setVSync(bool on) override {
    vsync_ = on;
    SDL_RenderSetVSync(renderer_, on ? 1 : 0);
  }
  void resized(int clientWidth) override {
    SDL_RenderSetLogicalSize(renderer_, clientWidth, kScreenHeight);
    redraw_ = true;
  }
  // The next present draws the whole window anew, changed or not.
  void exposed() override { redraw_ = true; }
  void toScreen(int&, int&) const override {}

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* texture_;
  bool fullUpload_ = true;
  bool redraw_ = true;
  bool vsync_ = false;
};

// --- software: the window's own pixels --------------------------------------------------

class SoftwareScreen : public SdlScreen {
 public:
  SoftwareScreen(SDL_Window* window, int clientWidth)
      : window_(window), clientWidth_(clientWidth), mover_(window) {
    sent_.reserve(64);
    unfilled_.reserve(16);
  }
  ~SoftwareScreen() override {
    if (staging_) SDL_FreeSurface(staging_);
  }

  PresentPath path() const override { return PresentPath::Software; }

  void present(const Surface& screen, int clientWidth, std::span<const Rect> changed) override {
    take(screen, clientWidth);
    if (full_ || !changed.empty()) paint(screen, changed);
    if (vsync_) waitForRefresh();
  }

  bool canMove() const override { return mover_.usable(); }

  void presentMoved(const Surface& screen, int clientWidth, const ScreenMove& move,
                    std::span<const Rect> changed) override {
    take(screen, clientWidth);
    SDL_Surface* win = SDL_GetWindowSurface(window_);
    // The part of the move inside the shown columns, from where it comes.
    const Rect to{std::max(move.area.x1, 0), std::max(move.area.y1, 0),
                  std::min(move.area.x2, std::min(clientWidth_ + move.dx, clientWidth_)),
                  std::min(move.area.y2, screen.h)};
    const bool moving = !full_ && win && !to.empty() && mover_.usable();
    if (moving) {
      placement_ = placeScreen(win->w, win->h, clientWidth_, screen.h);
      const int s = placement_.scale;
      mover_.move(placement_.x + (to.x1 - move.dx) * s, placement_.y + (to.y1 - move.dy) * s,
                  (to.x2 - to.x1) * s, (to.y2 - to.y1) * s, move.dx * s, move.dy * s);
    } else {
      full_ = true;
    }
    paint(screen, changed);
    if (moving) {
      // Nothing sent: nothing waited for the display to do the move yet.
      if (sent_.empty()) mover_.sync();
      // What the move could not fill (hidden by another window, off the
      // screen) is drawn anew.
      unfilled_.clear();
      const ScreenPlacement& p = placement_;
      mover_.takeUnfilled([&](int x, int y, int w, int h) {
        unfilled_.push_back({floorDiv(x - p.x, p.scale), floorDiv(y - p.y, p.scale),
                             floorDiv(x + w - p.x + p.scale - 1, p.scale),
                             floorDiv(y + h - p.y + p.scale - 1, p.scale)});
      });
      if (!unfilled_.empty()) paint(screen, unfilled_);
    }
    if (vsync_) waitForRefresh();
  }

  void setVSync(bool on) override {
    vsync_ = on;
    nextRefresh_ = 0;
  }

  void resized(int clientWidth) override {
    clientWidth_ = clientWidth;
    exposed();
  }

  void exposed() override {
    full_ = true;
    if (last_) paint(*last_, {});
  }

  void toScreen(int& x, int& y) const override {
    x = floorDiv(x - placement_.x, placement_.scale);
    y = floorDiv(y - placement_.y, placement_.scale);
  }

 private:
  // Division rounding down, so points left of or above the picture stay
  // negative.
  static int floorDiv(int v, int s) { return v >= 0 ? v / s : -((-v + s - 1) / s); }

  // The screen a present shows, and its client width (a new width paints
  // the window whole).
  void take(const Surface& screen, int clientWidth) {
    last_ = &screen;
    if (clientWidth != clientWidth_) {
      clientWidth_ = clientWidth;
      full_ = true;
    }
  }

  // Draws the parts (everything, black around, when a full paint is due)
  // into the window's pixels and sends those rectangles to the display.
  void paint(const Surface& screen, std::span<const Rect> parts) {
    SDL_Surface* win = SDL_GetWindowSurface(window_);
    if (!win || win->w <= 0 || win->h <= 0) return;
    placement_ = placeScreen(win->w, win->h, clientWidth_, screen.h);
    const SDL_PixelFormat* f = win->format;
    const bool direct = f->BytesPerPixel == 4 && f->Rmask == 0xFF0000 && f->Gmask == 0xFF00 &&
                        f->Bmask == 0xFF;
    SDL_Surface* target = win;
    if (!direct) {
      // Another pixel layout: drawn in ours, then converted by SDL.
      if (!staging_ || staging_->w != win->w || staging_->h != win->h) {
        if (staging_) SDL_FreeSurface(staging_);
        staging_ = SDL_CreateRGBSurfaceWithFormat(0, win->w, win->h, 32, SDL_PIXELFORMAT_RGB888);
        if (!staging_) return;
      }
      target = staging_;
    }
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
    auto* pixels = static_cast<uint32_t*>(target->pixels);
    const int pitch = target->pitch / 4;
    const int s = placement_.scale;
    sent_.clear();
    if (full_) {
      for (int y = 0; y < target->h; ++y)
        std::memset(pixels + static_cast<size_t>(y) * pitch, 0, static_cast<size_t>(target->w) * 4);
      copyScaled(screen, {0, 0, clientWidth_, screen.h}, s, placement_.x, placement_.y, pixels,
                 target->w, target->h, pitch);
      sent_.push_back({0, 0, target->w, target->h});
    } else {
      const SDL_Rect whole{0, 0, target->w, target->h};
      for (const Rect& r : parts) {
        // Only the shown columns.
        const Rect part = clipTo(screen, {r.x1, r.y1, std::min(r.x2, clientWidth_), r.y2});
        if (part.empty()) continue;
        copyScaled(screen, part, s, placement_.x, placement_.y, pixels, target->w, target->h,
                   pitch);
        SDL_Rect sent{placement_.x + part.x1 * s, placement_.y + part.y1 * s,
                      (part.x2 - part.x1) * s, (part.y2 - part.y1) * s};
        if (SDL_IntersectRect(&sent, &whole, &sent)) sent_.push_back(sent);
      }
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    if (target != win) {
      for (SDL_Rect& r : sent_) SDL_BlitSurface(staging_, &r, win, &r);
    }
    full_ = false;
    if (!sent_.empty())
      SDL_UpdateWindowSurfaceRects(window_, sent_.data(), static_cast<int>(sent_.size()));
  }

  // Sleeps until the display's next refresh time after now, as a present
  // with vertical sync would.
  void waitForRefresh() {
    SDL_DisplayMode mode;
    int hz = SDL_GetWindowDisplayMode(window_, &mode) == 0 ? mode.refresh_rate : 0;
    if (hz <= 0) hz = 60;
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 period = freq / static_cast<Uint64>(hz);
    const Uint64 now = SDL_GetPerformanceCounter();
    if (nextRefresh_ == 0 || nextRefresh_ + 8 * period < now) nextRefresh_ = now;
    if (now >= nextRefresh_) nextRefresh_ += ((now - nextRefresh_) / period + 1) * period;
    const Uint64 ns = (nextRefresh_ - now) * 1000000000ull / freq;
    timespec t{static_cast<time_t>(ns / 1000000000ull), static_cast<long>(ns % 1000000000ull)};
    while (nanosleep(&t, &t) != 0) {
    }
  }

  SDL_Window* window_;
  int clientWidth_;
  const Surface* last_ = nullptr;
  SDL_Surface* staging_ = nullptr;
  ScreenPlacement placement_;
  std::vector<SDL_Rect> sent_;  // the rectangles of the window a paint sends
  WindowPixelMover mover_;
  std::vector<Rect> unfilled_;  // what a move left to draw anew
  bool full_ = true;
  bool vsync_ = false;
  Uint64 nextRefresh_ = 0;
};

}  // namespace

std::unique_ptr<SdlScreen> SdlScreen::open(SDL_Window* window, PresentPath path, int clientWidth) {
  if (path == PresentPath::Software) {
    // SDL would otherwise back the window's pixels with an OpenGL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!SDL_GetWindowSurface(window)) return nullptr;
    return std::make_unique<SoftwareScreen>(window, clientWidth);
  }
  return openOnRenderer(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED), clientWidth);
}

std::unique_ptr<SdlScreen> SdlScreen::openOnRenderer(SDL_Renderer* renderer, int clientWidth) {
  if (!renderer) return nullptr;
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                                           SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
  if (!texture) {
    SDL_DestroyRenderer(renderer);
    return nullptr;
  }
  return std::make_unique<AcceleratedScreen>(renderer, texture, clientWidth);
}

}  // namespace kit
