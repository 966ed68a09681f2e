// The game executable: the real window and devices, then the entry function.
#include "kit/sdl/sdl_backend.h"
#include "kit/system.h"
#include "game/entry.h"

int main() {
  kit::setBackend(kit::makeSdlBackend());
  return gameMain();
}
