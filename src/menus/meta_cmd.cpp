// MetaCmd: set-up, state, counting, the default label and enabled functions,
// one input step and the cursor moves.
#include "menus/meta_cmd.h"

#include <algorithm>
#include <string>

#include "data/party_pointers.h"
#include "data/player_party.h"
#include "kit/graphics.h"
#include "menus/window_draw.h"
#include "shell/clamped_math.h"
#include "shell/message_boxes.h"
#include "shell/screen_effect.h"

MetaCmd::MetaCmd() = default;

MetaCmd::~MetaCmd() { kit::deleteGraph(image_); }

// --- virtual operations --------------------------------------------------------

int MetaCmd::waitKey() { return -1; }

void MetaCmd::open() {
  releaseBuffer();
  setDirty();
  resetCursor();
  fitPage();
  visible_ = true;
  cursorVisible_ = true;
}

void MetaCmd::close() {
  visible_ = false;
  cursorVisible_ = false;
}

void MetaCmd::initKind() { errorBox(kNoInitKind); }

void MetaCmd::moveCursor(int direction) { (this->*moveFunction_)(direction); }

void MetaCmd::setValuable(std::string_view, const WindowValue&) {}

std::string MetaCmd::getLabel(int index) const { return (this->*labelFunction_)(index); }

bool MetaCmd::isEnable(int index) const { return (this->*enableFunction_)(index); }

int MetaCmd::getHeight() const {
  if (fixedHeight_ != 0) return fixedHeight_;
  // Full rows only: a short last row lies below the frame.
  const int rows = getPageCmdNum() / std::max(columns_, 1);
  return 2 * rows + 2;
}

int MetaCmd::getWidth() const {
  if (widthFromParty_) return 5 * gWindowParty->getMemberCountOutside() + 2;
  return fixedWidth_;
}

int MetaCmd::getX() const {
  if (centredOnParty_) return x_ + (4 - gWindowParty->getMemberCountOutside()) * 80;
  return x_;
}

int MetaCmd::getY() const { return y_; }

int MetaCmd::getZOrder() const { return zOrder_; }

WindowValue MetaCmd::getValuable(std::string_view) { return WindowValue(object_); }

// --- set-up --------------------------------------------------------------------------

void MetaCmd::setCmd(std::string_view name, int count,
                     std::initializer_list<std::string_view> labels) {
  name_ = name;
  cmdNum_ = count;
  labels_.clear();
  if (count > 0) {
    labels_.reserve(static_cast<size_t>(count));
    auto text = labels.begin();
    for (int i = 0; i < count; ++i) {
      labels_.emplace_back(text != labels.end() ? *text++ : std::string_view());
    }
    enabled_.assign(static_cast<size_t>(count), 1);
  } else {
    labels_.assign(1, std::string());
    enabled_.assign(1, 1);
  }
}

void MetaCmd::setLabel(int index, std::string_view text) {
  if (index >= 0 && index < static_cast<int>(labels_.size()))
    labels_[static_cast<size_t>(index)] = text;
}

void MetaCmd::setEnable(int index, bool on) {
  if (index >= 0 && index < static_cast<int>(enabled_.size()))
    enabled_[static_cast<size_t>(index)] = on;
}

void MetaCmd::setEnableAll(bool on) { std::fill(enabled_.begin(), enabled_.end(), on); }

void MetaCmd::setColumn(int n) {
  columns_ = n;
  columnX_.assign(static_cast<size_t>(n > 0 ? n : 1), 0);
  chooseLayout();
}

void MetaCmd::setColumnX(int x, int column) {
  if (column >= 0 && column < static_cast<int>(columnX_.size()))
    columnX_[static_cast<size_t>(column)] = x;
}

void MetaCmd::setPageSize(int n) {
  pageSize_ = n;
  chooseLayout();
}

void MetaCmd::setShowDisabled(bool on) {
  keepPlaces_ = on;
  chooseLayout();
  moveFunction_ = on ? &MetaCmd::moveSkipDisabled : &MetaCmd::moveOnEnabled;
}

void MetaCmd::setTitle(std::string_view title, int position) {
  title_ = title;
  titlePos_ = position;
}

void MetaCmd::chooseLayout() {
  if (keepPlaces_) {
    contentsFunction_ = isPaged()       ? &MetaCmd::drawPagedGridKeep
                        : columns_ >= 1 ? &MetaCmd::drawGridKeep
                                        : &MetaCmd::drawListKeep;
  } else {
    contentsFunction_ = isPaged()       ? &MetaCmd::drawPagedGrid
                        : columns_ >= 1 ? &MetaCmd::drawGrid
                                        : &MetaCmd::drawList;
  }
}

// --- state -------------------------------------------------------------------------------

void MetaCmd::setCursor(int index) {
  blinkPhase_ = 0;
  cursor_ = std::min(index, lastPosition());
}

void MetaCmd::setPage(int page) {
  const int pages = getPageNum();
  page_ = pages != 0 ? wrapInto(page, pages) : 0;
  dirty_ = true;
}

void MetaCmd::releaseBuffer() {
  kit::deleteGraph(image_);
  image_ = -1;
  rebuild_ = true;
  drawnItems_ = -1;
  kept_.forget();
}

// The step is taken modulo the period first: a step as large as the
// settings allow does not overflow the sum.
bool MetaCmd::blink() {
  blinkPhase_ = wrapInto(blinkPhase_ + getFrameStep() % kBlinkPeriod, kBlinkPeriod);
  return blinkPhase_ < kBlinkShown;
}

// --- queries -------------------------------------------------------------------------

int MetaCmd::getColumnX(int column) const {
  if (column < 0 || column >= static_cast<int>(columnX_.size())) return 0;
  return columnX_[static_cast<size_t>(column)];
}

int MetaCmd::getFrameStep() const { return ScreenEffect::getInstance().getFrameStep(); }

int MetaCmd::countEnable() const { return countEnable(cmdNum_); }

int MetaCmd::countEnable(int n) const {
  n = std::min(n, cmdNum_);
  int count = 0;
  for (int i = 0; i < n; ++i) {
    if (isEnable(i)) ++count;
  }
  return count;
}

int MetaCmd::getCmdIndex(int nth) const {
  if (keepPlaces_) return nth;
  int seen = 0;
  for (int i = 0; i < cmdNum_; ++i) {
    if (!isEnable(i)) continue;
    if (seen == nth) return i;
    ++seen;
  }
  return seen;
}

int MetaCmd::getPageCmdNum() const {
  const int n = keepPlaces_ ? std::max(cmdNum_, 0) : countEnable();
  if (!isPaged()) return n;
  // Division truncating towards zero: an empty list is "on" page 0 with 0 items.
  const int last = (n - 1) / pageSize_;
  if (page_ == last) return (n - 1) % pageSize_ + 1;
  return page_ > last ? 0 : pageSize_;
}

int MetaCmd::getPageNum() const {
  if (!isPaged()) return 0;
  return (countEnable() + pageSize_ - 1) / pageSize_;
}

bool MetaCmd::hasNextPage() const {
  if (nextMarkFixed_) return nextMark_;
  // An empty paged list has no pages at all, and so shows "→".
  if (isPaged()) return getPageNum() != 1;
  return nextMark_;
}

bool MetaCmd::fitPage() {
  if (!isPaged()) return false;
  const int last = std::max(getPageNum() - 1, 0);
  if (page_ <= last) return false;
  page_ = last;
  dirty_ = true;
  return true;
}

bool MetaCmd::fitPageAndCursor() {
  bool moved = fitPage();
  if (cursor_ > 0 && cursor_ > lastPosition()) {
    cursor_ = std::max(lastPosition(), 0);
    moved = true;
  }
  // A list that keeps its places: the item under the cursor taken out
  // leaves it on a blank place, and it goes back to the last place before
  // it that shows an item.
  if (keepPlaces_ && cursor_ > 0 && cursor_ < getPageCmdNum() && !showsItemAt(cursor_)) {
    int place = cursor_;
    while (place > 0 && !showsItemAt(place)) --place;
    if (showsItemAt(place)) {
      cursor_ = place;
      moved = true;
    }
  }
  return moved;
}

int MetaCmd::itemAtPlace(int place) const { return isPaged() ? page_ * pageSize_ + place : place; }

bool MetaCmd::showsItemAt(int place) const {
  if (place < 0 || place >= getPageCmdNum()) return false;
  if (!keepPlaces_) return true;
  // A page of kept places draws its items up to the enabled count.
  const int item = itemAtPlace(place);
  return isEnable(item) && (!isPaged() || item < countEnable());
}

int MetaCmd::lastPosition() const { return getPageCmdNum() + (hasNextPage() ? 1 : 0) - 1; }

int MetaCmd::getCursorX() const {
  if (cursor_ >= getPageCmdNum()) return getX() + 16 * (getColumnX(0) - 1);
  return getX() + 16 * (getColumnX(cursor_ % std::max(columns_, 1)) - 1);
}

int MetaCmd::getCursorY() const {
  if (cursor_ >= getPageCmdNum()) return getY();
  return getY() + window::kRow + window::kRow * (cursor_ / std::max(columns_, 1));
}

// --- the default functions ---------------------------------------------------------

std::string MetaCmd::getCmd(int index) const {
  const int i = enabledItemAt(index, cmdNum_, true);
  if (i < 0 || i >= static_cast<int>(labels_.size())) return std::string();
  return labels_[static_cast<size_t>(i)];
}

int MetaCmd::enabledItemAt(int k, int n, bool checkPosition) const {
  if (checkPosition && k >= n) fatalError(name_ + kBadIndexText);
  if (n <= 0) fatalError(kNoItemsText);
  int seen = 0;
  for (int i = 0; i < n; ++i) {
    if (!isEnable(i)) continue;
    if (seen == k) return i;
    ++seen;
  }
  return -1;
}

bool MetaCmd::getEnableFlag(int index) const {
  return index >= 0 && index < static_cast<int>(enabled_.size()) &&
         enabled_[static_cast<size_t>(index)] != 0;
}

// --- input ---------------------------------------------------------------------------

int MetaCmd::select(int mode) {
  const bool decided =
      window::keyPressed(window::decideKey()) || window::keyPressed(window::checkKey());
  if (cursor_ == -1) return decided ? 1 : kNothing;
  // A list that lost or gained items since its image was drawn shows rows
  // that are not there, or its page and cursor are past its items: a press
  // chooses nothing until the window is drawn anew on a page and at a place
  // that still exist.
  const bool moved = fitPageAndCursor();
  const bool stale = moved || (drawnItems_ >= 0 && countEnable() != drawnItems_);
  if (window::keyPressed(window::cancelKey())) return kCancelled;
  if (decided) {
    if (stale) return kNothing;
    blinkPhase_ = 0;
    window::playClick();
    const bool onNextPageItem = hasNextPage() && cursor_ >= getPageCmdNum();
    if (onNextPageItem && mode != -2) {
      nextPage();
      setCursor(getPageCmdNum());
      return kNothing;
    }
    // The next-page item of a window whose owner passed -2: the enabled
    // count plus one, which no item answers.
    if (onNextPageItem) {
      cursorVisible_ = true;
      return countEnable() + 1;
    }
    // A window without items (the world map) answers any press with 1.
    if (cmdNum_ <= 0) {
      cursorVisible_ = true;
      return 1;
    }
    // A list answers only a press on an item it shows: past the page's
    // rows, or on a blank place of a list that keeps its places, nothing
    // is chosen.
    if (!showsItemAt(cursor_)) return kNothing;
    cursorVisible_ = true;
    return getCmdIndex(cursor_ + page_ * pageSize_);
  }
  if (moveByArrowKeys()) return kNothing;
  if (window::keyPressed(gWindowParty->getSetupKey())) return extraKey_;
  return kNothing;
}

bool MetaCmd::moveByArrowKeys() {
  const struct {
    int (PlayerParty::*key)() const;
    Direction direction;
  } arrows[] = {
      {&PlayerParty::getUpKey, kUp},
      {&PlayerParty::getDownKey, kDown},
      {&PlayerParty::getRightKey, kRight},
      {&PlayerParty::getLeftKey, kLeft},
  };
  for (const auto& arrow : arrows) {
    if (window::keyPressed((gWindowParty->*arrow.key)())) {
      moveCursor(arrow.direction);
      return true;
    }
  }
  return false;
}

void MetaCmd::moveOnEnabled(int direction) {
  blinkPhase_ = 0;
  const bool next = hasNextPage();
  const int n = getPageCmdNum() + (next ? 1 : 0);
  if (n <= 0) return;
  const int c = std::max(columns_, 1);
  const int k = cursor_;
  switch (direction) {
    case kUp:
      // From the first row up to the next-page item when there is one.
      setCursor(next && k - c < 0 ? n - 1 : wrapInto(k - c, n));
      break;
    case kLeft:
      setCursor(wrapInto(k - 1, c) + (k / c) * c);
      break;
    case kDown:
      if (!next) {
        setCursor(wrapInto(k + c, n));
      } else {
        setCursor(k == n - 1 ? 0 : k + c);
      }
      break;
    case kRight:
      setCursor(wrapInto(k + 1, c) + (k / c) * c);
      break;
    default:
      break;
  }
}

void MetaCmd::moveSkipDisabled(int direction) {
  moveOnEnabled(direction);
  // One full round of the page's positions at most: a page without an item
  // shown leaves the cursor where the last move put it. The next-page item
  // is a stop of its own. A place stands for the item of its page, not of
  // the first page.
  const int items = getPageCmdNum();
  const int bound = items + (hasNextPage() ? 1 : 0);
  for (int moves = 0; moves < bound && cursor_ >= 0 && cursor_ < items && !showsItemAt(cursor_);
       ++moves) {
    moveOnEnabled(direction);
  }
}
