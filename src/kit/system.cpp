/*
 * Keeps one process-wide state, built on first use: the installed backend, whether the window is
 * open, and the client width, inactive-running and vsync settings. Settings may be changed before
 * init and are stored. init hands the stored width and vsync to the backend, and later changes
 * reach the backend only while it is initialised. Installing a backend first ends the current one,
 * then forgets input and resets every setting. present ages mouse presses, collects the changed
 * rectangles, and uses a screen move only when the backend can show one.
 */
#include "kit/system.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "kit/encoding.h"
#include "kit/frame_list.h"
#include "kit/graphics.h"
#include "kit/input.h"

namespace kit {
namespace {

struct SystemState {
  std::unique_ptr<Backend> backend;
  bool initialised = false;
  int clientWidth = 512;
  bool runWhenInactive = false;
  bool vsync = false;
};

SystemState& sys() {
  static SystemState s;
  return s;
}

}  // namespace

void setBackend(std::unique_ptr<Backend> b) {
  end();
  auto& s = sys();
  s.backend = std::move(b);
  detail::forgetInput();
  // Settings are reset here, so none carry over from an earlier backend.
  s.clientWidth = 512;
  s.runWhenInactive = false;
  s.vsync = false;
}

Backend* backend() { return sys().backend.get(); }

int init() {
  auto& s = sys();
  // A second init succeeds without reopening the window.
  if (s.initialised) return 0;
  if (!s.backend || !s.backend->open(s.clientWidth)) return -1;
  detail::resetGraphics();
  s.backend->setVSync(s.vsync);
  s.initialised = true;
  return 0;
}

void end() {
  auto& s = sys();
  if (s.initialised && s.backend) s.backend->close();
  s.initialised = false;
  detail::resetGraphics();
}

bool isInitialised() { return sys().initialised; }

bool processEvents() {
  Backend* b = backend();
  if (!b) return false;
  b->pumpEvents();
  if (!b->mustEnd() && !b->isActive() && !sys().runWhenInactive) b->waitUntilActive();
  return !b->mustEnd();
}

bool mustEnd() {
  Backend* b = backend();
  return !b || b->mustEnd();
}

void setClientWidth(int width) {
  // Any width above 512 becomes kScreenWidth, and every other width becomes 512, including zero
  // and negatives; for example, 600 gives kScreenWidth.
  width = width > 512 ? kScreenWidth : 512;
  sys().clientWidth = width;
  if (sys().initialised) sys().backend->setClientWidth(width);
}

int clientWidth() { return sys().clientWidth; }

void setRunWhenInactive(bool on) { sys().runWhenInactive = on; }
bool runWhenInactive() { return sys().runWhenInactive; }

bool isWindowActive() {
  Backend* b = backend();
  return b && b->isActive();
}

void setVSync(bool on) {
  sys().vsync = on;
  if (sys().initialised) sys().backend->setVSync(on);
}

bool vsync() { return sys().vsync; }

void present() {
  detail::ageMousePresses();
  // Kept between presents, so a present allocates nothing: room for every
  // rectangle a present can name (a region's worth inside a moved picture
  // and each region rectangle cut four ways round it).
  static std::vector<Rect> changed = [] {
    std::vector<Rect> v;
    v.reserve(5 * detail::Region::kMaxRects + 8);
    return v;
  }();
  Backend* b = sys().initialised ? sys().backend.get() : nullptr;
  ScreenMove move;
  // Without a backend that can move what is shown, a null is passed, move stays empty and
  // presentChanged is used.
  detail::presentFrame(changed, b && b->canMoveShown() ? &move : nullptr);
  // The frame is still presented internally when no window is open, so buffer state advances the
  // same way.
  if (!b) return;
  if (!move.empty())
    b->presentMoved(*graphSurface(kFrontBuffer), sys().clientWidth, move, changed);
  else
    b->presentChanged(*graphSurface(kFrontBuffer), sys().clientWidth, changed);
}

uint32_t nowMs() {
  Backend* b = backend();
  return b ? b->ticks() : 0;
}

void waitMs(int ms) {
  Backend* b = backend();
  if (!b || ms <= 0) return;
  uint32_t start = b->ticks();
  // Asleep until the time is up, woken only to handle window events.
  for (;;) {
    b->pumpEvents();
    if (b->mustEnd()) return;
    // The unsigned subtraction survives the wrap of ticks: start 0xFFFFFFF0 and now 0x10 give an
    // elapsed time of 32.
    uint32_t elapsed = b->ticks() - start;
    if (elapsed >= static_cast<uint32_t>(ms)) return;
    b->waitEvents(static_cast<uint32_t>(ms) - elapsed);
  }
}

void waitForEvents(int ms) {
  Backend* b = backend();
  if (!b) return;
  b->pumpEvents();
  if (b->mustEnd() || ms <= 0) return;
  b->waitEvents(static_cast<uint32_t>(ms));
  b->pumpEvents();
}

void consolePrint(std::string_view text) {
  // Kept between calls: the field's overlay prints at every step.
  static std::string utf8;
  toUtf8(text, utf8);
  if (Backend* b = backend())
    b->consoleLine(utf8);
  else
    std::fprintf(stderr, "%s\n", utf8.c_str());
}

void consoleClear() {
  if (Backend* b = backend()) b->consoleClear();
}

void quit(int code, std::string reason) {
  Backend* b = backend();
  if (b) {
    // If exitProcess returns, the flush and _Exit still end the process without running
    // destructors.
    if (sys().initialised) b->close();
    sys().initialised = false;
    b->exitProcess(code, reason);
  }
  std::fflush(nullptr);
  std::_Exit(code);
}

}  // namespace kit
