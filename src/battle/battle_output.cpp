/*
 * Sends the battle-action script's output to the real screen: text and key waits go to the battle
 * message window, shakes and flashes to the process-wide ScreenEffect, blinks to the battle's
 * monsters, and sounds to the process-wide SoundEffect bank.
 */
#include "battle/battle_output.h"

#include "battle/monster_party.h"
#include "menus/msg_cmd.h"
#include "shell/screen_effect.h"
#include "shell/sound_effect.h"

void BattleScreenOutput::print(std::string_view text) { msg_->print(text); }

void BattleScreenOutput::waitKey() { msg_->waitKey(); }

bool BattleScreenOutput::showsText() const { return msg_->hasText(); }

void BattleScreenOutput::shake() { ScreenEffect::getInstance().shake(); }

void BattleScreenOutput::doubleFlash() { ScreenEffect::getInstance().doubleFlash(); }

void BattleScreenOutput::blink(int slot) { monsters_->blinkMonster(slot); }

void BattleScreenOutput::playSound(Sound sound) {
  SoundEffect& bank = SoundEffect::getInstance();
  // The switch covers all four Sound values, one bank call each.
  switch (sound) {
    case Sound::Hit:
      bank.playHit();
      break;
    case Sound::Critical:
      bank.playCritical();
      break;
    case Sound::Ready:
      bank.playReady();
      break;
    case Sound::Spell:
      bank.playSpell();
      break;
  }
}
