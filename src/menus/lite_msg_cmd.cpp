/*
 * Keeps the text and length handed in through setValuable, draws the text one cell right and one
 * row down inside its frame, and in waitKey loops until a decide press.
 */
#include "menus/lite_msg_cmd.h"

#include "menus/window_draw.h"
#include "shell/message_boxes.h"

void LiteMsgCmd::setValuable(std::string_view key, const WindowValue& value) {
  if (key == "Msg") {
    text_ = windowText(value);
  } else if (key == "Len") {
    length_ = windowInt(value);
    releaseBuffer();
  } else {
    errorBox(kBadKey);
  }
}

void LiteMsgCmd::DrawContents() {
  window::drawText(getX() + window::kCell, getY() + window::kRow, text_);
}

void LiteMsgCmd::DrawCursor(bool) {}

void LiteMsgCmd::open() {}

int LiteMsgCmd::waitKey() {
  for (;;) {
    window::updateKeys();
    window::present();
    if (window::decideDown()) {
      window::playClick();
      return 0;
    }
  }
}
