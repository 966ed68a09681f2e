// The backend of the real game: an SDL2 window showing the screen (scaled by
// a whole factor when the display has room), keyboard, mouse and text input,
// native message boxes (also written to stderr) and the debug console on stderr.
//
// The screen reaches the window by one of two paths (kit/sdl/sdl_screen.h):
// accelerated where OpenGL runs on graphics hardware, software otherwise. The
// environment variable HAKONIWA_PRESENT=accelerated or =software forces one.
#pragma once

#include <memory>

#include "kit/backend.h"
#include "kit/sdl/sdl_screen.h"

struct SDL_Window;

namespace kit {

struct SdlOptions {
  // Auto: HAKONIWA_PRESENT if set, else chosen by what OpenGL runs on.
  PresentPath path = PresentPath::Auto;
  // The window's whole-number scale; 0: the largest at which the wide
  // window fits the display.
  int scale = 0;
  // How long after a read of the display an event pump reads it again only
  // if it has something to read (a frame pumps a few times in a row).
  uint32_t readAgainMs = 2;
};

std::unique_ptr<Backend> makeSdlBackend(SdlOptions options = {});

// "accelerated" or "software" for an open SDL backend's window, "" otherwise.
const char* sdlPresentPathName(Backend* backend);

// The event pumps of an SDL backend that read the display within
// readAgainMs of the last read because it had something to read.
long sdlQuickReads(Backend* backend);

// The game's SDL window of an open SDL backend, null otherwise.
SDL_Window* sdlGameWindow(Backend* backend);
// The SDL window of an editor tool window (the id its open() returned), null
// when there is none.
SDL_Window* sdlToolWindow(Backend* backend, int id);

// The left edge, in display pixels, for a window whose client area is w wide
// and starts at x, with frame borders of frameLeft and frameRight, so that
// the whole window lies within the usable columns [left, left + width):
// moved left just enough to end at the right edge, never past the left edge.
int keepOnDisplay(int x, int w, int frameLeft, int frameRight, int left, int width);

// The DirectInput scan code of an SDL scancode, 0 when it has none.
int dikFromSdlScancode(int sdlScancode);

}  // namespace kit
