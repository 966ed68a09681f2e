// The game's own bitmap font: glyph sheets of 8 x 8 kana, letters, digits and
// symbols drawn at double size in 16 x 16 cells, and the 8 x 16 half-width
// digits of the editor panels. All window text of the game goes through here.
// Texts are CP932: every character is one two-byte unit, or one of the
// two-letter codes that stand for a voiced kana with no room above it.
#pragma once

#include <string_view>
#include <vector>

#include "kit/surface.h"

// Loads the seven glyph sheets, the half-width digits first. At the first
// sheet that cannot be loaded an error box names it and false is returned;
// that sheet and the later ones stay empty, and their characters draw nothing.
bool loadBitmapFonts();

// Where a voiced or half-voiced kana's mark goes.
enum class VoicingMarks {
  // In the cell above the character: the plain glyph in its own cell, the
  // mark one cell higher (the text rows of a window, which keep a row free
  // above each line).
  Above,
  // Inside the character's own cell: the plain glyph two pixels lower and
  // the mark in the cell's top right corner (text on a window's top edge,
  // where the cell above lies outside the window).
  InCell,
};

// Fills the box (x, y)-(x + 8 * bytes, y + 16) with colour, then draws each
// two-byte unit n in the cell at (x + 16n, y) with pure black transparent, so
// the colour shows through the glyph strokes. A voiced or half-voiced kana is
// drawn as its plain glyph with the mark in the cell above (that cell's box is
// filled too), or, with VoicingMarks::InCell, as its plain glyph with the
// mark inside its own cell. "DA", "DO", "BU" and "do" draw the sheets' glyphs
// of だ, ど, ぶ and ド with no mark. A unit without a
// glyph draws nothing; an empty text fills nothing. The text ends at its
// first NUL byte, if any.
void drawBitmapText(int x, int y, std::string_view text, kit::Color colour,
                    VoicingMarks marks = VoicingMarks::Above);

// While a record is open, the 16 x 16 cell of every mark drawBitmapText puts
// above a character is added to it, and so is every cell handed to
// noteVoicingMark (the marks of a kept picture drawn again). Records nest:
// a mark goes to every record open. Whoever draws windows over each other
// learns this way where the marks of each one stand.
class VoicingMarkRecord {
 public:
  explicit VoicingMarkRecord(std::vector<kit::Rect>& cells);
  ~VoicingMarkRecord();
  VoicingMarkRecord(const VoicingMarkRecord&) = delete;
  VoicingMarkRecord& operator=(const VoicingMarkRecord&) = delete;
};
void noteVoicingMark(const kit::Rect& cell);

// The decimal digits of value, 8 pixels apart from x, in the white digit sheet
// when colour is white and in the blue one otherwise. The sheets hold no minus
// sign: a negative value shows the glyph 0 in its place.
void drawHalfNumber(int x, int y, int value, kit::Color colour);

// Deletes every loaded glyph and empties the sheets (for tests, which start
// each case with a fresh kit).
void resetBitmapFonts();
