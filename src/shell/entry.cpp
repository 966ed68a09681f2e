#include "shell/entry.h"

#include <memory>

#include "data/data_tables.h"
#include "data/party_pointers.h"
#include "data/player_party.h"
#include "kit/font.h"
#include "kit/graphics.h"
#include "kit/system.h"
#include "shell/bitmap_font.h"
#include "shell/inside_settings.h"
#include "shell/message_boxes.h"
#include "shell/screen_effect.h"
#include "shell/shared_values.h"

// Window focus: while the window is inactive the music stops and the kit
// holds the program in its event processing; when the window comes back the
// music starts again from its beginning.
void updateWindowFocus(PlayerParty& party) {
  if (!kit::isWindowActive()) {
    party.stopBgm();
    kit::setRunWhenInactive(false);
    party.setActive(false);
  } else if (!party.isActive()) {
    kit::setRunWhenInactive(true);
    party.resumeBgm();
    party.setActive(true);
  }
}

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

  // The party lives for the whole run (the process ends without clean-up).
  // Kept in a static so a second start in the same process (tests) replaces it.
  static std::unique_ptr<PlayerParty> party;
  party = std::make_unique<PlayerParty>();
  setPartyPointers(party.get());
  readInsideSettings(party->getInsideSettings());
  screen.setVSync(getPacingSetting());
  // The tables need the probability base read above; a missing one stops here.
  buildDataTables();

  // Until the title screen exists: a blank screen. The key reader ends the
  // process when the window is closed or the quit question is answered yes.
  for (;;) {
    party->updateKeys();
    kit::clearDrawTarget();
    party->updateFrameColor();
    updateWindowFocus(*party);
    party->updatePlayTime();
    screen.present();
  }
}
