// WindowCache: the kept picture of a window that draws more than its plain
// window rectangle (the kana keyboard with its name box, the party-order list
// with its order panel, the equipment window's two boxes, the party strip's
// rows). The window draws as usual while the kit records what each drawing
// call covered; the parts covered whole are copied into an image of their
// own. While the window's look stays the same, later frames copy those parts
// back instead of drawing them. A look is kept at its second frame: a window
// whose look changes every frame (a count running down) is simply drawn,
// without the cost of copying a picture that would never be used.
//
// The look is everything the picture depends on, written into a WindowLook by
// the window each frame (positions, texts, numbers, the data it reads); equal
// looks give equal pictures. A picture that depends on what lay under it (a
// part drawn with transparency outside the parts drawn whole) is never kept:
// such a window is drawn anew every frame, as if it had no cache. The
// voicing marks the window draws are noted, and noted again whenever the
// kept picture stands in for the drawing (see VoicingMarkRecord).
#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "kit/graphics.h"
#include "shell/bitmap_font.h"

class WindowLook {
 public:
  void clear() { bytes_.clear(); }
  void add(long long value) { addRaw(value); }
  // Length first, so texts that follow each other cannot run together.
  void add(std::string_view text) {
    add(static_cast<long long>(text.size()));
    bytes_.append(text);
  }
  void add(const void* pointer) { addRaw(pointer); }
  // Any plain value by its bytes (member-function pointers, enums).
  template <class T>
  void addRaw(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    char raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    bytes_.append(raw, sizeof(T));
  }
  bool operator==(const WindowLook& other) const { return bytes_ == other.bytes_; }
  void swap(WindowLook& other) { bytes_.swap(other.bytes_); }

 private:
  std::string bytes_;
};

class WindowCache {
 public:
  WindowCache() = default;
  ~WindowCache();
  WindowCache(const WindowCache&) = delete;
  WindowCache& operator=(const WindowCache&) = delete;

  // This frame's look, emptied, for the window to fill before draw.
  WindowLook& look() {
    now_.clear();
    return now_;
  }
  // Draws the window through its kept picture: the picture when this
  // frame's look is the one it was kept with (and the drawing target is the
  // same); otherwise drawWindow() draws, and on the second frame in a row
  // with the same look its picture is kept.
  template <class Draw>
  void draw(Draw&& drawWindow) {
    replayed_ = false;
    const bool same = seen_ != Seen::Nothing && now_ == last_ && kit::drawTarget() == target_;
    if (!same) {
      target_ = kit::drawTarget();
      drawNoting(drawWindow);
      seen_ = Seen::Once;
      last_.swap(now_);
      return;
    }
    if (seen_ == Seen::Kept) {
      if (replay()) return;
      seen_ = Seen::Once;  // the kit forgot the image: keep the picture again
    }
    if (seen_ == Seen::Once) {
      begin();
      drawNoting(drawWindow);
      seen_ = end() ? Seen::Kept : Seen::Refused;
      return;
    }
    drawNoting(drawWindow);
  }
  // The next draw draws anew.
  void forget() { seen_ = Seen::Nothing; }
  // Whether the last draw came from the kept picture (for tests and benchmarks).
  bool lastDrawWasKept() const { return replayed_; }

 private:
  // What is known of the last frame's look: nothing, drawn once, its
  // picture kept, or its picture found unfit to keep.
  enum class Seen { Nothing, Once, Kept, Refused };

  // Draws the window, noting the voicing marks it puts down; replay tells
  // them to the open mark records again.
  template <class Draw>
  void drawNoting(Draw& drawWindow) {
    marks_.clear();
    VoicingMarkRecord record(marks_);
    drawWindow();
  }
  bool replay();
  void begin();
  bool end();
  // Works out the parts drawn whole and captures them; false when the
  // picture cannot be kept.
  bool keep();

  WindowLook now_;
  WindowLook last_;
  std::vector<kit::DrawnArea> areas_;
  std::vector<kit::Rect> parts_;
  std::vector<kit::Rect> marks_;
  kit::Rect box_;
  int image_ = -1;
  int target_ = kit::kBackBuffer;
  Seen seen_ = Seen::Nothing;
  bool replayed_ = false;
};
