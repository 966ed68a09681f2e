// The game's own bitmap font: glyph sheets of 8 x 8 kana, letters, digits and
// symbols drawn at double size in 16 x 16 cells, and the 8 x 16 half-width
// digits of the editor panels. All window text of the game goes through here.
// Texts are CP932: every character is one two-byte unit, or one of the
// two-letter codes that stand for a voiced kana with no room above it.
#pragma once

#include <string_view>

#include "kit/surface.h"

// Loads the seven glyph sheets, the half-width digits first. At the first
// sheet that cannot be loaded an error box names it and false is returned;
// that sheet and the later ones stay empty, and their characters draw nothing.
bool loadBitmapFonts();

// Fills the box (x, y)-(x + 8 * bytes, y + 16) with colour, then draws each
// two-byte unit n in the cell at (x + 16n, y) with pure black transparent, so
// the colour shows through the glyph strokes. A voiced or half-voiced kana is
// drawn as its plain glyph with the mark in the cell above (that cell's box is
// filled too). "DA", "DO", "BU" and "do" draw だ, ど, ぶ and ド with no mark.
// A unit without a glyph draws nothing; an empty text fills nothing. The text
// ends at its first NUL byte, if any.
void drawBitmapText(int x, int y, std::string_view text, kit::Color colour);

// The decimal digits of value, 8 pixels apart from x, in the white digit sheet
// when colour is white and in the blue one otherwise. The sheets hold no minus
// sign: a negative value shows the glyph 0 in its place.
void drawHalfNumber(int x, int y, int value, kit::Color colour);

// Deletes every loaded glyph and empties the sheets (for tests, which start
// each case with a fresh kit).
void resetBitmapFonts();
