// Windows of the editor toolkit: window classes, top-level windows and the
// controls inside them ("BUTTON", "EDIT", "COMBOBOX", "LISTBOX"), their
// placement, text, properties, visibility and the keyboard focus. A top-level
// window appears as a window of its own beside the game's; a control lives in
// one top-level window. Texts are CP932.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kit/surface.h"
#include "kit/ui/ui_types.h"

namespace kit::ui {

// A registered kind of top-level window: its procedure gets every message.
struct WindowClass {
  std::string name;  // compared without regard to ASCII case
  unsigned style = 0;
  WindowProc proc = nullptr;
  Instance instance = nullptr;
  Color background = rgb(255, 255, 255);  // what erasing the client fills with
};

// False when the name is taken (the control classes are always taken) or the
// class has no procedure.
bool registerClass(const WindowClass& cls);
bool isClassRegistered(std::string_view name);

// Makes a window. Without style::Child it is a top-level window of a
// registered class: (x, y, w, h) is its rectangle on the screen, frame
// included, where kDefaultPosition leaves position or size to the toolkit;
// it starts hidden unless the style has style::Visible. With style::Child it
// is a control of one of the control classes inside the top-level window
// `parent`, (x, y, w, h) in the parent's client coordinates, `id` its
// control id. The class procedure gets msg::Create before this returns; -1
// from it fails the creation. Returns no handle on failure (unknown class,
// missing parent, no toolkit).
Handle createWindow(std::string_view className, std::string_view text, uint32_t style, int x,
                    int y, int w, int h, Handle parent = {}, int id = 0);
// Destroys a window: a top-level window holding the focus first loses it (its
// edit notifies notify::KillFocus), then msg::Destroy goes to the window and
// afterwards to each of its controls. False for no window.
bool destroyWindow(Handle h);
bool isWindow(Handle h);

// show::Show or show::Hide; returns whether the window was visible before.
bool showWindow(Handle h, int command);
bool isWindowVisible(Handle h);
// Whether a control takes typed characters: an edit, or a combo or list box
// (whose letters find entries).
bool takesTyping(Handle control);
// Top level: screen rectangle, frame included; control: client coordinates.
bool moveWindow(Handle h, int x, int y, int w, int h2, bool repaint);
// The window's rectangle on the screen (controls too).
Rect getWindowRect(Handle h);
// The client area: (0, 0, width, height), scroll bars excluded.
Rect getClientRect(Handle h);
// Grows a client rectangle to the window rectangle of a top-level window of
// this style (the frame only: no menu, scroll bars not counted).
bool adjustWindowRect(Rect& r, uint32_t style);

// A top-level window's title or a control's text. Setting an edit's text
// sends no notification.
bool setWindowText(Handle h, std::string_view text);
std::string getWindowText(Handle h);
uint32_t getWindowStyle(Handle h);
Handle getParent(Handle h);
int getControlId(Handle h);
// The nth control (creation order) of a window with this id.
Handle getControl(Handle parent, int id, int nth = 0);
std::vector<Handle> getControls(Handle parent);

// Named values attached to a window, as the framework's "me".
bool setProp(Handle h, std::string_view name, void* value);
void* getProp(Handle h, std::string_view name);
void* removeProp(Handle h, std::string_view name);

// The active window is the top-level window that has the keyboard: keys go
// to its focused control, or to it when none of its controls has the focus.
// A window takes the keyboard when it is shown or clicked, and gives it back
// to the window that was active when it was made (its opener) when it is
// hidden or destroyed; no handle stands for the game's window.
// activateWindow gives a shown top-level window (none: the game's) the
// keyboard, with the control of it that had the focus last, and brings it
// to the front unless told not to (a click moves no window: a person
// without a window manager could not bring back one it covered); nothing
// for a hidden one. raiseWindow is the same, raising.
enum class Raise { Yes, No };
void activateWindow(Handle h, Raise raise = Raise::Yes);
void raiseWindow(Handle h);
// What activateWindow does inside the toolkit, for a window that the
// backend reports has got the keyboard by another way.
void noteActive(Handle h);
Handle getActiveWindow();

// A window run modally (an editor's run) stands over its owner: the window
// that had the keyboard when it was made, none standing for the game's. While
// it is shown its owner takes no input of its own, as a desktop's dialog
// disables the window that opened it: whatever would bring the owner forward
// or give it the keyboard (a press on it, a window manager giving it the
// focus, keys reaching it, activateWindow) brings the innermost window run
// over it to the front with the keyboard instead; for the game's window a
// click on it, its getting the focus or a key typed in it. So a child can
// never be lost behind its opener, with a window manager or without one.
void setModal(Handle top, bool modal);
// The innermost shown window run modally over h (none: the game's window),
// h itself when none is.
Handle innermostWindow(Handle h);

// Moves the keyboard focus: the old holder gets msg::KillFocus, then the new
// one msg::SetFocus (edits pass both on to their parent as notifications).
// Returns the previous holder. No handle clears the focus.
Handle setFocus(Handle h);
Handle getFocus();
// The control Tab (or Shift+Tab, backward) moves the focus to from `from`:
// the next shown control of the window in creation order, round; the first
// (the last) when `from` is none of them.
Handle nextTabStop(Handle top, Handle from, bool backward);
// Gives the focus to a control as Tab (or Shift+Tab) does: an edit entered
// so gets its whole text selected, the way a desktop's edit box does, so
// what is typed next replaces it (a click into a box selects nothing).
// Returns whether the control has the focus now (a box that refuses to give
// it up keeps it, and nothing is selected).
bool focusByTab(Handle control);

// The newest visible top-level window with this title (any title when
// empty), or no handle.
Handle findWindow(std::string_view title);
std::vector<Handle> getTopLevelWindows();
// The pixels of a top-level window as last drawn (client area and scroll bars).
const Surface* windowSurface(Handle top);

}  // namespace kit::ui
