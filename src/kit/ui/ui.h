// The editor window toolkit in one include: windows and controls, messages
// and the message loop, painting, control shorthands and message boxes.
#pragma once

#include "kit/ui/controls.h"
#include "kit/ui/message_box.h"
#include "kit/ui/messages.h"
#include "kit/ui/paint.h"
#include "kit/ui/ui_types.h"
#include "kit/ui/window.h"
