// The party's music (default field and battle pieces, the map's piece, the
// piece playing now) and the colour of the window frames.
#include "data/data_names.h"
#include "data/player_party.h"
#include "kit/files.h"
#include "kit/sound.h"
#include "shell/bgm_loader.h"
#include "shell/data_warnings.h"
#include "shell/message_boxes.h"

std::string PlayerParty::bookLineTwoCell(std::string_view cell) {
  return std::string("ぼうけんのしょ（新しいゲームでは") + kDefaultSavePath + "）の2行目の" +
         std::string(cell);
}

// The old handle is always freed first, so any failure leaves -1, and an empty name means silence
// with no warning. The missing-file warning appears only when loading failed, missingText is given
// and the file is absent; loadMapBGM passes no text, so a map's missing piece is silent.
void PlayerParty::replaceBgm(int& handle, std::string_view name, std::string_view missingText) {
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
  const std::string path = std::string(kBgmFolder) + std::string(name);
  handle = loadBgm(path);
  if (handle != -1 || missingText.empty() || kit::fileExists(path)) return;
  warnAboutFile(path, "", missingText, path + "\nがありません。\n" + std::string(missingText));
}

void PlayerParty::setFieldBGM(std::string_view name) {
  fieldBgmName_ = name;
  replaceBgm(fieldBgm_, name,
             bookLineTwoCell("FieldBGM（フィールドの曲）が「") + quoteForBox(name) +
                 "」です。曲のないマップでは、曲が流れません。");
}

void PlayerParty::setBattleBGM(std::string_view name) {
  battleBgmName_ = name;
  replaceBgm(battleBgm_, name,
             bookLineTwoCell("BattleBGM（せんとうの曲）が「") + quoteForBox(name) +
                 "」です。せんとうでは曲が流れません。");
}

void PlayerParty::loadMapBGM(std::string_view name) { replaceBgm(mapBgm_, name); }

// Asking for the piece already playing does nothing, so it is not restarted from the top.
void PlayerParty::playBgm(int wanted) {
  if (wanted == currentBgm_) return;
  kit::stopSound(currentBgm_);
  currentBgm_ = wanted;
  kit::playSound(currentBgm_, kit::PlayMode::Loop, kit::PlayFrom::Start);
}

// A map's own piece wins over the field piece, just as an event's battle piece wins over the
// default battle piece.
void PlayerParty::playFieldBGM() { playBgm(mapBgm_ != -1 ? mapBgm_ : fieldBgm_); }

void PlayerParty::playBattleBGM() { playBgm(eventBattleBgm_ != -1 ? eventBattleBgm_ : battleBgm_); }

void PlayerParty::stopBgm() { kit::stopSound(currentBgm_); }

// Playback restarts from the start of the piece, not from where stopBgm left it.
void PlayerParty::resumeBgm() {
  kit::playSound(currentBgm_, kit::PlayMode::Loop, kit::PlayFrom::Start);
}

// Mode 0 is always white. A walking member at 0 HP wins over everything else. Hurt means HP below
// max/4 in integer division, so a max of 10 gives 2 and only HP 1 or 0 counts. Night colour
// applies only below mode 101.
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
