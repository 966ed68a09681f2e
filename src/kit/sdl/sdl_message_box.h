// The SDL backend's message box: a small window of our own, drawn by the
// software renderer in the kit's default font, placed over the window that
// owns it and wholly on the display, its buttons always in sight (a text too
// long for the display is cut; stderr has all of it). It takes the keyboard
// focus when it opens (a window manager is asked, and the focus is also set
// directly for a display without one) and gives it back to the window that
// had it. Keys:
// Return and Space answer the focused button (the default one when the box
// opens: No and Cancel, the answers that drop nothing), Escape answers No,
// Cancel or OK, Y and N answer Yes and No, the arrow keys and Tab move between
// the buttons. A key pressed in any of the game's windows while the box is open
// counts, so a box that a window manager kept from the focus can still be
// answered.
//
// The layout, the keys and the placement are plain functions, so they are
// tested without a display.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/backend.h"
#include "kit/sdl/sdl_x11.h"
#include "kit/surface.h"

struct SDL_Window;
union SDL_Event;

namespace kit {

enum class BoxKey { Return, Space, Escape, Left, Right, Up, Down, Tab, BackTab, Y, N, Other };

// A box's buttons, left to right, the one focused when it opens, and the
// answer of Escape and of the box's close box.
struct BoxButtons {
  int count = 1;
  BoxAnswer answers[2] = {BoxAnswer::Ok, BoxAnswer::Ok};
  const char* labels[2] = {"OK", ""};
  int initial = 0;
  BoxAnswer escape = BoxAnswer::Ok;
};
BoxButtons boxButtons(BoxKind kind);

// What a key does in an open box whose focused button is `focus`: it answers,
// or moves the focus (or nothing: focus unchanged).
struct BoxKeyEffect {
  bool answered = false;
  BoxAnswer answer = BoxAnswer::Ok;
  int focus = 0;
};
BoxKeyEffect boxKeyEffect(BoxKind kind, int focus, BoxKey key);

// The box's size and where its parts lie. Long lines are wrapped at
// characters so the box stays narrower than kMaxTextWidth plus its margins
// and than roomW; the lines past roomH are cut, the last one shown ending in
// "…", so the box fits the display with its buttons (the whole text also
// goes to stderr).
struct BoxLayout {
  static constexpr int kMaxTextWidth = 560;
  static constexpr int kNoLimit = 1 << 20;
  int w = 0;
  int h = 0;
  int titleHeight = 0;  // the band that shows the title when no window manager frames the box
  int textX = 0;
  int textY = 0;
  int lineHeight = 0;
  std::vector<std::string> lines;  // CP932
  Rect buttons[2];
};
BoxLayout layoutBox(std::string_view textCp932, BoxKind kind, bool titleBand,
                    int roomW = BoxLayout::kNoLimit, int roomH = BoxLayout::kNoLimit);
void drawBox(Surface& out, const BoxLayout& layout, std::string_view titleCp932, BoxKind kind,
             int focus, int pressed);

// The top-left corner of a w x h box centred over the owner rectangle and
// then moved the least to lie wholly within the usable rectangle (kept at
// its top-left corner where it is larger than that).
Point placeBox(const Rect& owner, int w, int h, const Rect& usable);

// Shows the box and waits for its answer. Events that are not the box's go
// to `other` (the game and tool windows' exposures, the quit request); their
// mouse input does not reach them while the box is open. held: keys that are
// no press until let go of; the box adds those down when it opens (the key
// that asked, say) and when it closes (the key that answered).
BoxAnswer runSdlBox(SDL_Window* owner, std::string_view titleCp932, std::string_view textCp932,
                    BoxKind kind, KeysToRelease& held,
                    const std::function<void(const SDL_Event&)>& other);

}  // namespace kit
