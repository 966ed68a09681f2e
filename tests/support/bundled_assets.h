// Copies files of the bundled GameData tree (in the source folder) into a
// test's temporary file root, so a test runs on the real glyph sheets, blend
// mask and sounds without writing into the source tree.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string_view>

#include "support/kit_fixture.h"

namespace test {

// The host path of a file of the source tree (relative, ASCII).
std::filesystem::path sourceFile(std::string_view relative);

// Copies each file to the same relative path below dir; fails the test (and
// throws) when one is missing from the source tree.
void copyBundled(const TempDir& dir, std::initializer_list<std::string_view> relatives);

// Copies the whole bundled GameData tree below root, without the books and
// book settings a person may have made by playing the game in the source tree
// (GameData/save/*.csv): a test starts from the game as the repository holds it.
void copyBundledGame(const std::filesystem::path& root);

// Groups of bundled files.
extern const std::initializer_list<std::string_view> kGlyphSheets;   // the seven sheets
extern const std::initializer_list<std::string_view> kEffectSounds;  // the fifteen sounds

}  // namespace test
