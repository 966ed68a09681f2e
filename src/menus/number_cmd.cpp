#include "menus/number_cmd.h"

#include <algorithm>
#include <cstdint>

#include "data/party_pointers.h"
#include "data/player_party.h"
#include "menus/window_draw.h"
#include "shell/number_helpers.h"
#include "shell/text_format.h"

namespace {

// The highest digit place a 32-bit value has.
constexpr int kHighestPlace = 9;

}  // namespace

NumberCmd::NumberCmd() {
  setHeight(4);
  setWidth(8);
}

void NumberCmd::initKind() {
  placeCursor(0);
  max_ = kDefaultMax;
  setCmdNum(6);
  top_ = kDefaultTop;
}

void NumberCmd::setValuable(std::string_view key, const WindowValue& value) {
  const int n = windowInt(value);
  if (key == "Figure") {
    setFigure(n);
    updateRange();
  } else if (key == "MinFigure") {
    setMinFigure(n);
    updateRange();
  } else if (key == "Max") {
    max_ = n;
  } else if (key == "Val") {
    // The digits turn within 0 to 9 and never make a negative number: a
    // start below 0 (a script that gives none gives -1) starts at 0.
    value_ = std::max(n, 0);
  }
}

WindowValue NumberCmd::getValuable(std::string_view key) {
  if (key == "Value") return value_;
  if (key == "MinFigure") return lowest_;
  return 0;
}

void NumberCmd::setFigure(int top) { top_ = std::clamp(top, kTopMin, kTopMax); }

void NumberCmd::setMinFigure(int lowest) { lowest_ = lowest < 1 ? 0 : lowest; }

void NumberCmd::updateRange() { count_ = top_ - lowest_ + 1; }

bool NumberCmd::isEnable(int index) const { return index >= 0 && index < getCmdNum(); }

int NumberCmd::select(int) {
  if (window::keyPressed(window::cancelKey())) return kCancelled;
  if (window::keyPressed(window::decideKey()) || window::keyPressed(window::checkKey())) {
    resetBlink();
    window::playClick();
    setCursorVisible(true);
    return 1;
  }
  if (window::keyPressed(gWindowParty->getUpKey())) {
    turnDigit(1);
    return kNothing;
  }
  if (window::keyPressed(gWindowParty->getDownKey())) {
    turnDigit(9);
    return kNothing;
  }
  const bool right = window::keyPressed(gWindowParty->getRightKey());
  const bool left = !right && window::keyPressed(gWindowParty->getLeftKey());
  if (right || left) {
    resetBlink();
    // A lowest digit above the top one leaves no place to move to.
    if (count_ >= 1) {
      const int step = right ? count_ - 1 : 1;
      placeCursor((getCursor() - lowest_ + step) % count_ + lowest_);
    }
  }
  return kNothing;
}

void NumberCmd::turnDigit(int step) {
  const int p = std::clamp(getCursor(), 0, kHighestPlace);
  const int64_t place = powInt(10, p);
  const int d = getDigit(value_, p);
  // The digit alone turns; 9 up is 0 and 0 down is 9, nothing carries.
  int64_t value = int64_t{value_} - d * place + ((d + step) % 10) * place;
  value = std::min<int64_t>(value, max_);
  value_ = static_cast<int>(std::max<int64_t>(value, INT32_MIN));
  // The hidden half of the blink, so the new digit shows at once.
  setBlinkPhase(kBlinkShown);
  setDirty();
}

void NumberCmd::DrawContents() {
  window::drawText(getX() + window::kCell * (6 - top_), getY() + window::kRow,
                   intToWide(value_, -(top_ + 1)));
}

void NumberCmd::DrawCursor(bool active) {
  if (!active || !blink()) return;
  window::drawText(getX() + window::kCell * (6 - getCursor()), getY() + window::kRow, "＊");
}
