/*
 * Runs the map editor's work for one frame. It polls the mouse, draws, stores the cursor position
 * and the view cell, then sends each button's press, hold or release to the editor.
 */
#include "editors/edit_map_frame.h"

#include "data/player_party.h"
#include "editors/map_editer.h"
#include "kit/input.h"
#include "shell/mouse_state.h"

void editMapFrame(PlayerParty& party, MapEditer& editor) {
  MouseState& mouse = MouseState::getInstance();
  mouse.update();
  // Drawing comes first, so it shows the edits of the frame before.
  editor.Draw();
  kit::getMousePosition(editor.getMouseXRef(), editor.getMouseYRef());
  editor.setView(party.getViewX(), party.getViewY());
  const struct {
    uint32_t mask;
    int button;
  } buttons[] = {{kit::mouse::Left, 1}, {kit::mouse::Right, 2}};
  for (const auto& b : buttons) {
    switch (mouse.getState(b.mask)) {
      case MouseState::kPressed:
        editor.onMouseDown(b.button);
        break;
      case MouseState::kReleased:
        editor.onMouseUp(b.button);
        break;
      case MouseState::kHeld:
        editor.onMouseHold(b.button);
        break;
      default:
        break;
    }
  }
}
