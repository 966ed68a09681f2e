/*
 * Loads the game's short sounds into a single object that is built on first use and released by
 * resetInstance. Each entry of kSoundFiles is loaded into the sounds_ slot with the same index.
 * The public play methods forward a Slot value and a play mode to one private play(), which
 * restarts that handle from its beginning.
 */
#include "shell/sound_effect.h"

#include <iterator>
#include <memory>
#include <string>

#include "kit/sound.h"

namespace {

// Slot order. VoiceHi and VoiceMid are kept loaded but nothing plays them.
constexpr const char* kSoundFiles[] = {
    "Click.wav",    "Ready.wav",    "Hit.wav",     "Critical.wav", "Spell.wav",
    "Win.wav",      "LevelUP.wav",  "VoiceHi.wav", "VoiceMid.wav", "VoiceLow.wav",
    "Footfall.wav", "Falldown.wav", "WarpIn.wav",  "WarpOut.wav",  "Church.wav",
};

// The enumerators index sounds_ directly, so their order must match kSoundFiles name for name. The
// static_assert checks only the count.
enum Slot {
  kClick,
  kReady,
  kHit,
  kCritical,
  kSpell,
  kWin,
  kLevelUp,
  kVoiceHi,
  kVoiceMid,
  kVoiceLow,
  kFootfall,
  kFalldown,
  kWarpIn,
  kWarpOut,
  kChurch,
};

std::unique_ptr<SoundEffect>& instanceSlot() {
  static std::unique_ptr<SoundEffect> instance;
  return instance;
}

}  // namespace

static_assert(std::size(kSoundFiles) == 15, "one file per slot");

SoundEffect& SoundEffect::getInstance() {
  std::unique_ptr<SoundEffect>& slot = instanceSlot();
  if (!slot) slot.reset(new SoundEffect());
  return *slot;
}

void SoundEffect::resetInstance() { instanceSlot().reset(); }

// Each file is loaded from GameData/EffectData/Sound/ under its listed name, using the kit's voice
// setting. The resulting handle is stored whatever it is, so a failed load simply occupies its
// slot.
SoundEffect::SoundEffect() {
  for (size_t i = 0; i < sounds_.size(); ++i) {
    sounds_[i] = kit::loadSound(std::string("GameData/EffectData/Sound/") + kSoundFiles[i],
                                kit::kSoundVoices);
  }
}

SoundEffect::~SoundEffect() {
  for (int handle : sounds_) kit::deleteSound(handle);
}

// Every caller passes a Slot enumerator, so the index stays within 0..14.
void SoundEffect::play(int slot, kit::PlayMode mode) {
  kit::playSound(sounds_[static_cast<size_t>(slot)], mode, kit::PlayFrom::Start);
}

void SoundEffect::playClick() { play(kClick, kit::PlayMode::Background); }
void SoundEffect::playReady() { play(kReady, kit::PlayMode::Background); }
void SoundEffect::playHit() { play(kHit, kit::PlayMode::Background); }
void SoundEffect::playCritical() { play(kCritical, kit::PlayMode::Background); }
void SoundEffect::playSpell() { play(kSpell, kit::PlayMode::Background); }
void SoundEffect::playWin() { play(kWin, kit::PlayMode::Background); }
// This is the only sound played in Wait mode, which is why playLevelUp blocks until the sound
// ends.
void SoundEffect::playLevelUp() { play(kLevelUp, kit::PlayMode::Wait); }
void SoundEffect::playFootfall() { play(kFootfall, kit::PlayMode::Background); }
void SoundEffect::playFalldown() { play(kFalldown, kit::PlayMode::Background); }
void SoundEffect::playWarpIn() { play(kWarpIn, kit::PlayMode::Background); }
void SoundEffect::playWarpOut() { play(kWarpOut, kit::PlayMode::Background); }
void SoundEffect::playChurch() { play(kChurch, kit::PlayMode::Background); }
// Returns the handle rather than playing it, so the message code can play it in its own way.
int SoundEffect::getVoiceLow() const { return sounds_[kVoiceLow]; }
