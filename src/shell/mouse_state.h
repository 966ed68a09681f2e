// MouseState: the mouse buttons at the last two updates, so the map editor
// can tell a click from a held button and a release. One process-wide record.
#pragma once

#include <cstdint>

class MouseState {
 public:
  // getState's answers.
  static constexpr int kUp = 0;
  static constexpr int kHeld = 2;
  static constexpr int kPressed = 3;
  static constexpr int kReleased = -1;

  // The one record the editor's frame work reads.
  static MouseState& getInstance();

  // previous = current, then current = the kit's button bits (bit 0 left,
  // bit 1 right, bit 2 middle).
  void update();
  // For the buttons of mask: 3 pressed in this update, 2 held since the
  // last one, -1 released in this update, 0 up.
  int getState(uint32_t mask) const;

  // Not used; kept at 0.
  int x = 0;
  int y = 0;

 private:
  uint32_t previous_ = 0;
  uint32_t current_ = 0;
};
