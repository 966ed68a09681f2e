#include "kit/input.h"

#include <cstring>

#include "kit/system.h"

namespace kit {
namespace {
bool gTextInput = false;
// Presses the backend reported at the last present and nobody read yet.
int gCarriedPresses = 0;
}

bool getKeyStates(uint8_t keys[256]) {
  Backend* b = backend();
  if (!b) {
    std::memset(keys, 0, 256);
    return false;
  }
  return b->readKeys(keys);
}

int getMouseButtons() {
  Backend* b = backend();
  const int carried = gCarriedPresses;
  gCarriedPresses = 0;
  return b ? b->mouseButtons() | b->takeMousePresses() | carried : 0;
}

namespace detail {
void ageMousePresses() {
  Backend* b = backend();
  gCarriedPresses = b ? b->takeMousePresses() : 0;
}
}  // namespace detail

void getMousePosition(int& x, int& y) {
  x = y = 0;
  if (Backend* b = backend()) b->mousePosition(x, y);
}

void setTextInput(bool on) {
  gTextInput = on;
  if (Backend* b = backend()) b->setTextInput(on);
}

bool textInputOn() { return gTextInput; }

std::string takeTextInput() {
  Backend* b = backend();
  return b ? b->takeTextInput() : std::string();
}

}  // namespace kit
