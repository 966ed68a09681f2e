#include "kit/sdl/sdl_x11.h"

#include <SDL.h>

#include <cstring>

#ifdef HAKONIWA_HAVE_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>
#endif

namespace kit {
namespace {

#ifdef HAKONIWA_HAVE_X11
// The X key code each SDL scancode last came from, 0 while unknown; and the
// key code of the press SDL is turning into a key event right now.
uint8_t gKeyCodes[SDL_NUM_SCANCODES] = {};
unsigned gPressing = 0;

// SDL reports every X event as a window-system event just before it handles
// it, so a key press's X key code comes right before its key event. The
// window-system events are not queued: nothing else reads them.
int SDLCALL noteKeyCode(void*, SDL_Event* e) {
  if (e->type == SDL_SYSWMEVENT) {
    const SDL_SysWMmsg* m = e->syswm.msg;
    gPressing = m && m->subsystem == SDL_SYSWM_X11 && m->msg.x11.event.type == KeyPress
                    ? m->msg.x11.event.xkey.keycode
                    : 0;
    return 0;
  }
  if (e->type == SDL_KEYDOWN) {
    // A press SDL makes up itself (a modifier held in another program when
    // a window of ours takes the keyboard) has no X press before it.
    const int s = e->key.keysym.scancode;
    if (gPressing > 0 && gPressing < 256 && s > 0 && s < SDL_NUM_SCANCODES)
      gKeyCodes[s] = static_cast<uint8_t>(gPressing);
    gPressing = 0;
  }
  return 1;
}

// An SDL window's X connection and X window; a null display where the
// window is not an X11 one.
struct XWindowOf {
  Display* display = nullptr;
  Window window = None;
};
XWindowOf xWindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
  return {info.info.x11.display, info.info.x11.window};
}
Display* displayOf(SDL_Window* window) { return xWindowOf(window).display; }

bool isDown(const char keymap[32], int scancode) {
  if (scancode <= 0 || scancode >= SDL_NUM_SCANCODES) return false;
  const int code = gKeyCodes[scancode];
  return code != 0 && (keymap[code / 8] & (1 << (code % 8))) != 0;
}
#endif

}  // namespace

void noteKeyCodes() {
#ifdef HAKONIWA_HAVE_X11
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return;
  SDL_SetEventFilter(noteKeyCode, nullptr);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
#endif
}

bool keyIsDownNow(SDL_Window* window, int scancode) {
#ifdef HAKONIWA_HAVE_X11
  Display* d = displayOf(window);
  if (!d) return false;
  char keymap[32];
  XQueryKeymap(d, keymap);
  return isDown(keymap, scancode);
#else
  (void)window;
  (void)scancode;
  return false;
#endif
}

void KeysToRelease::addHeld() {
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  for (int s = 0; s < count && s < kCount; ++s)
    if (state[s]) keys_.set(static_cast<size_t>(s));
}

void KeysToRelease::dropReleased(SDL_Window* window) {
  if (keys_.none()) return;
#ifdef HAKONIWA_HAVE_X11
  if (Display* d = displayOf(window)) {
    char keymap[32];
    XQueryKeymap(d, keymap);
    for (int s = 0; s < kCount; ++s)
      if (keys_.test(static_cast<size_t>(s)) && !isDown(keymap, s)) keys_.reset(static_cast<size_t>(s));
    return;
  }
#else
  (void)window;
#endif
  keys_.reset();
}

void waitForWindowEvents(SDL_Window* window, uint32_t ms) {
#ifdef HAKONIWA_HAVE_X11
  if (Display* d = displayOf(window)) {
    // The caller took the events just before; what SDL queued since (a
    // window of its own, an event pushed) is taken at once.
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
    // Sends what is buffered and takes in what has come: after it, nothing
    // waits in the library, so the connection is quiet until the server
    // sends more.
    if (XPending(d) > 0) return;
    pollfd p{ConnectionNumber(d), POLLIN, 0};
    ::poll(&p, 1, static_cast<int>(ms));
    return;
  }
#else
  (void)window;
#endif
  SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
}

bool displayIsQuiet(SDL_Window* window) {
#ifdef HAKONIWA_HAVE_X11
  if (Display* d = displayOf(window)) {
    if (XEventsQueued(d, QueuedAlready) > 0) return false;
    pollfd p{ConnectionNumber(d), POLLIN, 0};
    return ::poll(&p, 1, 0) == 0;
  }
#else
  (void)window;
#endif
  return false;
}

WindowPixelMover::WindowPixelMover(SDL_Window* window) {
#ifdef HAKONIWA_HAVE_X11
  const XWindowOf x = xWindowOf(window);
  if (!x.display) return;
  display_ = x.display;
  window_ = x.window;
  // A copy whose source cannot be read reports the parts it left unfilled
  // (graphics exposures, on by default); one that could reports that too.
  gc_ = XCreateGC(x.display, x.window, 0, nullptr);
#else
  (void)window;
#endif
}

WindowPixelMover::~WindowPixelMover() {
#ifdef HAKONIWA_HAVE_X11
  if (gc_) XFreeGC(static_cast<Display*>(display_), static_cast<GC>(gc_));
#endif
}

void WindowPixelMover::move(int x, int y, int w, int h, int dx, int dy) {
#ifdef HAKONIWA_HAVE_X11
  if (!gc_ || w <= 0 || h <= 0) return;
  XCopyArea(static_cast<Display*>(display_), window_, window_, static_cast<GC>(gc_), x, y,
            static_cast<unsigned>(w), static_cast<unsigned>(h), x + dx, y + dy);
#else
  (void)x, (void)y, (void)w, (void)h, (void)dx, (void)dy;
#endif
}

void WindowPixelMover::sync() {
#ifdef HAKONIWA_HAVE_X11
  if (gc_) XSync(static_cast<Display*>(display_), False);
#endif
}

bool WindowPixelMover::nextUnfilled(int& x, int& y, int& w, int& h) {
#ifdef HAKONIWA_HAVE_X11
  if (!gc_) return false;
  Display* d = static_cast<Display*>(display_);
  // The copies' reports, in one pass over the queue: each copy that could
  // fill everything says so (taken here, not left to SDL), the others name
  // each part they could not.
  auto isReport = [](Display*, XEvent* e, XPointer window) -> Bool {
    return (e->type == NoExpose || e->type == GraphicsExpose) &&
           e->xany.window == *reinterpret_cast<Window*>(window);
  };
  XEvent e;
  while (XCheckIfEvent(d, &e, isReport, reinterpret_cast<XPointer>(&window_))) {
    if (e.type != GraphicsExpose) continue;
    x = e.xgraphicsexpose.x;
    y = e.xgraphicsexpose.y;
    w = e.xgraphicsexpose.width;
    h = e.xgraphicsexpose.height;
    return true;
  }
  return false;
#else
  (void)x, (void)y, (void)w, (void)h;
  return false;
#endif
}

void giveInputFocus(SDL_Window* window) {
#ifdef HAKONIWA_HAVE_X11
  const XWindowOf x = xWindowOf(window);
  if (x.display) {
    XWindowAttributes a;
    // (A window not mapped yet cannot take it: the request would fail.)
    if (XGetWindowAttributes(x.display, x.window, &a) && a.map_state == IsViewable) {
      XSetInputFocus(x.display, x.window, RevertToParent, CurrentTime);
      XFlush(x.display);
    }
    return;
  }
#endif
  SDL_SetWindowInputFocus(window);
}

void destroyWindow(SDL_Window* window) {
  if (!window) return;
#ifdef HAKONIWA_HAVE_X11
  const XWindowOf x = xWindowOf(window);
  Colormap colormap = None;
  XWindowAttributes a;
  if (x.display && XGetWindowAttributes(x.display, x.window, &a) &&
      a.colormap != DefaultColormapOfScreen(a.screen))
    colormap = a.colormap;
  SDL_DestroyWindow(window);
  // (Where SDL frees it itself, this is a request about a colormap gone,
  // which the display guards pass over in silence.)
  if (colormap != None) XFreeColormap(x.display, colormap);
#else
  SDL_DestroyWindow(window);
#endif
}

}  // namespace kit
