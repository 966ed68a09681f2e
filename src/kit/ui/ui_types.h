// The vocabulary of the editor window toolkit: window handles, messages and
// their parameters, window and control styles, notification codes, key codes,
// scroll-bar codes and records. The toolkit behaves like the classic desktop
// window system the editors were designed for (messages routed to a window
// procedure, controls that notify their parent), with our own names.
#pragma once

#include <cstdint>
#include <string>

namespace kit::ui {

// A window or a control. Handles are never reused within one toolkit
// session, so a handle of a destroyed window simply names nothing.
struct Handle {
  uint32_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(Handle, Handle) = default;
};

using WParam = uintptr_t;
using LParam = intptr_t;
using Result = intptr_t;

// A window procedure: every message of a window goes through it.
using WindowProc = Result (*)(Handle window, unsigned message, WParam wParam, LParam lParam);

// Opaque program instance recorded with window classes; nothing depends on it.
struct InstanceTag;
using Instance = const InstanceTag*;

constexpr unsigned loWord(uintptr_t v) { return static_cast<unsigned>(v & 0xFFFF); }
constexpr unsigned hiWord(uintptr_t v) { return static_cast<unsigned>((v >> 16) & 0xFFFF); }
constexpr uintptr_t makeParam(unsigned lo, unsigned hi) {
  return static_cast<uintptr_t>((lo & 0xFFFF) | ((hi & 0xFFFF) << 16));
}
// Mouse positions travel as low word x, high word y (signed 16 bits each).
constexpr LParam pointParam(int x, int y) {
  return static_cast<LParam>(makeParam(static_cast<unsigned>(x), static_cast<unsigned>(y)));
}
constexpr int pointX(LParam l) { return static_cast<int16_t>(l & 0xFFFF); }
constexpr int pointY(LParam l) { return static_cast<int16_t>((l >> 16) & 0xFFFF); }

// Messages. The numbers are those the editors' designs name.
namespace msg {
constexpr unsigned Create = 0x0001;   // during createWindow; -1 from the procedure fails it
constexpr unsigned Destroy = 0x0002;  // the window is being destroyed
constexpr unsigned SetFocus = 0x0007;   // to the window that gets the keyboard focus
constexpr unsigned KillFocus = 0x0008;  // to the window that loses it
constexpr unsigned Paint = 0x000F;    // only when no other message is waiting
constexpr unsigned Close = 0x0010;    // the close box; the default procedure destroys
constexpr unsigned Quit = 0x0012;     // ends getMessage
constexpr unsigned KeyDown = 0x0100;  // wParam: key code (ui::key); lParam: ui::keymod bits
constexpr unsigned Char = 0x0102;     // wParam: one CP932 character (lead << 8 | trail)
constexpr unsigned Command = 0x0111;  // wParam: low control id, high notification; lParam: control
constexpr unsigned HScroll = 0x0114;  // wParam: low scroll code, high thumb position
constexpr unsigned VScroll = 0x0115;
constexpr unsigned MouseMove = 0x0200;   // to the control holding the mouse; lParam: client x, y
constexpr unsigned MouseWheel = 0x020A;  // wParam: signed notches up (+) or down (-)
constexpr unsigned LButtonDown = 0x0201;  // lParam: client x (low), y (high)
constexpr unsigned LButtonUp = 0x0202;
constexpr unsigned RButtonDown = 0x0204;
constexpr unsigned RButtonUp = 0x0205;
// Buttons.
constexpr unsigned GetCheck = 0x00F0;  // -> 0 or 1
constexpr unsigned SetCheck = 0x00F1;  // wParam: 0 or 1
constexpr unsigned Click = 0x00F5;     // as a mouse click on the button
// Edits.
constexpr unsigned EditSelectAll = 0x00B1;  // the whole text selected, the caret at its end
// Combo boxes (lParam of the inserts: const char* CP932 text).
constexpr unsigned ComboGetCount = 0x0146;
constexpr unsigned ComboGetSel = 0x0147;  // -> index, -1 for none
constexpr unsigned ComboInsert = 0x014A;  // wParam: index (-1 = at the end) -> index or -1
constexpr unsigned ComboSetSel = 0x014E;  // wParam: index; out of range = none
// List boxes.
constexpr unsigned ListInsert = 0x0181;
constexpr unsigned ListGetSel = 0x0188;
constexpr unsigned ListGetCount = 0x018B;
}  // namespace msg

// Window styles (top-level windows and controls).
namespace style {
constexpr uint32_t Overlapped = 0;
constexpr uint32_t Child = 0x40000000;
constexpr uint32_t Visible = 0x10000000;
constexpr uint32_t Caption = 0x00C00000;
constexpr uint32_t Border = 0x00800000;
constexpr uint32_t VScroll = 0x00200000;
constexpr uint32_t HScroll = 0x00100000;
constexpr uint32_t SysMenu = 0x00080000;
constexpr uint32_t ThickFrame = 0x00040000;
constexpr uint32_t Group = 0x00020000;
constexpr uint32_t MinimizeBox = 0x00020000;
constexpr uint32_t MaximizeBox = 0x00010000;
constexpr uint32_t OverlappedWindow = 0x00CF0000;
// Buttons: the low four bits are the kind.
constexpr uint32_t PushButton = 0;
constexpr uint32_t CheckBox = 2;       // the parent sets the mark itself
constexpr uint32_t AutoCheckBox = 3;   // a click toggles the mark
constexpr uint32_t AutoRadioButton = 9;  // a click marks it and clears its group
constexpr uint32_t GroupBox = 7;
constexpr uint32_t ButtonKindMask = 0xF;
constexpr uint32_t LeftText = 0x20;  // the text stands left of the box
// Edits.
constexpr uint32_t Multiline = 0x0004;
constexpr uint32_t AutoVScroll = 0x0040;
constexpr uint32_t AutoHScroll = 0x0080;
// Combo boxes.
constexpr uint32_t DropDownList = 3;
constexpr uint32_t Sort = 0x0100;  // recorded; inserting at an index never sorts
}  // namespace style

// Notification codes, in the high word of a Command's wParam.
namespace notify {
constexpr unsigned Clicked = 0;       // buttons
constexpr unsigned SelChange = 1;     // combo and list boxes: the person chose an entry
constexpr unsigned SetFocus = 0x100;  // edits
constexpr unsigned KillFocus = 0x200;
constexpr unsigned Update = 0x400;  // an edit's text changed by typing
}  // namespace notify

// Key codes of KeyDown.
namespace key {
constexpr int Backspace = 0x08;
constexpr int Tab = 0x09;
constexpr int Return = 0x0D;
constexpr int Escape = 0x1B;
constexpr int Space = 0x20;
constexpr int PageUp = 0x21;
constexpr int PageDown = 0x22;
constexpr int End = 0x23;
constexpr int Home = 0x24;
constexpr int Left = 0x25;
constexpr int Up = 0x26;
constexpr int Right = 0x27;
constexpr int Down = 0x28;
constexpr int Delete = 0x2E;
constexpr int Insert = 0x2D;
// Letters and digits are their upper-case ASCII codes; F1 to F12 are 0x70-0x7B.
constexpr int F1 = 0x70;
constexpr int F4 = 0x73;
}  // namespace key

// The modifier keys held with a KeyDown, in its lParam.
namespace keymod {
constexpr int Shift = 1;
constexpr int Ctrl = 2;
constexpr int Alt = 4;
}  // namespace keymod

// showWindow commands.
namespace show {
constexpr int Hide = 0;
constexpr int Show = 5;
}  // namespace show

// Window scroll bars.
enum class Bar { Horizontal = 0, Vertical = 1 };

namespace scroll {
constexpr int LineUp = 0;
constexpr int LineDown = 1;
constexpr int PageUp = 2;
constexpr int PageDown = 3;
constexpr int ThumbPosition = 4;
constexpr int ThumbTrack = 5;
constexpr int Top = 6;
constexpr int Bottom = 7;
constexpr int EndScroll = 8;
// Parts of a ScrollInfo that setScrollInfo takes over.
constexpr unsigned Range = 0x1;
constexpr unsigned Page = 0x2;
constexpr unsigned Pos = 0x4;
constexpr unsigned TrackPos = 0x10;
constexpr unsigned All = 0x17;
}  // namespace scroll

struct ScrollInfo {
  unsigned size = 28;  // kept for the record's shape; not looked at
  unsigned mask = scroll::All;
  int min = 0;
  int max = 0;
  int page = 0;
  int pos = 0;
  int trackPos = 0;
};

// Message boxes: the buttons, and the answers. The button focused when a box
// opens (Return's) is the one that changes nothing: Cancel and No.
namespace box {
constexpr unsigned Ok = 0;
constexpr unsigned OkCancel = 1;
constexpr unsigned YesNo = 4;
}  // namespace box
namespace answer {
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int Yes = 6;
constexpr int No = 7;
}  // namespace answer

// Where a top-level window's position or size is left to the toolkit.
constexpr int kDefaultPosition = INT32_MIN;

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Size {
  int cx = 0;
  int cy = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Message {
  Handle window;
  unsigned message = 0;
  WParam wParam = 0;
  LParam lParam = 0;
};

}  // namespace kit::ui
