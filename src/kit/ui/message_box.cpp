/*
 * Shows a message box through the kit's backend: the button set picks the backend's box kind, and
 * the backend's answer maps back to an answer code.
 */
#include "kit/ui/message_box.h"

#include "kit/system.h"

namespace kit::ui {

int messageBox(Handle, std::string_view text, std::string_view caption, unsigned buttons) {
  Backend* b = kit::backend();
  if (!b) return 0;
  // Any other buttons value shows a plain OK box.
  BoxKind kind = buttons == box::YesNo      ? BoxKind::YesNo
                 : buttons == box::OkCancel ? BoxKind::OkCancel
                                            : BoxKind::Ok;
  switch (b->showBox(caption, text, kind)) {
    case BoxAnswer::Yes:
      return answer::Yes;
    case BoxAnswer::No:
      return answer::No;
    case BoxAnswer::Cancel:
      return answer::Cancel;
    case BoxAnswer::Ok:
      break;
  }
  return answer::Ok;
}

}  // namespace kit::ui
