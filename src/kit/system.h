// The kit's lifecycle, window, frame presentation, clock, debug console and
// process end. One backend is installed before init (SDL for the game,
// headless for tests and tools).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "kit/backend.h"

namespace kit {

// Thrown by the headless backend where the process would end.
struct FatalExit {
  int code;
  std::string reason;  // CP932: the fatal box's text, or why the process ended
};

void setBackend(std::unique_ptr<Backend> backend);
Backend* backend();

// Opens the window; 0 on success, -1 on failure (no backend, no display).
int init();
// Closes the window and forgets every graphic; safe to call twice.
void end();
bool isInitialised();

// Handles window events; true while the program may go on, false once it
// must end (the window was closed), and false from then on. While the window
// is inactive and running while inactive is off, this waits until it is
// active again.
bool processEvents();
bool mustEnd();

// The client area shows the left 512 or the whole 812 columns of the screen.
void setClientWidth(int width);
int clientWidth();
void setRunWhenInactive(bool on);
bool runWhenInactive();
bool isWindowActive();
void setVSync(bool on);
bool vsync();

// Shows the back buffer: it becomes the front buffer and is copied to the
// window. The back buffer keeps its pixels.
void present();

// Milliseconds since an arbitrary start, wrapping at 2^32.
uint32_t nowMs();
// Waits while handling events; returns early when the program must end.
// Asleep in between: woken only by window events.
void waitMs(int ms);
// Sleeps until a window event arrives or ms have passed, whichever comes
// first, and handles the events; for loops that wait for the player's input.
void waitForEvents(int ms);

// The debug text console (stderr, UTF-8). Text is CP932.
void consolePrint(std::string_view text);
void consoleClear();

// Ends the process with the exit code, without clean-up of the game's objects.
[[noreturn]] void quit(int code, std::string reason = {});

}  // namespace kit
