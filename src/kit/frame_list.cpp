#include "kit/frame_list.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "kit/font.h"

namespace kit::detail {
namespace {

long long areaOf(const Rect& r) {
  return r.empty() ? 0 : static_cast<long long>(r.x2 - r.x1) * (r.y2 - r.y1);
}

// The pixels of the rectangle around a and b that lie in neither.
long long waste(const Rect& a, const Rect& b) {
  return areaOf(unite(a, b)) - areaOf(a) - areaOf(b) + areaOf(intersect(a, b));
}

// Rectangles this close are sent as one: a few hundred pixels more cost
// less than a rectangle more (a row set up, a request to the display).
constexpr long long kSmallWaste = 1024;

// How far ahead the pairing looks for a call again after one that differs.
constexpr size_t kLookAhead = 16;

// Mixes bytes into a hash eight at a time (a multiply and a shift per word:
// a key is made for every call of every frame).
void mixBytes(uint64_t& h, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  auto word = [&h](uint64_t w) {
    h = (h ^ w) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
  };
  for (; n >= 8; n -= 8, p += 8) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    word(w);
  }
  if (n > 0) {
    uint64_t w = 0;
    std::memcpy(&w, p, n);
    word(w ^ (uint64_t{n} << 56));
  }
}

template <class T>
void mix(uint64_t& h, const T& v) {
  mixBytes(h, &v, sizeof(T));
}

// Calls equal in every field sameCall looks at get equal keys.
uint64_t keyOf(const DrawCall& c, std::string_view text) {
  uint64_t h = 14695981039346656037ull;
  mix(h, c.op);
  mix(h, c.transparent);
  mix(h, c.v);
  mix(h, c.color);
  mix(h, c.area);
  switch (c.op) {
    case DrawOp::Image:
      mix(h, c.part);
      [[fallthrough]];
    case DrawOp::Stretch:
    case DrawOp::Quad:
      mix(h, c.source);
      mix(h, c.sourceVersion);
      break;
    case DrawOp::Blend:
      mix(h, c.source);
      mix(h, c.sourceVersion);
      mix(h, c.mask);
      mix(h, c.maskVersion);
      mix(h, c.border);
      mix(h, c.range);
      break;
    case DrawOp::Text:
      mix(h, c.edge);
      mixBytes(h, text.data(), text.size());
      break;
    default:
      break;
  }
  return h;
}

}  // namespace

void FrameList::add(DrawCall c, std::string_view callText, bool whole) {
  if (whole && !calls.empty()) {
    if (covered.size() < static_cast<size_t>(c.area.y2)) covered.resize(static_cast<size_t>(c.area.y2));
    for (int y = c.area.y1; y < c.area.y2; ++y) {
      auto& [a, b] = covered[static_cast<size_t>(y)];
      if (a < b && c.area.x1 <= b && a <= c.area.x2) {
        a = std::min(a, c.area.x1);  // touching: one run
        b = std::max(b, c.area.x2);
      } else if (c.area.x2 - c.area.x1 > b - a) {
        a = c.area.x1;  // apart: the longer is kept
        b = c.area.x2;
      }
    }
  }
  if (c.op == DrawOp::Text) {
    c.textAt = static_cast<uint32_t>(text.size());
    c.textLength = static_cast<uint32_t>(callText.size());
    text.append(callText);
  }
  c.key = keyOf(c, callText);
  bounds = unite(bounds, c.area);
  calls.push_back(c);
}

bool sameCall(const DrawCall& a, const FrameList& la, const DrawCall& b, const FrameList& lb) {
  if (a.key != b.key || a.op != b.op || a.transparent != b.transparent || a.area != b.area || a.color != b.color)
    return false;
  if (std::memcmp(a.v, b.v, sizeof a.v) != 0) return false;
  switch (a.op) {
    case DrawOp::Fill:
    case DrawOp::Line:
    case DrawOp::Triangle:
      return true;
    case DrawOp::Image:
      if (a.part != b.part) return false;
      [[fallthrough]];
    case DrawOp::Stretch:
    case DrawOp::Quad:
      return a.source == b.source && a.sourceVersion == b.sourceVersion;
    case DrawOp::Blend:
      return a.source == b.source && a.sourceVersion == b.sourceVersion && a.mask == b.mask &&
             a.maskVersion == b.maskVersion && a.border == b.border && a.range == b.range;
    case DrawOp::Text:
      return a.edge == b.edge && la.textOf(a) == lb.textOf(b);
  }
  return false;
}

void drawCallOn(Surface& dst, const DrawCall& c, const FrameList& list, PixelsOf pixelsOf) {
  const Transparency t = c.transparent ? Transparency::Keyed : Transparency::Opaque;
  const int* v = c.v;
  switch (c.op) {
    case DrawOp::Fill:
      fillRect(dst, v[0], v[1], v[2], v[3], c.color);
      return;
    case DrawOp::Line:
      drawLineOn(dst, v[0], v[1], v[2], v[3], c.color);
      return;
    case DrawOp::Triangle:
      if (c.transparent) {  // filled
        fillTriangle(dst, {v[0], v[1]}, {v[2], v[3]}, {v[4], v[5]}, c.color);
      } else {
        drawLineOn(dst, v[0], v[1], v[2], v[3], c.color);
        drawLineOn(dst, v[2], v[3], v[4], v[5], c.color);
        drawLineOn(dst, v[4], v[5], v[0], v[1], c.color);
      }
      return;
    case DrawOp::Text:
      drawTextOn(&dst, {0, 0, dst.w, dst.h}, v[0], v[1], list.textOf(c), c.color, c.edge);
      return;
    default:
      break;
  }
  const Surface* src = pixelsOf(c.source, c.sourceVersion);
  if (!src) return;
  switch (c.op) {
    case DrawOp::Image:
      blitPart(dst, *src, c.part, v[0], v[1], t);
      return;
    case DrawOp::Stretch:
      blitStretched(dst, *src, v[0], v[1], v[2], v[3], t);
      return;
    case DrawOp::Quad:
      blitQuad(dst, *src, {v[0], v[1]}, {v[2], v[3]}, {v[4], v[5]}, {v[6], v[7]}, t);
      return;
    case DrawOp::Blend:
      if (const Surface* mask = pixelsOf(c.mask, c.maskVersion))
        blitBlended(dst, *src, v[0], v[1], *mask, c.border, c.range, t);
      return;
    default:
      return;
  }
}

void drawListOn(Surface& dst, const FrameList& list, const Rect& clip, PixelsOf pixelsOf) {
  if (list.calls.empty()) return;
  // The first call where no later one covers it, row by row.
  const DrawCall& first = list.calls.front();
  const Rect firstPart{std::max(first.area.x1, clip.x1), std::max(first.area.y1, clip.y1),
                       std::min(first.area.x2, clip.x2), std::min(first.area.y2, clip.y2)};
  auto runOf = [&](int y) {
    std::pair<int, int> run{0, 0};
    if (static_cast<size_t>(y) < list.covered.size()) run = list.covered[static_cast<size_t>(y)];
    if (run.first >= run.second) run = {firstPart.x2, firstPart.x2};  // nothing covers the row
    return run;
  };
  // Rows whose covered runs are alike are drawn together.
  for (int y = firstPart.y1, next; y < firstPart.y2; y = next) {
    const auto [a, b] = runOf(y);
    next = y + 1;
    while (next < firstPart.y2 && runOf(next) == std::pair{a, b}) ++next;
    // The rows' columns left and right of the covered run.
    const Rect pieces[2] = {{firstPart.x1, y, std::min(a, firstPart.x2), next},
                            {std::max(b, firstPart.x1), y, firstPart.x2, next}};
    for (const Rect& p : pieces) {
      if (p.empty()) continue;
      DrawLimit limit(dst, p);
      drawCallOn(dst, first, list, pixelsOf);
    }
  }
  DrawLimit limit(dst, clip);
  for (size_t i = 1; i < list.calls.size(); ++i) {
    const Rect& r = list.calls[i].area;
    if (r.x1 < clip.x2 && clip.x1 < r.x2 && r.y1 < clip.y2 && clip.y1 < r.y2)
      drawCallOn(dst, list.calls[i], list, pixelsOf);
  }
}

void Region::add(Rect r) {
  if (r.empty()) return;
  for (size_t i = 0; i < rects_.size();) {
    const Rect& e = rects_[i];
    if (e.contains(r)) return;
    if (!intersect(e, r).empty() || waste(e, r) <= kSmallWaste) {
      r = unite(e, r);
      rects_[i] = rects_.back();
      rects_.pop_back();
      i = 0;  // the larger rectangle may reach others now
      continue;
    }
    ++i;
  }
  rects_.push_back(r);
  if (rects_.size() <= kMaxRects) return;
  // Too many: the two whose union wastes least become one.
  size_t bi = 0, bj = 1;
  long long best = -1;
  for (size_t i = 0; i < rects_.size(); ++i) {
    for (size_t j = i + 1; j < rects_.size(); ++j) {
      const long long w = waste(rects_[i], rects_[j]);
      if (best < 0 || w < best) {
        best = w;
        bi = i;
        bj = j;
      }
    }
  }
  const Rect joined = unite(rects_[bi], rects_[bj]);
  rects_.erase(rects_.begin() + static_cast<long>(bj));
  rects_.erase(rects_.begin() + static_cast<long>(bi));
  add(joined);
}

void addDifferences(const FrameList& before, const FrameList& after, Region& out) {
  const std::vector<DrawCall>& a = before.calls;
  const std::vector<DrawCall>& b = after.calls;
  // Keys first: most calls set against each other differ, and their keys say so.
  auto same = [&](size_t i, size_t j) { return a[i].key == b[j].key && sameCall(a[i], before, b[j], after); };
  // Once one rectangle holds every call of both, nothing more can be added.
  const Rect all = unite(before.bounds, after.bounds);
  auto full = [&] { return out.rects().size() == 1 && out.rects()[0].contains(all); };
  size_t i = 0, j = 0;
  size_t unpaired = 0;  // pairs in a row of which neither call pairs with one near it
  while (i < a.size() && j < b.size()) {
    if (full()) return;
    if (same(i, j)) {
      ++i;
      ++j;
      unpaired = 0;
      continue;
    }
    // One call changed in place (the next ones pair again)?
    if (i + 1 < a.size() && j + 1 < b.size() && same(i + 1, j + 1)) {
      out.add(a[i++].area);
      out.add(b[j++].area);
      unpaired = 0;
      continue;
    }
    // Calls left out of one list or put into it: the nearest place at
    // which the two pair again. Where every call differs (the whole view
    // moved), looking ahead finds nothing call after call: past a run of
    // kLookAhead such calls it is done at every kLookAhead-th only, which
    // still pairs the lists again within that many calls of the run's end.
    size_t skipA = 0, skipB = 0;
    if (unpaired < kLookAhead || unpaired % kLookAhead == 0) {
      for (size_t k = 1; k <= kLookAhead; ++k) {
        if (j + k < b.size() && same(i, j + k)) {
          skipB = k;
          break;
        }
        if (i + k < a.size() && same(i + k, j)) {
          skipA = k;
          break;
        }
      }
    }
    if (skipA == 0 && skipB == 0) {
      skipA = skipB = 1;  // both differ: neither is kept
      ++unpaired;
    } else {
      unpaired = 0;
    }
    for (; skipA > 0; --skipA) out.add(a[i++].area);
    for (; skipB > 0; --skipB) out.add(b[j++].area);
  }
  for (; i < a.size(); ++i) out.add(a[i].area);
  for (; j < b.size(); ++j) out.add(b[j].area);
}

}  // namespace kit::detail
