// The drawing calls of one frame on the back buffer, kept so that the next
// frame's calls can be set against them. A frame that starts from a cleared
// screen is wholly described by its calls in order: each call's effect on a
// pixel depends only on its own arguments, the pictures it reads and that
// pixel. So where two such frames make the same calls in the same order they
// leave the same pixels, and only the places covered by calls that differ
// need drawing, comparing and sending.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kit/surface.h"

namespace kit::detail {

enum class DrawOp : uint8_t { Fill, Line, Triangle, Image, Stretch, Quad, Blend, Text };

// One drawing call with everything its pixels depend on. A picture is named
// by its handle and the version of its pixels (a new number at every
// change), so a picture drawn on since is not taken for the same one.
struct DrawCall {
  DrawOp op = DrawOp::Fill;
  bool transparent = false;  // images; for a triangle: filled
  int v[8] = {};             // coordinates, as the call was given them
  Rect part;                 // Image: the part of the picture
  Color color = 0;
  Color edge = 0;            // Text: the edge colour
  int source = -1;
  int mask = -1;
  uint64_t sourceVersion = 0;
  uint64_t maskVersion = 0;
  int border = 0;
  int range = 0;
  uint32_t textAt = 0;       // Text: its bytes in the list's text
  uint32_t textLength = 0;
  Rect area;                 // every pixel the call may write, inside the screen
  uint64_t key = 0;          // a hash of all the above (see keyOf), for quick tests
};

struct FrameList {
  std::vector<DrawCall> calls;
  std::string text;  // the texts of the Text calls, one after another
  Rect bounds;       // around the areas of all the calls
  // Per row of the screen, columns [first, second) that calls after the
  // first set whole (whatever lay there): the first call's pixels there
  // are never seen. One run per row, grown by runs that touch it.
  std::vector<std::pair<int, int>> covered;

  void clear() {
    calls.clear();
    text.clear();
    bounds = {};
    for (auto& c : covered) c = {0, 0};
  }
  // Appends a call (its area set) with its text, filling in its key; whole:
  // the call sets every pixel of its area whatever lay there.
  void add(DrawCall c, std::string_view callText, bool whole);
  std::string_view textOf(const DrawCall& c) const {
    return std::string_view(text).substr(c.textAt, c.textLength);
  }
};

// Whether two calls, each read with its own list's texts, leave the same pixels.
bool sameCall(const DrawCall& a, const FrameList& la, const DrawCall& b, const FrameList& lb);

// A few rectangles holding a set of pixels (more pixels may be held than
// were added, never fewer). Rectangles that overlap, or lie so close that
// their union wastes little, become one; past kMaxRects the two whose union
// wastes least are joined. The rectangles held never overlap.
class Region {
 public:
  static constexpr size_t kMaxRects = 32;
  Region() { rects_.reserve(kMaxRects + 1); }
  void add(Rect r);
  void clear() { rects_.clear(); }
  bool empty() const { return rects_.empty(); }
  const std::vector<Rect>& rects() const { return rects_; }

 private:
  std::vector<Rect> rects_;
};

// The pixels of a picture by handle and version (null: a call reading it
// draws nothing).
using PixelsOf = const Surface* (*)(int handle, uint64_t version);

// Draws the list's calls that touch clip on dst, limited to clip: dst then
// holds there what drawing every call would leave. The first call is left
// out where later calls cover it.
void drawListOn(Surface& dst, const FrameList& list, const Rect& clip, PixelsOf pixelsOf);

// Draws a call on dst as the kit's drawing function that made it did.
void drawCallOn(Surface& dst, const DrawCall& c, const FrameList& list, PixelsOf pixelsOf);

// Adds to out the places where the frames of the two lists (each starting
// from the same picture) may differ: the areas of the calls of one list not
// paired with an equal call of the other, the pairs kept in order.
void addDifferences(const FrameList& before, const FrameList& after, Region& out);

}  // namespace kit::detail
