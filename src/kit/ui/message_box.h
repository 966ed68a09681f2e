// The editor toolkit's message box: OK, OK/Cancel or Yes/No, answered with
// answer::Ok, Cancel, Yes or No. Shown through the kit's backend (a native
// box, or the headless backend's recorded and scripted one).
#pragma once

#include <string_view>

#include "kit/ui/ui_types.h"

namespace kit::ui {

// buttons: box::Ok, box::OkCancel or box::YesNo. The owner (may be none) is
// the window the box belongs to; the box is modal either way.
int messageBox(Handle owner, std::string_view text, std::string_view caption, unsigned buttons);

}  // namespace kit::ui
