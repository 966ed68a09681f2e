#include "kit/graphics.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "kit/files.h"
#include "kit/font.h"
#include "kit/frame_list.h"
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
  // Adds the drawn columns to a region, as rectangles of a few rows each.
  void addTo(detail::Region& out) const {
    constexpr int kRowsPerRect = 16;
    Rect run;
    for (int y = y1_; y < y2_; ++y) {
      const int a = x1_[static_cast<size_t>(y)];
      const int b = x2_[static_cast<size_t>(y)];
      if (a >= b) {
        out.add(run);
        run = {};
        continue;
      }
      run = run.empty() ? Rect{a, y, b, y + 1}
                        : Rect{std::min(run.x1, a), run.y1, std::max(run.x2, b), y + 1};
      if (run.y2 - run.y1 == kRowsPerRect) {
        out.add(run);
        run = {};
      }
    }
    out.add(run);
  }

 private:
  std::vector<int> x1_, x2_;
  int y1_ = 0, y2_ = 0;
};

// A graphic: its pixels and the version of them (a new number whenever they
// may change), and the frame whose drawing, put off, still reads them.
struct Graph {
  Surface pixels;
  uint64_t version = 0;
  uint64_t readBy = 0;
};

// The pixels a graphic had when a drawing call that is put off read them,
// kept because the graphic was drawn on or deleted before that call was drawn.
struct KeptPixels {
  int handle = -1;
  uint64_t version = 0;
  Surface pixels;
};

struct GraphicsState {
  Surface back{kScreenWidth, kScreenHeight};
  Surface front{kScreenWidth, kScreenHeight};
  // Handles carry a generation, so a deleted handle never names a later graphic.
  HandleTable<Graph> graphs;
  uint64_t versions = 0;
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

  // Partial drawing (see setPartialRedraw). From a clear of the whole back
  // buffer on, the calls drawing on it are listed in now; last holds the
  // calls of the frame presented last, when lastShown says the back buffer
  // showed exactly what they draw.
  bool partial = true;
  detail::FrameList lists[2];
  detail::FrameList* now = &lists[0];
  detail::FrameList* last = &lists[1];
  bool listing = false;    // now describes the back buffer from its clear on
  bool putOff = false;     // the calls listed since the clear are not drawn yet
  bool lastShown = false;
  bool handedOut = false;  // the back buffer's pixels were handed out since the last present
  uint64_t frame = 1;      // the number of the frame being listed
  // Pixels of graphics changed while a call put off still reads them.
  std::vector<KeptPixels> kept;
  size_t keptUsed = 0;
  size_t keptPixels = 0;
  detail::Region region;   // where a present draws and compares
  long presentArea = 0;    // the pixels the last present compared
  // The picture moved since the last present (kit::hintMove), and where a
  // present with it found what differs from the picture moved.
  ScreenMove hinted;
  detail::Region movedRegion;
  // Around what was drawn on the front buffer since the last present: the
  // window does not show it, so there the front buffer says nothing of what
  // the window holds. Sent whole, and no move reads from it.
  Rect frontDrawn;
};

// A frame of more calls than this is drawn as they come.
constexpr size_t kMaxListedCalls = 1 << 16;
// Pixels kept for calls put off, at most (past this the frame is drawn).
constexpr size_t kMaxKeptPixels = size_t{4} << 20;
// A present draws and compares in bands of this many rows, so the rows of
// both buffers it works on stay in the processor's cache.
constexpr int kBandRows = 32;

// Never destroyed (as the sound state): objects with static storage that
// outlive it, such as a singleton holding a graphic, may still delete their
// graphics while the program exits.
GraphicsState& state() {
  static GraphicsState* s = [] {
    auto* st = new GraphicsState;
    // Room for a busy frame, so listing allocates nothing once under way.
    for (detail::FrameList& l : st->lists) {
      l.calls.reserve(4096);
      l.text.reserve(size_t{1} << 16);
      l.covered.resize(kScreenHeight);
    }
    return st;
  }();
  return *s;
}

Graph* graphEntry(int handle) { return state().graphs.find(handle); }

Surface* graphOf(int handle) {
  Graph* g = graphEntry(handle);
  return g ? &g->pixels : nullptr;
}

// Images decoded from files: a map change loads the same tile sheets and
// masks again, and reading a small file costs far less than decoding it.
// Up to 16 MB of pixels; one image may take a quarter of that.
using DecodedImages = LruFileCache<Surface>;

DecodedImages& decodedImages() {
  static constexpr size_t kMaxPixels = size_t{4} << 20;
  // Never destroyed, as the state.
  static DecodedImages* images = new DecodedImages(
      &decodeImage, [](const Surface& s) { return s.px.size(); }, kMaxPixels, kMaxPixels / 4,
      kMaxImageFileBytes);
  return *images;
}

int addGraph(Surface&& surface) {
  auto& st = state();
  return st.graphs.add(Graph{std::move(surface), ++st.versions, 0});
}

// The pixels a listed call reads: the graphic's, or those kept for it.
const Surface* pixelsOf(int handle, uint64_t version) {
  auto& st = state();
  if (Graph* g = graphEntry(handle); g && g->version == version) return &g->pixels;
  for (size_t i = 0; i < st.keptUsed; ++i) {
    if (st.kept[i].handle == handle && st.kept[i].version == version) return &st.kept[i].pixels;
  }
  return nullptr;
}

void drawListedOn(const Rect& clip);

// Draws the calls put off where they may leave other pixels than the back
// buffer holds: where they differ from the last frame's, and where anything
// was drawn on either screen since. Those places count as drawn from then on.
void drawPutOff() {
  auto& st = state();
  if (!st.putOff) return;
  detail::Region& r = st.region;
  r.clear();
  if (st.lastShown) {
    detail::addDifferences(*st.last, *st.now, r);
  } else {
    r.add({0, 0, st.back.w, st.back.h});
  }
  st.drawn.addTo(r);
  for (const Rect& part : r.rects()) {
    drawListedOn(part);
    st.drawn.add(part);
    st.backInk = unite(st.backInk, part);
  }
  st.putOff = false;
  ++st.frame;
  st.keptUsed = 0;
  st.keptPixels = 0;
}

// The back buffer is about to be written in a way no call describes.
void stopListing() {
  auto& st = state();
  drawPutOff();
  st.listing = false;
}

// Keeps the pixels of a graphic about to change while a call put off reads
// them, then gives the graphic a new version.
void aboutToChange(int handle, Graph& g) {
  auto& st = state();
  if (st.putOff && g.readBy == st.frame) {
    if (st.keptPixels + g.pixels.px.size() > kMaxKeptPixels) {
      drawPutOff();
    } else {
      if (st.keptUsed == st.kept.size()) st.kept.emplace_back();
      KeptPixels& k = st.kept[st.keptUsed++];
      k.handle = handle;
      k.version = g.version;
      k.pixels.w = g.pixels.w;
      k.pixels.h = g.pixels.h;
      k.pixels.hasAlpha = g.pixels.hasAlpha;
      k.pixels.px.assign(g.pixels.px.begin(), g.pixels.px.end());
      st.keptPixels += g.pixels.px.size();
    }
  }
  g.readBy = 0;
  g.version = ++st.versions;
}

// Lists a drawing call on the back buffer (area: what it may write, before
// clipping). True when the call is put off: the caller draws nothing now.
bool listCall(detail::DrawCall c, Rect area, std::string_view text = {}, bool whole = false) {
  auto& st = state();
  if (!st.listing) return false;
  c.area = clipTo(st.back, area);
  if (c.area.empty()) return st.putOff;  // it draws nothing
  if (st.now->calls.size() >= kMaxListedCalls) {
    stopListing();
    return false;
  }
  st.now->add(c, text, whole);
  if (st.putOff) {
    if (Graph* g = graphEntry(c.source)) g->readBy = st.frame;
    if (Graph* g = graphEntry(c.mask)) g->readBy = st.frame;
  }
  return st.putOff;
}

// A call drawing an image: its source's handle and version.
detail::DrawCall imageCall(detail::DrawOp op, int handle, bool transparent) {
  detail::DrawCall c;
  c.op = op;
  c.transparent = transparent;
  c.source = handle;
  if (const Graph* g = graphEntry(handle)) c.sourceVersion = g->version;
  return c;
}

// The graphic the current target names; null while the target is the back
// or front buffer. A target graphic deleted since turns the target back to
// the back buffer.
Graph* targetGraph() {
  auto& st = state();
  if (st.target == kBackBuffer || st.target == kFrontBuffer) return nullptr;
  Graph* g = graphEntry(st.target);
  if (!g) st.target = kBackBuffer;
  return g;
}

Surface* targetSurface() {
  Graph* g = targetGraph();
  if (g) return &g->pixels;
  auto& st = state();
  return st.target == kFrontBuffer ? &st.front : &st.back;
}

const Surface* sourceOf(int handle) { return graphOf(handle); }

// The current target, about to be drawn on.
Surface* writeTarget() {
  Graph* g = targetGraph();
  if (!g) return targetSurface();
  aboutToChange(state().target, *g);
  return &g->pixels;
}

// The current target, about to be read: the back buffer with everything
// drawn on it.
const Surface* readTarget() {
  Surface* t = targetSurface();
  if (t == &state().back) drawPutOff();
  return t;
}

// Notes a drawing call's rectangle (before clipping) on target t, the
// current target.
void noteDrawn(const Surface* t, Rect r, bool whole) {
  auto& st = state();
  r = clipTo(*t, r);
  if (r.empty()) return;
  if (t == &st.back && !st.putOff) {
    st.drawn.add(r);
    st.backInk = unite(st.backInk, r);
  } else if (t == &st.front) {
    st.drawn.add(r);
    st.frontDrawn = unite(st.frontDrawn, r);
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
  if (t == &st.front) {
    st.drawn.add({0, 0, t->w, t->h});
    st.frontDrawn = {0, 0, t->w, t->h};
  }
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
  auto& st = state();
  Graph* g = graphEntry(handle);
  if (!g) return;
  if (st.putOff && g->readBy == st.frame) {
    // A call put off still reads the pixels: they are kept for it.
    if (st.keptUsed == st.kept.size()) st.kept.emplace_back();
    KeptPixels& k = st.kept[st.keptUsed++];
    k.handle = handle;
    k.version = g->version;
    std::swap(k.pixels, g->pixels);
    st.keptPixels += k.pixels.px.size();
  }
  g->pixels = Surface();  // give the pixels back now, not when the slot is reused
  st.graphs.remove(handle);
}

bool getGraphSize(int handle, int& w, int& h) {
  const Surface* s = handle == kBackBuffer    ? &state().back
                     : handle == kFrontBuffer ? &state().front
                                              : sourceOf(handle);
  w = s ? s->w : 0;
  h = s ? s->h : 0;
  return s != nullptr;
}

bool isGraph(int handle) { return graphOf(handle) != nullptr; }

size_t graphCount() { return state().graphs.size(); }

bool setGraphPixels(int handle, Surface pixels) {
  Graph* g = graphEntry(handle);
  if (!g) return false;
  aboutToChange(handle, *g);
  g->pixels = std::move(pixels);
  return true;
}

const Surface* graphSurface(int handle) {
  if (handle == kBackBuffer) {
    // The caller may go on reading the pixels while it draws: until the
    // next present, drawing on the back buffer is done at once.
    drawPutOff();
    state().handedOut = true;
    return &state().back;
  }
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

void setPartialRedraw(bool on) {
  auto& st = state();
  if (on == st.partial) return;
  stopListing();
  st.lastShown = false;
  st.partial = on;
}

bool partialRedraw() { return state().partial; }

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

// A call given by two corners and a colour (a filled box, a line).
detail::DrawCall cornersCall(detail::DrawOp op, int x1, int y1, int x2, int y2, Color c) {
  detail::DrawCall k;
  k.op = op;
  k.v[0] = x1;
  k.v[1] = y1;
  k.v[2] = x2;
  k.v[3] = y2;
  k.color = c;
  return k;
}

detail::DrawCall fillCall(int x1, int y1, int x2, int y2, Color c) {
  return cornersCall(detail::DrawOp::Fill, x1, y1, x2, y2, c);
}

// A clear of the whole back buffer: a new list starts, and the drawing is
// put off until the frame is presented or its pixels are needed.
void startList() {
  auto& st = state();
  const Rect whole{0, 0, st.back.w, st.back.h};
  st.now->clear();
  st.listing = true;
  st.putOff = !st.handedOut;
  ++st.frame;
  st.keptUsed = 0;
  st.keptPixels = 0;
  listCall(fillCall(0, 0, st.back.w, st.back.h, 0), whole, {}, true);
}
}  // namespace

void clearDrawTarget() {
  auto& st = state();
  Surface* t = writeTarget();
  if (t == &st.back) {
    if (st.partial) startList();
    if (!st.putOff) {
      fillBackBlack({0, 0, t->w, t->h});
    } else if (st.record && st.target == st.recordTarget) {
      st.record->push_back({{0, 0, t->w, t->h}, true});
    }
    return;
  }
  std::fill(t->px.begin(), t->px.end(), 0u);
  noteDrawn(t, {0, 0, t->w, t->h}, true);
}

void drawBox(int x1, int y1, int x2, int y2, Color c, bool fill) {
  Surface* t = writeTarget();
  const bool back = t == &state().back;
  if (fill) {
    if (back && listCall(fillCall(x1, y1, x2, y2, c), {x1, y1, x2, y2}, {}, true)) {
      noteDrawn(t, {x1, y1, x2, y2}, true);
      return;
    }
    if (c == 0 && back) {
      // A black box over a just-cleared screen draws nothing twice.
      fillBackBlack({x1, y1, x2, y2});
      return;
    }
    fillRect(*t, x1, y1, x2, y2, c);
    noteDrawn(t, {x1, y1, x2, y2}, true);
    return;
  }
  if (x1 >= x2 || y1 >= y2) return;
  // The four sides, as outlineRect draws them.
  const Rect sides[4] = {{x1, y1, x2, y1 + 1},
                         {x1, y2 - 1, x2, y2},
                         {x1, y1 + 1, x1 + 1, y2 - 1},
                         {x2 - 1, y1 + 1, x2, y2 - 1}};
  bool putOff = false;
  if (back) {
    for (const Rect& r : sides) putOff = listCall(fillCall(r.x1, r.y1, r.x2, r.y2, c), r, {}, true);
  }
  if (!putOff) outlineRect(*t, x1, y1, x2, y2, c);
  for (const Rect& r : sides) noteDrawn(t, r, true);
}

void drawLine(int x1, int y1, int x2, int y2, Color c) {
  Surface* t = writeTarget();
  const Rect area = spanOf({{x1, y1}, {x2, y2}});
  const detail::DrawCall k = cornersCall(detail::DrawOp::Line, x1, y1, x2, y2, c);
  if (t != &state().back || !listCall(k, area)) drawLineOn(*t, x1, y1, x2, y2, c);
  noteDrawn(t, area, false);
}

void drawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, Color c, bool fill) {
  Surface* t = writeTarget();
  const Rect area = spanOf({{x1, y1}, {x2, y2}, {x3, y3}});
  detail::DrawCall k;
  k.op = detail::DrawOp::Triangle;
  k.transparent = fill;
  const int v[6] = {x1, y1, x2, y2, x3, y3};
  std::copy(v, v + 6, k.v);
  k.color = c;
  if (t != &state().back || !listCall(k, area)) detail::drawCallOn(*t, k, *state().now, &pixelsOf);
  noteDrawn(t, area, false);
}

void drawPixel(int x, int y, Color c) {
  Surface* t = writeTarget();
  const Rect area = rectAt(x, y, 1, 1);
  if (t != &state().back ||
      !listCall(fillCall(area.x1, area.y1, area.x2, area.y2, c), area, {}, true))
    plotPixel(*t, x, y, c);
  noteDrawn(t, area, true);
}

namespace {
Transparency mode(bool transparent) {
  return transparent ? Transparency::Keyed : Transparency::Opaque;
}
}  // namespace

void drawGraph(int x, int y, int handle, bool transparent) {
  const Surface* src = sourceOf(handle);
  if (!src) return;
  drawGraphPart(x, y, {0, 0, src->w, src->h}, handle, transparent);
}

void drawGraphPart(int x, int y, Rect part, int handle, bool transparent) {
  const Surface* src = sourceOf(handle);
  if (!src) return;
  Surface* dst = writeTarget();
  if (dst == src) return;
  const Rect cut = clipTo(*src, part);
  if (cut.empty()) return;
  // Where the cut lands, in wide numbers: the part may start as far out as an int goes.
  const long long left = static_cast<long long>(x) + cut.x1 - part.x1;
  const long long top = static_cast<long long>(y) + cut.y1 - part.y1;
  const Rect area{nearby(left), nearby(top), nearby(left + (cut.x2 - cut.x1)),
                  nearby(top + (cut.y2 - cut.y1))};
  detail::DrawCall k = imageCall(detail::DrawOp::Image, handle, transparent);
  k.v[0] = x;
  k.v[1] = y;
  k.part = part;
  if (dst != &state().back || !listCall(k, area, {}, !transparent))
    blitPart(*dst, *src, part, x, y, mode(transparent));
  noteDrawn(dst, area, !transparent);
}

void drawExtendGraph(int x1, int y1, int x2, int y2, int handle, bool transparent) {
  const Surface* src = sourceOf(handle);
  if (!src) return;
  Surface* dst = writeTarget();
  if (dst == src || src->w <= 0 || src->h <= 0) return;
  detail::DrawCall k = imageCall(detail::DrawOp::Stretch, handle, transparent);
  k.v[0] = x1;
  k.v[1] = y1;
  k.v[2] = x2;
  k.v[3] = y2;
  if (dst != &state().back || !listCall(k, {x1, y1, x2, y2}, {}, !transparent))
    blitStretched(*dst, *src, x1, y1, x2, y2, mode(transparent));
  noteDrawn(dst, {x1, y1, x2, y2}, !transparent);
}

void drawModiGraph(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int handle,
                   bool transparent) {
  const Surface* src = sourceOf(handle);
  if (!src) return;
  Surface* dst = writeTarget();
  if (dst == src) return;
  const Rect area = spanOf({{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}});
  detail::DrawCall k = imageCall(detail::DrawOp::Quad, handle, transparent);
  const int v[8] = {x1, y1, x2, y2, x3, y3, x4, y4};
  std::copy(v, v + 8, k.v);
  if (dst != &state().back || !listCall(k, area))
    blitQuad(*dst, *src, {x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}, mode(transparent));
  noteDrawn(dst, area, false);
}

void drawBlendGraph(int x, int y, int handle, bool transparent, int maskHandle, int border,
                    int range) {
  const Surface* src = sourceOf(handle);
  const Surface* mask = sourceOf(maskHandle);
  if (!src || !mask) return;
  Surface* dst = writeTarget();
  if (dst == src || dst == mask) return;
  const Rect area = rectAt(x, y, src->w, src->h);
  detail::DrawCall k = imageCall(detail::DrawOp::Blend, handle, transparent);
  k.v[0] = x;
  k.v[1] = y;
  k.mask = maskHandle;
  if (const Graph* g = graphEntry(maskHandle)) k.maskVersion = g->version;
  k.border = border;
  k.range = range;
  if (dst != &state().back || !listCall(k, area))
    blitBlended(*dst, *src, x, y, *mask, border, range, mode(transparent));
  noteDrawn(dst, area, false);
}

int captureDrawTarget(int x1, int y1, int x2, int y2, int handle) {
  Graph* g = graphEntry(handle);
  const Surface* src = readTarget();
  if (!g || &g->pixels == src || x1 >= x2 || y1 >= y2) return -1;
  if (x1 < 0 || y1 < 0 || x2 > src->w || y2 > src->h) return -1;
  aboutToChange(handle, *g);
  g->pixels.hasAlpha = false;
  copyRegion(g->pixels, *src, x1, y1, x2, y2);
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

namespace {

void drawListedOn(const Rect& clip) {
  auto& st = state();
  for (int y = clip.y1; y < clip.y2; y += kBandRows) {
    const Rect band{clip.x1, y, clip.x2, std::min(clip.y2, y + kBandRows)};
    detail::drawListOn(st.back, *st.now, band, &pixelsOf);
  }
}

// Asks for the first and last pixels of row y of s inside [x1, x2) to be
// fetched into the cache. Comparing a row starts at its ends, and where the
// whole view changed it stops there: without this each row would wait for
// memory twice.
void prefetchRowEnds(const Surface& s, int y, int x1, int x2) {
  const uint32_t* row = &s.px[static_cast<size_t>(y) * s.w];
  __builtin_prefetch(row + x1);
  __builtin_prefetch(row + x2 - 1);
}
// How many rows ahead of the row compared that is asked for (a few: the
// processor keeps only so many fetches under way).
constexpr int kPrefetchRows = 4;

// Makes the front buffer equal to the back buffer inside r, widening found
// to take in the pixels that differed.
void syncPart(const Rect& r, Rect& found) {
  auto& st = state();
  const int w = st.back.w;
  for (int y = r.y1; y < r.y2; ++y) {
    if (y + kPrefetchRows < r.y2) prefetchRowEnds(st.front, y + kPrefetchRows, r.x1, r.x2);
    const uint32_t* b = &st.back.px[static_cast<size_t>(y) * w];
    uint32_t* f = &st.front.px[static_cast<size_t>(y) * w];
    int first = r.x1, last = r.x2;
    if (!detail::differingSpan(b, f, first, last)) continue;
    std::memcpy(f + first, b + first, static_cast<size_t>(last - first) * sizeof(uint32_t));
    found = unite(found, {first, y, last, y + 1});
  }
}

// The picture moved: every part is drawn and the front buffer still holds
// the last frame. Inside the hinted area the new pixels are set against the
// old ones they moved from, block by block, and the blocks that differ are
// sent with the strips the move uncovers; outside it the parts drawn are
// compared as usual.
constexpr int kMoveBlockWidth = 64;
constexpr int kMoveBlockRows = 16;

void presentMoved(const ScreenMove& hint, const Rect& area, const Rect& moved,
                  std::vector<Rect>& changed, ScreenMove& move) {
  auto& st = state();
  const int w = st.back.w;
  const size_t rowBytes = static_cast<size_t>(area.x2 - area.x1) * sizeof(uint32_t);
  auto takeRows = [&](int y1, int y2) {
    for (int y = y1; y < y2; ++y) {
      const size_t at = static_cast<size_t>(y) * w + area.x1;
      std::memcpy(&st.front.px[at], &st.back.px[at], rowBytes);
    }
  };
  detail::Region& out = st.movedRegion;
  out.clear();
  // What the move uncovers has nothing to come from.
  if (hint.dx > 0) out.add({area.x1, area.y1, moved.x1, area.y2});
  if (hint.dx < 0) out.add({moved.x2, area.y1, area.x2, area.y2});
  if (hint.dy > 0) out.add({area.x1, area.y1, area.x2, moved.y1});
  if (hint.dy < 0) out.add({area.x1, moved.y2, area.x2, area.y2});
  // Band by band, each compared and then taken into the front buffer while
  // its rows are in the cache; in the order that reads every old row before
  // a band taken overwrites it (upwards when the picture moved down).
  const int bands = (moved.y2 - moved.y1 + kMoveBlockRows - 1) / kMoveBlockRows;
  for (int k = 0; k < bands; ++k) {
    const int y = moved.y1 + (hint.dy > 0 ? bands - 1 - k : k) * kMoveBlockRows;
    const int y2 = std::min(moved.y2, y + kMoveBlockRows);
    int run = -1;  // the first column of the differing blocks in a row
    for (int x = moved.x1; x < moved.x2; x += kMoveBlockWidth) {
      const int x2 = std::min(moved.x2, x + kMoveBlockWidth);
      bool differs = false;
      for (int row = y; row < y2 && !differs; ++row) {
        const uint32_t* b = &st.back.px[static_cast<size_t>(row) * w + x];
        const uint32_t* f = &st.front.px[static_cast<size_t>(row - hint.dy) * w + x - hint.dx];
        differs = std::memcmp(b, f, static_cast<size_t>(x2 - x) * sizeof(uint32_t)) != 0;
      }
      if (differs && run < 0) run = x;
      if (!differs && run >= 0) {
        out.add({run, y, x, y2});
        run = -1;
      }
    }
    if (run >= 0) out.add({run, y, moved.x2, y2});
    takeRows(y, y2);
  }
  // The rows the move uncovered, last: the first bands read them as old.
  takeRows(area.y1, moved.y1);
  takeRows(moved.y2, area.y2);
  st.presentArea += static_cast<long>(area.x2 - area.x1) * (area.y2 - area.y1);
  // The parts drawn outside the area, compared as usual: the region's
  // rectangles cut round the area.
  for (const Rect& part : st.region.rects()) {
    const Rect pieces[] = {
        {part.x1, part.y1, part.x2, std::min(part.y2, area.y1)},
        {part.x1, std::max(part.y1, area.y2), part.x2, part.y2},
        {part.x1, std::max(part.y1, area.y1), std::min(part.x2, area.x1), std::min(part.y2, area.y2)},
        {std::max(part.x1, area.x2), std::max(part.y1, area.y1), part.x2, std::min(part.y2, area.y2)},
    };
    for (const Rect& piece : pieces) {
      if (piece.empty()) continue;
      Rect found;
      syncPart(piece, found);
      if (!found.empty()) changed.push_back(found);
    }
  }
  for (const Rect& r : out.rects()) changed.push_back(r);
  move = {moved, hint.dx, hint.dy};
}

}  // namespace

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
  stopListing();
  state().handedOut = true;
  noteRawAccess(&state().back);
  return state().back;
}
Surface& frontBuffer() {
  noteRawAccess(&state().front);
  return state().front;
}
Surface* currentTarget() {
  Surface* t = writeTarget();
  if (t == &state().back) stopListing();
  noteRawAccess(t);
  return t;
}

Surface* drawTarget() {
  Surface* t = writeTarget();
  if (t == &state().back) stopListing();
  return t;
}

void noteTargetDrawn(Rect r, bool whole) { noteDrawn(targetSurface(), r, whole); }

void drawTextCall(int x, int y, std::string_view text, Color color, Color edgeColor) {
  Surface* t = writeTarget();
  const Rect whole{0, 0, t->w, t->h};
  if (t == &state().back && state().listing) {
    DrawCall k;
    k.op = DrawOp::Text;
    k.v[0] = x;
    k.v[1] = y;
    k.color = color;
    k.edge = edgeColor;
    const Rect area = drawTextOn(nullptr, whole, x, y, text, color, edgeColor);
    if (listCall(k, area, text)) {
      noteDrawn(t, area, false);
      return;
    }
  }
  noteDrawn(t, drawTextOn(t, whole, x, y, text, color, edgeColor), false);
}

void presentFrame(std::vector<Rect>& changed, ScreenMove* move) {
  auto& st = state();
  changed.clear();
  // Where the picture moved as a whole: the hinted area whose pixels have a
  // place to come from inside it.
  Rect moved;
  const ScreenMove hint = st.hinted;
  st.hinted = {};
  const Rect area = clipTo(st.back, hint.area);
  if (move) {
    *move = {};
    // In wide numbers: a move may be as far as an int goes. The window
    // cannot be the move's source where the front buffer was drawn on.
    const long long dx = hint.dx, dy = hint.dy;
    const long long x1 = std::max<long long>(area.x1, area.x1 + dx);
    const long long y1 = std::max<long long>(area.y1, area.y1 + dy);
    const long long x2 = std::min<long long>(area.x2, area.x2 + dx);
    const long long y2 = std::min<long long>(area.y2, area.y2 + dy);
    if ((dx != 0 || dy != 0) && x1 < x2 && y1 < y2 && st.frontDrawn.empty())
      moved = {static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2),
               static_cast<int>(y2)};
  }
  Region& r = st.region;
  r.clear();
  if (st.putOff) {
    if (st.lastShown) {
      addDifferences(*st.last, *st.now, r);
    } else {
      r.add({0, 0, st.back.w, st.back.h});
    }
  }
  st.drawn.addTo(r);
  st.drawn.reset();
  st.presentArea = 0;
  for (const Rect& part : r.rects()) {
    st.presentArea += static_cast<long>(part.x2 - part.x1) * (part.y2 - part.y1);
    if (st.putOff) st.backInk = unite(st.backInk, part);
    // Band by band, each compared while its rows just drawn are in the cache.
    Rect found;
    for (int y = part.y1; y < part.y2; y += kBandRows) {
      const Rect band{part.x1, y, part.x2, std::min(part.y2, y + kBandRows)};
      // The band's first rows are fetched while it is drawn.
      for (int py = band.y1; py < std::min(band.y2, band.y1 + kPrefetchRows); ++py)
        prefetchRowEnds(st.front, py, band.x1, band.x2);
      if (st.putOff) detail::drawListOn(st.back, *st.now, band, &pixelsOf);
      if (moved.empty()) syncPart(band, found);
    }
    // Where the front buffer was drawn on, the window may differ from it
    // even where it equals the back buffer: the part is sent whole.
    if (!intersect(part, st.frontDrawn).empty())
      changed.push_back(part);
    else if (!found.empty())
      changed.push_back(found);
  }
  if (!moved.empty()) presentMoved(hint, area, moved, changed, *move);
  st.putOff = false;
  st.handedOut = false;
  st.frontDrawn = {};
  // The next frame is set against this one when its calls describe it.
  st.lastShown = st.listing;
  if (st.listing) std::swap(st.now, st.last);
  st.now->clear();
  st.listing = false;
  ++st.frame;
  st.keptUsed = 0;
  st.keptPixels = 0;
}

long lastPresentArea() { return state().presentArea; }

}  // namespace detail

void hintMove(Rect area, int dx, int dy) { state().hinted = {area, dx, dy}; }

namespace detail {

void resetGraphics() {
  auto& st = state();
  // Handles from before the reset stay dead.
  st.graphs.forEach([](Graph& g) { g.pixels = Surface(); });
  st.graphs.clear();
  st.target = kBackBuffer;
  std::fill(st.back.px.begin(), st.back.px.end(), 0u);
  std::fill(st.front.px.begin(), st.front.px.end(), 0u);
  st.drawn.reset();
  st.backInk = {};
  st.frontDrawn = {};
  st.record = nullptr;
  st.now->clear();
  st.last->clear();
  st.listing = st.putOff = st.lastShown = st.handedOut = false;
  ++st.frame;
  st.keptUsed = 0;
  st.keptPixels = 0;
  decodedImages().clear();
}
}  // namespace detail

}  // namespace kit
