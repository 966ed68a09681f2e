// A running game for the fuzz drivers and benchmarks that run event scripts:
// a temporary file root holding a copy of the bundled GameData, the kit
// started as the entry function starts it, the party of a new book made from
// the bundled template, and the field on the book's map, walking. Every key
// wait inside a command gets the decide key, so a script never waits for a
// player. Header-only, because the fuzz and benchmark programs link none of
// the test support sources.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/data_tables.h"
#include "data/party_pointers.h"
#include "data/player_party.h"
#include "field/field.h"
#include "kit/files.h"
#include "kit/graphics.h"
#include "kit/headless/headless_backend.h"
#include "kit/input.h"
#include "kit/random.h"
#include "kit/system.h"
#include "shell/bitmap_font.h"
#include "game/entry.h"
#include "shell/inside_settings.h"
#include "shell/screen_effect.h"
#include "shell/shared_values.h"
#include "shell/sound_effect.h"
#include "support/fuzz_root.h"

namespace test {

// The headless backend whose key reads, when no input is queued, press and
// release the decide key in turn.
class AutoKeyBackend : public kit::HeadlessBackend {
 public:
  bool readKeys(uint8_t keys[256]) override {
    if (pendingInput() == 0) {
      queueKeys(press_ ? std::vector<int>{kit::key::X} : std::vector<int>{});
      press_ = !press_;
    }
    return HeadlessBackend::readKeys(keys);
  }

 private:
  bool press_ = false;
};

class ScriptWorld {
 public:
  explicit ScriptWorld(const std::string& name) : root_(name) {
    std::filesystem::copy(std::filesystem::path(HAKONIWA_SOURCE_DIR) / "GameData",
                          std::filesystem::path(root_.path()) / "GameData",
                          std::filesystem::copy_options::recursive);
    build();
  }
  ~ScriptWorld() { release(); }
  ScriptWorld(const ScriptWorld&) = delete;
  ScriptWorld& operator=(const ScriptWorld&) = delete;

  Field& field() { return *field_; }
  PlayerParty& party() { return *party_; }
  kit::HeadlessBackend& hb() { return *kit::headlessBackend(); }
  void put(const std::string& path, const std::string& bytes) const { root_.put(path, bytes); }
  // Removes a file of the copy (an ASCII path below the root).
  void remove(const std::string& path) const {
    std::filesystem::remove(std::filesystem::path(root_.path()) / path);
  }

  // Everything made anew on the same files (after a fatal box ended the kit).
  void rebuild() {
    release();
    build();
  }

  // The party and the field made anew from the new book, with the random
  // sources seeded again and the shared values (the last damage and cost)
  // back to their start, on the tables, fonts and effects already loaded:
  // what one run does to the game is undone for the next at a fraction of
  // the cost of rebuild().
  void restart() {
    field_.reset();
    setPartyPointers(nullptr);
    party_.reset();
    resetSharedValues();
    seedRandom();
    makeParty();
  }

  // One pass of the frame loop, with the keys read first (the screen is not
  // cleared: nobody looks at it).
  void frame() {
    party_->updateKeys();
    runFieldFrame(*party_, *field_);
  }
  // Starts a text as the field starts its own scripts.
  void start(const std::string& text) {
    field_->runScriptText(text, Field::kBeginStep, 0);
    field_->setMode(Field::kModeScript);
  }
  // Whether the game is in one of the field's modes (not in a battle, at
  // the title or in a mode the frame loop handles elsewhere).
  bool inField() const {
    const int m = party_->getMode();
    return m == Field::kModeWalk || m == Field::kModeMenu || m == Field::kModeScript ||
           m == Field::kModeChoice || m == Field::kModeSetup;
  }

 private:
  static void resetProcess() {
    resetDataTables();
    ScreenEffect::resetInstance();
    SoundEffect::resetInstance();
    resetBitmapFonts();
    resetSharedValues();
  }

  void build() {
    resetProcess();
    kit::setBackend(std::make_unique<AutoKeyBackend>());
    kit::init();
    seedRandom();
    kit::setDrawTarget(kit::kBackBuffer);
    loadBitmapFonts();
    makeParty();
    hb().setPresentCost(0, 0);
  }

  static void seedRandom() {
    kit::crtSrand(1);
    kit::seedKitRandom(1);
    kit::seedCosmeticRandom(2);
  }

  // The party of a new book on its start map; the tables are built on the
  // first call.
  void makeParty() {
    party_ = std::make_unique<PlayerParty>();
    setPartyPointers(party_.get());
    readInsideSettings(party_->getInsideSettings());
    ScreenEffect::getInstance().setVSync(getPacingSetting());
    buildDataTables();
    std::string book;
    kit::readBinaryFile("GameData/System/DefaultSave.csv", book);
    kit::writeFileAtomic(PlayerParty::bookPath(0), book);
    party_->load(0);
    field_ = std::make_unique<Field>(party_.get(), party_->getMapName());
    field_->changeMap(party_->getMapName(), party_->getX(), party_->getY(), false);
    field_->setMode(Field::kModeWalk);
  }

  void release() {
    field_.reset();
    setPartyPointers(nullptr);
    party_.reset();
    resetProcess();
  }

  FuzzRoot root_;
  std::unique_ptr<PlayerParty> party_;
  std::unique_ptr<Field> field_;
};

}  // namespace test
