// MapEditer: drawing the panel, the overlays of the mask, encounter and
// event modes, and the flag page.
#include <algorithm>

#include "editors/flag_launcher.h"
#include "editors/map_editer.h"
#include "shell/clamped_math.h"

#include "editors/map_saved_state.h"
#include "editors/panel_palettes.h"
#include "field/field_map.h"
#include "field/map_object.h"
#include "kit/font.h"
#include "shell/bitmap_font.h"
#include "shell/draw_helpers.h"

namespace {

constexpr kit::Color kBlack = kit::rgb(0, 0, 0);
constexpr kit::Color kWhite = kit::rgb(255, 255, 255);
constexpr kit::Color kCyan = kit::rgb(0, 255, 255);
constexpr kit::Color kYellow = kit::rgb(255, 255, 0);

// The top-left pixel of view offset i.
int viewPixel(int i) { return 240 + MapEditer::kCellPixels * i; }

}  // namespace

void MapEditer::Draw() {
  // As in each mouse handler, a map loaded since the last event is taken as its files hold it
  // before anything is drawn.
  saved_->follow();
  // The overlays first: the panel's back then covers whatever of them lies
  // under the panel, so no frame or marker is drawn over the tools.
  drawModeLayer();
  drawPanelBack();
  panel_->Draw(kPanelX, kPanelY);
  flagPage_->Draw(kFlagPageX, 0);
}

// The filled back reaches kMargin pixels beyond the panel on every side.
void MapEditer::drawPanelBack() {
  drawBox(kPanelX - kMargin, kPanelY - kMargin, kPanelX + panel_->getWidth() + kMargin,
          kPanelY + panel_->getHeight() + kMargin, kBlack, true);
}

// Tile and system modes draw no overlay. The layer methods below use map_ without checking it, so
// this check must stay ahead of them.
void MapEditer::drawModeLayer() {
  if (!map_) return;
  switch (getMode()) {
    case kMask:
      drawMaskLayer();
      break;
    case kEncount:
      drawEncountLayer();
      break;
    case kEvents:
      drawEventLayer();
      break;
    default:
      break;
  }
}

// On a wrap-around map the raw difference goes through nearestOnLoop with the map's width; on a
// bounded map it is used as is. drawObjectFrame and drawMarker place their frames by this offset.
int MapEditer::viewDeltaX(int x) const {
  return map_->isLoopMap() ? nearestOnLoop(x - cursorX_, map_->getWidth()) : x - cursorX_;
}

int MapEditer::viewDeltaY(int y) const {
  return map_->isLoopMap() ? nearestOnLoop(y - cursorY_, map_->getHeight()) : y - cursorY_;
}

void MapEditer::drawMaskLayer() {
  const auto* bar = static_cast<const MaskBar*>(panel_->getPart(AggregateEditerParts::kMaskBar));
  const int here = map_->getMask(cursorX_, cursorY_);
  const bool loop = map_->isLoopMap();
  for (int i = -kViewRadius; i <= kViewRadius; ++i) {
    for (int j = -kViewRadius; j <= kViewRadius; ++j) {
      const int x = loop ? map_->loopX(cursorX_ + i) : cursorX_ + i;
      const int y = loop ? map_->loopY(cursorY_ + j) : cursorY_ + j;
      // A cell beyond the edge of a bounded map counts as mask 0.
      const int value = map_->getMask(x, y);
      // Only cells whose mask differs from the cursor cell's get the bar's image for their value,
      // drawn doubled; cells sharing the cursor cell's mask stay clear.
      if (value != here) drawGraph2x(viewPixel(i), viewPixel(j), bar->getImage(value), true);
    }
  }
}

void MapEditer::drawEncountLayer() {
  // A map without encounters shows no numbers.
  if (!map_->isEncount()) return;
  const bool loop = map_->isLoopMap();
  for (int i = -kViewRadius; i <= kViewRadius; ++i) {
    for (int j = -kViewRadius; j <= kViewRadius; ++j) {
      int x = cursorX_ + i;
      int y = cursorY_ + j;
      if (loop) {
        x = map_->loopX(x);
        y = map_->loopY(y);
      } else if (x < 0 || y < 0 || x >= map_->getWidth() || y >= map_->getHeight()) {
        continue;
      }
      // Each visible cell's encounter pattern index, in small black digits at the cell's top-left
      // pixel.
      drawHalfNumber(viewPixel(i), viewPixel(j), map_->getEncountIndex(x, y), kBlack);
    }
  }
}

void MapEditer::drawEventLayer() {
  const bool loop = map_->isLoopMap();
  std::vector<MapObject*> found;
  for (int i = -kViewRadius; i <= kViewRadius; ++i) {
    for (int j = -kViewRadius; j <= kViewRadius; ++j) {
      int x = cursorX_ + i;
      int y = cursorY_ + j;
      if (loop) {
        x = map_->loopX(x);
        y = map_->loopY(y);
      } else if (x < 0 || y < 0 || x >= map_->getWidth() || y >= map_->getHeight()) {
        continue;
      }
      // found is refilled for each visible cell, and every object reported there gets a white
      // frame placed by the loop offset.
      map_->getMapObjectsAt(x, y, -1, found);
      for (const MapObject* o : found)
        drawFrameAt((i + 8) * kCellPixels, (j + 8) * kCellPixels, *o, kWhite, nullptr);
    }
  }

  // selectedEntry_ picks among the objects over the selected cell. An entry past them picks none,
  // and the entry equal to their count is the new-object choice of the put tool.
  std::vector<MapObject*> over;
  const int n = objectsOver(selectedX_, selectedY_, over);
  const MapObject* selected =
      selectedEntry_ < n ? over[static_cast<size_t>(selectedEntry_)] : nullptr;
  const int source = getSelect(EditerParts::kRight);
  // The right selection cell's value names the copy source, which is framed only while the map
  // holds a live object for it.
  const MapObject* copySource = map_->isLiveObject(source) ? map_->getMapObject(source) : nullptr;
  // The left selection cell is the event tool. Put frames the selection or marks the selected cell
  // as new; copy frames the selection and the source; delete frames the selection; paste frames
  // the source.
  switch (getSelect(EditerParts::kLeft)) {
    case EventEditerPalette::kPut:
      if (selectedEntry_ == n)
        drawMarker(-viewDeltaX(selectedX_), -viewDeltaY(selectedY_), "新規", kCyan);
      else if (selected)
        drawObjectFrame(*selected, kCyan);
      break;
    case EventEditerPalette::kCopy:
      if (selected) drawObjectFrame(*selected, kCyan);
      if (copySource) drawObjectFrame(*copySource, kYellow, "COPY");
      break;
    case EventEditerPalette::kDel:
      if (selected) drawObjectFrame(*selected, kCyan);
      break;
    case EventEditerPalette::kPaste:
      if (copySource) drawObjectFrame(*copySource, kYellow, "COPY");
      break;
    default:
      break;
  }
}

// The frame goes at the object's own cell, as the view offset from the cursor gives it.
void MapEditer::drawObjectFrame(const MapObject& object, uint32_t colour, const char* text) {
  drawFrameAt((viewDeltaX(object.getX()) + 8) * kCellPixels,
              (viewDeltaY(object.getY()) + 8) * kCellPixels, object, colour, text);
}

void MapEditer::drawFrameAt(int px, int py, const MapObject& object, uint32_t colour,
                            const char* text) {
  const MapObjectData* kind = object.getMOD();
  // A kind of no size still gets a frame of one cell.
  const int w = kCellPixels * std::max(kind ? kind->getWidth() : 1, 1);
  const int h = kCellPixels * std::max(kind ? kind->getHeight() : 1, 1);
  // Three outlines one pixel inside each other, black, colour, black. A 2 x 1 object at px 256 has
  // its outer box from x 241 to 256 + 64 - 15 = 305.
  drawBox(px - 15, py - 15, px + w - 15, py + h - 15, kBlack, false);
  drawBox(px - 14, py - 14, px + w - 16, py + h - 16, colour, false);
  drawBox(px - 13, py - 13, px + w - 17, py + h - 17, kBlack, false);
  // The id goes at the frame's top-left, white on a white frame and black otherwise.
  drawHalfNumber(px - 16, py - 16, object.getId(), colour == kWhite ? kWhite : kBlack);
  // A label such as COPY sits at the frame's left edge, level with py.
  if (text) kit::drawText(px - 16, py, text, colour, kBlack);
}

// The same three outlines as drawFrameAt, always one cell big, with the text where drawFrameAt
// puts the id.
void MapEditer::drawMarker(int dx, int dy, const char* text, uint32_t colour) {
  const int px = (8 - dx) * kCellPixels;
  const int py = (8 - dy) * kCellPixels;
  drawBox(px - 15, py - 15, px + 17, py + 17, kBlack, false);
  drawBox(px - 14, py - 14, px + 16, py + 16, colour, false);
  drawBox(px - 13, py - 13, px + 15, py + 15, kBlack, false);
  kit::drawText(px - 16, py - 16, text, colour, kBlack);
}
