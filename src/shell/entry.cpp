#include "shell/entry.h"

#include "data/data_tables.h"
#include "kit/font.h"
#include "kit/graphics.h"
#include "kit/input.h"
#include "kit/system.h"
#include "shell/bitmap_font.h"
#include "shell/inside_settings.h"
#include "shell/message_boxes.h"
#include "shell/screen_effect.h"
#include "shell/shared_values.h"

int gameMain() {
  // Start-up: windowed 812 x 480 screen shown through a 512-wide client area.
  kit::setClientWidth(512);
  if (kit::init() == -1) fatalError("DXライブラリの初期化に失敗しました。");
  kit::setRunWhenInactive(true);
  kit::setDrawTarget(kit::kBackBuffer);
  kit::clearDrawTarget();
  ScreenEffect& screen = ScreenEffect::getInstance();
  kit::setFontSize(16);
  loadBitmapFonts();

  // The party and the title screen come later; the settings record waits for
  // the party, the process-wide values (pacing, den, ...) are used now.
  static InsideSettings settings;
  readInsideSettings(settings);
  screen.setVSync(getPacingSetting());
  // The tables need the probability base read above; a missing one stops here.
  buildDataTables();

  // Until the title screen exists: a blank screen until the window is closed
  // or Escape is pressed.
  uint8_t keys[256];
  for (;;) {
    if (!kit::processEvents()) kit::quit(0);
    if (!kit::getKeyStates(keys)) kit::quit(0);
    if (keys[kit::key::Escape]) kit::quit(0);
    kit::clearDrawTarget();
    screen.present();
  }
}
