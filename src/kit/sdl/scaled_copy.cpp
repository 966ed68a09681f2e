#include "kit/sdl/scaled_copy.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kit {
namespace {

// One row doubled: out[i] = in[(start + i) / 2] for i in [0, n), colour bits
// only, written to out and, when it is not null, to out2 too (the block's
// second row: writing both at once spares reading the first back). Four
// source pixels become eight at a time where SSE2 is there, stored past the
// cache where the rows allow: the window's pixels are not read back here, and
// a store that first fetches the line it writes costs twice the traffic.
void doubleRow(uint32_t* out, uint32_t* out2, const uint32_t* in, int start, int n) {
  int i = 0;
  int k = start;
  auto one = [&](int at, uint32_t p) {
    out[at] = p;
    if (out2) out2[at] = p;
  };
  if (k & 1) {
    one(i++, in[k >> 1] & 0xFFFFFF);
    ++k;
  }
#if defined(__SSE2__)
  auto aligned = [](const uint32_t* p) { return (reinterpret_cast<uintptr_t>(p) & 15) == 0; };
  // A pair more by hand brings a row starting halfway into 16 bytes to the boundary.
  if (i + 2 <= n && !aligned(out + i)) {
    const uint32_t p = in[k >> 1] & 0xFFFFFF;
    one(i, p);
    one(i + 1, p);
    i += 2;
    k += 2;
  }
  const bool stream = aligned(out + i) && (!out2 || aligned(out2 + i));
  const __m128i rgb = _mm_set1_epi32(0xFFFFFF);
  for (; i + 8 <= n; i += 8, k += 8) {
    const __m128i p = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + (k >> 1))), rgb);
    const __m128i lo = _mm_unpacklo_epi32(p, p);
    const __m128i hi = _mm_unpackhi_epi32(p, p);
    if (stream) {
      _mm_stream_si128(reinterpret_cast<__m128i*>(out + i), lo);
      _mm_stream_si128(reinterpret_cast<__m128i*>(out + i + 4), hi);
      if (out2) {
        _mm_stream_si128(reinterpret_cast<__m128i*>(out2 + i), lo);
        _mm_stream_si128(reinterpret_cast<__m128i*>(out2 + i + 4), hi);
      }
      continue;
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), lo);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 4), hi);
    if (out2) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out2 + i), lo);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out2 + i + 4), hi);
    }
  }
#endif
  for (; i < n; ++i, ++k) one(i, in[k >> 1] & 0xFFFFFF);
}

}  // namespace

ScreenPlacement placeScreen(int windowW, int windowH, int shownW, int shownH) {
  ScreenPlacement p;
  if (shownW <= 0 || shownH <= 0) return p;
  p.scale = std::max(1, std::min(windowW / shownW, windowH / shownH));
  p.x = (windowW - shownW * p.scale) / 2;
  p.y = (windowH - shownH * p.scale) / 2;
  return p;
}

void copyScaled(const Surface& src, Rect part, int scale, int offsetX, int offsetY, uint32_t* dst,
                int dstW, int dstH, int dstPitch) {
  part = clipTo(src, part);
  if (part.empty() || scale < 1 || !dst) return;
  // The destination columns and rows the part covers, cut to the buffer.
  const long long left = static_cast<long long>(offsetX) + static_cast<long long>(part.x1) * scale;
  const long long top = static_cast<long long>(offsetY) + static_cast<long long>(part.y1) * scale;
  const long long right = left + static_cast<long long>(part.x2 - part.x1) * scale;
  const long long bottom = top + static_cast<long long>(part.y2 - part.y1) * scale;
  const int dx1 = static_cast<int>(std::max<long long>(left, 0));
  const int dx2 = static_cast<int>(std::min<long long>(right, dstW));
  const int dy1 = static_cast<int>(std::max<long long>(top, 0));
  const int dy2 = static_cast<int>(std::min<long long>(bottom, dstH));
  if (dx1 >= dx2 || dy1 >= dy2) return;
  const size_t rowBytes = static_cast<size_t>(dx2 - dx1) * sizeof(uint32_t);
  int lastSourceRow = -1;
  const uint32_t* lastRow = nullptr;
  for (int y = dy1; y < dy2; ++y) {
    const int sy = static_cast<int>((y - offsetY) / scale);
    uint32_t* out = dst + static_cast<size_t>(y) * dstPitch + dx1;
    if (sy == lastSourceRow) {
      // The rows of one block are alike: copy the first.
      std::memcpy(out, lastRow, rowBytes);
      continue;
    }
    const uint32_t* in = &src.px[static_cast<size_t>(sy) * src.w];
    if (scale == 1) {
      for (int x = dx1; x < dx2; ++x) out[x - dx1] = in[x - offsetX] & 0xFFFFFF;
    } else if (scale == 2) {
      // Both rows of the block at once where both are inside the buffer.
      const bool both = ((y - offsetY) & 1) == 0 && y + 1 < dy2;
      doubleRow(out, both ? out + dstPitch : nullptr, in, dx1 - offsetX, dx2 - dx1);
      if (both) ++y;
    } else {
      // Column by column within each block, no division per pixel.
      int sx = (dx1 - offsetX) / scale;
      int within = (dx1 - offsetX) % scale;
      for (int x = dx1; x < dx2; ++x) {
        out[x - dx1] = in[sx] & 0xFFFFFF;
        if (++within == scale) {
          within = 0;
          ++sx;
        }
      }
    }
    lastSourceRow = sy;
    lastRow = out;
  }
#if defined(__SSE2__)
  // The stores past the cache are done before the pixels are handed on.
  _mm_sfence();
#endif
}

}  // namespace kit
