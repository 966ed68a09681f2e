#include "kit/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kit/encoding.h"
#include "kit/files.h"
#include "kit/graphics.h"
#include "kit/sdl/sdl_audio.h"
#include "kit/sdl/sdl_message_box.h"
#include "kit/sdl/sdl_process_guards.h"
#include "kit/sdl/sdl_tool_windows.h"
#include "kit/sdl/sdl_x11.h"
#include "kit/sound.h"

namespace kit {
namespace {

// The present path HAKONIWA_PRESENT asks for; Auto when unset or unknown.
PresentPath pathFromEnvironment() {
  const char* v = std::getenv("HAKONIWA_PRESENT");
  if (!v) return PresentPath::Auto;
  if (std::strcmp(v, "accelerated") == 0) return PresentPath::Accelerated;
  if (std::strcmp(v, "software") == 0) return PresentPath::Software;
  return PresentPath::Auto;
}

class SdlBackend : public Backend {
 public:
  explicit SdlBackend(SdlOptions options) : options_(options) {}
  ~SdlBackend() override { close(); }

  bool open(int clientWidth) override {
    if (window_) return true;
    PresentPath path = options_.path == PresentPath::Auto ? pathFromEnvironment() : options_.path;
    // Decided before this process touches the display.
    if (path == PresentPath::Auto) path = choosePresentPath(presentProbeInputs(), probeOpenGl);
    installEndSignals();
    installDisplayGuards();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) endWithoutDisplay(SDL_GetError());
    const char* driver = SDL_GetCurrentVideoDriver();
    // Where no display answers, SDL starts a driver without one, unasked.
    if (refusesVideoDriver(driver, SDL_GetHint(SDL_HINT_VIDEODRIVER))) endWithoutDisplay(nullptr);
    installDisplayGuards();
    noteKeyCodes();
    canWaitForEvents_ =
        driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
    clientWidth_ = clientWidth;
    scale_ = options_.scale > 0 ? options_.scale : pickScale();
    // The game window's close box is the game's to answer (it may ask first,
    // with unsaved map edits): SDL sends no quit of its own after it.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    window_ = SDL_CreateWindow("Hakoniwa", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               clientWidth_ * scale_, kScreenHeight * scale_,
                               SDL_WINDOW_RESIZABLE);
    if (!window_) return fail();
    screen_ = SdlScreen::open(window_, path, clientWidth_);
    // Without a working renderer the window's own pixels still serve.
    if (!screen_ && path == PresentPath::Accelerated)
      screen_ = SdlScreen::open(window_, PresentPath::Software, clientWidth_);
    if (!screen_) return fail();
    screen_->setVSync(vsync_);
    SDL_StopTextInput();
    active_ = true;
    detail::resetSound();
    forgetNotices();
    audio_ = openSdlAudio();  // null: the game runs silent
    return true;
  }

  void close() override {
    tools_.reset();
    detail::resetSound();
    forgetNotices();
    audio_.reset();
    screen_.reset();
    destroyWindow(window_);
    window_ = nullptr;
  }

  const char* pathName() const {
    if (!screen_) return "";
    return screen_->path() == PresentPath::Accelerated ? "accelerated" : "software";
  }

  SDL_Window* gameWindow() const { return window_; }
  SDL_Window* toolWindow(int id) const { return tools_ ? tools_->sdlWindow(id) : nullptr; }

  AudioOutput* audio() override { return audio_.get(); }

  // The editor toolkit's windows, once the game window is open.
  ui::ToolWindows* toolWindows() override {
    if (!window_) return nullptr;
    if (!tools_) {
      tools_ = std::make_unique<SdlToolWindows>(window_);
      // What the game window was given while an editor window was open is
      // not the game's: the game waited for the editor. A key still down
      // (the Escape that closed it) comes again as a press once the game
      // window has the focus: such a key is no press until it is let go.
      tools_->onLastClosed = [this] {
        forgetMouse();
        toRelease_.addHeld();
        toRelease_.dropReleased(window_);
      };
    }
    return tools_.get();
  }

  void setClientWidth(int width) override {
    if (width == clientWidth_) return;
    clientWidth_ = width;
    if (!window_) return;
    // Where the window stands before: a narrowing puts a window that the
    // widening moved back where the person had it (unless moved meanwhile).
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_SetWindowSize(window_, clientWidth_ * scale_, kScreenHeight * scale_);
    if (shifted_ && x == shiftedX_ && y == shiftedY_ && clientWidth_ < kScreenWidth) {
      SDL_SetWindowPosition(window_, userX_, userY_);
      shifted_ = false;
    } else {
      const int placed = keepOnDisplay();
      shifted_ = placed != x;
      userX_ = x;
      userY_ = y;
      shiftedX_ = placed;
      shiftedY_ = y;
    }
    if (screen_) screen_->resized(clientWidth_);
  }

  void pumpEvents() override {
    // Reading the display costs SDL several system calls, and a frame asks
    // for the events a few times in a row (the keys, the window, the wait):
    // a moment after a read the display is read again only if something
    // came. A read at least every few milliseconds still lets SDL do what it
    // does on a timer (a focus change it holds back).
    const uint64_t now = SDL_GetTicks64();
    const bool aMomentAgo = now - lastRead_ < options_.readAgainMs;
    if (!aMomentAgo || !displayIsQuiet(window_)) {
      if (aMomentAgo) ++quickReads_;
      SDL_PumpEvents();
      lastRead_ = now;
    }
    // Taken without pumping again for each one, as SDL_PollEvent would.
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) handle(e);
  }

  bool mustEnd() const override { return mustEnd_; }
  bool withdrawEnd() override {
    if (!closeBox_) return false;
    mustEnd_ = closeBox_ = false;
    return true;
  }
  bool isActive() const override { return active_; }

  void waitUntilActive() override {
    while (!active_ && !mustEnd_) {
      waitEvents(100);
      pumpEvents();
    }
  }

  void present(const Surface& screen, int clientWidth) override {
    const Rect whole{0, 0, screen.w, screen.h};
    presentChanged(screen, clientWidth, {&whole, 1});
  }

  void presentChanged(const Surface& screen, int clientWidth,
                      std::span<const Rect> changed) override {
    if (screen_) screen_->present(screen, clientWidth, changed);
  }

  bool canMoveShown() const override { return screen_ && screen_->canMove(); }
  void presentMoved(const Surface& screen, int clientWidth, const ScreenMove& move,
                    std::span<const Rect> changed) override {
    if (screen_) screen_->presentMoved(screen, clientWidth, move, changed);
  }

  void setVSync(bool on) override {
    vsync_ = on;
    if (screen_) screen_->setVSync(on);
  }

  uint32_t ticks() override { return SDL_GetTicks(); }
  void sleepMs(uint32_t ms) override { SDL_Delay(ms); }

  void waitEvents(uint32_t ms) override {
    if (canWaitForEvents_)
      waitForWindowEvents(window_, ms);
    else
      SDL_Delay(ms);
  }

  bool readKeys(uint8_t keys[256]) override {
    // The keys as they are now: the events that came since the last pump
    // first, so a key released during a long frame does not read as still
    // held (the game would walk on for a frame that key no longer asks).
    pumpEvents();
    toRelease_.dropReleased(window_);
    for (int k = 0; k < 256; ++k) {
      // A key pressed and released since the last read reads down once.
      keys[k] = held_[k] || pressedSinceRead_[k] ? 1 : 0;
      pressedSinceRead_[k] = false;
    }
    return true;
  }

  long quickReads() const { return quickReads_; }

  int mouseButtons() override { return buttons_; }
  int takeMousePresses() override {
    const int pressed = pressed_;
    pressed_ = 0;
    return pressed;
  }
  void mousePosition(int& x, int& y) override {
    x = mouseX_;
    y = mouseY_;
  }

  void setTextInput(bool on) override {
    if (on)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
  }

  std::string takeTextInput() override {
    std::string out;
    out.swap(typed_);
    return out;
  }

  BoxAnswer showBox(std::string_view title, std::string_view text, BoxKind kind) override {
    std::string t = toUtf8(title), m = toUtf8(text);
    std::fprintf(stderr, "[%s] %s\n", t.c_str(), m.c_str());
    BoxAnswer answer = boxButtons(kind).escape;
    // Without a display (SDL's dummy and offscreen drivers, or none at all)
    // nobody could answer: the box answers as Escape would.
    if (canWaitForEvents_ && SDL_WasInit(SDL_INIT_VIDEO)) {
      if (tools_) tools_->setBoxOpen(true);
      struct BoxClosed {
        SdlToolWindows* tools;
        ~BoxClosed() {
          if (tools) tools->setBoxOpen(false);
        }
      } boxClosed{tools_.get()};
      answer = runSdlBox(window_, title, text, kind, toRelease_, [this](const SDL_Event& e) {
        if (e.type == SDL_WINDOWEVENT && tools_) {
          // Editor windows uncovered meanwhile are painted again; their
          // other requests wait for the box.
          if (e.window.event == SDL_WINDOWEVENT_EXPOSED) tools_->take(e);
          if (tools_->owns(e.window.windowID)) return;
        }
        handle(e);
      });
    }
    // Keys released while the box had the focus must not stay held, and a
    // click made meanwhile is not the game's.
    // The key that answered (and any other still held from before) comes
    // again as a new press, or as repeats, when the game window takes the
    // focus back: each of them is no press until it has been let go of.
    SDL_ResetKeyboard();
    // The releases the reset queued are not the player's.
    SDL_FlushEvents(SDL_KEYDOWN, SDL_KEYUP);
    std::memset(held_, 0, sizeof held_);
    std::memset(pressedSinceRead_, 0, sizeof pressedSinceRead_);
    forgetMouse();
    return answer;
  }

  void consoleLine(std::string_view utf8) override {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(utf8.size()), utf8.data());
  }

  [[noreturn]] void exitProcess(int code, const std::string&) override {
    std::fflush(nullptr);
    close();
    SDL_Quit();
    std::_Exit(code);
  }

 private:
  bool fail() {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    close();
    return false;
  }

  void forgetMouse() {
    buttons_ = 0;
    pressed_ = 0;
  }

  // A window widened where it stood can run past the display's right edge:
  // it moves left until it fits again. Returns its x now.
  int keepOnDisplay() {
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_Rect usable;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return x;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) left = right = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const int placed = kit::keepOnDisplay(x, w, left, right, usable.x, usable.w);
    if (placed != x) SDL_SetWindowPosition(window_, placed, y);
    return placed;
  }

  // The largest whole factor at which the wide window still fits the display.
  int pickScale() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    int s = 1;
    while (s < 4 && kScreenWidth * (s + 1) <= usable.w && (kScreenHeight * (s + 1) + 40) <= usable.h)
      ++s;
    return s;
  }

  void handle(const SDL_Event& e) {
    // Events of the editor toolkit's windows are theirs, not the game's.
    if (tools_ && tools_->take(e)) return;
    switch (e.type) {
      case SDL_QUIT:
        mustEnd_ = true;
        closeBox_ = false;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) active_ = true;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) active_ = false;
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          if (!mustEnd_) closeBox_ = true;
          mustEnd_ = true;
        }
        if (screen_ && (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                        e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
          screen_->exposed();
        break;
      case SDL_MOUSEMOTION:
        mouseX_ = e.motion.x;
        mouseY_ = e.motion.y;
        if (screen_) screen_->toScreen(mouseX_, mouseY_);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // While an editor window is open the game waits for it: a click on
        // the game window then is not kept for the game.
        if (e.type == SDL_MOUSEBUTTONDOWN && tools_ && tools_->anyOpen()) break;
        int bit = e.button.button == SDL_BUTTON_LEFT    ? 1
                  : e.button.button == SDL_BUTTON_RIGHT ? 2
                  : e.button.button == SDL_BUTTON_MIDDLE ? 4
                                                         : 0;
        if (e.type == SDL_MOUSEBUTTONDOWN) {
          buttons_ |= bit;
          pressed_ |= bit;
        } else {
          buttons_ &= ~bit;
        }
        mouseX_ = e.button.x;
        mouseY_ = e.button.y;
        if (screen_) screen_->toScreen(mouseX_, mouseY_);
        break;
      }
      case SDL_TEXTINPUT:
        typed_ += toCp932(e.text.text);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const int scancode = e.key.keysym.scancode;
        if (toRelease_.contains(scancode)) {
          // Held since before a message box: no press until let go of.
          if (e.type == SDL_KEYDOWN) break;
          toRelease_.dropReleased(window_);
        }
        const int dik = dikFromSdlScancode(scancode);
        if (dik <= 0 || dik >= 256) break;
        // The keyboard's own repeats are no presses: the game tells a held
        // key from its press by reading it down. A repeat of a key whose
        // press was not taken is nothing, and one of a held key changes
        // nothing (counted as a press, it would read the key down once more
        // after a release that follows it before the read).
        if (e.type == SDL_KEYDOWN && e.key.repeat) break;
        held_[dik] = e.type == SDL_KEYDOWN;
        if (e.type == SDL_KEYDOWN) pressedSinceRead_[dik] = true;
        break;
      }
      default:
        break;
    }
  }

  SdlOptions options_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<SdlScreen> screen_;
  bool vsync_ = false;
  bool canWaitForEvents_ = false;
  // When SDL last read the display (SDL_GetTicks64), and the reads made
  // within options_.readAgainMs of the last because it had something.
  uint64_t lastRead_ = 0;
  long quickReads_ = 0;
  int clientWidth_ = 512;
  int scale_ = 1;
  // The last widening moved the window (to shiftedX_, shiftedY_) from where
  // the person had it (userX_, userY_).
  bool shifted_ = false;
  int userX_ = 0, userY_ = 0, shiftedX_ = 0, shiftedY_ = 0;
  bool mustEnd_ = false;
  bool closeBox_ = false;  // the end came from the game window's close box only
  bool active_ = true;
  int buttons_ = 0;
  int pressed_ = 0;  // went down since the kit last asked
  // The game window's keys by DirectInput code, from its key events: held
  // now, and pressed since the last read.
  bool held_[256] = {};
  bool pressedSinceRead_[256] = {};
  // Keys down when a message box opened or closed: no press until each is up.
  KeysToRelease toRelease_;
  int mouseX_ = 0;
  int mouseY_ = 0;
  std::string typed_;
  std::unique_ptr<AudioOutput> audio_;
  std::unique_ptr<SdlToolWindows> tools_;
};

}  // namespace

std::unique_ptr<Backend> makeSdlBackend(SdlOptions options) {
  return std::make_unique<SdlBackend>(options);
}

int keepOnDisplay(int x, int w, int frameLeft, int frameRight, int left, int width) {
  const int rightmost = left + width - frameRight - w;
  if (x > rightmost) x = rightmost;
  if (x < left + frameLeft) x = left + frameLeft;
  return x;
}

SDL_Window* sdlGameWindow(Backend* backend) {
  auto* sdl = dynamic_cast<SdlBackend*>(backend);
  return sdl ? sdl->gameWindow() : nullptr;
}

SDL_Window* sdlToolWindow(Backend* backend, int id) {
  auto* sdl = dynamic_cast<SdlBackend*>(backend);
  return sdl ? sdl->toolWindow(id) : nullptr;
}

long sdlQuickReads(Backend* backend) {
  auto* sdl = dynamic_cast<SdlBackend*>(backend);
  return sdl ? sdl->quickReads() : 0;
}

const char* sdlPresentPathName(Backend* backend) {
  auto* sdl = dynamic_cast<SdlBackend*>(backend);
  return sdl ? sdl->pathName() : "";
}

}  // namespace kit
