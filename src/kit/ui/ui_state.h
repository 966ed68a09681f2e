// Toolkit internals: the record of every window and control, the message
// queue, the focus, and the metrics shared by the toolkit's units. Only the
// toolkit's own sources include this.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/surface.h"
#include "kit/ui/tool_windows.h"
#include "kit/ui/ui_draw.h"
#include "kit/ui/ui_types.h"
#include "kit/ui/window.h"

namespace kit::ui::detail {

// Fixed metrics, so layouts and tests do not depend on a machine.
// A sizable titled window's frame is 4 pixels at the sides and bottom and 20
// at the top (title bar included): a window fitted to its laid-out extent
// (the layout's own allowance of 20 pixels below) shows all of it.
constexpr int kFrameSide = 4;     // left, right and bottom frame of a sizable window
constexpr int kCaption = 16;      // title bar height
constexpr int kBarSize = 17;      // thickness of a scroll bar
constexpr int kLineHeight = 16;   // text height
constexpr int kComboField = 20;   // height of a combo box's closed field

enum class Kind { TopLevel, Button, Edit, Combo, List };

struct Window {
  Handle handle;
  Kind kind = Kind::TopLevel;
  std::string className;
  WindowProc proc = nullptr;
  uint32_t style = 0;
  Handle parent;  // none for top-level windows
  int id = 0;     // controls
  std::string text;
  // Top level: the window rectangle on the screen, frame included.
  // Control: its rectangle in the parent's client coordinates.
  Rect rect;
  bool visible = false;
  bool destroying = false;
  std::map<std::string, void*> props;
  std::vector<Handle> children;  // creation order

  // --- top level ------------------------------------------------------------
  int native = 0;       // the backend's window id
  Color background = rgb(255, 255, 255);
  Surface surface;      // client area and scroll bars
  bool invalid = false;  // a Paint message is due
  bool erase = false;    // the client is cleared before that Paint
  bool shown = false;    // pixels changed since the last present
  ScrollInfo bars[2];    // horizontal, vertical
  Handle owner;          // the window active when this one was made (none: the game's)
  bool modal = false;    // runs modally over its owner (setModal)
  Handle lastFocus;      // the control of this window that last had the focus

  // --- controls -------------------------------------------------------------
  bool dirty = false;  // redrawn before the next present
  bool checked = false;
  bool pressed = false;
  std::vector<std::string> items;  // combo and list entries
  int selection = -1;
  bool dropped = false;  // combo list open
  int topItem = 0;       // first entry shown in a list
  size_t caret = 0;      // edit: byte offset of the caret
  size_t anchor = 0;     // edit: where the selection starts (== caret: none)
  int scrollX = 0;       // edit: pixels scrolled left
  int scrollLine = 0;    // edit: first visual line shown
};

// A scroll bar being dragged or a button held, which gets the mouse until release.
struct Capture {
  Handle window;   // a control, or a top-level window for a bar drag
  bool bar = false;
  Bar which = Bar::Vertical;
  int grabOffset = 0;  // pixels from the thumb's start to the mouse
};

struct WindowClassRecord {
  WindowClass cls;
  bool builtIn = false;
};

struct State : ToolkitState {
  std::map<uint32_t, std::unique_ptr<Window>> windows;
  uint32_t nextHandle = 1;
  std::vector<WindowClassRecord> classes;
  std::deque<Message> queue;
  bool quit = false;
  int quitCode = 0;
  Handle focus;
  Handle active;  // the top-level window that has the keyboard (none: the game's)
  Capture capture;
  bool swallowUp = false;  // the release of a press an open combo list took
  int topLevelCount = 0;  // ever made, for default placement
  std::map<int, std::string> fonts;  // face names by font handle
  int nextFont = 1;
};

// The toolkit of the installed backend, or null when it has no tool windows.
State* state();
ToolWindows* tools();
Window* find(Handle h);
Window* topLevelOf(Window* w);
// A shown top-level window that is not being destroyed: one that may have the keyboard.
bool canBeActive(const Window* w);

// Frame sizes around the content of a top-level window with this style.
struct Frame {
  int left, top, right, bottom;
};
Frame frameOf(uint32_t style);
// The client rectangle of a top-level window in its surface (scroll bars excluded).
Rect clientArea(const Window& top);
// Resizes the top-level's surface to its rectangle and repaints it.
void resizeSurface(Window& top);

// Marks a control for redrawing before the next present.
void markDirty(Window& control);
// Sends WM_COMMAND with the control's id and the code to its parent.
void notifyParent(Window& control, unsigned code);

// Control behaviour, by kind (window procedures of the built-in classes).
Result buttonProc(Handle h, unsigned message, WParam w, LParam l);
Result editProc(Handle h, unsigned message, WParam w, LParam l);
Result comboProc(Handle h, unsigned message, WParam w, LParam l);
Result listProc(Handle h, unsigned message, WParam w, LParam l);
// The person chose entry index of a combo or list box.
void chooseEntry(Window& control, int index);
// A combo box whose list is open takes clicks anywhere in its window first.
Window* droppedCombo(Window& top);
// Rectangle of a combo box's open list, in client coordinates.
Rect dropRect(const Window& combo);
// Mouse input while a combo box's list is open (client coordinates; wheel in
// notches): true when the list took it.
bool dropListMouse(Window& combo, unsigned message, int x, int y, int wheel);

// Painting of controls and bars onto the top-level surface.
// A canvas on the top-level's client area, limited to r.
Canvas canvasFor(Window& top, const Rect& r);
void drawControl(Window& top, Window& control);
void drawButton(Window& top, Window& button);
void drawEdit(Window& top, Window& edit);
void drawCombo(Window& top, Window& combo);
void drawList(Window& top, Window& list);
void drawBars(Window& top);
void drawDropList(Window& top, Window& combo);

// Scroll bars of a top-level window or of an edit control. Coordinates are
// the top-level window's surface (its client area), where its controls stand.
bool hasBar(const Window& w, Bar bar);
Rect barRect(const Window& w, Bar bar);
// Which part of a bar a point hits.
enum class BarPart { None, LineUp, LineDown, PageUp, PageDown, Thumb };
struct BarHit {
  Bar bar = Bar::Vertical;
  BarPart part = BarPart::None;
};
BarHit hitBars(const Window& w, int x, int y);
// The position a thumb dragged to this pixel offset (from the bar's start) stands for.
int thumbPosition(const Window& w, Bar bar, int offset);
// Pixel offset of the thumb's start along its bar, and its length.
void thumbSpan(const Window& w, Bar bar, int& start, int& length);
// An edit's bars: lines (vertical) and pixels (horizontal) of its text, the
// part shown as the page, its first shown line and pixel as the position.
ScrollInfo editScrollInfo(const Window& edit, Bar bar);
void drawControlBars(Window& top, const Window& control);

// Input from a person or a script, turned into messages.
void handleInput(const InputEvent& e);
void runStep(Step& step);

// The CP932 form of a text a person typed or pasted (UTF-8). False when a
// character of it has none (an emoji, Hangul): refused then names it.
bool cp932OfTyped(std::string_view utf8, std::string& out, uint32_t& refused);
// Tells the person, in a box owned by the window, that the character (a
// Unicode code point) cannot be used, so nothing was typed or pasted.
void refuseCharacter(Handle owner, uint32_t codePoint);

// A combo box's open list: whether it shows a scroll bar (more entries than
// rows), and the bar's record (entries, rows shown, first row shown).
bool dropBarShown(const Window& combo);
ScrollInfo dropScrollInfo(const Window& combo);

}  // namespace kit::ui::detail
