// Typed shorthands for the messages the editors send to controls (check
// marks, clicks, combo and list entries), and a top-level window's scroll
// bars. Each is the same as sending the message.
#pragma once

#include <string>
#include <string_view>

#include "kit/ui/ui_types.h"

namespace kit::ui {

// Buttons, check boxes and radio buttons.
bool isChecked(Handle button);
void setChecked(Handle button, bool checked);
// As a click on the button: an automatic check box toggles, an automatic
// radio button marks itself and clears its group, then the parent is told
// notify::Clicked. The focus does not move.
void clickButton(Handle button);

// Combo boxes. Inserting at an index keeps the given order (no sorting);
// index -1 appends. Setting the selection notifies nobody; an index out of
// range selects nothing.
int comboInsert(Handle combo, int index, std::string_view text);
void comboSelect(Handle combo, int index);
int comboSelection(Handle combo);
int comboCount(Handle combo);
std::string comboText(Handle combo, int index);

// List boxes.
int listInsert(Handle list, int index, std::string_view text);
int listSelection(Handle list);

// A top-level window's scroll bar. The position is kept between the minimum
// and the last position (max - page + 1, or max without a page). Returns the
// new position. The bar is shown whenever the window's style has it.
int setScrollInfo(Handle window, Bar bar, const ScrollInfo& info, bool redraw);
ScrollInfo getScrollInfo(Handle window, Bar bar);

}  // namespace kit::ui
