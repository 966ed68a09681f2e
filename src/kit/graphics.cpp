#include "kit/graphics.h"

#include <cstdint>
#include <vector>

#include "kit/handle_table.h"
#include "kit/image.h"

namespace kit {
namespace {

struct GraphicsState {
  Surface back{kScreenWidth, kScreenHeight};
  Surface front{kScreenWidth, kScreenHeight};
  // Handles carry a generation, so a deleted handle never names a later graphic.
  HandleTable<Surface> graphs;
  int target = kBackBuffer;
};

GraphicsState& state() {
  static GraphicsState s;
  return s;
}

Surface* graphOf(int handle) { return state().graphs.find(handle); }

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

}  // namespace

int makeGraph(int w, int h) {
  if (w < 0 || h < 0 || w > kMaxImageSide || h > kMaxImageSide) return -1;
  return addGraph(Surface(w, h));
}

int loadGraph(std::string_view path) {
  Surface s;
  if (!loadImageFile(path, s)) return -1;
  return addGraph(std::move(s));
}

int loadDivGraph(std::string_view path, int count, int across, int down, int w, int h,
                 int* handles) {
  if (count <= 0 || across <= 0 || down <= 0 || w <= 0 || h <= 0 || !handles) return -1;
  if (static_cast<long long>(across) * down < count) return -1;
  Surface img;
  if (!loadImageFile(path, img)) return -1;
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
  Surface s;
  if (!loadImageFile(path, s)) return -1;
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

void clearDrawTarget() {
  Surface* t = targetSurface();
  std::fill(t->px.begin(), t->px.end(), 0u);
}

void drawBox(int x1, int y1, int x2, int y2, Color c, bool fill) {
  if (fill)
    fillRect(*targetSurface(), x1, y1, x2, y2, c);
  else
    outlineRect(*targetSurface(), x1, y1, x2, y2, c);
}

void drawLine(int x1, int y1, int x2, int y2, Color c) {
  drawLineOn(*targetSurface(), x1, y1, x2, y2, c);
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
}

void drawPixel(int x, int y, Color c) { plotPixel(*targetSurface(), x, y, c); }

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
}

void drawExtendGraph(int x1, int y1, int x2, int y2, int handle, bool transparent) {
  const Surface* src = sourceOf(handle);
  Surface* dst = targetSurface();
  if (!src || dst == src) return;
  blitStretched(*dst, *src, x1, y1, x2, y2, mode(transparent));
}

void drawModiGraph(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int handle,
                   bool transparent) {
  const Surface* src = sourceOf(handle);
  Surface* dst = targetSurface();
  if (!src || dst == src) return;
  blitQuad(*dst, *src, {x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}, mode(transparent));
}

void drawBlendGraph(int x, int y, int handle, bool transparent, int maskHandle, int border,
                    int range) {
  const Surface* src = sourceOf(handle);
  const Surface* mask = sourceOf(maskHandle);
  Surface* dst = targetSurface();
  if (!src || !mask || dst == src || dst == mask) return;
  blitBlended(*dst, *src, x, y, *mask, border, range, mode(transparent));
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

namespace detail {
Surface& backBuffer() { return state().back; }
Surface& frontBuffer() { return state().front; }
Surface* currentTarget() { return targetSurface(); }
void resetGraphics() {
  auto& st = state();
  // Handles from before the reset stay dead.
  st.graphs.forEach([](Surface& s) { s = Surface(); });
  st.graphs.clear();
  st.target = kBackBuffer;
  std::fill(st.back.px.begin(), st.back.px.end(), 0u);
  std::fill(st.front.px.begin(), st.front.px.end(), 0u);
}
}  // namespace detail

}  // namespace kit
