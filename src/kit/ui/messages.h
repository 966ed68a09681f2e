// The editor toolkit's messages: posting to the queue, sending synchronously,
// the message loop's get and dispatch, the quit message, the default window
// procedure and repainting. A Paint message comes only when no other message
// waits. While a loop waits, the game window's events keep being handled; a
// closed game window ends the process as the game does.
#pragma once

#include <stdexcept>
#include <string>

#include "kit/ui/ui_types.h"

namespace kit::ui {

// Thrown under a script (headless backend) when a message loop has nothing
// to do and no step is left, or a step names what does not exist: the test
// fails instead of hanging.
struct ScriptError : std::runtime_error {
  explicit ScriptError(const std::string& what) : std::runtime_error(what) {}
};

bool postMessage(Handle h, unsigned message, WParam w = 0, LParam l = 0);
// Calls the window's procedure at once and returns its result; 0 for no window.
Result sendMessage(Handle h, unsigned message, WParam w = 0, LParam l = 0);

// The next message for any window. Order: posted messages; then the quit
// message (false is returned, with the code in wParam); then Paint for a
// visible window with an invalid client; then the windows are brought up to
// date on the screen and the loop waits for input (a script step under the
// headless backend).
bool getMessage(Message& out);
// Hands the message to its window's procedure and returns the result.
Result dispatchMessage(const Message& m);
void postQuitMessage(int exitCode);
// Drops a posted quit message that nobody took yet; true when there was one.
bool discardQuitMessage();

// The default behaviour: Close destroys the window; everything else returns 0.
Result defaultWindowProc(Handle h, unsigned message, WParam w, LParam l);

// Marks the whole client area of a top-level window for a Paint message,
// cleared to its background first when erase is set.
bool invalidate(Handle h, bool erase);

}  // namespace kit::ui
