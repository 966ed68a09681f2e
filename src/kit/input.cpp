#include "kit/input.h"

#include <cstring>

#include "kit/system.h"

namespace kit {
namespace {
bool gTextInput = false;
// Presses the backend reported at the last present and nobody read yet.
int gCarriedPresses = 0;
// Keys whose press has been used up, reported up until they are released;
// kept for one backend (a new backend starts with none).
bool gSpent[256] = {};
uint32_t gKeyReads = 0;
}

bool getKeyStates(uint8_t keys[256]) {
  Backend* b = backend();
  if (!b) {
    std::memset(keys, 0, 256);
    return false;
  }
  ++gKeyReads;
  if (!b->readKeys(keys)) return false;
  for (int k = 0; k < 256; ++k) {
    if (!gSpent[k]) continue;
    if (keys[k] == 0) {
      gSpent[k] = false;
    } else {
      keys[k] = 0;
    }
  }
  return true;
}

void spendKey(int code) {
  if (code < 0 || code >= 256) return;
  gSpent[code] = true;
}

uint32_t keyReadCount() { return gKeyReads; }

int getMouseButtons() {
  Backend* b = backend();
  const int carried = gCarriedPresses;
  gCarriedPresses = 0;
  return b ? b->mouseButtons() | b->takeMousePresses() | carried : 0;
}

namespace detail {
void forgetInput() {
  std::memset(gSpent, 0, sizeof gSpent);
  gCarriedPresses = 0;
  gTextInput = false;
}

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
