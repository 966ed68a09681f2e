// The message window: typing by message speed with the typing sound, the
// scroll of a full window and its timing, the empty line that ends the text,
// overlong lines, the key waits; and the light one-line window.
#include "menus/msg_cmd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/graphics.h"
#include "menus/lite_msg_cmd.h"
#include "window_fixture.h"

namespace {

using test::utf8;

// The field layout: the window at (80, 288), line i's text at (96, 320 + 32i).
constexpr int kTextX = 96;
int lineY(int i) { return 320 + 32 * i; }

// n distinct characters: "ＡＢＣ..." then "ぁあぃ...".
std::string chars(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    if (i < 26) {
      s += {'\x82', static_cast<char>(0x60 + i)};
    } else {
      s += {'\x82', static_cast<char>(0x9F + i - 26)};
    }
  }
  return s;
}

class MsgCmdTest : public test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (HasFatalFailure()) return;
    voice_ = SoundEffect::getInstance().getVoiceLow();
    ASSERT_NE(voice_, -1);
  }
  // Records a copy of every presented frame from now on.
  void recordFrames() {
    frames_.clear();
    rec().times.clear();
    rec().onFrame = [this](const kit::Surface& s) { frames_.push_back(s); };
  }
  void setSpeed(int speed) { party().getSetting().storeMsgSpeed(speed); }

  int voice_ = -1;
  std::vector<kit::Surface> frames_;
};

TEST_F(MsgCmdTest, NothingPendingRedrawsFrameAndLinesOnly) {
  MsgCmd m;
  m.setLine("ＡＢ", 0);
  m.setLine("ＣＤ", 2);
  const uint32_t start = rec().ticks();
  const long presents = rec().presentCount();
  m.DrawMsg(voice_);
  EXPECT_TRUE(shows(80, 288, "＆"));
  EXPECT_TRUE(shows(80 + 21 * 16, 288 + 9 * 16, "（"));
  EXPECT_TRUE(shows(kTextX, lineY(0), "ＡＢ"));
  EXPECT_TRUE(isBlack(kTextX, lineY(1)));
  EXPECT_TRUE(shows(kTextX, lineY(2), "ＣＤ"));
  EXPECT_EQ(rec().ticks(), start);
  EXPECT_EQ(rec().presentCount(), presents);
  EXPECT_TRUE(rec().sounds().events().empty());

  // Draw, the cached drawing of other windows, draws nothing here.
  clearScreen();
  m.Draw(true);
  EXPECT_TRUE(isBlack(0, 0, 512, 480));
}

TEST_F(MsgCmdTest, LinesAreTypedInOrderUntilAnEmptyLine) {
  MsgCmd m;
  m.open();
  m.print("ＡＢ\nＣＤ\n");
  EXPECT_EQ(m.getLine(0), "ＡＢ");
  EXPECT_EQ(m.getLine(1), "ＣＤ");
  EXPECT_EQ(m.getLineCount(), 2);
  EXPECT_TRUE(shows(kTextX, lineY(0), "ＡＢ"));
  EXPECT_TRUE(shows(kTextX, lineY(1), "ＣＤ"));

  // An empty line ends the text; what follows it is dropped.
  m.clearMsg();
  m.addMsg("ＥＦ\n\nＧＨ\n");
  EXPECT_EQ(m.getPending(), "ＥＦ\n\nＧＨ\n");
  m.DrawMsg(-1);
  EXPECT_EQ(m.getLine(0), "ＥＦ");
  EXPECT_EQ(m.getLine(1), "");
  EXPECT_EQ(m.getLineCount(), 1);
  EXPECT_EQ(m.getPending(), "");
  EXPECT_TRUE(rec().sounds().events().empty());
}

TEST_F(MsgCmdTest, AFullWindowScrollsInTwoStepsThenTypesAtTheBottom) {
  setSpeed(0);
  MsgCmd m;
  m.open();
  m.print("ＡＡ\nＢＢ\nＣＣ\n");
  ASSERT_EQ(m.getLineCount(), 3);
  recordFrames();
  const uint32_t start = rec().ticks();
  m.addMsg("ＤＤ\n");
  m.DrawMsg(voice_);

  ASSERT_EQ(frames_.size(), 4u);
  std::vector<uint32_t> times;
  for (uint32_t t : rec().times) times.push_back(t - start);
  // Two scroll frames 128 ms apart, then the new line two characters 16 ms apart.
  EXPECT_EQ(times, (std::vector<uint32_t>{0, 128, 272, 288}));
  // Up by 16, then by 32 pixels; the old top line is gone.
  EXPECT_TRUE(isBlack(frames_[0], kTextX, lineY(0), 32, 16));
  EXPECT_TRUE(shows(frames_[0], kTextX, lineY(1) - 16, "ＢＢ"));
  EXPECT_TRUE(shows(frames_[0], kTextX, lineY(2) - 16, "ＣＣ"));
  EXPECT_TRUE(shows(frames_[1], kTextX, lineY(0), "ＢＢ"));
  EXPECT_TRUE(shows(frames_[1], kTextX, lineY(1), "ＣＣ"));
  EXPECT_TRUE(isBlack(frames_[1], kTextX, lineY(2), 32, 16));
  EXPECT_TRUE(shows(frames_[2], kTextX, lineY(2), "Ｄ"));
  EXPECT_TRUE(isBlack(frames_[2], kTextX + 16, lineY(2)));
  EXPECT_TRUE(shows(frames_[3], kTextX, lineY(2), "ＤＤ"));
  EXPECT_EQ(m.getLine(0), "ＢＢ");
  EXPECT_EQ(m.getLine(1), "ＣＣ");
  EXPECT_EQ(m.getLine(2), "ＤＤ");
  EXPECT_EQ(m.getLineCount(), 3);
  // A scrolled line starts the sound once per character taken, and once more
  // for the step that finds the line used up.
  EXPECT_EQ(playTimes(voice_, start), (std::vector<uint32_t>{256, 272, 288}));
}

TEST_F(MsgCmdTest, MessageSpeedSetsCharactersPerStep) {
  struct SpeedCase {
    int speed;
    int perStep;
    int frames;  // for a line of 20 characters
    int kept;    // of a line of 50: line length 20 x characters per step
  };
  for (const SpeedCase& c :
       {SpeedCase{8, 9, 3, 50}, SpeedCase{1, 2, 10, 40}, SpeedCase{0, 1, 20, 20}}) {
    SCOPED_TRACE(c.speed);
    setSpeed(c.speed);
    MsgCmd m;
    m.open();
    recordFrames();
    m.print(chars(20) + "\n");
    ASSERT_EQ(static_cast<int>(frames_.size()), c.frames);
    EXPECT_TRUE(shows(frames_[0], kTextX, lineY(0), chars(c.perStep)));
    EXPECT_TRUE(isBlack(frames_[0], kTextX + 16 * c.perStep, lineY(0)));
    EXPECT_TRUE(shows(kTextX, lineY(0), chars(20)));

    // An overlong line loses its tail; the next line goes on below.
    m.open();
    m.print(chars(50) + "\nＺ\n");
    EXPECT_EQ(m.getLine(0), chars(c.kept));
    EXPECT_EQ(m.getLine(1), "Ｚ");
    EXPECT_EQ(m.getLineCount(), 2);
  }
}

TEST_F(MsgCmdTest, ALongLineStopsAtTheWindowsRightBorder) {
  // The field window's right border stands at x 416 (22 cells from 80); the
  // text holds 20 characters from 96. A longer line (as a file in the wrong
  // encoding makes, its bytes read in pairs) draws nothing on the border or
  // past it, at every speed, and scrolling keeps it inside.
  for (int speed : {8, 1, 0}) {
    SCOPED_TRACE(speed);
    setSpeed(speed);
    clearScreen();
    MsgCmd m;
    m.open();
    m.print(chars(50) + "\n" + chars(30) + "\n" + chars(25) + "\n" + chars(40) + "\n");
    for (int line = 0; line < MsgCmd::kLines; ++line) {
      EXPECT_TRUE(shows(kTextX, lineY(line), m.getLine(line).substr(0, 40))) << line;
      EXPECT_TRUE(shows(416, lineY(line), "＄")) << line;
    }
    EXPECT_TRUE(isBlack(432, 288, 812 - 432, 160));
  }
}

TEST_F(MsgCmdTest, TypingSoundStartsForEveryCharacter) {
  struct SoundCase {
    int speed;
    std::vector<uint32_t> plays;
  };
  // Per step: one start before each character taken, one more after the
  // step's wait; the step that finds the line used up starts it too.
  const SoundCase cases[] = {
      {0, {0, 16, 16, 32, 32, 48, 48}},
      {1, {0, 0, 16, 16, 16, 32, 32, 32}},
  };
  for (const SoundCase& c : cases) {
    SCOPED_TRACE(c.speed);
    setSpeed(c.speed);
    MsgCmd m;
    m.open();
    rec().sounds().clear();
    const uint32_t start = rec().ticks();
    m.addMsg("ＡＢＣ\n");
    m.DrawMsg(voice_);
    EXPECT_EQ(playTimes(voice_, start), c.plays) << rec().sounds().text();
    for (const kit::SoundEvent& e : rec().sounds().events()) {
      EXPECT_EQ(e.mode, kit::PlayMode::Background);
      EXPECT_EQ(e.from, kit::PlayFrom::Start);
    }
  }
}

TEST_F(MsgCmdTest, WaitKeyBlinksUnderTheTextUntilAKeyIsDownAndClicks) {
  MsgCmd m;
  m.open();
  m.print("ＡＢ\nＣＤ\n");
  const int click = soundHandle("Click.wav");
  recordFrames();
  rec().queueIdle(2);
  rec().queueKeys({kCheck});
  EXPECT_EQ(m.waitKey(), 0);
  ASSERT_EQ(frames_.size(), 3u);
  // Centred in the slot of the next line.
  EXPECT_TRUE(shows(frames_[0], 80 + 22 * 8, 288 + 96, "｛"));
  EXPECT_EQ(playTimes(click).size(), 1u);

  // A key still held from the last wait ends the next one at once.
  recordFrames();
  rec().queueKeys({kCheck});
  EXPECT_EQ(m.waitKey(), 0);
  EXPECT_EQ(frames_.size(), 1u);
  EXPECT_EQ(playTimes(click).size(), 2u);

  // A full window: the cursor below the third line.
  m.print("ＥＦ\n");
  recordFrames();
  rec().queueKeys({kDecide});
  m.waitKey();
  ASSERT_EQ(frames_.size(), 1u);
  EXPECT_TRUE(shows(frames_[0], 80 + 22 * 8, 288 + 128, "｛"));
}

TEST_F(MsgCmdTest, WaitKeyStateReturnsTheFirstKeyReachingTheState) {
  MsgCmd m;
  struct WaitCase {
    const char* name;
    std::vector<int> heldBefore;
    std::vector<std::vector<int>> frames;
    int state;
    int result;
    int updates;
  };
  const WaitCase cases[] = {
      {"cancel pressed", {}, {{kCancel}}, 1, 3, 1},
      {"decide held comes before cancel pressed", {kDecide}, {{kDecide, kCancel}}, 1, 2, 1},
      {"state 3 waits for a fresh press", {kDecide}, {{kDecide}, {}, {kCheck}}, 3, 3, 3},
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.name);
    hold({});
    hold(c.heldBefore);
    for (const auto& f : c.frames) rec().queueKeys(f);
    const long reads = rec().keyReads();
    const long presents = rec().presentCount();
    EXPECT_EQ(m.waitKeyState(c.state), c.result);
    EXPECT_EQ(rec().keyReads() - reads, c.updates);
    EXPECT_EQ(rec().presentCount(), presents);
  }
}

TEST_F(MsgCmdTest, LayoutsAndLifecycle) {
  MsgCmd m;
  EXPECT_EQ(m.getName(), "msg");
  EXPECT_EQ(m.getCursorGlyph(), "｛");
  m.setMode("Battle");
  EXPECT_EQ(m.getX(), 48);
  EXPECT_EQ(m.getY(), 288);
  EXPECT_EQ(m.getWidth(), 26);
  EXPECT_EQ(m.getHeight(), 10);
  EXPECT_EQ(m.getLineLength(), 24);
  m.setMode("Title");
  EXPECT_EQ(m.getX(), 48);
  m.setMode("Field");
  EXPECT_EQ(m.getX(), 80);
  EXPECT_EQ(m.getWidth(), 22);
  EXPECT_EQ(m.getLineLength(), 20);

  m.print("ＡＢ\n");
  m.addMsg("ＣＤ\n");
  m.clearMsg();
  EXPECT_EQ(m.getLine(0), "");
  EXPECT_EQ(m.getLineCount(), 0);
  EXPECT_FALSE(m.isVisible());
  m.open();
  EXPECT_TRUE(m.isVisible());
  EXPECT_EQ(m.getPending(), "ＣＤ\n");
  m.DrawMsg(-1);
  m.close();
  EXPECT_FALSE(m.isVisible());
  EXPECT_EQ(m.getLine(0), "");
  EXPECT_EQ(m.getLineCount(), 0);
}

class LiteMsgCmdTest : public test::WindowTest {};

TEST_F(LiteMsgCmdTest, LengthSetsTheWidthAtTheNextDraw) {
  LiteMsgCmd w;
  w.setPos(100, 100);
  w.setValuable("Msg", std::string("ＡＢＣ"));
  w.setValuable("Len", 4);
  w.Draw(true);
  int gw = 0, gh = 0;
  ASSERT_TRUE(kit::getGraphSize(w.getImage(), gw, gh));
  EXPECT_EQ(gw, 6 * 16);
  EXPECT_EQ(gh, 4 * 16);
  EXPECT_TRUE(shows(116, 132, "ＡＢＣ"));
  // No cursor: the left edge stays as the frame drew it.
  EXPECT_TRUE(shows(100, 132, "”"));

  w.setValuable("Len", 10);
  EXPECT_EQ(w.getWidth(), 12);
  clearScreen();
  w.Draw(true);
  ASSERT_TRUE(kit::getGraphSize(w.getImage(), gw, gh));
  EXPECT_EQ(gw, 12 * 16);
  EXPECT_TRUE(shows(100 + 11 * 16, 100, "’"));

  // Another key: an error box, nothing changed.
  w.setValuable("Text", std::string("ＸＸ"));
  EXPECT_EQ(w.getText(), "ＡＢＣ");
  EXPECT_EQ(w.getLength(), 10);
  ASSERT_EQ(rec().boxes().size(), 1u);
  EXPECT_EQ(utf8(rec().boxes()[0].text), utf8("LiteMsgCmd::setValuableのKeyの値が不正です"));
}

TEST_F(LiteMsgCmdTest, AMessageLongerThanItsLengthStopsAtTheBorder) {
  LiteMsgCmd w;
  w.setPos(100, 100);
  w.setValuable("Msg", std::string("ＡＢＣＤＥＦＧＨ"));
  w.setValuable("Len", 4);
  clearScreen();
  w.Draw(true);
  EXPECT_TRUE(shows(116, 132, "ＡＢＣＤ"));
  EXPECT_TRUE(shows(100 + 5 * 16, 132, "＄"));
  EXPECT_TRUE(isBlack(100 + 6 * 16, 100, 812 - 196, 64));
}

TEST_F(LiteMsgCmdTest, OpenLeavesItHiddenAndWaitKeyPresentsUntilAKey) {
  LiteMsgCmd w;
  w.open();
  EXPECT_FALSE(w.isVisible());
  w.setVisible(true);
  w.close();
  EXPECT_FALSE(w.isVisible());

  const long presents = rec().presentCount();
  rec().queueIdle(1);
  rec().queueKeys({kDecide});
  EXPECT_EQ(w.waitKey(), 0);
  EXPECT_EQ(rec().presentCount() - presents, 2);
  EXPECT_EQ(playTimes(soundHandle("Click.wav")).size(), 1u);
}

}  // namespace
