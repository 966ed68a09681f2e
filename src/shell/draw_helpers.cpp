/*
 * Passes the game's drawing calls on to the kit unchanged, with two exceptions. The double-size
 * draws ask for the graphic's size and stretch it over twice that box, and the sprite loader cuts
 * one sheet into eight handles and swaps them into the table.
 */
#include "shell/draw_helpers.h"

#include "kit/graphics.h"

void drawPixel(int x, int y, kit::Color colour) { kit::drawPixel(x, y, colour); }

void drawLine(int x1, int y1, int x2, int y2, kit::Color colour) {
  kit::drawLine(x1, y1, x2, y2, colour);
}

void drawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, kit::Color colour, bool fill) {
  kit::drawTriangle(x1, y1, x2, y2, x3, y3, colour, fill);
}

void drawBox(int x1, int y1, int x2, int y2, kit::Color colour, bool fill) {
  kit::drawBox(x1, y1, x2, y2, colour, fill);
}

void drawGraph(int x, int y, int handle, bool transparent) {
  kit::drawGraph(x, y, handle, transparent);
}

void drawGraph2x(int x, int y, int handle, bool transparent) {
  int w = 0, h = 0;
  // A handle whose size cannot be read draws nothing.
  if (!kit::getGraphSize(handle, w, h)) return;
  kit::drawExtendGraph(x, y, x + 2 * w, y + 2 * h, handle, transparent);
}

void drawGraph2xBottom(int x, int y, int handle, bool transparent) {
  int w = 0, h = 0;
  if (!kit::getGraphSize(handle, w, h)) return;
  kit::drawExtendGraph(x, y - 2 * h, x + 2 * w, y, handle, transparent);
}

bool loadCharaGraph(std::string_view path, CharaGraphTable& table) {
  int tiles[8];
  if (kit::loadDivGraph(path, 8, 2, 4, 16, 16, tiles) == -1) return false;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 2; ++c) {
      kit::deleteGraph(table[r][c]);
      // Tiles run across each row and then down the sheet: for r = 1, c = 0 the handle is
      // tiles[2].
      table[r][c] = tiles[2 * r + c];
    }
  }
  return true;
}
