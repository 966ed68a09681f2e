// Thin wrappers of the kit's drawing operations in the forms the game calls
// them (pixel, line, triangle, box, a graphic at natural or double size), and
// the loader of the 2 x 4 walking-sprite sheets. All draw on the kit's current
// drawing target; colours are kit::rgb values.
#pragma once

#include <string_view>

#include "kit/surface.h"

void drawPixel(int x, int y, kit::Color colour);
// One pixel wide.
void drawLine(int x1, int y1, int x2, int y2, kit::Color colour);
void drawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, kit::Color colour, bool fill);
// From (x1, y1) to (x2, y2); the right column and bottom row are not drawn.
void drawBox(int x1, int y1, int x2, int y2, kit::Color colour, bool fill);

// Top-left corner at (x, y); with transparency pure black is skipped.
void drawGraph(int x, int y, int handle, bool transparent);
// Twice the width and height, top-left corner at (x, y).
void drawGraph2x(int x, int y, int handle, bool transparent);
// Twice the width and height, bottom-left corner at (x, y): a w x h graphic
// covers (x, y - 2h)-(x + 2w, y).
void drawGraph2xBottom(int x, int y, int handle, bool transparent);

// A walking-sprite table: rows by direction, columns by walking frame.
using CharaGraphTable = int[4][2];

// Cuts the image into 8 tiles of 16 x 16 (2 across, 4 down): tile 2r + c goes
// to table[r][c] and the handle it replaces is deleted. When the image cannot
// be loaded the result is false and the table is left as it was.
bool loadCharaGraph(std::string_view path, CharaGraphTable& table);
