// What a backend gives the editor window toolkit: a native window per
// top-level toolkit window (showing the pixels the toolkit renders), the
// input a person gives those windows, and, for tests, scripted steps. The SDL
// backend opens real windows next to the game's; the headless backend shows
// nothing and hands out the steps a test queued.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "kit/surface.h"
#include "kit/ui/ui_types.h"

namespace kit::ui {

// Input from a person, in a native window's content coordinates.
struct InputEvent {
  // Activated: the window got the keyboard focus by another way than the
  // toolkit's asking (a window manager, a click it handled itself). Moved: a
  // person (through a window manager) moved it; (x, y) is where its content
  // stands on the screen now.
  enum class Kind {
    MouseDown,
    MouseUp,
    MouseMove,
    Wheel,
    KeyDown,
    Text,
    CloseRequest,
    Exposed,
    Activated,
    Moved
  };
  Kind kind = Kind::MouseMove;
  int window = 0;  // the native id open() returned
  int x = 0;
  int y = 0;
  int button = 1;       // 1 left, 2 right, 4 middle
  int wheel = 0;        // notches, up positive
  int key = 0;          // ui::key code
  int mods = 0;         // ui::keymod bits held with the key
  std::string text;     // typed text, UTF-8 as the person's input method gives it
};

// One action of a test script, carried out when a message loop finds no
// message waiting. Windows are named by title (the newest visible top-level
// window with that title; an empty title names the newest visible one), or
// by handle where two share a title, and controls by id, with nth choosing
// among controls sharing an id (creation order).
struct Step {
  enum class Kind {
    Click,          // left click in the middle of a control
    ClickAt,        // a click of `button` at client (x, y) of the window
    Type,           // text typed into the focused control of the active window (text
                    // input must be on), CP932
    TypeUtf8,       // the same, UTF-8 as a person's input method gives it (may hold
                    // characters that have no CP932 form)
    Key,            // a key pressed in the active window (its focused control, or the
                    // window itself), with the keymod bits `mods`; with a window
                    // handle, in that window as the backend reports it
    Drag,           // the left button pressed at client (x, y) of the window, moved to
                    // (x2, y2) and released there
    Focus,          // the control gets the keyboard focus, its window the keyboard
                    // (as a person clicking the window and tabbing to the control)
    Choose,         // the person chooses entry `index` of a combo or list box
    Scroll,         // a scroll-bar action on the window's bar
    ScrollControl,  // a scroll-bar action on a bar of control `id` (an edit's own)
    Close,          // the window's close box
    Move,           // a person moves the window: its content to screen (x, y)
    Activate,       // a window manager gives the window the keyboard
    ClickGame,      // a click on the game's window (or a window manager giving it the
                    // keyboard: the toolkit takes both alike)
    KeyInGame,      // a key pressed while the game's window has the keyboard
    Call,           // runs `call` (a test looks at the state between messages)
  };
  Kind kind = Kind::Call;
  std::string title;
  Handle window;  // names the window in place of the title when set
  int id = 0;
  int nth = 0;
  int x = 0;
  int y = 0;
  int x2 = 0;
  int y2 = 0;
  int button = 1;
  int mods = 0;
  std::string text;
  int key = 0;
  int index = 0;
  Bar bar = Bar::Vertical;
  int code = 0;
  int pos = 0;
  std::function<void()> call;
};

// The toolkit keeps its whole state here, so that a new backend (a new test)
// starts with a fresh toolkit.
struct ToolkitState {
  virtual ~ToolkitState() = default;
};

class ToolWindows {
 public:
  virtual ~ToolWindows() = default;

  // Opens a hidden native window whose content (the window's client area and
  // scroll bars) is w x h, placed with its content at screen (x, y), as a
  // dialog of the native window `owner` (0: the game's), which a window
  // manager keeps below it; returns a positive id, or 0 on failure.
  virtual int open(std::string_view titleCp932, int x, int y, int w, int h, int owner) = 0;
  virtual void close(int id) = 0;
  virtual void setVisible(int id, bool visible) = 0;
  virtual void place(int id, int x, int y, int w, int h) = 0;
  virtual void setTitle(int id, std::string_view titleCp932) = 0;
  // Shows the pixels (w x h of the content).
  virtual void present(int id, const Surface& pixels) = 0;
  // Gives the shown window the keyboard focus, with a window manager or
  // without one, and brings it to the front when raise is set; 0 names the
  // game's window.
  virtual void activate(int id, bool raise) = 0;

  // The next input a person gave any tool window; false when none waits.
  // Callers pump the backend's events first.
  virtual bool pollInput(InputEvent& out) = 0;
  // True when a person may still give input (a loop with nothing to do then
  // sleeps until the backend's next event); false for a script, where a loop
  // with nothing to do is a fault.
  virtual bool hasPerson() const = 0;
  // The next scripted step; false when none is left.
  virtual bool takeStep(Step& out) = 0;

  // The clipboard the edit boxes cut, copy and paste through (UTF-8): the
  // desktop's where there is one, else one kept in the process.
  virtual void setClipboardText(std::string_view utf8) = 0;
  virtual std::string clipboardText() = 0;

  std::unique_ptr<ToolkitState> toolkitState;
};

}  // namespace kit::ui
