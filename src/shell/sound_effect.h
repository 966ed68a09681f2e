// The process-wide bank of the game's fifteen short sounds, loaded once from
// GameData/EffectData/Sound/ and played from their beginning when asked. A
// sound that cannot be loaded is silent: its plays do nothing.
#pragma once

#include <array>

#include "kit/sound.h"

class SoundEffect {
 public:
  // The one object, built (and its sounds loaded) on the first call.
  static SoundEffect& getInstance();
  // Deletes the sounds and forgets the object, so the next getInstance loads
  // anew (for tests, which start each case with a fresh kit).
  static void resetInstance();

  SoundEffect(const SoundEffect&) = delete;
  SoundEffect& operator=(const SoundEffect&) = delete;
  ~SoundEffect();

  // Each returns at once; the sound plays in the background.
  void playClick();
  void playReady();
  void playHit();
  void playCritical();
  void playSpell();
  void playWin();
  void playFootfall();
  void playFalldown();
  void playWarpIn();
  void playWarpOut();
  void playChurch();
  // Returns only when the level-up jingle has ended.
  void playLevelUp();
  // The typing sound of script messages (VoiceLow.wav); -1 when it failed to load.
  int getVoiceLow() const;

 private:
  SoundEffect();
  void play(int slot, kit::PlayMode mode);

  std::array<int, 15> sounds_{};
};
