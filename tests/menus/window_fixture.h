// The world a command window runs in, for tests: a party of two members
// behind the window pointers, the bundled glyph sheets, blend mask and
// sounds, and a headless backend that shows the test every presented frame
// with its virtual time. Helpers press keys through the party and read text
// and blank cells off any screen picture.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/party_fixture.h"
#include "data/party_pointers.h"
#include "data/player_party.h"
#include "kit/graphics.h"
#include "kit/headless/headless_backend.h"
#include "kit/input.h"
#include "kit/system.h"
#include "menus/meta_cmd.h"
#include "shell/bitmap_font.h"
#include "shell/screen_effect.h"
#include "shell/sound_effect.h"
#include "support/bundled_assets.h"

namespace test {

// A headless backend that records the time of every presented frame and
// hands each to the test.
class FrameRecorder : public kit::HeadlessBackend {
 public:
  void present(const kit::Surface& screen, int clientWidth) override {
    HeadlessBackend::present(screen, clientWidth);
    times.push_back(ticks());
    if (onFrame) onFrame(screen);
  }
  std::vector<uint32_t> times;
  std::function<void(const kit::Surface&)> onFrame;
};

class WindowTest : public PartyTest {
 protected:
  static constexpr int kDecide = kit::key::X;
  static constexpr int kCheck = kit::key::S;
  static constexpr int kCancel = kit::key::Z;
  static constexpr int kExtra = kit::key::Space;

  void SetUp() override {
    PartyTest::SetUp();
    auto owned = std::make_unique<FrameRecorder>();
    rec_ = owned.get();
    kit::setBackend(std::move(owned));
    ASSERT_EQ(kit::init(), 0);
    copyBundled(dir(), kGlyphSheets);
    copyBundled(dir(), kEffectSounds);
    copyBundled(dir(), {"GameData/EffectData/BlendGraph.bmp"});
    resetBitmapFonts();
    ASSERT_TRUE(loadBitmapFonts());
    ScreenEffect::resetInstance();
    SoundEffect::resetInstance();
    // Frame step 1 on every frame, presents that take no time and no pacing
    // waits: only the windows' own waits move the clock.
    rec_->setPresentCost(0, 0);
    ScreenEffect::getInstance().setVSync(1);
    SoundEffect::getInstance();
    party_ = partyOf({{}, {}});
    setPartyPointers(party_.get());
    loads_ = rec_->sounds().events();
    rec_->sounds().clear();
  }
  void TearDown() override {
    setPartyPointers(nullptr);
    party_.reset();
    ScreenEffect::resetInstance();
    SoundEffect::resetInstance();
    resetBitmapFonts();
    PartyTest::TearDown();
  }

  FrameRecorder& rec() { return *rec_; }
  PlayerParty& party() { return *party_; }

  // One key update with these keys held.
  void hold(std::vector<int> keys) {
    rec_->queueKeys(std::move(keys));
    party_->updateKeys();
  }
  // The key goes down in this update (nothing was held in the one before);
  // key 0 presses nothing.
  void press(int key) {
    hold({});
    if (key != 0) hold({key});
  }

  static const kit::Surface& back() { return *kit::graphSurface(kit::kBackBuffer); }
  static void clearScreen() { kit::clearDrawTarget(); }

  // The picture of the text drawn alone with drawBitmapText in the window
  // colour: 16 pixels a character wide, 16 high. Marks drawn above the text
  // are not in it; marks drawn in the cells (VoicingMarks::InCell) are.
  kit::Surface textPicture(std::string_view text,
                           VoicingMarks marks = VoicingMarks::Above) const {
    const int w = 8 * static_cast<int>(text.size());
    const int g = kit::makeGraph(w, 16);
    kit::setDrawTarget(g);
    drawBitmapText(0, 0, text, party_->getFrameColor(), marks);
    kit::setDrawTarget(kit::kBackBuffer);
    kit::Surface s = *kit::graphSurface(g);
    kit::deleteGraph(g);
    return s;
  }
  // Whether the screen shows the text's picture at (x, y), with its marks
  // drawn as marks says (text on a window's top edge: VoicingMarks::InCell).
  bool shows(const kit::Surface& screen, int x, int y, std::string_view text,
             VoicingMarks marks = VoicingMarks::Above) const {
    const kit::Surface want = textPicture(text, marks);
    if (want.w == 0 || x < 0 || y < 0 || x + want.w > screen.w || y + want.h > screen.h)
      return false;
    for (int j = 0; j < want.h; ++j)
      for (int i = 0; i < want.w; ++i)
        if (screen.at(x + i, y + j) != want.at(i, j)) return false;
    return true;
  }
  bool shows(int x, int y, std::string_view text) const { return shows(back(), x, y, text); }
  // Whether the screen shows the text at (x, y) as a title is drawn.
  bool showsTitle(int x, int y, std::string_view text) const {
    return shows(back(), x, y, text, VoicingMarks::InCell);
  }
  // Whether every pixel of the w x h box at (x, y) is black.
  static bool isBlack(const kit::Surface& screen, int x, int y, int w = 16, int h = 16) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i)
        if (screen.at(i, j) != 0) return false;
    return true;
  }
  static bool isBlack(int x, int y, int w = 16, int h = 16) { return isBlack(back(), x, y, w, h); }
  // A copy of a rectangle of the screen.
  static kit::Surface grab(const kit::Surface& screen, int x, int y, int w, int h) {
    kit::Surface s(w, h);
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) s.at(i, j) = screen.at(x + i, y + j);
    return s;
  }
  static bool samePixels(const kit::Surface& a, const kit::Surface& b) {
    return a.w == b.w && a.h == b.h && a.px == b.px;
  }

  // The times of the plays of one sound handle, from a start time on.
  std::vector<uint32_t> playTimes(int handle, uint32_t since = 0) {
    std::vector<uint32_t> out;
    for (const kit::SoundEvent& e : rec_->sounds().events()) {
      if (e.op == kit::SoundOp::Play && e.handle == handle) out.push_back(e.timeMs - since);
    }
    return out;
  }
  // The handle of a bundled effect sound, as the bank loaded it.
  int soundHandle(std::string_view file) {
    for (const kit::SoundEvent& e : loads_) {
      if (e.path.ends_with(file)) return e.handle;
    }
    return -1;
  }

  // Sets the window up as "list" with n items labelled label(0) to label(n - 1).
  static void fillList(MetaCmd& w, int n) {
    w.setCmd("list", n);
    for (int i = 0; i < n; ++i) w.setLabel(i, label(i));
  }
  // Full-width letter labels: "Ａ" ... "Ｚ" followed by a full-width digit
  // counting the rounds of the alphabet ("Ａ０", ..., "Ｚ０", "Ａ１", ...).
  static std::string label(int i) {
    std::string s = {'\x82', static_cast<char>(0x60 + i % 26)};
    s += {'\x82', static_cast<char>(0x4F + i / 26)};
    return s;
  }

 private:
  FrameRecorder* rec_ = nullptr;
  std::unique_ptr<PlayerParty> party_;
  std::vector<kit::SoundEvent> loads_;
};

}  // namespace test
