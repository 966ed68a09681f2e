#include "kit/graphics.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "kit/files.h"
#include "kit/handle_table.h"
#include "kit/image.h"
#include "kit/lru_cache.h"

namespace kit {
namespace {

// The columns of each row that were drawn on (on either screen) since the
// front buffer was last made equal to the back buffer: only there can the two
// differ, so only there does a present compare and copy pixels.
class DrawnRows {
 public:
  explicit DrawnRows(int h) : x1_(static_cast<size_t>(h), 0), x2_(static_cast<size_t>(h), 0) {}
  // r must lie inside the screen.
  void add(const Rect& r) {
    if (r.empty()) return;
    for (int y = r.y1; y < r.y2; ++y) {
      int& a = x1_[static_cast<size_t>(y)];
      int& b = x2_[static_cast<size_t>(y)];
      if (a >= b) {
        a = r.x1;
        b = r.x2;
      } else {
        a = std::min(a, r.x1);
        b = std::max(b, r.x2);
      }
    }
    if (y1_ >= y2_) {
      y1_ = r.y1;
      y2_ = r.y2;
    } else {
      y1_ = std::min(y1_, r.y1);
      y2_ = std::max(y2_, r.y2);
    }
  }
  // Calls fn(y, x1, x2) for every row with drawn columns, then forgets them.
  template <class Fn>
  void drain(Fn&& fn) {
    for (int y = y1_; y < y2_; ++y) {
      int& a = x1_[static_cast<size_t>(y)];
      int& b = x2_[static_cast<size_t>(y)];
      if (a < b) fn(y, a, b);
      a = b = 0;
    }
    y1_ = y2_ = 0;
  }
  void reset() {
    drain([](int, int, int) {});
  }

 private:
  std::vector<int> x1_, x2_;
  int y1_ = 0, y2_ = 0;
};

struct GraphicsState {
  Surface back{kScreenWidth, kScreenHeight};
  Surface front{kScreenWidth, kScreenHeight};
  // Handles carry a generation, so a deleted handle never names a later graphic.
  HandleTable<Surface> graphs;
  int target = kBackBuffer;
  // Where the back and front buffers may differ.
  DrawnRows drawn{kScreenHeight};
  // Every back-buffer pixel outside this rectangle is 0 (black): it holds what
  // was drawn on the back buffer since it was last cleared. Clearing then
  // blanks only this part, and black filled outside it change nothing.
  Rect backInk;
  // The drawing record, if one is on.
  std::vector<DrawnArea>* record = nullptr;
  int recordTarget = kBackBuffer;
  bool recordLost = false;
};

// Never destroyed (as the sound state): objects with static storage that
// outlive it, such as a singleton holding a graphic, may still delete their
// graphics while the program exits.
GraphicsState& state() {
  static GraphicsState* s = new GraphicsState;
  return *s;
}

Surface* graphOf(int handle) { return state().graphs.find(handle); }

// Images decoded from files: a map change loads the same tile sheets and
// masks again, and reading a small file costs far less than decoding it.
// Up to 16 MB of pixels; one image may take a quarter of that.
using DecodedImages = LruFileCache<Surface>;

DecodedImages& decodedImages() {
  static constexpr size_t kMaxPixels = size_t{4} << 20;
  // Never destroyed, as the state.
  static DecodedImages* images = new DecodedImages(
      &decodeImage, [](const Surface& s) { return s.px.size(); }, kMaxPixels, kMaxPixels / 4);
  return *images;
}

int addGraph(Surface&& surface) { return state().graphs.add(std::move(surface)); }

Surface* targetSurface() {
  auto& st = state();
  if (st.target == kBackBuffer) return &st.back;
  if (st.target == kFrontBuffer) return &st.front;
  Surface* s = graphOf(st.target);
  if (!s) {
    st.target = kBackBuffer;  // the target graphic was deleted
    return &st.back;
  }
  return s;
}

const Surface* sourceOf(int handle) { return graphOf(handle); }

// Notes a drawing call's rectangle (before clipping) on target t, the
// current target.
void noteDrawn(const Surface* t, Rect r, bool whole) {
  auto& st = state();
  r = clipTo(*t, r);
  if (r.empty()) return;
  if (t == &st.back) {
    st.drawn.add(r);
    st.backInk = unite(st.backInk, r);
  } else if (t == &st.front) {
    st.drawn.add(r);
  }
  if (st.record && st.target == st.recordTarget) st.record->push_back({r, whole});
}

// Coordinates are clamped to this far out, so sums cannot overflow.
constexpr long long kFar = 1 << 28;
int nearby(long long v) { return static_cast<int>(v < -kFar ? -kFar : v > kFar ? kFar : v); }

// The rectangle spanned by points, one pixel past the farthest.
Rect spanOf(std::initializer_list<Point> points) {
  long long x1 = kFar, y1 = kFar, x2 = -kFar, y2 = -kFar;
  for (Point p : points) {
    x1 = std::min<long long>(x1, p.x);
    y1 = std::min<long long>(y1, p.y);
    x2 = std::max<long long>(x2, p.x + 1LL);
    y2 = std::max<long long>(y2, p.y + 1LL);
  }
  return {nearby(x1), nearby(y1), nearby(x2), nearby(y2)};
}

// A rectangle from a corner and a size.
Rect rectAt(int x, int y, int w, int h) {
  return {nearby(x), nearby(y), nearby(static_cast<long long>(x) + w),
          nearby(static_cast<long long>(y) + h)};
}

// Raw access to a surface: it may have been written anywhere.
void noteRawAccess(const Surface* t) {
  auto& st = state();
  if (t == &st.back) {
    st.drawn.add({0, 0, t->w, t->h});
    st.backInk = {0, 0, t->w, t->h};
  }
  if (t == &st.front) st.drawn.add({0, 0, t->w, t->h});
  if (st.record) st.recordLost = true;
}

}  // namespace

int makeGraph(int w, int h) {
  if (w < 0 || h < 0 || w > kMaxImageSide || h > kMaxImageSide) return -1;
  return addGraph(Surface(w, h));
}

int loadGraph(std::string_view path) {
  const Surface* s = decodedImages().load(path);
  if (!s) return -1;
  return addGraph(Surface(*s));
}

int loadDivGraph(std::string_view path, int count, int across, int down, int w, int h,
                 int* handles) {
  if (count <= 0 || across <= 0 || down <= 0 || w <= 0 || h <= 0 || !handles) return -1;
  if (static_cast<long long>(across) * down < count) return -1;
  const Surface* decoded = decodedImages().load(path);
  if (!decoded) return -1;
  const Surface& img = *decoded;
  if (static_cast<long long>(across) * w > img.w || static_cast<long long>(down) * h > img.h)
    return -1;
  for (int i = 0; i < count; ++i) {
    Surface cell(w, h);
    cell.hasAlpha = img.hasAlpha;
    copyRegion(cell, img, (i % across) * w, (i / across) * h, (i % across + 1) * w,
               (i / across + 1) * h);
    handles[i] = addGraph(std::move(cell));
    if (handles[i] < 0) {
      for (int j = 0; j < i; ++j) deleteGraph(handles[j]);
      return -1;
    }
  }
  return 0;
}

int loadBlendGraph(std::string_view path) {
  const Surface* decoded = decodedImages().load(path);
  if (!decoded) return -1;
  Surface s(*decoded);
  toMaskLevels(s);
  return addGraph(std::move(s));
}

void deleteGraph(int handle) {
  Surface* s = graphOf(handle);
  if (!s) return;
  *s = Surface();  // give the pixels back now, not when the slot is reused
  state().graphs.remove(handle);
}

bool getGraphSize(int handle, int& w, int& h) {
  const Surface* s = graphSurface(handle);
  w = s ? s->w : 0;
  h = s ? s->h : 0;
  return s != nullptr;
}

bool isGraph(int handle) { return graphOf(handle) != nullptr; }

bool setGraphPixels(int handle, Surface pixels) {
  Surface* s = graphOf(handle);
  if (!s) return false;
  *s = std::move(pixels);
  return true;
}

const Surface* graphSurface(int handle) {
  if (handle == kBackBuffer) return &state().back;
  if (handle == kFrontBuffer) return &state().front;
  return sourceOf(handle);
}

bool setDrawTarget(int target) {
  if (target != kBackBuffer && target != kFrontBuffer && !graphOf(target)) return false;
  state().target = target;
  return true;
}

int drawTarget() {
  targetSurface();  // falls back to the back buffer if the graphic is gone
  return state().target;
}

namespace {
// Blanks the part of the back buffer inside r that may hold colour (the rest
// is black already) and notes it as drawn; a record still sees all of r.
void fillBackBlack(Rect r) {
  auto& st = state();
  const Rect whole = clipTo(st.back, r);
  if (whole.empty()) return;
  const Rect ink{std::max(whole.x1, st.backInk.x1), std::max(whole.y1, st.backInk.y1),
                 std::min(whole.x2, st.backInk.x2), std::min(whole.y2, st.backInk.y2)};
  if (!ink.empty()) {
    fillRect(st.back, ink.x1, ink.y1, ink.x2, ink.y2, 0);
    st.drawn.add(ink);
    if (whole.contains(st.backInk)) st.backInk = {};
  }
  if (st.record && st.target == st.recordTarget) st.record->push_back({whole, true});
}
}  // namespace

void clearDrawTarget() {
  Surface* t = targetSurface();
  if (t == &state().back) {
    fillBackBlack({0, 0, t->w, t->h});
    return;
  }
  std::fill(t->px.begin(), t->px.end(), 0u);
  noteDrawn(t, {0, 0, t->w, t->h}, true);
}

void drawBox(int x1, int y1, int x2, int y2, Color c, bool fill) {
  Surface* t = targetSurface();
  if (fill && c == 0 && t == &state().back) {
    // A black box over a just-cleared screen draws nothing twice.
    fillBackBlack({x1, y1, x2, y2});
    return;
  }
  if (fill) {
    fillRect(*t, x1, y1, x2, y2, c);
    noteDrawn(t, {x1, y1, x2, y2}, true);
    return;
  }
  outlineRect(*t, x1, y1, x2, y2, c);
  if (x1 >= x2 || y1 >= y2) return;
  // The four sides, as outlineRect draws them.
  noteDrawn(t, {x1, y1, x2, y1 + 1}, true);
  noteDrawn(t, {x1, y2 - 1, x2, y2}, true);
  noteDrawn(t, {x1, y1 + 1, x1 + 1, y2 - 1}, true);
  noteDrawn(t, {x2 - 1, y1 + 1, x2, y2 - 1}, true);
}

void drawLine(int x1, int y1, int x2, int y2, Color c) {
  Surface* t = targetSurface();
  drawLineOn(*t, x1, y1, x2, y2, c);
  noteDrawn(t, spanOf({{x1, y1}, {x2, y2}}), false);
}

void drawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, Color c, bool fill) {
  Surface& t = *targetSurface();
  if (fill) {
    fillTriangle(t, {x1, y1}, {x2, y2}, {x3, y3}, c);
  } else {
    drawLineOn(t, x1, y1, x2, y2, c);
    drawLineOn(t, x2, y2, x3, y3, c);
    drawLineOn(t, x3, y3, x1, y1, c);
  }
  noteDrawn(&t, spanOf({{x1, y1}, {x2, y2}, {x3, y3}}), false);
}

void drawPixel(int x, int y, Color c) {
  Surface* t = targetSurface();
  plotPixel(*t, x, y, c);
  noteDrawn(t, rectAt(x, y, 1, 1), true);
}

namespace {
Transparency mode(bool transparent) {
  return transparent ? Transparency::Keyed : Transparency::Opaque;
}
}  // namespace

void drawGraph(int x, int y, int handle, bool transparent) {
  const Surface* src = sourceOf(handle);
  if (!src) return;
  Surface* dst = targetSurface();
  if (dst == src) return;
  blit(*dst, *src, x, y, mode(transparent));
  noteDrawn(dst, rectAt(x, y, src->w, src->h), !transparent);
}

void drawGraphPart(int x, int y, Rect part, int handle, bool transparent) {
  const Surface* src = sourceOf(handle);
  if (!src) return;
  Surface* dst = targetSurface();
  if (dst == src) return;
  blitPart(*dst, *src, part, x, y, mode(transparent));
  const Rect cut = clipTo(*src, part);
  if (cut.empty()) return;
  noteDrawn(dst, rectAt(x + cut.x1 - part.x1, y + cut.y1 - part.y1, cut.x2 - cut.x1, cut.y2 - cut.y1),
            !transparent);
}

void drawExtendGraph(int x1, int y1, int x2, int y2, int handle, bool transparent) {
  const Surface* src = sourceOf(handle);
  Surface* dst = targetSurface();
  if (!src || dst == src) return;
  blitStretched(*dst, *src, x1, y1, x2, y2, mode(transparent));
  if (src->w > 0 && src->h > 0) noteDrawn(dst, {x1, y1, x2, y2}, !transparent);
}

void drawModiGraph(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int handle,
                   bool transparent) {
  const Surface* src = sourceOf(handle);
  Surface* dst = targetSurface();
  if (!src || dst == src) return;
  blitQuad(*dst, *src, {x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}, mode(transparent));
  noteDrawn(dst, spanOf({{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}}), false);
}

void drawBlendGraph(int x, int y, int handle, bool transparent, int maskHandle, int border,
                    int range) {
  const Surface* src = sourceOf(handle);
  const Surface* mask = sourceOf(maskHandle);
  Surface* dst = targetSurface();
  if (!src || !mask || dst == src || dst == mask) return;
  blitBlended(*dst, *src, x, y, *mask, border, range, mode(transparent));
  noteDrawn(dst, rectAt(x, y, src->w, src->h), false);
}

int captureDrawTarget(int x1, int y1, int x2, int y2, int handle) {
  Surface* g = graphOf(handle);
  Surface* src = targetSurface();
  if (!g || g == src || x1 >= x2 || y1 >= y2) return -1;
  if (x1 < 0 || y1 < 0 || x2 > src->w || y2 > src->h) return -1;
  g->hasAlpha = false;
  copyRegion(*g, *src, x1, y1, x2, y2);
  return 0;
}

void beginDrawRecord(std::vector<DrawnArea>& areas) {
  auto& st = state();
  targetSurface();  // a deleted target graphic falls back first
  st.record = &areas;
  st.recordTarget = st.target;
  st.recordLost = false;
}

bool endDrawRecord() {
  auto& st = state();
  const bool kept = st.record && !st.recordLost && drawTarget() == st.recordTarget;
  st.record = nullptr;
  st.recordLost = false;
  return kept;
}

namespace detail {

bool differingSpan(const uint32_t* a, const uint32_t* b, int& x1, int& x2) {
  int lo = x1, hi = x2;
#if defined(__SSE2__)
  // Four pixels at a time from each end.
  while (lo + 4 <= hi) {
    const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + lo));
    const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + lo));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(va, vb)) != 0xFFFF) break;
    lo += 4;
  }
#endif
  while (lo < hi && a[lo] == b[lo]) ++lo;
  if (lo == hi) return false;
#if defined(__SSE2__)
  while (hi - 4 >= lo) {
    const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + hi - 4));
    const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + hi - 4));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(va, vb)) != 0xFFFF) break;
    hi -= 4;
  }
#endif
  while (a[hi - 1] == b[hi - 1]) --hi;
  x1 = lo;
  x2 = hi;
  return true;
}

Surface& backBuffer() {
  noteRawAccess(&state().back);
  return state().back;
}
Surface& frontBuffer() {
  noteRawAccess(&state().front);
  return state().front;
}
Surface* currentTarget() {
  Surface* t = targetSurface();
  noteRawAccess(t);
  return t;
}

Surface* drawTarget() { return targetSurface(); }

void noteTargetDrawn(Rect r, bool whole) { noteDrawn(targetSurface(), r, whole); }

Rect syncFrontBuffer() {
  auto& st = state();
  Rect changed;
  const int w = st.back.w;
  st.drawn.drain([&](int y, int x1, int x2) {
    const uint32_t* b = &st.back.px[static_cast<size_t>(y) * w];
    uint32_t* f = &st.front.px[static_cast<size_t>(y) * w];
    int first = x1, last = x2;
    if (!differingSpan(b, f, first, last)) return;
    std::memcpy(f + first, b + first, static_cast<size_t>(last - first) * sizeof(uint32_t));
    changed = unite(changed, {first, y, last, y + 1});
  });
  return changed;
}

void resetGraphics() {
  auto& st = state();
  // Handles from before the reset stay dead.
  st.graphs.forEach([](Surface& s) { s = Surface(); });
  st.graphs.clear();
  st.target = kBackBuffer;
  std::fill(st.back.px.begin(), st.back.px.end(), 0u);
  std::fill(st.front.px.begin(), st.front.px.end(), 0u);
  st.drawn.reset();
  st.backInk = {};
  st.record = nullptr;
  decodedImages().clear();
}
}  // namespace detail

}  // namespace kit
