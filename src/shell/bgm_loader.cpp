/*
 * Loads a music file and, when a ".txt" file named after it exists, sets the loop start from that
 * file's first number.
 */
#include "shell/bgm_loader.h"

#include <optional>
#include <string>

#include "kit/sound.h"
#include "shell/text_string.h"

int loadBgm(std::string_view path) {
  const int handle = kit::loadSound(path, kit::kSoundVoices);
  std::string loopFile(path);
  loopFile += ".txt";
  if (std::optional<String> text = String::fromFile(loopFile)) {
    kit::setSoundLoopStartMs(handle, text->getInt());
  }
  return handle;
}
