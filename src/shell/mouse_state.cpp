/*
 * Keeps the button bits from the last two update calls in one static object and classes any button
 * mask from that pair.
 */
#include "shell/mouse_state.h"

#include "kit/input.h"

MouseState& MouseState::getInstance() {
  static MouseState state;
  return state;
}

void MouseState::update() {
  previous_ = current_;
  current_ = static_cast<uint32_t>(kit::getMouseButtons());
}

int MouseState::getState(uint32_t mask) const {
  if (current_ & mask) return (previous_ & mask) ? kHeld : kPressed;
  return (previous_ & mask) ? kReleased : kUp;
}
