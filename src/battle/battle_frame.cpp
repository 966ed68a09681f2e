/*
 * Decides which main-loop passes go to the battle and runs one of them. isBattleMode accepts the
 * start mode and each phase mode that setMode installs a handler for; the warp-out mode 133 is not
 * among them. runBattleFrame either starts a battle or runs one frame of the current phase.
 */
#include "battle/battle_frame.h"

#include "battle/battle_scene.h"
#include "data/player_party.h"
#include "field/field.h"
#include "shell/screen_effect.h"

bool isBattleMode(int mode) {
  switch (mode) {
    case BattleScene::kStart:
    case BattleScene::kRoundStart:
    case BattleScene::kInputCommand:
    case BattleScene::kMonsterSelect:
    case BattleScene::kRunAway:
    case BattleScene::kDecideOrder:
    case BattleScene::kAction:
    case BattleScene::kVictory:
    case BattleScene::kTreasure:
    case BattleScene::kSelectDiscarder:
    case BattleScene::kWaitDiscarder:
    case BattleScene::kDiscardItem:
    case BattleScene::kTakeTreasure:
    case BattleScene::kSpoils:
    case BattleScene::kAnnihilated:
    case BattleScene::kEscaped:
    case BattleScene::kCloseBattle:
      return true;
    default:
      return false;
  }
}

void runBattleFrame(BattleScene& battle, Field& field, ScreenEffect& screen) {
  // In mode 101 the pass only starts the battle: a pending scripted battle is taken over a random
  // one, and a failed start leaves through cancelStart with nothing drawn.
  if (battle.getParty().getMode() == BattleScene::kStart) {
    const bool started =
        field.hasEventBattle()
            ? battle.startEventBattle(field.isSpellSealed(), field.canTeleport())
            : battle.startRandomBattle(field.getEncountPattern(), field.isSpellSealed(),
                                       field.canTeleport());
    if (started) {
      battle.announce();
    } else {
      battle.cancelStart();
    }
    return;
  }
  battle.Draw();
  battle.runPhase();
  screen.present();
}
