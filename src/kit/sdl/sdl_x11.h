// What the SDL backend asks of an X display itself, where SDL offers no way:
// whether a key is down as the display server sees it, a wait for window
// events that sends nothing to any window, and the end of a window with the
// colormap SDL made for it. Where the video driver is not X11 each of them
// does what SDL alone can (see each one).
#pragma once

#include <bitset>
#include <cstdint>

struct SDL_Window;

namespace kit {

// From now on notes, at every key press, which X key code the press's SDL
// scancode came from (keyIsDownNow needs it). Call once SDL's video runs;
// does nothing where the video driver is not X11.
void noteKeyCodes();

// Whether the display server sees the key of that SDL scancode down now.
// False where it cannot be asked: not under X11, or no press of that key
// came to the process's windows yet. window: any window of the process.
bool keyIsDownNow(SDL_Window* window, int scancode);

// Keys that went down in the process's windows before the keyboard moved
// between them (a message box opening or closing). Moving the keyboard sends
// a key still held again as a new press, and forgets its release: such a
// key is no press until the display server sees it up. Keys held in other
// programs are never here, so they hold nothing up.
class KeysToRelease {
 public:
  // Adds every key SDL's keyboard state holds down now.
  void addHeld();
  void add(const KeysToRelease& other) { keys_ |= other.keys_; }
  // Drops the keys the display server sees up now (all of them where it
  // cannot be asked). window: any window of the process.
  void dropReleased(SDL_Window* window);
  bool contains(int scancode) const {
    return scancode >= 0 && scancode < kCount && keys_.test(static_cast<size_t>(scancode));
  }
  bool empty() const { return keys_.none(); }
  void clear() { keys_.reset(); }

 private:
  static constexpr int kCount = 512;  // SDL_NUM_SCANCODES
  std::bitset<kCount> keys_;
};

// Sleeps until an event for the process's windows is ready or ms have
// passed, whichever comes first; the caller then takes the events. Under X11
// it waits on the display connection itself: SDL's own wait wakes through a
// message sent to the newest window, which would be a request about a window
// gone when that window is destroyed just after.
void waitForWindowEvents(SDL_Window* window, uint32_t ms);

// Whether the display connection holds nothing the process has not taken:
// no event queued in Xlib and nothing to read on the connection. False where
// it cannot be told (not X11), so that the caller reads the events anyway.
bool displayIsQuiet(SDL_Window* window);

// Moves pixels within an SDL window on the display server itself (an X copy
// of the window onto itself), so that a picture that scrolled need not be
// sent again. Not usable where the video driver is not X11.
class WindowPixelMover {
 public:
  explicit WindowPixelMover(SDL_Window* window);
  ~WindowPixelMover();
  WindowPixelMover(const WindowPixelMover&) = delete;
  WindowPixelMover& operator=(const WindowPixelMover&) = delete;
  bool usable() const { return gc_ != nullptr; }
  // Moves what the window shows of the rectangle (x, y, w, h) by (dx, dy).
  void move(int x, int y, int w, int h, int dx, int dy);
  // Waits until the display has done the moves asked for (a window surface
  // update waits too, so after one this costs nothing more).
  void sync();
  // After a sync: the window rectangles the moves could not fill, their
  // source being hidden by another window or off the screen. They show
  // nothing of use until drawn anew.
  template <typename AddRect>
  void takeUnfilled(AddRect add) {
    int x = 0, y = 0, w = 0, h = 0;
    while (nextUnfilled(x, y, w, h)) add(x, y, w, h);
  }

 private:
  bool nextUnfilled(int& x, int& y, int& w, int& h);
  void* display_ = nullptr;  // Display*
  unsigned long window_ = 0;
  void* gc_ = nullptr;       // GC
};

// Gives a shown window the keyboard focus without moving it in the stacking
// order (SDL's own way raises it). Where the video driver is not X11, SDL's
// own way.
void giveInputFocus(SDL_Window* window);

// Destroys an SDL window together with the X colormap SDL made for it, which
// SDL itself leaves behind (one more per window made, for ever).
void destroyWindow(SDL_Window* window);

}  // namespace kit
