// The party on a map: the cells and directions of the walking chain, the
// carriage and the view; how a step starts, advances and ends in each of the
// three formations (walking, carriage, vehicle); and how each is drawn.
#include <algorithm>
#include <climits>

#include "data/player_party.h"
#include "shell/clamped_math.h"
#include "shell/draw_helpers.h"
#include "shell/game_terms.h"
#include "shell/message_boxes.h"
#include "shell/screen_effect.h"

namespace {

constexpr int kDirections = 4;
// A step is one cell of 32 pixels; sprites are 16 x 16 drawn at twice their size.
constexpr int kCellPixels = 32;
// The view's cell is drawn with its top-left corner at (240, 240).
constexpr int kViewOrigin = 240;
// Sprites stand 8 pixels above their cell unless the caller says otherwise.
constexpr int kRaise = 8;
constexpr int kWalkCycle = 32;
constexpr int kFramesPerCycle = 16;

bool isDirection(int dir) { return dir >= 0 && dir < kDirections; }
bool isWalker(int i) { return i >= 0 && i < PlayerParty::kWalkers; }

int tableGraph(const CharaGraphTable& table, int dir, int frame) {
  if (!isDirection(dir) || frame < 0 || frame > 1) return -1;
  return table[dir][frame];
}

// The view offset of cell c along an axis the map wraps round at size
// cells: the place of the cell nearest the view cell; a cell exactly half
// the map away goes before the view when behind is negative, else after it.
int viewOffset(int c, int view, int size, int behind) {
  const int d = nearestOnLoop(static_cast<long long>(c) - view, size);
  return behind < 0 && size % 2 == 0 && d == size / 2 ? d - size : d;
}

// The side of an axis (-1 or 1) behind a leader who steps along it by step
// cells: the negative side when it faces the positive way (right, down).
int behindSide(int step) { return step > 0 ? -1 : 1; }

// Where the party is drawn this frame: the view cell, the sizes the map
// wraps round at, the raise, and the side behind the leader on each axis.
struct View {
  View(int viewX, int viewY, int mapWidth, int mapHeight, bool noRaise, int leaderDir)
      : x(viewX),
        y(viewY),
        width(mapWidth),
        height(mapHeight),
        raise(noRaise ? 0 : kRaise),
        behindX(behindSide(getDx(leaderDir))),
        behindY(behindSide(getDy(leaderDir))) {}
  int x, y, width, height, raise, behindX, behindY;
};

// A sprite at cell (cx, cy) shifted by (ox, oy) pixels, twice its size, with transparency.
void drawAt(const View& view, int handle, int cx, int cy, int ox, int oy) {
  if (handle == -1) return;
  const int x = addSaturating(
      static_cast<long long>(viewOffset(cx, view.x, view.width, view.behindX)) * kCellPixels +
          kViewOrigin,
      ox);
  const int y = addSaturating(
      static_cast<long long>(viewOffset(cy, view.y, view.height, view.behindY)) * kCellPixels +
          kViewOrigin,
      static_cast<long long>(oy) - view.raise);
  drawGraph2x(x, y, handle, true);
}

// The pixels covered along one axis, in a step's progress, by a thing that
// moves that many cells in the step.
int stepShift(long long cells, int progress) { return addSaturating(cells * progress, 0); }

}  // namespace

// --- positions and state ---------------------------------------------------------

void PlayerParty::setX(int x) {
  walkerX_[0] = x;
  if (!viewHeld_) viewX_ = x;
}

void PlayerParty::setY(int y) {
  walkerY_[0] = y;
  if (!viewHeld_) viewY_ = y;
}

int PlayerParty::getMemberX(int i) const {
  return isWalker(i) ? walkerX_[static_cast<size_t>(i)] : -1;
}

int PlayerParty::getMemberY(int i) const {
  return isWalker(i) ? walkerY_[static_cast<size_t>(i)] : -1;
}

void PlayerParty::setMemberX(int i, int x) {
  if (isWalker(i)) walkerX_[static_cast<size_t>(i)] = x;
}

void PlayerParty::setMemberY(int i, int y) {
  if (isWalker(i)) walkerY_[static_cast<size_t>(i)] = y;
}

int PlayerParty::getDir(int i) const {
  return i >= 0 && i <= kWalkers ? walkerDir_[static_cast<size_t>(i)] : -1;
}

void PlayerParty::setDir(int i, int dir) {
  if (i >= 0 && i <= kWalkers) walkerDir_[static_cast<size_t>(i)] = dir;
}

int PlayerParty::getScrollX() const {
  return viewHeld_ || leaderHeld_ ? 0 : -stepShift(getDx(walkerDir_[0]), stepProgress_);
}

int PlayerParty::getScrollY() const {
  return viewHeld_ || leaderHeld_ ? 0 : -stepShift(getDy(walkerDir_[0]), stepProgress_);
}

void PlayerParty::setInvisible(int i, bool on) {
  if (isWalker(i)) invisible_[static_cast<size_t>(i)] = on;
}

bool PlayerParty::isInvisible(int i) const {
  return isWalker(i) && invisible_[static_cast<size_t>(i)];
}

int PlayerParty::getFormationX(int i) const {
  return i == 0 ? carriageFrontX_ : (i == 1 ? carriageBackX_ : -1);
}

int PlayerParty::getFormationY(int i) const {
  return i == 0 ? carriageFrontY_ : (i == 1 ? carriageBackY_ : -1);
}

int PlayerParty::getSideTargetX(int i) const {
  return i == 0 || i == 1 ? sideTargetX_[static_cast<size_t>(i)] : -1;
}

int PlayerParty::getSideTargetY(int i) const {
  return i == 0 || i == 1 ? sideTargetY_[static_cast<size_t>(i)] : -1;
}

int PlayerParty::getRideKind() const {
  const Vehicle* v = vehicles_.getRideVehicle();
  return v ? v->getBoardKind() : -1;
}

PlayerParty::Formation PlayerParty::getFormation() const {
  if (moveHandler_ == &PlayerParty::moveVehicle) return Formation::Vehicle;
  if (moveHandler_ == &PlayerParty::moveCarriage) return Formation::Carriage;
  return Formation::Walking;
}

// --- placing the party -----------------------------------------------------------

void PlayerParty::placeAt(int x, int y, bool hold) {
  leaderHeld_ = false;
  setViewConst(hold);
  setX(x);
  setY(y);
  gatherMembers();
}

void PlayerParty::gatherMembers() {
  walkerDir_[kWalkers] = walkerDir_[0];
  for (size_t i = 1; i < kWalkers; ++i) {
    walkerX_[i] = walkerX_[0];
    walkerY_[i] = walkerY_[0];
    walkerDir_[i] = walkerDir_[0];
    followDelay_[i] = static_cast<int>(i);
  }
  carriageFrontX_ = carriageBackX_ = walkerX_[0];
  carriageFrontY_ = carriageBackY_ = walkerY_[0];
}

void PlayerParty::setLocation(std::string_view mapName, int mapId, int x, int y, bool record) {
  // A crossing between outdoors (id 0 or more) and a building (negative id).
  if (record && (mapId_ < 0) != (mapId < 0)) {
    const LocatePoint from(mapName_, mapId_, walkerX_[0], walkerY_[0]);
    const LocatePoint to(mapName, mapId, x, y);
    if (mapId_ >= 0) {
      outdoorPoint_ = from;
      indoorPoint_ = to;
    } else {
      indoorPoint_ = from;
      outdoorPoint_ = to;
    }
  }
  mapName_ = mapName;
  mapId_ = mapId;
  placeAt(x, y, false);
  vehicles_.setMap(mapName);
  // Entering the map left any vehicle: the party walks by the rules of foot.
  moveType_ = vehicles_.getMoveType();
  setCarriageLevel(-1);
}

void PlayerParty::setLocation(const LocatePoint& point, bool record) {
  setLocation(point.getMapName(), point.getMapID(), point.getX(), point.getY(), record);
}

void PlayerParty::setRide(int vehicle) {
  leaderHeld_ = false;
  vehicles_.setRide(vehicle, walkerX_[0], walkerY_[0], walkerDir_[0]);
  moveType_ = vehicles_.getMoveType();
  if (vehicle < 0) gatherMembers();
  setCarriageLevel(-1);
}

void PlayerParty::setCarriageLevel(int level) {
  if (level != -1) {
    carriageFollows_ = level >= 2;
    carriageAvailable_ = level >= 1;
  }
  if (vehicles_.getRideIndex() != -1) {
    moveHandler_ = &PlayerParty::moveVehicle;
    drawHandler_ = &PlayerParty::drawVehicle;
  } else if (carriageOwned_ && carriageFollows_) {
    moveHandler_ = &PlayerParty::moveCarriage;
    drawHandler_ = &PlayerParty::drawCarriage;
  } else {
    moveHandler_ = &PlayerParty::moveWalking;
    drawHandler_ = &PlayerParty::drawWalking;
  }
}

void PlayerParty::placeVehicles(int teleport) {
  const TeleportDest* dest = teleports_.getEntry(teleport);
  if (!dest) return;
  const int count = std::min(vehicles_.getCount(), dest->getVehicleCount());
  for (int i = 0; i < count; ++i) {
    Vehicle* v = vehicles_.getVehicle(i);
    v->setParkX(dest->getVehicleX(i));
    v->setParkY(dest->getVehicleY(i));
    v->setDirection(2);
  }
}

// --- steps -----------------------------------------------------------------------

void PlayerParty::startMove(int dir, bool side1, bool side2, bool setFacing) {
  // A step that has just ended waits for the field to handle the arrival.
  if (walkerDir_[0] == -2 || moveState_ == -2) return;
  if (!isDirection(dir)) return;
  walkerDir_[3] = walkerDir_[2];
  walkerDir_[2] = walkerDir_[1];
  walkerDir_[1] = walkerDir_[kWalkers];
  walkerDir_[0] = dir;
  if (setFacing) walkerDir_[kWalkers] = dir;
  moveState_ = dir;
  // The side walkers head for the cells beside the carriage front, across
  // the direction the carriage back is moving in.
  const int left = (walkerDir_[2] + 1) % kDirections;
  const int right = (walkerDir_[2] + 3) % kDirections;
  sideTargetX_[0] = addSaturating(carriageFrontX_, side1 ? getDx(left) : 0);
  sideTargetY_[0] = addSaturating(carriageFrontY_, side1 ? getDy(left) : 0);
  sideTargetX_[1] = addSaturating(carriageFrontX_, side2 ? getDx(right) : 0);
  sideTargetY_[1] = addSaturating(carriageFrontY_, side2 ? getDy(right) : 0);
  vehicles_.setChanged(false);
}

void PlayerParty::updateStep() {
  const int frameStep = std::max(1, ScreenEffect::getInstance().getFrameStep());
  walkCounter_ = (walkCounter_ + frameStep % kWalkCycle) % kWalkCycle;
  // Only a running step advances; one that has just ended waits at 0 for
  // the field. A speed below 1 still moves, so no step can last for ever.
  if (!isDirection(moveState_)) return;
  const int speed = std::max(1, vehicles_.getSpeed());
  stepProgress_ = addSaturating(stepProgress_, static_cast<long long>(frameStep) * speed);
  if (stepProgress_ >= kCellPixels) {
    stepProgress_ = 0;
    moveState_ = -2;
  }
}

void PlayerParty::moveParty(int mapWidth, int mapHeight) {
  if (moveHandler_) (this->*moveHandler_)(mapWidth, mapHeight);
}

void PlayerParty::stepForward() {
  shiftFollowers();
  stepLeader(0, 0);
  endStep();
}

void PlayerParty::shiftFollowers() {
  for (size_t i = kWalkers - 1; i >= 1; --i) {
    if (followDelay_[i] > 0) --followDelay_[i];
    walkerX_[i] = walkerX_[i - 1];
    walkerY_[i] = walkerY_[i - 1];
  }
}

// Through setX and setY: the view follows the leader unless it is held.
// A held leader stays on its cell.
void PlayerParty::stepLeader(int mapWidth, int mapHeight) {
  if (leaderHeld_) return;
  setX(wrapInto(static_cast<long long>(walkerX_[0]) + getDx(walkerDir_[0]), mapWidth));
  setY(wrapInto(static_cast<long long>(walkerY_[0]) + getDy(walkerDir_[0]), mapHeight));
}

void PlayerParty::endStep() {
  skipStepEvent_ = false;
  stepConditions();
}

void PlayerParty::moveWalking(int mapWidth, int mapHeight) {
  shiftFollowers();
  stepLeader(mapWidth, mapHeight);
  endStep();
}

// The chain behind the leader: front half, back half, then position 1
// behind the back and positions 2 and 3 beside it. Each link moves up only
// once its delay has run out.
void PlayerParty::moveCarriage(int mapWidth, int mapHeight) {
  if (followDelay_[3] > 0) {
    --followDelay_[3];
  } else {
    walkerX_[1] = carriageBackX_;
    walkerY_[1] = carriageBackY_;
  }
  if (followDelay_[2] > 0) {
    --followDelay_[2];
  } else {
    carriageBackX_ = carriageFrontX_;
    carriageBackY_ = carriageFrontY_;
    walkerX_[3] = wrapInto(sideTargetX_[1], mapWidth);
    walkerY_[3] = wrapInto(sideTargetY_[1], mapHeight);
    walkerX_[2] = wrapInto(sideTargetX_[0], mapWidth);
    walkerY_[2] = wrapInto(sideTargetY_[0], mapHeight);
  }
  if (followDelay_[1] > 0) {
    --followDelay_[1];
  } else {
    carriageFrontX_ = walkerX_[0];
    carriageFrontY_ = walkerY_[0];
  }
  stepLeader(mapWidth, mapHeight);
  endStep();
}

void PlayerParty::moveVehicle(int mapWidth, int mapHeight) {
  stepLeader(mapWidth, mapHeight);
  endStep();
}

// --- drawing ---------------------------------------------------------------------

void PlayerParty::drawParty(int mapWidth, int mapHeight, bool noRaise) {
  if (mapWidth <= 0 || mapHeight <= 0 || !drawHandler_) return;
  (this->*drawHandler_)(mapWidth, mapHeight, noRaise);
}

int PlayerParty::drawnOffsetX(int x, int mapWidth) const {
  return viewOffset(x, viewX_, mapWidth, behindSide(getDx(walkerDir_[0])));
}

int PlayerParty::drawnOffsetY(int y, int mapHeight) const {
  return viewOffset(y, viewY_, mapHeight, behindSide(getDy(walkerDir_[0])));
}

int PlayerParty::getGraphP(int p, int dir) const {
  if (p < 0) fatalError("PlayerParty::getGraphPの引数pが0未満でエラー");
  if (!isDirection(dir)) return -1;
  // The living members walk in order; the dead trail behind as coffins.
  const int index = getLivingMemberIndex(p);
  if (index >= 0 && index < outsideCount_) {
    return getMember(index)->getGraph(dir, walkCounter_ / kFramesPerCycle);
  }
  return tableGraph(casketGraph_, dir, 0);
}

int PlayerParty::getVehicleGraph() const {
  const Vehicle* v = vehicles_.getRideVehicle();
  return v ? v->getGraph(walkerDir_[0], walkCounter_ / kFramesPerCycle) : -1;
}

void PlayerParty::drawWalking(int mapWidth, int mapHeight, bool noRaise) {
  const View view(viewX_, viewY_, mapWidth, mapHeight, noRaise, walkerDir_[0]);
  for (int i = std::min(outsideCount_, kWalkers) - 1; i >= 0; --i) {
    const size_t w = static_cast<size_t>(i);
    if (invisible_[w]) continue;
    const int dir = walkerDir_[w];
    const int shift = followDelay_[w] == 0 && !(i == 0 && leaderHeld_) ? stepProgress_ : 0;
    drawAt(view, getGraphP(i, dir), walkerX_[w], walkerY_[w],
           addSaturating(getScrollX(), stepShift(getDx(dir), shift)),
           addSaturating(getScrollY(), stepShift(getDy(dir), shift)));
  }
}

void PlayerParty::drawCarriage(int mapWidth, int mapHeight, bool noRaise) {
  const View view(viewX_, viewY_, mapWidth, mapHeight, noRaise, walkerDir_[0]);
  const int frame = walkCounter_ / kFramesPerCycle;
  const int scrollX = getScrollX();
  const int scrollY = getScrollY();
  // A thing at (x, y) moving in dir when its link of the chain is free.
  auto draw = [&](int handle, int x, int y, int dir, int link) {
    const bool moving = followDelay_[static_cast<size_t>(link)] == 0 && !(link == 0 && leaderHeld_);
    const int shift = moving ? stepProgress_ : 0;
    drawAt(view, handle, x, y, addSaturating(scrollX, stepShift(getDx(dir), shift)),
           addSaturating(scrollY, stepShift(getDy(dir), shift)));
  };
  // A side walker heading for its side target.
  auto drawSide = [&](int p, int target) {
    const size_t w = static_cast<size_t>(p);
    const size_t t = static_cast<size_t>(target);
    const int shift = followDelay_[2] == 0 ? stepProgress_ : 0;
    // The way to the side target, round the map's edge when that is shorter.
    const int dx = nearestOnLoop(static_cast<long long>(sideTargetX_[t]) - walkerX_[w], mapWidth);
    const int dy = nearestOnLoop(static_cast<long long>(sideTargetY_[t]) - walkerY_[w], mapHeight);
    drawAt(view, getGraphP(p, walkerDir_[2]), walkerX_[w], walkerY_[w],
           addSaturating(scrollX, stepShift(dx, shift)),
           addSaturating(scrollY, stepShift(dy, shift)));
  };
  if (!invisible_[3] && outsideCount_ > 1) {
    draw(getGraphP(1, walkerDir_[3]), walkerX_[1], walkerY_[1], walkerDir_[3], 3);
  }
  if (!invisible_[2]) {
    draw(tableGraph(carriageBackGraph_, walkerDir_[2], frame), carriageBackX_, carriageBackY_,
         walkerDir_[2], 2);
    if (outsideCount_ >= 4) drawSide(3, 1);
    if (outsideCount_ >= 3) drawSide(2, 0);
  }
  if (!invisible_[1]) {
    draw(tableGraph(carriageFrontGraph_, walkerDir_[1], frame), carriageFrontX_, carriageFrontY_,
         walkerDir_[1], 1);
  }
  if (!invisible_[0]) draw(getGraphP(0, walkerDir_[0]), walkerX_[0], walkerY_[0], walkerDir_[0], 0);
}

void PlayerParty::drawVehicle(int mapWidth, int mapHeight, bool noRaise) {
  const View view(viewX_, viewY_, mapWidth, mapHeight, noRaise, walkerDir_[0]);
  drawAt(view, getVehicleGraph(), walkerX_[0], walkerY_[0], 0, 0);
}
