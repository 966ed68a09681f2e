/*
 * Builds the window that edits one flag comment: an edit box with "ok" and "can" buttons. The "ok"
 * button checks the typed text, writes it to the caller's string and closes the window. The "can"
 * button closes without writing.
 */
#include "editors/flag_comment.h"

#include "editors/editer_common.h"

namespace ui = kit::ui;

FlagComment::FlagComment(ui::Instance instance, std::string* comment)
    : FWKZR(instance, "フラグコメント編集", 0, 0, 0), instance(instance), comment(comment) {
  layoutY = 10;
  edit = createEdit(54, layoutY, 440, 22, kEdit, comment ? *comment : std::string(),
                    editer::kEditStyle);
  layoutY += 66;
  ok = createButton(54, layoutY, 66, 22, kOk, "ok", editer::kButtonStyle);
  cancel = createButton(142, layoutY, 66, 22, kCancel, "can", editer::kButtonStyle);
  layoutY += 44;
  setWindowSize(460, 76 + 88);
}

int FlagComment::onCommand(WParam wParam, LParam) {
  switch (ui::loWord(wParam)) {
    case kOk: {
      // The size passed is one more than the bytes kept, as with the kind boxes (32 for 31 bytes).
      const std::string text = getWindowText(edit, kMaxBytes + 1);
      // The comment file splits cells at commas and blanks: such a text would
      // shift every later comment, so it is refused here.
      const editer::Problem p{editer::cellTextProblem("フラグのコメント", text), edit};
      if (!p.empty()) {
        editer::showProblem(p);
        // Returning before destroyWindow keeps the window open with the comment unchanged.
        return 0;
      }
      // With a null comment the text is still checked, but it is kept nowhere.
      if (comment) *comment = text;
      ui::destroyWindow(getHwnd());
      break;
    }
    case kCancel:
      ui::destroyWindow(getHwnd());
      break;
    default:
      break;
  }
  return 0;
}
