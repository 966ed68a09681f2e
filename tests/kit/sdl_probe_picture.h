// The striped picture of the SDL probe's scroll scene, shared by the probe
// that draws it and the test that reads it back from the window.
#pragma once

#include <cstdint>

// The colour at (x, y) of the picture; frame k of the scene shows
// scrollPixel(x + 2k, y) at (x, y).
inline uint32_t scrollPixel(int x, int y) {
  return static_cast<uint32_t>(((x * 7 + y * 3) & 0xFF) << 16 | ((x ^ y) & 0xFF) << 8 | ((x * y) & 0xFF));
}
