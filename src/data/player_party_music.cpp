// The party's music (default field and battle pieces, the map's piece, the
// piece playing now) and the colour of the window frames.
#include "data/data_names.h"
#include "data/player_party.h"
#include "kit/sound.h"
#include "shell/bgm_loader.h"
#include "shell/data_warnings.h"
#include "shell/message_boxes.h"

void PlayerParty::replaceBgm(int& handle, std::string_view name) {
  kit::deleteSound(handle);
  handle = -1;
  if (name.empty()) return;
  if (!isSafeFileName(name, kMaxBgmName)) {
    // Once per name: a map's piece is asked for at every entry to the map.
    warnAboutFile(kBgmFolder, name, "music name",
                  std::string(kBgmFolder) + "\n曲のファイル名「" + quoteForBox(name) +
                      "」は使えません。");
    return;
  }
  handle = loadBgm(std::string(kBgmFolder) + std::string(name));
}

void PlayerParty::setFieldBGM(std::string_view name) {
  fieldBgmName_ = name;
  replaceBgm(fieldBgm_, name);
}

void PlayerParty::setBattleBGM(std::string_view name) {
  battleBgmName_ = name;
  replaceBgm(battleBgm_, name);
}

void PlayerParty::loadMapBGM(std::string_view name) { replaceBgm(mapBgm_, name); }

void PlayerParty::playBgm(int wanted) {
  if (wanted == currentBgm_) return;
  kit::stopSound(currentBgm_);
  currentBgm_ = wanted;
  kit::playSound(currentBgm_, kit::PlayMode::Loop, kit::PlayFrom::Start);
}

void PlayerParty::playFieldBGM() { playBgm(mapBgm_ != -1 ? mapBgm_ : fieldBgm_); }

void PlayerParty::playBattleBGM() { playBgm(eventBattleBgm_ != -1 ? eventBattleBgm_ : battleBgm_); }

void PlayerParty::stopBgm() { kit::stopSound(currentBgm_); }

void PlayerParty::resumeBgm() {
  kit::playSound(currentBgm_, kit::PlayMode::Loop, kit::PlayFrom::Start);
}

void PlayerParty::updateFrameColor() {
  if (mode_ == 0) {
    frameColour_ = kFrameWhite;
    return;
  }
  bool hurt = false;
  for (int i = 0; i < outsideCount_; ++i) {
    const PC* pc = getMember(i);
    if (!pc) continue;
    if (pc->getHp() == 0) {
      frameColour_ = kFrameDead;
      return;
    }
    if (pc->getHp() < pc->getMaxHp() / 4) hurt = true;
  }
  if (hurt) {
    frameColour_ = kFrameHurt;
  } else if (mode_ < 101 && timeOfDay_ >= kNightStart) {
    frameColour_ = kFrameNight;
  } else {
    frameColour_ = kFrameWhite;
  }
}
