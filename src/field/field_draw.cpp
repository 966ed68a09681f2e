// Field: drawing the 19 x 19 cells around the view, the objects, the parked
// vehicles, the party, the mask layer and the field windows, on wrap-around
// and bounded maps; the blocking transition when the party crosses into an
// area of another mask value; and the debug overlay on the kit's console.
#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>

#include "data/player_party.h"
#include "field/field.h"
#include "field/field_map.h"
#include "kit/graphics.h"
#include "kit/system.h"
#include "menus/field_commands.h"
#include "shell/clamped_math.h"
#include "shell/draw_helpers.h"
#include "shell/screen_effect.h"

namespace {

// The screen position of view offset i (-9 to 9) with the scroll of a step:
// offset 0, the view cell, stands at 240.
int viewPixel(int offset, int scroll) { return scroll + (offset + 8) * Field::kCellPixels - 16; }

// Cells meet arithmetic here in long long: a view cell plus an offset, a
// cell less the view, a cell times 32 pixels. What comes back to int is a
// cell (one beyond int lies outside every map anyway) or a pixel position
// (one far off the view stays far off, within what the drawing's own sums
// can add to).
int toCell(long long v) { return clampToInt(v); }
constexpr long long kFarOff = 1 << 20;
int toPixel(long long v) { return static_cast<int>(std::clamp<long long>(v, -kFarOff, kFarOff)); }

// Appends the decimal text of value, right-aligned to at least width characters.
void appendPadded(std::string& out, int value, size_t width) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  const size_t n = static_cast<size_t>(end - digits);
  if (n < width) out.append(width - n, ' ');
  out.append(digits, n);
}

// Where the copy of an image stands or would stand in the sorted list.
std::vector<Field::Doubled>::iterator lowerDoubled(std::vector<Field::Doubled>& doubled, int handle) {
  return std::lower_bound(doubled.begin(), doubled.end(), handle,
                          [](const Field::Doubled& d, int h) { return d.source < h; });
}

// Adds to the sorted list a copy of the image at twice its size, unless the
// list has it already; false when no copy could be made.
bool addDoubled(std::vector<Field::Doubled>& doubled, int handle) {
  if (handle == -1) return false;
  auto it = lowerDoubled(doubled, handle);
  if (it != doubled.end() && it->source == handle) return true;
  int w = 0;
  int h = 0;
  if (!kit::getGraphSize(handle, w, h)) return false;
  const int big = kit::makeGraph(2 * w, 2 * h);
  if (big == -1) return false;
  // The field draws on the back buffer; the copy is made and it is again.
  kit::setDrawTarget(big);
  drawGraph2x(0, 0, handle, false);
  kit::setDrawTarget(kit::kBackBuffer);
  doubled.insert(it, {handle, big, 2 * w, 2 * h});
  return true;
}

// The kept copy of an image, or the end of the list.
std::vector<Field::Doubled>::iterator findDoubled(std::vector<Field::Doubled>& doubled, int handle) {
  auto it = lowerDoubled(doubled, handle);
  return it != doubled.end() && it->source == handle ? it : doubled.end();
}

// The field's view on the screen: what the field draws outside it is never seen.
constexpr int kViewWidth = 512;
constexpr int kViewHeight = 480;

bool outsideView(int x, int y, int w, int h) {
  return x >= kViewWidth || y >= kViewHeight || x + w <= 0 || y + h <= 0;
}

// A size of map on which no two cells of a map's grids, nor a step beyond
// them, are near the same place of the view.
constexpr int kNeverRound = 4 * FieldMap::kGridSize;

constexpr int kTransitionWaitMs = 20;
// The mask transition opens the new area over radii 0 to 9, then covers the
// others over radii 0 to 8.
constexpr int kOpenSteps = 10;
constexpr int kCoverSteps = 9;

}  // namespace

void Field::drawMap(int mask) {
  if (map_->isLoopMap()) {
    drawLoopMap(mask);
  } else {
    drawBoundedMap(mask);
  }
}

void Field::drawLoopMap(int mask) { drawField(mask, true); }

void Field::drawBoundedMap(int mask) { drawField(mask, false); }

void Field::drawField(int mask, bool loop) {
  PlayerParty& p = *party_;
  // A black-out (script "BlackOut") leaves only the windows.
  if (!p.isBlackOut()) {
    // The held mask value counts on bounded maps only.
    if (!loop && p.getMaskConst() != -1) mask = p.getMaskConst();
    const int sx = p.getScrollX();
    const int sy = p.getScrollY();
    const long long vx = p.getViewX();
    const long long vy = p.getViewY();
    hintScroll(loop, p.getViewX(), p.getViewY(), sx, sy);
    // The image of the hour: slot time / 32, read as direction and frame.
    const int slot = p.getTime() / 32;
    for (int j = -kViewRadius; j <= kViewRadius; ++j) {
      for (int i = -kViewRadius; i <= kViewRadius; ++i) {
        const Cell& cell = loop ? map_->getCell(map_->loopX(vx + i), map_->loopY(vy + j))
                                : map_->getCell(toCell(vx + i), toCell(vy + j));
        drawDoubled(viewPixel(i, sx), viewPixel(j, sy), cell.getGraphAt(slot / 2, slot % 2));
      }
    }
    drawObjects(loop);
    const int frame = p.getWalkFrame() / 16;
    const VehicleList& vehicles = p.getVehicleList();
    for (int j = -kViewRadius; j <= kViewRadius; ++j) {
      for (int i = -kViewRadius; i <= kViewRadius; ++i) {
        const int cx = loop ? map_->loopX(vx + i) : toCell(vx + i);
        const int cy = loop ? map_->loopY(vy + j) : toCell(vy + j);
        vehicles.drawParked(cx, cy, viewPixel(i, sx), viewPixel(j, sy), frame);
      }
    }
    drawDebugInfo();
    // The party is drawn on a bounded map as on one that wraps round so far
    // off that nothing of it comes round into the view: a leader who walks
    // away from a held view leaves it for good, and no copy of it shows on
    // the other side.
    const int w = loop ? map_->getWidth() : kNeverRound;
    const int h = loop ? map_->getHeight() : kNeverRound;
    p.drawParty(w, h, map_->isOutdoors());
    // A member on foot behind the leader who still stands on a parked
    // vehicle's cell (stepping off the ship just landed) is under the vehicle,
    // not over it.
    if (p.getRideIndex() == -1) {
      for (int m = 1; m < PlayerParty::kWalkers; ++m) {
        const int cx = p.getMemberX(m);
        const int cy = p.getMemberY(m);
        if (cx == p.getX() && cy == p.getY()) continue;
        // Where the party has drawn that member.
        const int i = p.drawnOffsetX(cx, w);
        const int j = p.drawnOffsetY(cy, h);
        if (std::abs(i) <= kViewRadius && std::abs(j) <= kViewRadius)
          vehicles.drawParked(cx, cy, viewPixel(i, sx), viewPixel(j, sy), frame);
      }
    }
    drawMaskLayer(mask, -1, loop);
  }
  commands_->Draw();
}

void Field::hintScroll(bool loop, int vx, int vy, int sx, int sy) {
  // Where the map's first pixel stands on the screen (on a wrap-around map
  // the nearest of its places).
  const long long x = sx - static_cast<long long>(vx) * kCellPixels;
  const long long y = sy - static_cast<long long>(vy) * kCellPixels;
  long long dx = x - drawnX_;
  long long dy = y - drawnY_;
  if (loop) {
    dx = nearestOnLoop(dx, map_->getWidth() * kCellPixels);
    dy = nearestOnLoop(dy, map_->getHeight() * kCellPixels);
  }
  // The view moved under the party by a step's few pixels since the last
  // frame drawn: the window can move what it shows, and only what differs
  // from that is sent (the party, the people, the cells that come in).
  if (map_.get() == drawnMap_ && (dx != 0 || dy != 0) && std::abs(dx) <= kCellPixels &&
      std::abs(dy) <= kCellPixels)
    kit::hintMove({0, 0, kViewWidth, kViewHeight}, static_cast<int>(dx), static_cast<int>(dy));
  drawnMap_ = map_.get();
  drawnX_ = x;
  drawnY_ = y;
}

void Field::drawLoopObjects() { drawObjects(true); }

void Field::drawBoundedObjects() { drawObjects(false); }

void Field::drawObjects(bool loop) {
  const PlayerParty& p = *party_;
  const int w = map_->getWidth();
  const int h = map_->getHeight();
  // On a wrap-around map the view cell taken round into the map draws the same.
  const long long vx = loop ? map_->loopX(p.getViewX()) : p.getViewX();
  const long long vy = loop ? map_->loopY(p.getViewY()) : p.getViewY();
  // The list is kept between frames so that drawing allocates nothing.
  std::vector<MapObject*>& objects = drawList_;
  if (loop) {
    getObjectsInRect(toCell(vx - 10), toCell(vx + 10), toCell(vy - 10), toCell(vy + 10), objects,
                     -1, -1);
  } else {
    getObjectsInRect(toCell(std::max(vx - 10, 0LL)), toCell(std::min<long long>(vx + 10, std::max(w, 20))),
                     toCell(std::max(vy - 10, 0LL)), toCell(std::min<long long>(vy + 10, std::max(h, 20))),
                     objects, -1, -1);
  }
  const int sx = p.getScrollX();
  const int sy = p.getScrollY();
  for (const MapObject* o : objects) {
    // People inside a building stand a little higher, as the party does.
    const int lift = o->isPerson() && !map_->isOutdoors() ? 8 : 0;
    if (!loop) {
      o->draw(toPixel((o->getX() - vx + 8) * kCellPixels - 16 + sx),
              toPixel((o->getY() - vy + 8) * kCellPixels - 16 + sy - lift), p.getTime());
      continue;
    }
    if (w <= 0 || h <= 0) continue;
    // On a wrap-around map the object stands at every place of the view
    // where its cell comes round: once on a map of 21 cells or more, more
    // often on a smaller one.
    const int offX = static_cast<int>(((o->getX() - vx) % w + w) % w);
    const int offY = static_cast<int>(((o->getY() - vy) % h + h) % h);
    for (int dx = offX - (offX + 10) / w * w; dx <= 10; dx += w) {
      for (int dy = offY - (offY + 10) / h * h; dy <= 10; dy += h) {
        o->draw((dx + 8) * kCellPixels - 16 + sx, (dy + 8) * kCellPixels - 16 + sy - lift,
                p.getTime());
      }
    }
  }
}

int Field::getObjectsInRect(int x1, int x2, int y1, int y2, std::vector<MapObject*>& out,
                            int startKind, int type) {
  roomForObjects(out);
  map_->getMapObjectsInRect(x1, x2, y1, y2, party_->getTime(), out);
  keepShown(out, startKind, type);
  return static_cast<int>(out.size());
}

void Field::roomForObjects(std::vector<MapObject*>& list) const {
  const auto count = static_cast<size_t>(std::max(map_->getMapObjectCount(), 0));
  if (list.capacity() < count) list.reserve(count);
}

bool Field::viewMask(long long vx, long long vy, bool loop, int& value) const {
  if (loop) {
    value = map_->getMask(map_->loopX(vx), map_->loopY(vy));
    return true;
  }
  if (vx < 0 || vy < 0 || vx >= map_->getWidth() || vy >= map_->getHeight()) return false;
  value = map_->getMask(static_cast<int>(vx), static_cast<int>(vy));
  return true;
}

void Field::drawMaskAt(int offsetX, int offsetY, int value) {
  // The picture of the hour, as for the tiles.
  drawDoubled(viewPixel(offsetX, party_->getScrollX()), viewPixel(offsetY, party_->getScrollY()),
              map_->getMaskGraph(value, party_->getTime() / 32));
}

void Field::drawDoubled(int x, int y, int handle) {
  if (handle == -1) return;
  auto it = findDoubled(doubled_, handle);
  if (it == doubled_.end()) {
    if (doubled_.empty()) {
      // The first image after entering a map: every tile image of every
      // hour and every mask image of every part of the day is doubled now,
      // so that the hours coming round while walking find their copies made.
      doubled_.reserve(kMaxDoubled);
      for (int kind = 0; kind < FieldMap::kTileKinds; ++kind)
        for (int i = 0; i < MetaMapObject::kGraphs; ++i)
          addDoubled(doubled_, map_->getTileKind(kind)->getGraph(i));
      for (int i = 0; i < FieldMap::kMaskImages; ++i)
        for (int part = 0; part < FieldMap::kDayParts; ++part)
          addDoubled(doubled_, map_->getMaskGraph(i, part));
      it = findDoubled(doubled_, handle);
    }
    // An image not doubled yet (one an editor put in since, or one that is
    // not the map's own) is doubled alone; the copies made stay.
    if (it == doubled_.end()) {
      if (doubled_.size() >= kMaxDoubled) forgetDeadDoubled();
      if (doubled_.size() >= kMaxDoubled || !addDoubled(doubled_, handle)) {
        int w = 0;
        int h = 0;
        if (kit::getGraphSize(handle, w, h) && !outsideView(x, y, 2 * w, 2 * h))
          drawGraph2x(x, y, handle, false);
        return;
      }
      it = findDoubled(doubled_, handle);
    }
  }
  if (outsideView(x, y, it->w, it->h)) return;
  // A cell on the view's right edge is cut there: the screen goes on past
  // it, unseen.
  if (x + it->w > kViewWidth)
    kit::drawGraphPart(x, y, {0, 0, kViewWidth - x, it->h}, it->big, false);
  else
    kit::drawGraph(x, y, it->big, false);
}

void Field::forgetDeadDoubled() {
  std::erase_if(doubled_, [](const Doubled& d) {
    if (kit::isGraph(d.source)) return false;
    kit::deleteGraph(d.big);
    return true;
  });
}

void Field::forgetDoubled() {
  for (const Doubled& d : doubled_) kit::deleteGraph(d.big);
  doubled_.clear();
}

void Field::drawLoopMask(int mask, int except) { drawMaskLayer(mask, except, true); }

void Field::drawBoundedMask(int mask, int except) { drawMaskLayer(mask, except, false); }

void Field::drawMaskLayer(int mask, int except, bool loop) {
  if (mask == -1) return;
  const long long vx = party_->getViewX();
  const long long vy = party_->getViewY();
  // Every area whose value differs from the party's is covered by its image.
  for (int j = -kViewRadius; j <= kViewRadius; ++j) {
    for (int i = -kViewRadius; i <= kViewRadius; ++i) {
      int value = 0;
      if (viewMask(vx + i, vy + j, loop, value) && value != mask && value != except)
        drawMaskAt(i, j, value);
    }
  }
}

void Field::maskTransitionLoop(int oldMask, int newMask) { maskTransition(oldMask, newMask, true); }

void Field::maskTransitionBounded(int oldMask, int newMask) {
  maskTransition(oldMask, newMask, false);
}

void Field::maskTransition(int oldMask, int newMask, bool loop) {
  const long long vx = party_->getViewX();
  const long long vy = party_->getViewY();
  // The cover of the new area opens from the party outward.
  for (int r = 0; r < kOpenSteps; ++r) {
    drawMap(-1);
    drawMaskLayer(newMask, oldMask, loop);
    for (int i = 0; i < kOpenSteps; ++i) {
      for (int j = 0; j < kOpenSteps; ++j) {
        if (i < r && j < r) continue;
        for (const int si : {i, -i}) {
          for (const int sj : {j, -j}) {
            int value = 0;
            if (viewMask(vx + si, vy + sj, loop, value) && value == newMask)
              drawMaskAt(si, sj, newMask);
          }
        }
      }
    }
    kit::waitMs(kTransitionWaitMs);
    screen_->present();
  }
  // The cover of the other areas grows back from the party outward.
  drawMap(-1);
  drawMaskLayer(newMask, oldMask, loop);
  for (int r = 0; r < kCoverSteps; ++r) {
    for (int j = -r; j <= r; ++j) {
      for (int i = -r; i <= r; ++i) {
        int value = 0;
        if (viewMask(vx + i, vy + j, loop, value) && value != newMask) drawMaskAt(i, j, value);
      }
    }
    kit::waitMs(kTransitionWaitMs);
    screen_->present();
  }
}

void Field::drawDebugInfo() {
  const PlayerParty& p = *party_;
  if (!p.isDebugInfo()) return;
  // The console is written again when the place, the speed or the time has
  // changed (it would otherwise take the same lines sixty times a second).
  const DebugShown now{p.getX(), p.getY(), p.getVehicleList().getSpeed(), p.getTime()};
  if (debugShown_ && now == *debugShown_ && debugMap_ == map_->getMapName()) return;
  debugShown_ = now;
  debugMap_ = map_->getMapName();
  kit::consoleClear();
  // One kept line, so printing at every step allocates nothing.
  std::string& line = debugLine_;
  line.assign("マップ名:[").append(map_->getMapName()).append(": ");
  appendPadded(line, p.getX(), 3);
  line.append(" , ");
  appendPadded(line, p.getY(), 3);
  line.append("]");
  kit::consolePrint(line);
  line.assign("歩行速度:");
  appendPadded(line, p.getVehicleList().getSpeed(), 0);
  kit::consolePrint(line);
  line.assign("時間:");
  appendPadded(line, p.getTime(), 3);
  kit::consolePrint(line);
  line.assign("TF  :");
  appendPadded(line, screen_->getFrameTime(), 2);
  line.append("/16");
  kit::consolePrint(line);
  line.assign("DPF :");
  appendPadded(line, screen_->getFrameStep(), 2);
  kit::consolePrint(line);
}
