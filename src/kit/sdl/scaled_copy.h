// The software present path's picture: part of the screen copied into a
// window's 32-bit pixel buffer with every pixel grown to a whole-number block,
// and the placement that centres the screen in a window of any size. Free of
// SDL, so tests can check it pixel by pixel.
#pragma once

#include <cstdint>

#include "kit/surface.h"

namespace kit {

// Where the screen's shown columns sit in a window: the largest whole factor
// that fits (at least 1) and the offset that centres them.
struct ScreenPlacement {
  int scale = 1;
  int x = 0;
  int y = 0;
};
ScreenPlacement placeScreen(int windowW, int windowH, int shownW, int shownH);

// Copies the rectangle part of src into dst (a 32-bit 0x00RRGGBB buffer of
// dstW x dstH pixels, pitch in pixels), each pixel as a block of
// scale x scale, src's (0, 0) landing on (offsetX, offsetY). Whatever falls
// outside dst is cut off.
void copyScaled(const Surface& src, Rect part, int scale, int offsetX, int offsetY, uint32_t* dst,
                int dstW, int dstH, int dstPitch);

}  // namespace kit
