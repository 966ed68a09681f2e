#include "shell/bitmap_font.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "kit/graphics.h"
#include "shell/draw_helpers.h"
#include "shell/message_boxes.h"
#include "shell/text_format.h"

namespace {

enum class Sheet { HalfWhite, HalfBlue, Integer, Alphabet, Hira, Kata, Symbol, Count };

struct SheetSpec {
  const char* path;
  int count;
  int across;
  int down;
  int w;
  int h;
  const char* failure;
};

// In load order.
constexpr std::array<SheetSpec, static_cast<size_t>(Sheet::Count)> kSheets = {{
    {"GameData/Editer/halfnumber.bmp", 10, 5, 2, 8, 16, "半角文字列のロードに失敗しました"},
    {"GameData/Editer/halfnumber_blue.bmp", 10, 5, 2, 8, 16, "半角文字列のロードに失敗しました"},
    {"GameData/System/KZ_Integer.bmp", 10, 5, 2, 8, 8, "数字のロードに失敗しました"},
    {"GameData/System/KZ_Alphabet.bmp", 26, 13, 2, 8, 8, "英字のロードに失敗しました"},
    {"GameData/System/KZ_HIRA.bmp", 85, 5, 17, 8, 8, "ひらがなのロードに失敗しました"},
    {"GameData/System/KZ_KATA.bmp", 84, 5, 17, 8, 8, "カタカナのロードに失敗しました"},
    {"GameData/System/KZ_Symbol.bmp", 112, 16, 7, 8, 8, "記号のロードに失敗しました"},
}};

// Hiragana glyphs 83 and 84 are the marks, not characters.
constexpr int kVoicingMark = 83;
constexpr int kHalfVoicingMark = 84;
constexpr int kHiraganaChars = 83;  // 82 9F ("ぁ") to 82 F1 ("ん")

// Glyph handles per sheet; empty until loaded.
std::array<std::vector<int>, static_cast<size_t>(Sheet::Count)>& glyphs() {
  static std::array<std::vector<int>, static_cast<size_t>(Sheet::Count)> tables;
  return tables;
}

// -1 (draws nothing) for a glyph the sheet does not have or did not load.
int glyphHandle(Sheet sheet, int index) {
  const std::vector<int>& table = glyphs()[static_cast<size_t>(sheet)];
  if (index < 0 || static_cast<size_t>(index) >= table.size()) return -1;
  return table[static_cast<size_t>(index)];
}

enum class Mark { None, Voiced, HalfVoiced };

struct Glyph {
  Sheet sheet = Sheet::Symbol;
  int index = -1;  // -1: nothing to draw
  Mark mark = Mark::None;
  // The mark goes inside the character's own cell, not in the cell above.
  bool markInCell = false;
};

// A run of kana codes where voiced (and half-voiced) forms follow their plain
// form: within [first, last], d % modulus == voiced marks a voiced kana (its
// plain form is d - 1) and d % modulus == halfVoiced a half-voiced one (plain
// form d - 2); -1 for none.
struct VoicedRun {
  int first, last, modulus, voiced, halfVoiced;
};

constexpr VoicedRun kHiraganaRuns[] = {
    {0xA9, 0xC1, 2, 0, -1},  // か .. っ
    {0xC2, 0xC7, 2, 1, -1},  // つ .. ど
    {0xCD, 0xDB, 3, 2, 0},   // は .. ぽ
};
constexpr VoicedRun kKatakanaRuns[] = {
    {0x4B, 0x62, 2, 1, -1},  // ガ .. ッ
    {0x63, 0x68, 2, 0, -1},  // ツ .. ド
    {0x6E, 0x7C, 3, 0, 1},   // ハ .. ポ
};

// Voiced kana share the cell of their plain form and add a mark above. d is
// the second byte; the result is the second byte of the glyph's slot.
template <size_t N>
int plainSlot(int d, const VoicedRun (&runs)[N], Mark& mark) {
  mark = Mark::None;
  for (const VoicedRun& r : runs) {
    if (d < r.first || d > r.last) continue;
    if (d % r.modulus == r.voiced) {
      mark = Mark::Voiced;
      return d - 1;
    }
    if (d % r.modulus == r.halfVoiced) {
      mark = Mark::HalfVoiced;
      return d - 2;
    }
  }
  return d;
}

// Index within [0, count) or -1: codes past a sheet's end have no glyph.
int inRange(int index, int count) { return index >= 0 && index < count ? index : -1; }

Glyph glyphOf(unsigned char a, unsigned char b, VoicingMarks marks) {
  Glyph g;
  switch (a) {
    case 0x81:
      g.sheet = Sheet::Symbol;
      g.index = inRange(b - 0x40, 112);
      return g;
    case 0x82:
      if (b >= 0x9F) {
        g.sheet = Sheet::Hira;
        g.index = inRange(plainSlot(b, kHiraganaRuns, g.mark) - 0x9F, kHiraganaChars);
      } else if (b >= 0x60) {
        g.sheet = Sheet::Alphabet;
        g.index = inRange(b - 0x60, 26);
      } else if (b >= 0x4F) {
        g.sheet = Sheet::Integer;
        g.index = inRange(b - 0x4F, 10);
      }
      if (g.index < 0) g.mark = Mark::None;
      g.markInCell = g.mark != Mark::None && marks == VoicingMarks::InCell;
      return g;
    case 0x83:
      g.sheet = Sheet::Kata;
      g.index = inRange(plainSlot(b, kKatakanaRuns, g.mark) - 0x40, 84);
      if (g.index < 0) g.mark = Mark::None;
      g.markInCell = g.mark != Mark::None && marks == VoicingMarks::InCell;
      return g;
    default:
      break;
  }
  // Two-letter codes: a voiced kana that must fit in one cell.
  if (a == 'D' && b == 'A') return {Sheet::Hira, 31, Mark::None};  // だ
  if (a == 'D' && b == 'O') return {Sheet::Hira, 40, Mark::None};  // ど
  if (a == 'B' && b == 'U') return {Sheet::Hira, 53, Mark::None};  // ぶ
  if (a == 'd' && b == 'o') return {Sheet::Kata, 40, Mark::None};  // ド
  return g;
}

// Glyphs already drawn in a colour: the 16 x 16 cell filled with the colour
// and the doubled glyph over it, kept as an opaque graphic, so a character
// costs one copy instead of a fill and a transparent stretch. The window
// colours are few; text in more colours than kept here is drawn the long way.
constexpr size_t kInkedColours = 8;
constexpr int kNotMade = -2;
constexpr int kLongWay = -3;  // drawn the long way (see makeInked)

struct InkedGlyphs {
  kit::Color colour = 0;
  // Per sheet, three cells a glyph: plain, with a voicing mark in the cell
  // and with a half-voicing mark in the cell.
  std::array<std::vector<int>, static_cast<size_t>(Sheet::Count)> cells;
};

// A mark inside a character's cell: the character is drawn two pixels lower
// (the sheets' glyphs leave their last row empty) and the mark takes the
// cell's top right corner, two dots for the voicing mark and a small ring
// for the half-voicing one, so "ガ" reads apart from "カ" at a glance.
constexpr int kInCellDrop = 2;
constexpr kit::Point kInCellVoicing[] = {{11, 0}, {12, 0}, {14, 0}, {15, 0},
                                         {11, 1}, {12, 1}, {14, 1}, {15, 1}};
constexpr kit::Point kInCellHalfVoicing[] = {{13, 0}, {14, 0}, {12, 1}, {15, 1}, {13, 2}, {14, 2}};

std::vector<InkedGlyphs>& inked() {
  static std::vector<InkedGlyphs> colours;
  return colours;
}

// The picture of a glyph's cell in the colour, with the mark inside it when
// one is given; false when the picture would not come out the same as an
// opaque copy of it (pixels with a top byte, which a transparent draw writes
// as they are and an opaque one cuts).
bool inkCell(int glyph, kit::Color colour, Mark mark, kit::Surface& cell) {
  const kit::Surface* g = kit::graphSurface(glyph);
  if (!g || g->hasAlpha || g->w <= 0 || g->h <= 0) return false;
  cell = kit::Surface(2 * g->w, 2 * g->h);
  if (mark != Mark::None && (cell.w < 16 || cell.h < 16)) return false;
  std::fill(cell.px.begin(), cell.px.end(), colour);
  if (mark == Mark::None) {
    kit::blitStretched(cell, *g, 0, 0, cell.w, cell.h, kit::Transparency::Keyed);
  } else {
    // Pure black lets the colour through, as a transparent draw would.
    const auto inked = [&](uint32_t p) { return p == 0 ? colour : p; };
    for (int y = 0; y < cell.h; ++y) {
      const int from = y < kInCellDrop ? g->h - 1 : (y - kInCellDrop) / 2;
      for (int x = 0; x < cell.w; ++x)
        cell.at(x, y) = y < kInCellDrop ? inked(g->at(g->w - 1, from)) : inked(g->at(x / 2, from));
    }
    if (mark == Mark::Voiced) {
      for (const kit::Point& p : kInCellVoicing) cell.at(p.x, p.y) = colour;
    } else {
      for (const kit::Point& p : kInCellHalfVoicing) cell.at(p.x, p.y) = colour;
    }
  }
  for (uint32_t p : cell.px)
    if (p >> 24) return false;
  return true;
}

// A graphic of the cell's picture, or kLongWay.
int makeInked(int glyph, kit::Color colour, Mark mark) {
  kit::Surface cell;
  if (!inkCell(glyph, colour, mark, cell)) return kLongWay;
  const int handle = kit::makeGraph(cell.w, cell.h);
  if (handle < 0 || !kit::setGraphPixels(handle, std::move(cell))) return kLongWay;
  return handle;
}

// The graphic of glyph index of a sheet in the colour, or -1 when it is to be
// drawn the long way.
int inkedGlyph(Sheet sheet, int index, kit::Color colour, Mark mark = Mark::None) {
  const int glyph = glyphHandle(sheet, index);
  if (glyph < 0 || (colour >> 24) != 0) return -1;
  std::vector<InkedGlyphs>& colours = inked();
  InkedGlyphs* entry = nullptr;
  for (InkedGlyphs& c : colours) {
    if (c.colour == colour) {
      entry = &c;
      break;
    }
  }
  if (!entry) {
    if (colours.size() >= kInkedColours) return -1;
    entry = &colours.emplace_back();
    entry->colour = colour;
  }
  std::vector<int>& cells = entry->cells[static_cast<size_t>(sheet)];
  const size_t at = 3 * static_cast<size_t>(index) + static_cast<size_t>(mark);
  if (cells.size() <= at) cells.resize(at + 1, kNotMade);
  int& cell = cells[at];
  // A kit that was started anew has forgotten the cell: make it again.
  if (cell == kNotMade || (cell >= 0 && !kit::isGraph(cell))) cell = makeInked(glyph, colour, mark);
  return cell >= 0 ? cell : -1;
}

// The records open, innermost last.
std::vector<std::vector<kit::Rect>*>& markRecords() {
  static std::vector<std::vector<kit::Rect>*> records;
  return records;
}

void clearInked() {
  for (InkedGlyphs& c : inked()) {
    for (std::vector<int>& cells : c.cells) {
      for (int handle : cells) kit::deleteGraph(handle);
    }
  }
  inked().clear();
}

void clearSheets() {
  clearInked();
  for (std::vector<int>& table : glyphs()) {
    for (int handle : table) kit::deleteGraph(handle);
    table.clear();
  }
}

// One full two-byte cell at (x, y): the colour, then the doubled glyph over
// it, with the mark inside the cell when one is given.
void drawCell(int x, int y, Sheet sheet, int index, kit::Color colour, Mark mark = Mark::None) {
  const int cell = inkedGlyph(sheet, index, colour, mark);
  if (cell >= 0) {
    kit::drawGraph(x, y, cell, false);
    return;
  }
  if (mark != Mark::None) {
    // More colours than are kept: the same cell, made for this draw alone.
    const int once = makeInked(glyphHandle(sheet, index), colour, mark);
    if (once >= 0) {
      kit::drawGraph(x, y, once, false);
      kit::deleteGraph(once);
      return;
    }
  }
  drawBox(x, y, x + 16, y + 16, colour, true);
  drawGraph2x(x, y, glyphHandle(sheet, index), true);
}

}  // namespace

bool loadBitmapFonts() {
  clearSheets();
  for (size_t s = 0; s < kSheets.size(); ++s) {
    const SheetSpec& spec = kSheets[s];
    std::vector<int> handles(static_cast<size_t>(spec.count), -1);
    if (kit::loadDivGraph(spec.path, spec.count, spec.across, spec.down, spec.w, spec.h,
                          handles.data()) == -1) {
      // The sheet's own words, then the file, so that the author knows
      // which picture to mend (missing, or too small for its glyphs).
      errorBox(std::string(spec.failure) + "\n" + spec.path);
      return false;
    }
    glyphs()[s] = std::move(handles);
  }
  return true;
}

void resetBitmapFonts() { clearSheets(); }

VoicingMarkRecord::VoicingMarkRecord(std::vector<kit::Rect>& cells) {
  markRecords().push_back(&cells);
}

VoicingMarkRecord::~VoicingMarkRecord() { markRecords().pop_back(); }

void noteVoicingMark(const kit::Rect& cell) {
  for (std::vector<kit::Rect>* record : markRecords()) record->push_back(cell);
}

void drawBitmapText(int x, int y, std::string_view text, kit::Color colour, VoicingMarks marks) {
  const size_t end = text.find('\0');
  if (end != std::string_view::npos) text = text.substr(0, end);
  if (text.empty()) return;
  // Cell by cell: the text's box filled with the colour and each glyph drawn
  // over it, as one copy per cell where the glyph is kept inked.
  for (size_t i = 0, n = 0; i < text.size(); i += 2, ++n) {
    const unsigned char a = static_cast<unsigned char>(text[i]);
    const bool half = i + 1 >= text.size();
    const unsigned char b = half ? 0 : static_cast<unsigned char>(text[i + 1]);
    const Glyph g = glyphOf(a, b, marks);
    const int cellX = x + 16 * static_cast<int>(n);
    if (g.mark != Mark::None && !g.markInCell) {
      const int mark = g.mark == Mark::Voiced ? kVoicingMark : kHalfVoicingMark;
      drawCell(cellX, y - 16, Sheet::Hira, mark, colour);
      noteVoicingMark({cellX, y - 16, cellX + 16, y});
    }
    if (half) {
      // A last lone byte fills half a cell; a glyph over it is not clipped.
      drawBox(cellX, y, cellX + 8, y + 16, colour, true);
      if (g.index >= 0) drawGraph2x(cellX, y, glyphHandle(g.sheet, g.index), true);
    } else if (g.index >= 0) {
      drawCell(cellX, y, g.sheet, g.index, colour, g.markInCell ? g.mark : Mark::None);
    } else {
      drawBox(cellX, y, cellX + 16, y + 16, colour, true);
    }
  }
}

void drawHalfNumber(int x, int y, int value, kit::Color colour) {
  const Sheet sheet = colour == kit::rgb(255, 255, 255) ? Sheet::HalfWhite : Sheet::HalfBlue;
  const std::string digits = intToStr(value);
  for (size_t i = 0; i < digits.size(); ++i) {
    // The sheets have no minus sign: its place shows the 0 glyph.
    const int digit = digits[i] >= '0' && digits[i] <= '9' ? digits[i] - '0' : 0;
    drawGraph(x + 8 * static_cast<int>(i), y, glyphHandle(sheet, digit), true);
  }
}
