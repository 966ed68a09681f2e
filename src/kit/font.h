// The kit's default font: Shinonome 16 (8 x 16 half-width and 16 x 16
// full-width glyphs covering JIS X 0208), used by the editor panels. Text is
// CP932; each glyph is drawn in the colour with a one-pixel edge around its
// strokes in the edge colour.
#pragma once

#include <string_view>

#include "kit/surface.h"

namespace kit {

// The game sets 16; glyphs are always drawn at 16 pixels.
void setFontSize(int size);
int fontSize();

// Draws text with its top-left corner at (x, y) on the current target. A line
// feed starts a new line 16 pixels lower at x.
void drawText(int x, int y, std::string_view text, Color color, Color edgeColor);
// Width in pixels of the longest line: 8 per half-width, 16 per full-width character.
int getTextWidth(std::string_view text);

// Whether the font has a glyph for a character (one byte, or lead << 8 | trail).
bool fontHasGlyph(int code);

}  // namespace kit
