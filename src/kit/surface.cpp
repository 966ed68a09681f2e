#include "kit/surface.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kit {
namespace {

// The surface under a DrawLimit, and the limit.
const Surface* gLimited = nullptr;
Rect gLimit;

// Intersects a half-open rectangle with what may be drawn on the surface;
// false when nothing is left.
bool clipRect(const Surface& s, int& x1, int& y1, int& x2, int& y2) {
  const Rect area = drawableArea(s);
  x1 = std::max(x1, area.x1);
  y1 = std::max(y1, area.y1);
  x2 = std::min(x2, area.x2);
  y2 = std::min(y2, area.y2);
  return x1 < x2 && y1 < y2;
}

inline uint32_t blendChannelMix(uint32_t d, uint32_t s, uint32_t a256) {
  // a256 in 0..256
  uint32_t rb = (((s & 0xFF00FF) * a256) + ((d & 0xFF00FF) * (256 - a256))) >> 8;
  uint32_t g = (((s & 0x00FF00) * a256) + ((d & 0x00FF00) * (256 - a256))) >> 8;
  return (rb & 0xFF00FF) | (g & 0x00FF00);
}

// Writes one source pixel to a destination pixel under the transparency rule.
inline void put(uint32_t& d, uint32_t s, bool keyed, bool alpha) {
  if (!keyed) {
    d = s & 0xFFFFFF;
  } else if (alpha) {
    uint32_t a = s >> 24;
    if (a == 255) {
      d = s & 0xFFFFFF;
    } else if (a != 0) {
      d = blendChannelMix(d, s, a + (a >> 7));
    }
  } else if (s & 0xFFFFFF) {
    d = s;
  }
}

using Wide = long long;

// Edge function (doubled coordinates so pixel centres are integers).
inline Wide edge(Wide ax, Wide ay, Wide bx, Wide by, Wide px, Wide py) {
  return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// Calls fn(x, y) for every pixel whose centre lies inside the triangle, with the
// top-left rule for centres that lie exactly on an edge.
template <typename Fn>
void rasterTriangle(const Surface& dst, Point a, Point b, Point c, Fn&& fn) {
  // Far-off corners are pulled in so the edge arithmetic cannot overflow.
  constexpr int kFar = 1 << 24;
  for (Point* p : {&a, &b, &c}) {
    p->x = std::clamp(p->x, -kFar, kFar);
    p->y = std::clamp(p->y, -kFar, kFar);
  }
  Wide area = edge(a.x, a.y, b.x, b.y, c.x, c.y);
  if (area == 0) return;
  if (area < 0) std::swap(b, c);  // make the winding positive (clockwise on screen)
  const Rect drawable = drawableArea(dst);
  int minX = std::max(drawable.x1, std::min({a.x, b.x, c.x}));
  int minY = std::max(drawable.y1, std::min({a.y, b.y, c.y}));
  int maxX = std::min(drawable.x2, std::max({a.x, b.x, c.x}));
  int maxY = std::min(drawable.y2, std::max({a.y, b.y, c.y}));
  if (minX >= maxX || minY >= maxY) return;
  // Doubled vertex coordinates; pixel centre of (x, y) is (2x + 1, 2y + 1).
  Wide ax = 2 * Wide(a.x), ay = 2 * Wide(a.y), bx = 2 * Wide(b.x), by = 2 * Wide(b.y);
  Wide cx = 2 * Wide(c.x), cy = 2 * Wide(c.y);
  // An edge is top-left when it is a top edge (horizontal, running right) or a
  // left edge (running up) for this winding.
  auto topLeft = [](Wide x0, Wide y0, Wide x1, Wide y1) {
    return (y0 == y1 && x1 > x0) || (y1 < y0);
  };
  Wide bias0 = topLeft(bx, by, cx, cy) ? 0 : -1;
  Wide bias1 = topLeft(cx, cy, ax, ay) ? 0 : -1;
  Wide bias2 = topLeft(ax, ay, bx, by) ? 0 : -1;
  // Step sizes for one pixel (two doubled units).
  Wide w0dx = -(cy - by) * 2, w0dy = (cx - bx) * 2;
  Wide w1dx = -(ay - cy) * 2, w1dy = (ax - cx) * 2;
  Wide w2dx = -(by - ay) * 2, w2dy = (bx - ax) * 2;
  Wide px0 = 2 * Wide(minX) + 1, py0 = 2 * Wide(minY) + 1;
  Wide r0 = edge(bx, by, cx, cy, px0, py0) + bias0;
  Wide r1 = edge(cx, cy, ax, ay, px0, py0) + bias1;
  Wide r2 = edge(ax, ay, bx, by, px0, py0) + bias2;
  for (int y = minY; y < maxY; ++y) {
    Wide w0 = r0, w1 = r1, w2 = r2;
    for (int x = minX; x < maxX; ++x) {
      if ((w0 | w1 | w2) >= 0) fn(x, y);
      w0 += w0dx;
      w1 += w1dx;
      w2 += w2dx;
    }
    r0 += w0dy;
    r1 += w1dy;
    r2 += w2dy;
  }
}

// Draws src through the affine map that takes the screen triangle (p0, p1, p2)
// to the source points (u0, v0), (u1, v1), (u2, v2).
void texturedTriangle(Surface& dst, const Surface& src, Point p0, Point p1, Point p2, double u0,
                      double v0, double u1, double v1, double u2, double v2, Transparency t) {
  // The corners are subtracted as doubles: corners at the ends of int are
  // far apart but exact there.
  double dx1 = double(p1.x) - p0.x, dy1 = double(p1.y) - p0.y;
  double dx2 = double(p2.x) - p0.x, dy2 = double(p2.y) - p0.y;
  double det = dx1 * dy2 - dx2 * dy1;
  if (det == 0) return;
  // Solve u = au*x + bu*y + cu (and likewise v) from the three corners.
  double dux1 = u1 - u0, dux2 = u2 - u0, dvx1 = v1 - v0, dvx2 = v2 - v0;
  double au = (dux1 * dy2 - dux2 * dy1) / det;
  double bu = (dux2 * dx1 - dux1 * dx2) / det;
  double av = (dvx1 * dy2 - dvx2 * dy1) / det;
  double bv = (dvx2 * dx1 - dvx1 * dx2) / det;
  bool keyed = t == Transparency::Keyed;
  bool alpha = src.hasAlpha;
  rasterTriangle(dst, p0, p1, p2, [&](int x, int y) {
    double fx = x + 0.5 - p0.x, fy = y + 0.5 - p0.y;
    // Clamped before the cast: a point far outside the picture names no int.
    int u = static_cast<int>(std::clamp(std::floor(u0 + au * fx + bu * fy), 0.0, src.w - 1.0));
    int v = static_cast<int>(std::clamp(std::floor(v0 + av * fx + bv * fy), 0.0, src.h - 1.0));
    put(dst.at(x, y), src.at(u, v), keyed, alpha);
  });
}

}  // namespace

DrawLimit::DrawLimit(const Surface& s, Rect r) {
  gLimited = &s;
  gLimit = r;
}

DrawLimit::~DrawLimit() {
  gLimited = nullptr;
  gLimit = {};
}

Rect drawableArea(const Surface& s) {
  Rect whole{0, 0, s.w, s.h};
  if (&s != gLimited) return whole;
  whole = {std::max(whole.x1, gLimit.x1), std::max(whole.y1, gLimit.y1),
           std::min(whole.x2, gLimit.x2), std::min(whole.y2, gLimit.y2)};
  return whole.empty() ? Rect{} : whole;
}

void fillRect(Surface& dst, int x1, int y1, int x2, int y2, Color c) {
  if (!clipRect(dst, x1, y1, x2, y2)) return;
  for (int y = y1; y < y2; ++y) {
    uint32_t* row = &dst.px[static_cast<size_t>(y) * dst.w];
    std::fill(row + x1, row + x2, c);
  }
}

void outlineRect(Surface& dst, int x1, int y1, int x2, int y2, Color c) {
  if (x1 >= x2 || y1 >= y2) return;
  fillRect(dst, x1, y1, x2, y1 + 1, c);
  fillRect(dst, x1, y2 - 1, x2, y2, c);
  fillRect(dst, x1, y1 + 1, x1 + 1, y2 - 1, c);
  fillRect(dst, x2 - 1, y1 + 1, x2, y2 - 1, c);
}

void plotPixel(Surface& dst, int x, int y, Color c) {
  const Rect area = drawableArea(dst);
  if (x < area.x1 || y < area.y1 || x >= area.x2 || y >= area.y2) return;
  dst.at(x, y) = c;
}

void drawLineOn(Surface& dst, int x1, int y1, int x2, int y2, Color c) {
  // Very long lines are first cut to the part near the surface, so a stray
  // coordinate cannot make the loop run for billions of steps.
  constexpr int kFar = 1 << 16;
  if (std::abs(x1) > kFar || std::abs(y1) > kFar || std::abs(x2) > kFar || std::abs(y2) > kFar) {
    double t0 = 0, t1 = 1, dx = double(x2) - x1, dy = double(y2) - y1;
    auto clipEdge = [&](double p, double q) {
      if (p == 0) return q >= 0;
      double r = q / p;
      if (p < 0) {
        if (r > t1) return false;
        t0 = std::max(t0, r);
      } else {
        if (r < t0) return false;
        t1 = std::min(t1, r);
      }
      return true;
    };
    double lo = -2, hiX = dst.w + 2.0, hiY = dst.h + 2.0;
    if (!clipEdge(-dx, x1 - lo) || !clipEdge(dx, hiX - x1) || !clipEdge(-dy, y1 - lo) ||
        !clipEdge(dy, hiY - y1))
      return;
    int nx1 = int(std::lround(x1 + t0 * dx)), ny1 = int(std::lround(y1 + t0 * dy));
    int nx2 = int(std::lround(x1 + t1 * dx)), ny2 = int(std::lround(y1 + t1 * dy));
    drawLineOn(dst, nx1, ny1, nx2, ny2, c);
    if (t1 < 1) plotPixel(dst, nx2, ny2, c);
    return;
  }
  // Bresenham; the end point is left out, as a pen that stops there would.
  const Rect area = drawableArea(dst);
  Wide dx = std::llabs(Wide(x2) - x1), dy = -std::llabs(Wide(y2) - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  Wide err = dx + dy;
  Wide x = x1, y = y1;
  // A line far outside the surface still ends: at most max(dx, -dy) steps.
  while (!(x == x2 && y == y2)) {
    if (x >= area.x1 && y >= area.y1 && x < area.x2 && y < area.y2) dst.at(int(x), int(y)) = c;
    Wide e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void fillTriangle(Surface& dst, Point a, Point b, Point c, Color col) {
  rasterTriangle(dst, a, b, c, [&](int x, int y) { dst.at(x, y) = col; });
}

Rect unite(const Rect& a, const Rect& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2), std::max(a.y2, b.y2)};
}

Rect intersect(const Rect& a, const Rect& b) {
  const Rect r{std::max(a.x1, b.x1), std::max(a.y1, b.y1), std::min(a.x2, b.x2),
               std::min(a.y2, b.y2)};
  return r.empty() ? Rect{} : r;
}

Rect clipTo(const Surface& s, Rect r) {
  if (!clipRect(s, r.x1, r.y1, r.x2, r.y2)) return {};
  return r;
}

void blit(Surface& dst, const Surface& src, int x, int y, Transparency t) {
  blitPart(dst, src, {0, 0, src.w, src.h}, x, y, t);
}

void blitPart(Surface& dst, const Surface& src, Rect part, int x, int y, Transparency t) {
  // The part is cut to the source first, moving its place on the destination along.
  const Rect cut = clipTo(src, part);
  if (cut.empty()) return;
  const int w = cut.x2 - cut.x1, h = cut.y2 - cut.y1;
  // In wide numbers, as part and the place may be as far out as an int
  // goes; once it is known to touch the destination, the place fits an int.
  const Wide wx = Wide{x} + cut.x1 - part.x1, wy = Wide{y} + cut.y1 - part.y1;
  if (wx >= dst.w || wy >= dst.h || wx + w <= 0 || wy + h <= 0) return;
  x = static_cast<int>(wx);
  y = static_cast<int>(wy);
  int x1 = x, y1 = y, x2 = x + w, y2 = y + h;
  if (!clipRect(dst, x1, y1, x2, y2)) return;
  bool keyed = t == Transparency::Keyed;
  int n = x2 - x1;
  for (int row = y1; row < y2; ++row) {
    const uint32_t* s = &src.px[static_cast<size_t>(row - y + cut.y1) * src.w + (x1 - x + cut.x1)];
    uint32_t* d = &dst.px[static_cast<size_t>(row) * dst.w + x1];
    if (!keyed) {
      for (int i = 0; i < n; ++i) d[i] = s[i] & 0xFFFFFF;
    } else if (src.hasAlpha) {
      for (int i = 0; i < n; ++i) put(d[i], s[i], true, true);
    } else {
      // Written as a select rather than a skipped store, so the loop vectorises.
      for (int i = 0; i < n; ++i) d[i] = s[i] ? s[i] : d[i];
    }
  }
}

namespace {

// One destination row of a doubled source row: the destination columns
// [from, to), counted from the stretch's left edge; out is column from.
template <class Put>
inline void doubledRow(uint32_t* out, const uint32_t* s, int from, int to, Put&& write) {
  uint32_t* d = out;
  int k = from;
  if (k & 1) {
    write(*d++, s[k >> 1]);
    ++k;
  }
  for (; k + 1 < to; k += 2) {
    const uint32_t p = s[k >> 1];
    write(d[0], p);
    write(d[1], p);
    d += 2;
  }
  if (k < to) write(*d, s[k >> 1]);
}

// Destination columns [from, to) of a doubled row without transparency, or
// keyed without alpha; out is column from. Four source pixels at a time where
// the processor has SSE2, so one step writes eight destination pixels.
template <bool kKeyed>
void doubledRowFast(uint32_t* out, const uint32_t* s, int from, int to) {
  auto write = [](uint32_t& o, uint32_t p) {
    if (!kKeyed) {
      o = p & 0xFFFFFF;
    } else if (p & 0xFFFFFF) {
      o = p;
    }
  };
  uint32_t* d = out;
  int k = from;
  if (k & 1) {
    write(*d++, s[k >> 1]);
    ++k;
  }
#if defined(__SSE2__)
  const __m128i rgb = _mm_set1_epi32(0xFFFFFF);
  const __m128i zero = _mm_setzero_si128();
  for (; k + 8 <= to; k += 8, d += 8) {
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + (k >> 1)));
    __m128i lo = _mm_unpacklo_epi32(p, p);
    __m128i hi = _mm_unpackhi_epi32(p, p);
    auto* dv = reinterpret_cast<__m128i*>(d);
    if (kKeyed) {
      // Where the source is pure black the destination keeps its pixel.
      const __m128i keepLo = _mm_cmpeq_epi32(_mm_and_si128(lo, rgb), zero);
      const __m128i keepHi = _mm_cmpeq_epi32(_mm_and_si128(hi, rgb), zero);
      lo = _mm_or_si128(_mm_and_si128(keepLo, _mm_loadu_si128(dv)), _mm_andnot_si128(keepLo, lo));
      hi = _mm_or_si128(_mm_and_si128(keepHi, _mm_loadu_si128(dv + 1)),
                        _mm_andnot_si128(keepHi, hi));
    } else {
      lo = _mm_and_si128(lo, rgb);
      hi = _mm_and_si128(hi, rgb);
    }
    _mm_storeu_si128(dv, lo);
    _mm_storeu_si128(dv + 1, hi);
  }
#endif
  for (; k + 1 < to; k += 2) {
    const uint32_t p = s[k >> 1];
    write(d[0], p);
    write(d[1], p);
    d += 2;
  }
  if (k < to) write(*d, s[k >> 1]);
}

// The stretch to twice the size: each source pixel covers a 2 x 2 block, and
// the source column and row are the destination's offset halved.
void blitDoubled(Surface& dst, const Surface& src, int x1, int y1, int cx1, int cy1, int cx2,
                 int cy2, Transparency t) {
  const bool keyed = t == Transparency::Keyed;
  const bool alpha = src.hasAlpha;
  const int from = cx1 - x1, to = cx2 - x1;
  for (int y = cy1; y < cy2; ++y) {
    const uint32_t* s = &src.px[static_cast<size_t>((y - y1) >> 1) * src.w];
    uint32_t* d = &dst.px[static_cast<size_t>(y) * dst.w + cx1];
    if (!keyed) {
      doubledRowFast<false>(d, s, from, to);
    } else if (alpha) {
      doubledRow(d, s, from, to, [](uint32_t& o, uint32_t p) { put(o, p, true, true); });
    } else {
      doubledRowFast<true>(d, s, from, to);
    }
  }
}

}  // namespace

void blitStretched(Surface& dst, const Surface& src, int x1, int y1, int x2, int y2,
                   Transparency t) {
  if (src.w <= 0 || src.h <= 0 || x1 >= x2 || y1 >= y2) return;
  if (Wide(x2) - x1 == 2 * Wide(src.w) && Wide(y2) - y1 == 2 * Wide(src.h)) {
    int cx1 = x1, cy1 = y1, cx2 = x2, cy2 = y2;
    if (!clipRect(dst, cx1, cy1, cx2, cy2)) return;
    blitDoubled(dst, src, x1, y1, cx1, cy1, cx2, cy2, t);
    return;
  }
  blitStretchedAnyFactor(dst, src, x1, y1, x2, y2, t);
}

void blitStretchedAnyFactor(Surface& dst, const Surface& src, int x1, int y1, int x2, int y2,
                            Transparency t) {
  if (src.w <= 0 || src.h <= 0 || x1 >= x2 || y1 >= y2) return;
  int cx1 = x1, cy1 = y1, cx2 = x2, cy2 = y2;
  if (!clipRect(dst, cx1, cy1, cx2, cy2)) return;
  bool keyed = t == Transparency::Keyed;
  Wide dw = Wide(x2) - x1, dh = Wide(y2) - y1;
  for (int y = cy1; y < cy2; ++y) {
    int sy = static_cast<int>((Wide(y) - y1) * src.h / dh);
    const uint32_t* srow = &src.px[static_cast<size_t>(sy) * src.w];
    uint32_t* d = &dst.px[static_cast<size_t>(y) * dst.w];
    for (int x = cx1; x < cx2; ++x) {
      int sx = static_cast<int>((Wide(x) - x1) * src.w / dw);
      put(d[x], srow[sx], keyed, src.hasAlpha);
    }
  }
}

void blitQuad(Surface& dst, const Surface& src, Point tl, Point tr, Point br, Point bl,
              Transparency t) {
  if (src.w <= 0 || src.h <= 0) return;
  double w = src.w, h = src.h;
  texturedTriangle(dst, src, tl, tr, br, 0, 0, w, 0, w, h, t);
  texturedTriangle(dst, src, tl, br, bl, 0, 0, w, h, 0, h, t);
}

void blitBlended(Surface& dst, const Surface& src, int x, int y, const Surface& mask, int border,
                 int range, Transparency t) {
  // Wholly outside first, so the sums below cannot overflow.
  if (Wide{x} >= dst.w || Wide{y} >= dst.h || Wide{x} + src.w <= 0 || Wide{y} + src.h <= 0) return;
  int x1 = x, y1 = y, x2 = x + src.w, y2 = y + src.h;
  if (src.w <= 0 || src.h <= 0 || !clipRect(dst, x1, y1, x2, y2)) return;
  border = std::clamp(border, 0, 255);
  if (range < 1) range = 1;
  if (range > 255) range = 255;
  // Opacity (0..256) for every mask level, worked out once per call.
  std::array<uint32_t, 256> opacity;
  int shift = border * (255 + range) / 255;
  for (int m = 0; m < 256; ++m) {
    int num = m + range - shift;
    opacity[m] = num <= 0 ? 0 : num >= range ? 256 : static_cast<uint32_t>(num * 256 / range);
  }
  bool keyed = t == Transparency::Keyed;
  for (int row = y1; row < y2; ++row) {
    int sy = row - y;
    const uint32_t* s = &src.px[static_cast<size_t>(sy) * src.w + (x1 - x)];
    uint32_t* d = &dst.px[static_cast<size_t>(row) * dst.w + x1];
    // Columns [0, covered) lie over the mask; the rest count as level 0.
    int n = x2 - x1;
    int covered = 0;
    const uint32_t* m = nullptr;
    if (sy < mask.h && x1 - x < mask.w) {
      m = &mask.px[static_cast<size_t>(sy) * mask.w + (x1 - x)];
      covered = std::min(n, mask.w - (x1 - x));
    }
    if (!keyed) {
      for (int i = 0; i < covered; ++i) d[i] = blendChannelMix(d[i], s[i], opacity[maskLevel(m[i])]);
      for (int i = covered; i < n; ++i) d[i] = blendChannelMix(d[i], s[i], opacity[0]);
      continue;
    }
    for (int i = 0; i < n; ++i) {
      uint32_t p = s[i];
      uint32_t a = opacity[i < covered ? maskLevel(m[i]) : 0];
      if (src.hasAlpha) {
        uint32_t pa = p >> 24;
        a = a * (pa + (pa >> 7)) >> 8;
      } else if (!(p & 0xFFFFFF)) {
        continue;
      }
      d[i] = blendChannelMix(d[i], p, a);
    }
  }
}

void toMaskLevels(Surface& s) {
  for (uint32_t& p : s.px) {
    uint32_t l = static_cast<uint32_t>(luminance(p));
    p = (l << 16) | (l << 8) | l;
  }
  s.hasAlpha = false;
}

void copyRegion(Surface& dst, const Surface& src, int x1, int y1, int x2, int y2) {
  if (x1 >= x2 || y1 >= y2) return;
  // The part inside src, cut further to what lands inside dst at (0, 0).
  const Rect from = clipTo(src, {x1, y1, x2, y2});
  if (from.empty()) return;
  const long long right = std::min<long long>(from.x2, static_cast<long long>(x1) + dst.w);
  const long long bottom = std::min<long long>(from.y2, static_cast<long long>(y1) + dst.h);
  if (right <= from.x1 || bottom <= from.y1) return;
  const size_t bytes = static_cast<size_t>(right - from.x1) * sizeof(uint32_t);
  for (int y = from.y1; y < bottom; ++y) {
    std::memcpy(&dst.px[static_cast<size_t>(y - y1) * dst.w + (from.x1 - x1)],
                &src.px[static_cast<size_t>(y) * src.w + from.x1], bytes);
  }
}

}  // namespace kit
