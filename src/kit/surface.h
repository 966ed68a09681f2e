// A block of 32-bit pixels and the software renderer's primitives on it. The
// screens, off-screen graphics and decoded images are all surfaces; both
// backends draw through these functions, so tests can read exact pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kit {

// 0x00RRGGBB. Images with an alpha channel keep it in the top byte.
using Color = uint32_t;

constexpr Color rgb(int r, int g, int b) {
  auto c = [](int v) { return static_cast<uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
  return (c(r) << 16) | (c(g) << 8) | c(b);
}
constexpr int redOf(Color c) { return (c >> 16) & 0xFF; }
constexpr int greenOf(Color c) { return (c >> 8) & 0xFF; }
constexpr int blueOf(Color c) { return c & 0xFF; }

struct Surface {
  int w = 0;
  int h = 0;
  std::vector<uint32_t> px;  // row-major, w * h
  bool hasAlpha = false;     // px carry alpha in the top byte

  Surface() = default;
  Surface(int width, int height) : w(width), h(height), px(static_cast<size_t>(width) * height, 0) {}
  uint32_t at(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
  uint32_t& at(int x, int y) { return px[static_cast<size_t>(y) * w + x]; }
};

// How an image is combined with what lies under it.
enum class Transparency { Opaque, Keyed };

struct Point {
  int x, y;
};

// A half-open rectangle: (x1, y1) is inside, the column x2 and row y2 are not.
struct Rect {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool empty() const { return x1 >= x2 || y1 >= y2; }
  bool contains(const Rect& r) const {
    return r.x1 >= x1 && r.y1 >= y1 && r.x2 <= x2 && r.y2 <= y2;
  }
  bool operator==(const Rect&) const = default;
};
// The smallest rectangle holding both (an empty one holds nothing).
Rect unite(const Rect& a, const Rect& b);
// The pixels in both; empty (all zero) when none are.
Rect intersect(const Rect& a, const Rect& b);
// The part of r inside the surface.
Rect clipTo(const Surface& s, Rect r);

// While a DrawLimit lives, the drawing functions below touch only the pixels
// of its surface inside its rectangle: those come out exactly as without the
// limit, and every other pixel stays as it was. A call drawn once per part
// of the surface under a limit therefore leaves what one unlimited call
// leaves. One limit at a time.
class DrawLimit {
 public:
  DrawLimit(const Surface& s, Rect r);
  ~DrawLimit();
  DrawLimit(const DrawLimit&) = delete;
  DrawLimit& operator=(const DrawLimit&) = delete;
};
// The pixels drawing on s may touch: the whole surface, or the part inside
// the limit set on it.
Rect drawableArea(const Surface& s);

// Rectangles are half-open: (x1, y1) is drawn, the column x2 and row y2 are not.
void fillRect(Surface& dst, int x1, int y1, int x2, int y2, Color c);
void outlineRect(Surface& dst, int x1, int y1, int x2, int y2, Color c);
void plotPixel(Surface& dst, int x, int y, Color c);
// One pixel wide, from (x1, y1) up to but not including (x2, y2).
void drawLineOn(Surface& dst, int x1, int y1, int x2, int y2, Color c);
// Filled triangles cover the pixels whose centres lie inside (top-left rule,
// so triangles sharing an edge never overlap); outlines are three lines.
void fillTriangle(Surface& dst, Point a, Point b, Point c, Color col);

// Keyed: pure black source pixels are skipped; sources with alpha blend by it.
void blit(Surface& dst, const Surface& src, int x, int y, Transparency t);
// The part part of src (clipped to src) drawn with its top-left corner at (x, y).
void blitPart(Surface& dst, const Surface& src, Rect part, int x, int y, Transparency t);
// Nearest-neighbour stretch of src onto the rectangle (x1, y1)-(x2, y2).
// Doubling in both directions, the size every glyph and tile is drawn at,
// takes a path of its own with the same result.
void blitStretched(Surface& dst, const Surface& src, int x1, int y1, int x2, int y2,
                   Transparency t);
// The general nearest-neighbour stretch, whatever the factor (the reference
// the doubling path is checked against).
void blitStretchedAnyFactor(Surface& dst, const Surface& src, int x1, int y1, int x2, int y2,
                            Transparency t);
// src mapped onto the quadrilateral tl, tr, br, bl as two affine triangles
// (tl, tr, br) and (tl, br, bl); exact for parallelograms.
void blitQuad(Surface& dst, const Surface& src, Point tl, Point tr, Point br, Point bl,
              Transparency t);
// src drawn at (x, y) through a mask of the same placement: a pixel with mask
// level m is shown with opacity clamp((m + range - border * (255 + range) / 255)
// / range, 0, 1). Border 0 shows src fully; rising borders hide it, the dark
// parts of the mask first; border 255 hides everything.
void blitBlended(Surface& dst, const Surface& src, int x, int y, const Surface& mask,
                 int border, int range, Transparency t);
// Copies the rectangle (x1, y1)-(x2, y2) of src into dst at (0, 0); the parts
// outside src are left as they were.
void copyRegion(Surface& dst, const Surface& src, int x1, int y1, int x2, int y2);

// Brightness 0-255 of a colour.
constexpr int luminance(uint32_t p) { return (redOf(p) * 77 + greenOf(p) * 150 + blueOf(p) * 29) >> 8; }
// The level of a mask pixel is its blue channel: masks are kept grey (see
// toMaskLevels), so reading one channel is enough in the per-pixel loop.
constexpr int maskLevel(uint32_t p) { return p & 0xFF; }
// Turns a surface into a grey mask (every channel the pixel's luminance).
void toMaskLevels(Surface& s);

}  // namespace kit
