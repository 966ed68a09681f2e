/*
 * Puts files of the bundled GameData tree, found below HAKONIWA_SOURCE_DIR, into a test's
 * temporary root. Tests pick one of two paths. copyBundled copies named files to the same relative
 * paths and stops the test on the first missing one. copyBundledGame copies the whole tree and
 * then deletes the top-level CSV files of its save folder.
 */
#include "support/bundled_assets.h"

#include <stdexcept>
#include <string>

namespace test {

// Relative paths in '/' form, so they join the same way onto the source folder and onto the
// temporary root.
const std::initializer_list<std::string_view> kGlyphSheets = {
    "GameData/Editer/halfnumber.bmp", "GameData/Editer/halfnumber_blue.bmp",
    "GameData/System/KZ_Integer.bmp", "GameData/System/KZ_Alphabet.bmp",
    "GameData/System/KZ_HIRA.bmp",    "GameData/System/KZ_KATA.bmp",
    "GameData/System/KZ_Symbol.bmp",
};

const std::initializer_list<std::string_view> kEffectSounds = {
    "GameData/EffectData/Sound/Click.wav",    "GameData/EffectData/Sound/Ready.wav",
    "GameData/EffectData/Sound/Hit.wav",      "GameData/EffectData/Sound/Critical.wav",
    "GameData/EffectData/Sound/Spell.wav",    "GameData/EffectData/Sound/Win.wav",
    "GameData/EffectData/Sound/LevelUP.wav",  "GameData/EffectData/Sound/VoiceHi.wav",
    "GameData/EffectData/Sound/VoiceMid.wav", "GameData/EffectData/Sound/VoiceLow.wav",
    "GameData/EffectData/Sound/Footfall.wav", "GameData/EffectData/Sound/Falldown.wav",
    "GameData/EffectData/Sound/WarpIn.wav",   "GameData/EffectData/Sound/WarpOut.wav",
    "GameData/EffectData/Sound/Church.wav",
};

std::filesystem::path sourceFile(std::string_view relative) {
  return std::filesystem::path(HAKONIWA_SOURCE_DIR) / std::filesystem::path(relative);
}

void copyBundled(const TempDir& dir, std::initializer_list<std::string_view> relatives) {
  for (std::string_view rel : relatives) {
    const std::filesystem::path from = sourceFile(rel);
    const std::filesystem::path to = dir.path() / std::filesystem::path(rel);
    std::error_code ec;
    // An error from making the folders is not checked here, because copy_file sets or clears ec
    // again; only the copy's own result reaches the check below.
    std::filesystem::create_directories(to.parent_path(), ec);
    // overwrite_existing lets a test copy the same file twice into one root without an error.
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
      // ADD_FAILURE records the missing file in the test log, and the throw then ends the test
      // before it runs without that file.
      ADD_FAILURE() << "cannot copy bundled " << rel << ": " << ec.message();
      throw std::runtime_error("missing bundled file " + std::string(rel));
    }
  }
}

void copyBundledGame(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  const fs::path to = root / "GameData";
  // Without an error_code this call throws on failure, so a tree that cannot be copied ends the
  // caller at once.
  fs::copy(sourceFile("GameData"), to, fs::copy_options::recursive);
  std::error_code ec;
  // With ec, a missing save folder just leaves the loop empty; only direct entries are looked at,
  // not subfolders, and remove throws if a deletion fails.
  for (const fs::directory_entry& entry : fs::directory_iterator(to / "save", ec))
    if (entry.path().extension() == ".csv") fs::remove(entry.path());
}

}  // namespace test
