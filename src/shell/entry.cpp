#include "shell/entry.h"

#include "kit/graphics.h"
#include "kit/input.h"
#include "kit/message_box.h"
#include "kit/system.h"

int gameMain() {
  kit::setClientWidth(512);
  if (kit::init() == -1) {
    kit::fatalBox("デバッグ", "DXライブラリの初期化に失敗しました。", 0);
  }
  kit::setRunWhenInactive(true);
  kit::setDrawTarget(kit::kBackBuffer);
  kit::clearDrawTarget();

  // Until the title screen exists: a blank screen until the window is closed
  // or Escape is pressed.
  uint8_t keys[256];
  for (;;) {
    if (!kit::processEvents()) kit::quit(0);
    if (!kit::getKeyStates(keys)) kit::quit(0);
    if (keys[kit::key::Escape]) kit::quit(0);
    kit::clearDrawTarget();
    kit::present();
    kit::waitMs(16);
  }
}
