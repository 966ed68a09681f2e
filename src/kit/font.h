// The kit's default font: Shinonome 16 (8 x 16 half-width and 16 x 16
// full-width glyphs covering ASCII, half-width kana and JIS X 0208), used by
// the editor panels. Text is CP932; each glyph is drawn in the colour over a
// one-pixel edge around its strokes in the edge colour. The glyph data is
// made by tools/make_kit_font.py and built into the kit library.
#pragma once

#include <string_view>

#include "kit/surface.h"

namespace kit {

// The size the game asks for (16). The font has one size: glyphs are always
// drawn 16 pixels high whatever was set; fontSize reports the last size set.
void setFontSize(int size);
int fontSize();

// Draws text with its top-left corner at (x, y) on the current target,
// clipped to it. One-byte characters are 8 pixels wide, two-byte ones 16; a
// line feed starts a new line 16 pixels lower at x. A character without a
// glyph (a control byte, an unassigned code, a lead byte not followed by a
// trail byte) draws nothing but still takes its width. The edge is drawn on
// the 8 neighbours of every stroke pixel, for the whole text before any
// stroke, so it never covers a stroke of a neighbouring character.
void drawText(int x, int y, std::string_view text, Color color, Color edgeColor);
// Width in pixels of the longest line, by the same widths drawText advances.
int getTextWidth(std::string_view text);

// Whether the font has a glyph for a character: a one-byte code (0-255), or a
// two-byte code lead << 8 | trail. Spaces have a (blank) glyph.
bool fontHasGlyph(int code);

namespace detail {
// Kit internals. Draws text as drawText does onto dst, a surface whose whole
// area is target, and returns the rectangle (inside target) of the pixels it
// may have written; with dst null only the rectangle is worked out.
Rect drawTextOn(Surface* dst, const Rect& target, int x, int y, std::string_view text, Color color,
                Color edgeColor);
}  // namespace detail

}  // namespace kit
