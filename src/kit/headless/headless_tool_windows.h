// The editor toolkit's windows under the headless backend: nothing is shown,
// each window's state and last presented pixels are recorded, and the input
// comes from a script of steps that a test queues (click control N of window
// T, type, focus, choose, scroll, close, or run a check). A message loop that
// finds no message and no step left fails the test instead of waiting. The
// clipboard is one kept here. The order in which the windows stand on the
// screen is kept as a display without a window manager keeps it: a window
// shown or raised comes to the front, and nothing else moves one.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "kit/ui/tool_windows.h"

namespace kit {

class HeadlessToolWindows : public ui::ToolWindows {
 public:
  // What the backend was last told about one native window.
  struct Shown {
    std::string title;  // CP932
    int x = 0, y = 0, w = 0, h = 0;
    int owner = 0;  // the native window it was opened as a dialog of (0: the game's)
    bool visible = false;
    bool closed = false;
    long presents = 0;
    Surface pixels;  // the last presented content
  };

  // --- the script (titles CP932) -------------------------------------------
  void click(std::string title, int id, int nth = 0);
  void click(ui::Handle window, int id);
  // A click at client coordinates; button 1 left, 2 right.
  void clickAt(std::string title, int x, int y, int button = 1);
  // The same in a window named by handle (where two windows share a title).
  void clickAt(ui::Handle window, int x, int y);
  void type(std::string text);
  // Text as a person's input method gives it (UTF-8), converted as typed text is.
  void typeUtf8(std::string text);
  // A key (ui::key code) pressed `times` times in the focused control, with
  // the ui::keymod bits held.
  void key(int keyCode, int times = 1, int mods = 0);
  // A key pressed while the backend gives the keyboard to this window
  // (whatever window the toolkit holds active).
  void keyIn(ui::Handle window, int keyCode);
  // The left button pressed at client (x, y), moved to (x2, y2), released there.
  void drag(std::string title, int x, int y, int x2, int y2);
  void focus(std::string title, int id, int nth = 0);
  void choose(std::string title, int id, int index, int nth = 0);
  void scroll(std::string title, ui::Bar bar, int code, int pos = 0);
  void close(std::string title);
  // A person moves the window: its content to screen (x, y).
  void move(std::string title, int x, int y);
  // A window manager gives the window the keyboard.
  void activate(std::string title);
  void activate(ui::Handle window);
  // A click on the game's window; a key pressed while it has the keyboard.
  void clickGame();
  void keyInGame(int keyCode);
  void then(std::function<void()> check);
  void queueStep(ui::Step step) { steps_.push_back(std::move(step)); }
  size_t pendingSteps() const { return steps_.size(); }

  // --- records ----------------------------------------------------------------
  // Every native window opened so far, by id (closed ones stay, marked).
  const std::map<int, Shown>& windows() const { return windows_; }
  // The newest open window with this title, or null.
  const Shown* find(std::string_view title) const;
  // The window that has the keyboard (the id open() gave), 0 for the game's,
  // -1 for none (the window that had it closed and none was given it).
  int activeWindow() const { return active_; }
  // Its title; empty for the game's window.
  std::string activeTitle() const;
  // The title of the window in front of all others (empty for the game's).
  std::string frontTitle() const;

  // --- ui::ToolWindows ----------------------------------------------------------
  int open(std::string_view titleCp932, int x, int y, int w, int h, int owner) override;
  void close(int id) override;
  void setVisible(int id, bool visible) override;
  void place(int id, int x, int y, int w, int h) override;
  void setTitle(int id, std::string_view titleCp932) override;
  void present(int id, const Surface& pixels) override;
  void activate(int id, bool raise) override;
  bool pollInput(ui::InputEvent&) override { return false; }
  bool hasPerson() const override { return false; }
  bool takeStep(ui::Step& out) override;
  void setClipboardText(std::string_view utf8) override { clipboard_ = std::string(utf8); }
  std::string clipboardText() override { return clipboard_; }

 private:
  Shown* live(int id);
  void toFront(int id);

  std::deque<ui::Step> steps_;
  std::map<int, Shown> windows_;
  int nextId_ = 1;
  int active_ = 0;
  std::vector<int> stacking_{0};  // shown windows, back to front; 0 the game's
  std::string clipboard_;
};

}  // namespace kit
