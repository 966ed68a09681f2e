// The small window that edits one event flag's comment: a line edit, "ok"
// (control 1) keeps the text, "can" (control 2) leaves the comment as it was.
// A comment is one cell of the comment file, so it may hold no comma, blank,
// double quote or control byte; "ok" on such a text says so and the window
// stays open. Run it modally:
//   FlagComment window(instance, &comment); window.doModal();
#pragma once

#include <string>

#include "editors/frame_wnd.h"

class FlagComment : public FWKZR {
 public:
  static constexpr int kOk = 1;
  static constexpr int kCancel = 2;
  static constexpr int kEdit = 3;
  // The longest comment kept, in bytes (cut on a character boundary).
  static constexpr int kMaxBytes = 127;

  // comment (not owned) is the text edited; it changes only on "ok".
  FlagComment(kit::ui::Instance instance, std::string* comment);

  int onCommand(WParam wParam, LParam lParam) override;

 private:
  kit::ui::Instance instance;
  std::string* comment;
  Handle edit;
  Handle ok;
  Handle cancel;
  int layoutY = 0;
};
