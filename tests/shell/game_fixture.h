// The bundled game in a test: a copy of the bundled GameData as the file
// root, a headless backend that hands the test every presented frame, every
// key read and every message box, save books written from the bundled
// new-game template, and the start-up of the entry function up to the title
// for tests that run the title and the opening menu on their own.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_tables.h"
#include "data/party_pointers.h"
#include "data/player_party.h"
#include "kit/graphics.h"
#include "kit/headless/headless_backend.h"
#include "kit/image.h"
#include "kit/input.h"
#include "kit/system.h"
#include "shell/bitmap_font.h"
#include "shell/inside_settings.h"
#include "shell/screen_effect.h"
#include "shell/shared_values.h"
#include "shell/sound_effect.h"
#include "support/bundled_assets.h"
#include "support/screen_text.h"

namespace test {

class GameRecorder : public kit::HeadlessBackend {
 public:
  void present(const kit::Surface& screen, int clientWidth) override {
    HeadlessBackend::present(screen, clientWidth);
    if (onFrame) onFrame(screen);
  }
  bool readKeys(uint8_t keys[256]) override {
    const bool ok = HeadlessBackend::readKeys(keys);
    if (keySource) keySource(keys);
    ++reads;
    if (onKeyRead) onKeyRead();
    return ok;
  }
  kit::BoxAnswer showBox(std::string_view title, std::string_view text,
                         kit::BoxKind kind) override {
    const kit::BoxAnswer answer = HeadlessBackend::showBox(title, text, kind);
    if (onBox) onBox();
    return answer;
  }
  long reads = 0;
  std::function<void(const kit::Surface&)> onFrame;
  std::function<void()> onKeyRead;
  std::function<void()> onBox;
  // Where set, it may change the keys of each read (after the script gave
  // them), as fingers on a clock of their own would.
  std::function<void(uint8_t keys[256])> keySource;
};

class BundledGameTest : public KitTest {
 protected:
  static constexpr int kDecide = kit::key::X;
  static constexpr int kCancel = kit::key::Z;
  static constexpr kit::Color kWhite = kit::rgb(255, 255, 255);

  void SetUp() override {
    KitTest::SetUp();
    resetProcess();
    installRecorder();
    copyBundledGame(dir().path());
  }
  void TearDown() override {
    setPartyPointers(nullptr);
    party_.reset();
    resetProcess();
    KitTest::TearDown();
  }
  // The process-wide objects the entry function builds, forgotten.
  static void resetProcess() {
    resetDataTables();
    ScreenEffect::resetInstance();
    SoundEffect::resetInstance();
    resetBitmapFonts();
    resetSharedValues();
  }
  // A fresh recording backend (not yet initialised).
  GameRecorder& installRecorder() {
    auto owned = std::make_unique<GameRecorder>();
    rec_ = owned.get();
    kit::setBackend(std::move(owned));
    return *rec_;
  }
  GameRecorder& rec() { return *rec_; }

  // The entry function's start-up up to the title screen, with a party of
  // the test's own.
  PlayerParty& startUp() {
    EXPECT_EQ(kit::init(), 0);
    kit::setDrawTarget(kit::kBackBuffer);
    loadBitmapFonts();
    party_ = std::make_unique<PlayerParty>();
    setPartyPointers(party_.get());
    readInsideSettings(party_->getInsideSettings());
    ScreenEffect::getInstance().setVSync(getPacingSetting());
    buildDataTables();
    return *party_;
  }
  PlayerParty& party() { return *party_; }

  // A press: one key read with the key down, one with it up.
  void queuePress(int key) {
    rec().queueKeys({key});
    rec().queueIdle(1);
  }
  void queuePresses(std::initializer_list<int> keys) {
    for (int key : keys) queuePress(key);
  }
  // Ends a run of the entry function at the next key read after the script.
  void queueClose() {
    kit::HeadlessBackend::InputFrame close;
    close.close = true;
    rec().queueInput(close);
  }

  static std::string bookPath(int book) {
    return "GameData/save/save" + std::to_string(book) + ".csv";
  }
  static std::string settingPath(int book) {
    return "GameData/save/setting" + std::to_string(book) + ".csv";
  }
  // Book n made from the bundled template with the hero's name and play time
  // in its game line.
  void writeBook(int book, std::string_view name, int playMs) {
    std::string text = dir().read("GameData/System/DefaultSave.csv");
    const size_t line2 = text.find('\n') + 1;
    const size_t timeEnd = text.find(',', text.find(',', line2) + 1);
    text.replace(line2, timeEnd - line2, std::string(name) + "," + std::to_string(playMs));
    dir().write(bookPath(book), text);
  }
  // Book 0 from the template with no start-up script, the party on map
  // (name, id) at (x, y) facing `facing` (0 up, 2 down), the event flags
  // given set, and `gold`.
  void writeBookOn(const std::string& map, int id, int x, int y, const std::vector<int>& flags,
                   int facing = 0, int gold = 150) {
    writeBook(0, "ゆう", 0);
    std::string book = dir().read(bookPath(0));
    auto swap = [&book](const std::string& from, const std::string& to) {
      const size_t at = book.find(from);
      ASSERT_NE(at, std::string::npos) << from;
      book.replace(at, from.size(), to);
    };
    swap(",Start,150,", ",," + std::to_string(gold) + ",");  // no start-up script
    swap("\n10,10,2,", "\n" + std::to_string(x) + "," + std::to_string(y) + "," +
                           std::to_string(facing) + ",");
    swap("Town,1,再開Map,", map + "," + std::to_string(id) + ",再開Map,");
    std::string row = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,";
    for (int f : flags) row[static_cast<size_t>(2 * f)] = '1';
    swap("E,v,e,n,t,F,l,a,g,\n0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,", "E,v,e,n,t,F,l,a,g,\n" + row);
    dir().write(bookPath(0), book);
  }

  // Whether the screen shows the text at (x, y), white unless said.
  static bool shows(const kit::Surface& screen, int x, int y, std::string_view text,
                    kit::Color colour = kWhite) {
    return showsText(screen, x, y, text, colour);
  }
  // Whether the 512 x 480 game view is black.
  static bool isBlackView(const kit::Surface& screen) {
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 512; ++x)
        if ((screen.at(x, y) & 0xFFFFFF) != 0) return false;
    return true;
  }
  static const kit::Surface& front() { return *kit::graphSurface(kit::kFrontBuffer); }
  static const kit::Surface& back() { return *kit::graphSurface(kit::kBackBuffer); }

  // With HAKONIWA_SHOTS naming a folder, the game view of the screen shown
  // is saved there as <name>.png for a person to look at.
  void saveShot(const std::string& name) {
    const char* folder = std::getenv("HAKONIWA_SHOTS");
    if (!folder) return;
    kit::Surface view(512, 480);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 512; ++x) view.at(x, y) = front().at(x, y);
    const std::string file = name + ".png";
    ASSERT_TRUE(kit::savePngFile(view, file));
    std::filesystem::copy_file(dir().path() / file, std::filesystem::path(folder) / file,
                               std::filesystem::copy_options::overwrite_existing);
  }

 private:
  GameRecorder* rec_ = nullptr;
  std::unique_ptr<PlayerParty> party_;
};

}  // namespace test
