// The backend of the real game: an SDL2 window showing the screen (scaled by
// a whole factor when the display has room), keyboard, mouse and text input,
// native message boxes (also written to stderr) and the debug console on stderr.
#pragma once

#include <memory>

#include "kit/backend.h"

namespace kit {

std::unique_ptr<Backend> makeSdlBackend();

// The DirectInput scan code of an SDL scancode, 0 when it has none.
int dikFromSdlScancode(int sdlScancode);

}  // namespace kit
