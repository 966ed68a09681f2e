/*
 * Implements MapObject's queries over its kind and attribute word, its per-frame walking and
 * animation, and its drawing. update advances the animation counter and an animated step's pixel
 * count, or lets a walker start a step of its own. draw then offsets the image by that count, so
 * it slides from the cell being left. The kind may be null, and each kind-based query then gives a
 * fixed answer.
 */
#include "field/map_object.h"

#include <algorithm>

#include "data/player_party.h"
#include "shell/clamped_math.h"
#include "shell/game_terms.h"
#include "shell/random_helpers.h"
#include "shell/screen_effect.h"

namespace {

}  // namespace

void MapObject::setMOD(MapObjectData* kind) {
  kind_ = kind;
  // Without a kind, the attribute word and start method keep their old values.
  if (kind) {
    attr_ = kind->getAttr();
    start_ = kind->getStartMethod();
  }
}

int MapObject::getType() const { return kind_ ? kind_->getType() : -1; }

int MapObject::getEnterMask() const { return kind_ ? kind_->getEnterMask() : 0; }

bool MapObject::canEnter(int mask) const { return kind_ ? kind_->canEnter(mask) : mask == -1; }

int MapObject::getTreasureID() const {
  const int index = (attr_ >> 3) & 0x1FF;
  // Bits 3 to 11; all nine set (attr bits 0xFF8) means no index.
  return index == 0x1FF ? -1 : index;
}

bool MapObject::isTreasureIDPastFlags() const {
  return isTreasure() && getTreasureID() >= PlayerParty::kFlagCount;
}

bool MapObject::isStepOnBy(int vehicle) const {
  const int bit = vehicle + 1;
  // On foot (-1) tests bit 0; vehicles outside -1..30 test nothing rather than shift out of range.
  if (bit < 0 || bit > 31) return false;
  return (start_.getRide() & (1 << bit)) != 0;
}

bool MapObject::exists(int time) const { return id_ != -1 && isAppearAt(time) && enabled_; }

bool MapObject::isAppearAt(int time) const {
  if (time == -1) return true;
  return time > 127 ? byNight_ : byDay_;
}

const MapObject* MapObject::hitTest(int x, int y) const {
  if (id_ == -1 || !kind_) return nullptr;
  // Widened so that a far cell minus the origin cannot overflow int.
  const long long i = static_cast<long long>(x) - x_;
  const long long j = static_cast<long long>(y) - y_;
  const int w = kind_->getWidth();
  const int h = kind_->getHeight();
  if (i < 0 || j < 0 || i >= w || j >= h) return nullptr;
  // In a 3-wide kind, cell (1, 2) tests bit 7; cells past the 32nd reuse bits from 0.
  const unsigned bit = static_cast<unsigned>((i + j * w) % 32);
  return (static_cast<unsigned>(kind_->getHitMask()) >> bit) & 1u ? this : nullptr;
}

const MapObject* MapObject::isOver(int x, int y) const {
  if (id_ == -1 || !kind_) return nullptr;
  const long long i = static_cast<long long>(x) - x_;
  const long long j = static_cast<long long>(y) - y_;
  if (i < 0 || j < 0 || i >= kind_->getWidth() || j >= kind_->getHeight()) return nullptr;
  return this;
}

const MapObject* MapObject::isAt(int x, int y) const {
  return (x == x_ && y == y_) ? this : nullptr;
}

void MapObject::update() { update(ScreenEffect::getInstance().getFrameStep()); }

void MapObject::update(int frameStep) {
  if (id_ == -1) return;
  // The step is folded before it is added: a step as large as the settings
  // allow ends a walk at once and does not overflow.
  if (isStepper()) anim_ = wrapInto(anim_ + frameStep % 32, 32);
  if (moveState_ >= 0 && moveState_ <= 3) {
    // Two pixels per 16-ms step, capped at 32, so a walk takes 16 steps.
    walkStep_ = static_cast<int>(std::min<long long>(32, walkStep_ + 2LL * frameStep));
  } else if (isWalker() && checkChance(1, 64)) {
    dir_ = randomTo(3);
    moveState_ = -3;
    moveDir_ = dir_;
  }
  // A finished step returns the object to still, with no move direction.
  if (walkStep_ >= 32) {
    walkStep_ = 0;
    moveState_ = -1;
    moveDir_ = -1;
  }
}

int MapObject::draw(int x, int y, int time) const {
  if (!exists(time) || !kind_) return 0;
  int dx = 0;
  int dy = 0;
  if (moveState_ >= 0 && moveState_ <= 3) {
    dx = getDx(moveState_);
    dy = getDy(moveState_);
  }
  // Negative during a step: at walkStep 8 with getDx 1, the image is drawn 24 pixels left of x.
  const int back = walkStep_ - 32;
  kind_->Draw(x + dx * back, y + dy * back, dir_, anim_);
  return 1;
}

void MapObject::moveStep(int width, int height) {
  // Wide: a cell at the end of int plus a step does not overflow.
  x_ = wrapInto(static_cast<long long>(x_) + getDx(moveDir_), width);
  y_ = wrapInto(static_cast<long long>(y_) + getDy(moveDir_), height);
}

void MapObject::copy(const MapObject& source) {
  id_ = source.id_;
  setMOD(source.kind_);
  x_ = source.x_;
  y_ = source.y_;
  dir_ = source.dir_;
  initX_ = source.initX_;
  initY_ = source.initY_;
  initDir_ = source.initDir_;
  // Set after setMOD, so the source's own start method and attribute word replace the kind's
  // defaults.
  start_ = source.start_;
  attr_ = source.attr_;
  byDay_ = source.byDay_;
  byNight_ = source.byNight_;
  appearFlag_ = source.appearFlag_;
  appearOn_ = source.appearOn_;
  disappearFlag_ = source.disappearFlag_;
  disappearOn_ = source.disappearOn_;
  event_ = source.event_;
}
