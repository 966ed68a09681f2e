#include "kit/font.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "kit/encoding.h"
#include "kit/graphics.h"

// The glyph file (src/kit/fonts/shinonome16.bin, made by
// tools/make_kit_font.py) is assembled into the library as read-only data.
// Its layout, offsets in bytes, rows most significant bit = leftmost pixel:
//   0     "HKFONT16"
//   8     half-width presence, 256 bits (code c: byte c / 8, bit c % 8)
//   40    half-width glyphs, 256 codes x 16 rows x 1 byte
//   4136  full-width presence, 8836 bits (slot s: byte s / 8, bit s % 8)
//   5241  full-width glyphs, 8836 slots x 16 rows x 2 bytes (big endian)
//   287993 end
// Slot = lead index * 188 + trail index: leads 0x81-0x9F then 0xE0-0xEF,
// trails 0x40-0x7E then 0x80-0xFC.
#ifndef HAKONIWA_KIT_FONT_FILE
#error "HAKONIWA_KIT_FONT_FILE must name the glyph file (set by CMakeLists.txt)"
#endif
// clang-format off
asm(".pushsection .rodata\n"
    ".balign 16\n"
    ".globl hakoniwa_kit_font_begin\n"
    ".hidden hakoniwa_kit_font_begin\n"
    "hakoniwa_kit_font_begin:\n"
    ".incbin \"" HAKONIWA_KIT_FONT_FILE "\"\n"
    ".globl hakoniwa_kit_font_end\n"
    ".hidden hakoniwa_kit_font_end\n"
    "hakoniwa_kit_font_end:\n"
    ".popsection\n");
// clang-format on
extern "C" const unsigned char hakoniwa_kit_font_begin[];
extern "C" const unsigned char hakoniwa_kit_font_end[];

namespace kit {
namespace {

constexpr int kCell = 16;  // line height and full-width advance
constexpr int kHalfAdvance = 8;
constexpr char kMagic[] = "HKFONT16";
constexpr size_t kHalfPresence = 8;
constexpr size_t kHalfRows = kHalfPresence + 256 / 8;
constexpr size_t kFullSlots = 47 * 188;
constexpr size_t kFullPresence = kHalfRows + 256 * kCell;
constexpr size_t kFullRows = kFullPresence + (kFullSlots + 7) / 8;
constexpr size_t kFileSize = kFullRows + kFullSlots * kCell * 2;

int requestedSize = 16;

// The embedded file, or null when it is not the expected one (the font then
// has no glyphs and every text draws nothing).
const unsigned char* fontData() {
  static const unsigned char* data = [] {
    const unsigned char* p = hakoniwa_kit_font_begin;
    size_t size = static_cast<size_t>(hakoniwa_kit_font_end - hakoniwa_kit_font_begin);
    if (size != kFileSize || std::memcmp(p, kMagic, 8) != 0)
      return static_cast<const unsigned char*>(nullptr);
    return p;
  }();
  return data;
}

bool isTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

// The full-width slot of a two-byte code, or -1 when the code lies outside
// the leads and trails the file covers.
int fullSlot(int code) {
  int lead = (code >> 8) & 0xFF;
  int trail = code & 0xFF;
  int li = lead >= 0x81 && lead <= 0x9F   ? lead - 0x81
           : lead >= 0xE0 && lead <= 0xEF ? lead - 0xE0 + 31
                                          : -1;
  if (li < 0 || !isTrailByte(static_cast<unsigned char>(trail))) return -1;
  return li * 188 + (trail <= 0x7E ? trail - 0x40 : trail - 0x41);
}

bool bitSet(const unsigned char* bits, size_t index) {
  return (bits[index / 8] >> (index % 8)) & 1;
}

// A glyph's 16 rows, column 0 at bit 15 (half-width glyphs use bits 15-8).
struct Rows {
  uint16_t r[kCell];
};

bool glyphRows(int code, Rows& out) {
  const unsigned char* d = fontData();
  if (!d || code < 0 || code > 0xFFFF) return false;
  if (code < 0x100) {
    if (!bitSet(d + kHalfPresence, static_cast<size_t>(code))) return false;
    const unsigned char* g = d + kHalfRows + static_cast<size_t>(code) * kCell;
    for (int i = 0; i < kCell; ++i) out.r[i] = static_cast<uint16_t>(g[i] << 8);
    return true;
  }
  int slot = fullSlot(code);
  if (slot < 0 || !bitSet(d + kFullPresence, static_cast<size_t>(slot))) return false;
  const unsigned char* g = d + kFullRows + static_cast<size_t>(slot) * kCell * 2;
  for (int i = 0; i < kCell; ++i) out.r[i] = static_cast<uint16_t>(g[2 * i] << 8 | g[2 * i + 1]);
  return true;
}

// One step through a text: a line feed, or a character with its code and
// width. A lead byte without a trail byte after it counts as a one-byte code.
struct Step {
  int code = 0;
  int width = 0;
  bool lineFeed = false;
};

Step nextStep(std::string_view text, size_t& i) {
  auto b = static_cast<unsigned char>(text[i++]);
  if (b == '\n') return {0, 0, true};
  if (isLeadByte(b) && i < text.size() && isTrailByte(static_cast<unsigned char>(text[i]))) {
    int code = b << 8 | static_cast<unsigned char>(text[i++]);
    return {code, kCell, false};
  }
  return {b, kHalfAdvance, false};
}

// Plots the set bits of a row mask on row y; bit b stands for column x0 - b.
void plotBits(Surface& dst, long long x0, long long y, uint32_t bits, Color c) {
  const Rect area = drawableArea(dst);
  if (y < area.y1 || y >= area.y2) return;
  while (bits) {
    int b = std::countr_zero(bits);
    bits &= bits - 1;
    long long x = x0 - b;
    if (x >= area.x1 && x < area.x2) dst.at(static_cast<int>(x), static_cast<int>(y)) = c;
  }
}

// A glyph row shifted so column c (-1 to 16) is bit 16 - c, leaving a free
// column on each side for the edge; 0 outside the cell.
uint32_t widened(const Rows& g, int row) {
  return row < 0 || row >= kCell ? 0u : static_cast<uint32_t>(g.r[row]) << 1;
}

void drawEdge(Surface& dst, long long x, long long y, const Rows& g, Color c) {
  for (int row = -1; row <= kCell; ++row) {
    uint32_t around = 0;
    for (int k = row - 1; k <= row + 1; ++k) {
      uint32_t m = widened(g, k);
      around |= m | m << 1 | m >> 1;
    }
    plotBits(dst, x + 16, y + row, around & ~widened(g, row), c);
  }
}

void drawStrokes(Surface& dst, long long x, long long y, const Rows& g, Color c) {
  for (int row = 0; row < kCell; ++row) plotBits(dst, x + 16, y + row, widened(g, row), c);
}

}  // namespace

void setFontSize(int size) { requestedSize = size; }

int fontSize() { return requestedSize; }

void drawText(int x, int y, std::string_view text, Color color, Color edgeColor) {
  detail::drawTextCall(x, y, text, color, edgeColor);
}

namespace detail {

Rect drawTextOn(Surface* dst, const Rect& target, int x, int y, std::string_view text, Color color,
                Color edgeColor) {
  // What the glyphs drawn cover: each cell and its edge, a pixel around it.
  long long x1 = LLONG_MAX, y1 = LLONG_MAX, x2 = LLONG_MIN, y2 = LLONG_MIN;
  // Every edge first, then every stroke: a character's edge may reach into
  // its neighbour's cell and must not cover the neighbour's strokes.
  for (int pass = 0; pass < (dst ? 2 : 1); ++pass) {
    long long cx = x;
    long long cy = y;
    for (size_t i = 0; i < text.size();) {
      Step s = nextStep(text, i);
      if (s.lineFeed) {
        cx = x;
        cy += kCell;
        continue;
      }
      Rows g;
      bool onTarget = cx > -kCell - 2 && cx - 1 < target.x2 && cy > -kCell - 2 && cy - 1 < target.y2;
      if (onTarget && glyphRows(s.code, g)) {
        if (pass == 0) {
          if (dst) drawEdge(*dst, cx, cy, g, edgeColor);
          x1 = std::min(x1, cx - 1);
          y1 = std::min(y1, cy - 1);
          x2 = std::max(x2, cx + kCell + 1);
          y2 = std::max(y2, cy + kCell + 1);
        } else {
          drawStrokes(*dst, cx, cy, g, color);
        }
      }
      cx += s.width;
    }
  }
  if (x1 >= x2 || y1 >= y2) return {};
  // Clipped to the target first, so the corners fit in an int.
  auto fit = [](long long v, int lo, int hi) {
    return static_cast<int>(std::clamp<long long>(v, lo, hi));
  };
  const Rect r{fit(x1, target.x1, target.x2), fit(y1, target.y1, target.y2),
               fit(x2, target.x1, target.x2), fit(y2, target.y1, target.y2)};
  return r.empty() ? Rect{} : r;
}

}  // namespace detail

int getTextWidth(std::string_view text) {
  long long widest = 0;
  long long line = 0;
  for (size_t i = 0; i < text.size();) {
    Step s = nextStep(text, i);
    line = s.lineFeed ? 0 : line + s.width;
    widest = std::max(widest, line);
  }
  return static_cast<int>(std::min<long long>(widest, INT_MAX));
}

bool fontHasGlyph(int code) {
  Rows unused;
  return glyphRows(code, unused);
}

}  // namespace kit
