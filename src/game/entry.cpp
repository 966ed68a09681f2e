#include "game/entry.h"

#include <memory>

#include "battle/battle_frame.h"
#include "battle/battle_scene.h"
#include "data/data_tables.h"
#include "data/party_pointers.h"
#include "data/player_party.h"
#include "editors/edit_map_frame.h"
#include "editors/map_editer.h"
#include "editors/map_editer_windows.h"
#include "field/field.h"
#include "game/title_screen.h"
#include "kit/end_check.h"
#include "kit/font.h"
#include "kit/graphics.h"
#include "kit/system.h"
#include "menus/field_commands.h"
#include "shell/bitmap_font.h"
#include "shell/draw_helpers.h"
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

namespace {

// What one pass of the frame loop does, by the party's mode.
enum class Branch {
  Title,           // 0
  Field,           // 1, 2, 12, 13, 23
  BattleStart,     // 101
  BattlePhase,     // 107, 111-115, 121-127, 131, 132, 134
  WarpOut,         // 133: out of a battle by a warp
  BackToWalking,   // 141
  PartyWiped,      // 142
  BackIntoScript,  // 143: back into the script a battle interrupted
  BackToTitle,     // 200
  Unexpected,      // any other value
};

Branch branchOf(int mode) {
  switch (mode) {
    case 0:
      return Branch::Title;
    case 1:
    case 2:
    case 12:
    case 13:
    case 23:
      return Branch::Field;
    case 101:
      return Branch::BattleStart;
    case 107:
    case 111:
    case 112:
    case 113:
    case 114:
    case 115:
    case 121:
    case 122:
    case 123:
    case 124:
    case 125:
    case 126:
    case 127:
    case 131:
    case 132:
    case 134:
      return Branch::BattlePhase;
    case 133:
      return Branch::WarpOut;
    case 141:
      return Branch::BackToWalking;
    case 142:
      return Branch::PartyWiped;
    case 143:
      return Branch::BackIntoScript;
    case 200:
      return Branch::BackToTitle;
    default:
      return Branch::Unexpected;
  }
}

// The scenes of the run: built by gameMain, kept for the whole run. Kept
// in statics so a second start in the same process (tests) replaces them.
// They are never destroyed at the end of the process (its end skips all
// clean-up; an exit forced by the windowing system must not tear them down
// under the running loop either): only releaseGameScenes lets them go.
PlayerParty* gameParty = nullptr;
Field* theField = nullptr;
// Built after the field: it keeps the field's event script.
BattleScene* theBattle = nullptr;
MapEditer* theEditer = nullptr;

// Mode 0: the title and the opening menu on a black screen, then the loaded
// book's map at its cell and its start-up script; nothing is presented in
// this pass.
void returnToTitle(PlayerParty& party, Field& field) {
  drawBox(0, 0, 512, 480, kit::rgb(0, 0, 0), true);
  runTitleScreen(party);
  field.changeMap(party.getMapName(), party.getX(), party.getY(), false);
  field.runInitEvent("");
}

// Before the loaded map is left or read again, and before the game ends by
// the person's choice (the close box, the quit question): the map editor
// asks about edits no save has written.
bool mayLeaveEditedMap(MapLeave leave) {
  return !theEditer || askBeforeLeavingMap(*theEditer, leave);
}

void runModePass(PlayerParty& party, Field& field, ScreenEffect& screen) {
  switch (branchOf(party.getMode())) {
    case Branch::Title:
      returnToTitle(party, field);
      break;
    case Branch::Field:
      runFieldFrame(party, field);
      break;
    case Branch::BattleStart:
    case Branch::BattlePhase:
      runBattleFrame(*theBattle, field, screen);
      break;
    case Branch::WarpOut:
      field.warpTo(party.getWarpTo());
      break;
    case Branch::BackToWalking:
      party.setMoveState(-1);
      // A battle that a script started ("Fight", a won "FightDiv") hands
      // the frames back to that script: the party does not walk off while
      // its lines still run.
      field.setMode(field.isScriptRunning() ? Field::kModeScript : Field::kModeWalk);
      break;
    case Branch::PartyWiped:
      field.checkAnnihilation(false);
      field.endEvent(false, false);
      field.runDeadResEvent("");
      break;
    case Branch::BackIntoScript:
      field.setMode(Field::kModeScript);
      break;
    case Branch::BackToTitle:
      // Asked while the map is still shown: the book loaded next replaces it.
      mayLeaveEditedMap(MapLeave::Title);
      party.setMode(0);
      party.setBlackOut(false);
      field.getFieldCommands()->closeAll();
      returnToTitle(party, field);
      break;
    case Branch::Unexpected:
      errorBox("メインループで予期しない分岐が発生しました");
      break;
  }
}

}  // namespace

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

  // The party and the field live for the whole run (the process ends
  // without clean-up); a new run first lets the old field go.
  releaseGameScenes();
  gameParty = new PlayerParty();
  PlayerParty& party = *gameParty;
  setPartyPointers(&party);
  readInsideSettings(party.getInsideSettings());
  screen.setVSync(getPacingSetting());
  // The tables need the probability base read above; a missing one stops here.
  buildDataTables();
  runTitleScreen(party);
  theField = new Field(&party, party.getMapName());
  Field& field = *theField;
  theBattle = new BattleScene(party, *field.getEventScript());
  theEditer = new MapEditer(party.getFlagArray(), PlayerParty::kFlagCount, field.getFieldMap(),
                            nullptr, &party.getTimeRef());
  field.setLeaveCheck(mayLeaveEditedMap);
  kit::setEndCheck([] { return mayLeaveEditedMap(MapLeave::End); });
  field.runInitEvent(party.getInitEvent());

  // The loop has no exit: the key reader ends the process when the window
  // is closed or the quit question is answered yes (and the end check agrees).
  for (;;) {
    party.updateKeys();
    kit::clearDrawTarget();
    party.updateFrameColor();
    updateWindowFocus(party);
    party.updatePlayTime();
    runModePass(party, field, screen);
  }
}

Field* gameField() { return theField; }

BattleScene* gameBattle() { return theBattle; }

void runFieldFrame(PlayerParty& party, Field& field) {
  field.checkStep();
  field.drawMap(field.getFieldMap()->getMask(party.getX(), party.getY()));
  field.update(party.isVisible());
  if (theEditer) {
    if (party.isEditMode()) editMapFrame(party, *theEditer);
    theEditer->updateWindowWidth(party.isEditMode());
  }
  field.runModeHandler();
  field.getScreen().present();
  field.runEvent(false);
}

void releaseGameScenes() {
  kit::setEndCheck(nullptr);
  delete theEditer;
  theEditer = nullptr;
  delete theBattle;
  theBattle = nullptr;
  delete theField;
  theField = nullptr;
  delete gameParty;
  gameParty = nullptr;
}
