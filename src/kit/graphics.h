// Graphic handles and the drawing target: the 812 x 480 back buffer (kept
// across presents), the front buffer (the last presented image) and off-screen
// graphics. Every drawing call works on the current target and clips to it.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "kit/surface.h"

namespace kit {

constexpr int kScreenWidth = 812;
constexpr int kScreenHeight = 480;

// Drawing targets other than graphic handles.
constexpr int kBackBuffer = -2;
constexpr int kFrontBuffer = -3;

// A new graphic filled with black; -1 for negative or oversized sizes. A 0 x 0
// graphic is valid and draws nothing.
int makeGraph(int w, int h);
// Loads an image file as one graphic; -1 when it cannot be read or decoded.
int loadGraph(std::string_view cp932Path);
// Loads an image and cuts it into count cells of w x h, row by row from the
// top left (cell i is column i % across, row i / across). handles receives
// count handles. Returns 0, or -1 (and no handles made) when the file fails or
// the image is smaller than across x down cells.
int loadDivGraph(std::string_view cp932Path, int count, int across, int down, int w, int h,
                 int* handles);
// A graphic for use as a blend mask: kept grey, its brightness is the mask level.
int loadBlendGraph(std::string_view cp932Path);
// Deleting -1, a deleted handle or a screen constant does nothing.
void deleteGraph(int handle);
// false (and 0 x 0) for a handle that does not name a live graphic.
bool getGraphSize(int handle, int& w, int& h);
bool isGraph(int handle);
// How many graphics live now (the screens not counted): a graphic made and
// never deleted shows here.
size_t graphCount();
// Replaces a graphic's pixels (the graphic keeps its handle).
bool setGraphPixels(int handle, Surface pixels);
// The pixels of a graphic or screen, for tests and for capture to PNG: the
// back buffer with every call made so far drawn on it, and (as the caller
// may keep reading them) every later call drawn at once until the next
// present.
const Surface* graphSurface(int handle);

// Selects the drawing target; false (target unchanged) for a bad handle.
bool setDrawTarget(int target);
int drawTarget();
// Fills the whole target with black.
void clearDrawTarget();

// Boxes are half-open: the right column x2 and bottom row y2 are not drawn.
void drawBox(int x1, int y1, int x2, int y2, Color c, bool fill);
void drawLine(int x1, int y1, int x2, int y2, Color c);
void drawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, Color c, bool fill);
void drawPixel(int x, int y, Color c);
// Graphics drawn with transparency skip pure black pixels (or blend by alpha).
void drawGraph(int x, int y, int handle, bool transparent);
// The rectangle part of the graphic (cut to it) drawn with its top-left corner at (x, y).
void drawGraphPart(int x, int y, Rect part, int handle, bool transparent);
// Stretched to the rectangle (x1, y1)-(x2, y2), nearest neighbour.
void drawExtendGraph(int x1, int y1, int x2, int y2, int handle, bool transparent);
// On the quadrilateral with corners top-left, top-right, bottom-right, bottom-left.
void drawModiGraph(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int handle,
                   bool transparent);
// Through a blend mask (its blue channel is the level, see loadBlendGraph):
// border 0 (all shown) to 255 (all hidden), range 1-255.
void drawBlendGraph(int x, int y, int handle, bool transparent, int maskHandle, int border,
                    int range);
// Copies the rectangle (x1, y1)-(x2, y2) of the current target into the
// graphic's top-left corner; -1 when the handle or rectangle is bad.
int captureDrawTarget(int x1, int y1, int x2, int y2, int handle);

// Whether a frame that starts by clearing the whole back buffer is drawn
// only where its drawing calls differ from those of the frame presented
// before it (on at start). The drawing is then done at the present, or as
// soon as the back buffer's pixels are read; off, every call draws at once.
// What is presented is the same either way.
void setPartialRedraw(bool on);
bool partialRedraw();

// What one drawing call did to its target, clipped to it. whole: every pixel
// of the rectangle was set to a value that does not depend on what lay there
// (boxes, images drawn without transparency); otherwise some pixels only, or
// by blending with what lay there (lines, triangles, images with transparency
// or through a mask).
struct DrawnArea {
  Rect rect;
  bool whole = false;
};

// From here on every drawing call on the current target appends what it did
// to areas (calls on other targets are not recorded). One record at a time.
void beginDrawRecord(std::vector<DrawnArea>& areas);
// Ends the record. False when the target was written in a way no area
// describes (direct pixel access) or stopped being a live target.
bool endDrawRecord();

// Part of the screen whose picture moved as a whole since the last present:
// the pixels of area - (dx, dy) went to area, and only what differs from
// them there needs sending.
struct ScreenMove {
  Rect area;
  int dx = 0;
  int dy = 0;
  bool empty() const { return area.empty(); }
};
// Tells the next present that the picture inside area (the back buffer's
// coordinates) moved by (dx, dy) pixels since the last present: the view
// scrolling under the party, say. A window that can move its pixels is then
// sent only what differs from the picture moved. Only a hint: whatever was
// drawn, the window shows the frame exactly as without it.
void hintMove(Rect area, int dx, int dy);

// Kit internals: the screens and the graphic table. The mutable accessors
// count as drawing on the whole surface.
namespace detail {
Surface& backBuffer();
Surface& frontBuffer();
Surface* currentTarget();  // the surface drawing goes to now (never null)
// The surface drawing goes to now, for a caller that then reports what it
// drew with noteTargetDrawn (rather than counting as drawing on all of it).
Surface* drawTarget();
// Notes that the pixels of r (clipped to the current target) may have been
// written by the last drawing call; whole when every pixel of r was.
void noteTargetDrawn(Rect r, bool whole);
void resetGraphics();  // deletes every graphic and blanks both screens
// Makes the front buffer equal to the back buffer, drawing first what was
// put off, and visiting only what was drawn on either since the last call.
// changed receives the rectangles of the pixels that changed (none when
// nothing did); they do not overlap. With move (a backend that can move what
// its window shows) and a moved picture hinted (kit::hintMove), move tells
// what to move first, and changed then holds what differs from the picture
// moved; otherwise move is left empty.
void presentFrame(std::vector<Rect>& changed, ScreenMove* move = nullptr);
// The pixels the last present compared (and drew, when it drew what was put off).
long lastPresentArea();
// The kit's default font drawing on the current target (kit/font.h).
void drawTextCall(int x, int y, std::string_view text, Color color, Color edgeColor);
// Narrows [x1, x2) to the span from the first to the last pixel in which the
// rows a and b differ; false (x1, x2 unchanged) when they are alike there.
bool differingSpan(const uint32_t* a, const uint32_t* b, int& x1, int& x2);
}  // namespace detail

}  // namespace kit
