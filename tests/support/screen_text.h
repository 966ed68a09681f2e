// Reading text off a screen picture in tests: the picture a text makes when
// drawn alone with the game's bitmap font, and whether a screen shows it at
// a place, pixel for pixel.
#pragma once

#include <string_view>

#include "kit/graphics.h"
#include "kit/surface.h"
#include "shell/bitmap_font.h"

namespace test {

// The text drawn alone with drawBitmapText in a colour: 16 pixels a
// character wide, 16 high. Leaves the back buffer as the drawing target.
inline kit::Surface textPicture(std::string_view text, kit::Color colour) {
  const int g = kit::makeGraph(8 * static_cast<int>(text.size()), 16);
  kit::setDrawTarget(g);
  drawBitmapText(0, 0, text, colour);
  kit::setDrawTarget(kit::kBackBuffer);
  kit::Surface s = *kit::graphSurface(g);
  kit::deleteGraph(g);
  return s;
}

// Whether the screen shows the text's picture at (x, y).
inline bool showsText(const kit::Surface& screen, int x, int y, std::string_view text,
                      kit::Color colour) {
  const kit::Surface want = textPicture(text, colour);
  if (want.w == 0 || x < 0 || y < 0 || x + want.w > screen.w || y + want.h > screen.h) return false;
  for (int j = 0; j < want.h; ++j)
    for (int i = 0; i < want.w; ++i)
      if (screen.at(x + i, y + j) != want.at(i, j)) return false;
  return true;
}

}  // namespace test
