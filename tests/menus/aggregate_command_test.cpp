// Command sets: the drawing order by current act and the message window's
// z-order, what setActCmd opens and shows, auto-close, closing all, the
// window factory, and finding windows by name.
#include "menus/aggregate_command.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "menus/lite_msg_cmd.h"
#include "window_fixture.h"

namespace {

using test::utf8;

// The smallest derived set: it opens and closes nothing of its own.
class PlainSet : public AggregateCommand {
 public:
  void open() override {}
  void close() override {}
};

class AggregateCommandTest : public test::WindowTest {};

TEST_F(AggregateCommandTest, DrawOrderFollowsTheActAndTheMessageWindowsZOrder) {
  // Windows 0 and 1 lie over the message window's first line, each showing
  // its own label where the message window shows "ＭＭ": the probe shows
  // whichever was drawn last.
  constexpr int probeX = 96, probeY = 320;
  struct OrderCase {
    const char* name;
    int act;
    int msgZ;
    bool shown0, shown1, shownMsg;
    bool drawOn;
    std::string top;  // "": nothing drawn
  };
  const OrderCase cases[] = {
      {"no act: nothing, not even the message window", -2, 0, true, true, true, true, ""},
      {"drawing off", -1, 0, true, true, true, false, ""},
      {"message act: the other windows over the message window, in slot order", -1, 0, true, true,
       true, true, "Ｂ"},
      {"message act, window 1 hidden", -1, 0, true, false, true, true, "Ａ"},
      {"message window in front of the other windows", -1, 1, true, true, true, true, "ＭＭ"},
      {"the current window over the message window in front", 0, 1, true, true, true, true, "Ａ"},
      {"the current window is drawn even when hidden", 0, 0, false, true, true, true, "Ａ"},
      {"message window alone", -1, 0, false, false, true, true, "ＭＭ"},
      {"an act past the slots draws the others", 5, 0, true, false, true, true, "Ａ"},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlainSet set;
    set.setCmdNum(2);
    const char* labels[] = {"Ａ", "Ｂ"};
    for (int i = 0; i < 2; ++i) {
      MetaCmd& w = *set.getCmd(i);
      w.setCmd(std::string("w") + std::to_string(i), 1, {labels[i]});
      w.setPos(80, 288);
      w.setWidth(6);
    }
    MsgCmd& msg = set.getMsgCmd();
    msg.setLine("ＭＭ", 0);
    msg.setZOrder(c.msgZ);
    set.setActCmd(c.act);
    set.setCmdVisible(0, c.shown0);
    set.setCmdVisible(1, c.shown1);
    set.setCmdVisible(-1, c.shownMsg);
    set.setDrawEnabled(c.drawOn);
    clearScreen();
    set.Draw();
    if (c.top.empty()) {
      EXPECT_TRUE(isBlack(0, 0, 512, 480));
    } else {
      EXPECT_TRUE(shows(probeX, probeY, c.top)) << utf8(c.top);
    }
  }
}

TEST_F(AggregateCommandTest, AMarkGoesWithTheCharacterALaterWindowHides) {
  // Window 0 shows "ガンツ" in its second row: the character ガ in the cell
  // (96, 96), its mark in the cell above. Window 1 is drawn after it (or, as
  // the current window, before it: then window 0 is drawn over it).
  constexpr int markX = 96, markY = 80;
  struct Case {
    const char* name;
    int x, y;  // window 1's place
    bool shown1;
    int act;
    bool markShown;  // the mark's pixels, else a black cell
    int height = 0;  // window 1's height in cells; 0: from its item
  };
  const Case cases[] = {
      {"nothing over the word", 80, 96, false, -1, true},
      {"a window over the character, its top edge under the mark", 80, 96, true, -1, false},
      // A window two cells high: its top edge over the mark, its bottom edge
      // over the character. Nothing is blacked out over that window.
      {"a window over the character and the mark", 80, 80, true, -1, true, 2},
      {"the same window current", 80, 96, true, 1, false},
      {"the same window under the word's window", 80, 96, true, 0, true},
      {"a window beside the word", 160, 96, true, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlainSet set;
    set.setCmdNum(2);
    MetaCmd& words = *set.getCmd(0);
    words.setCmd("words", 2, {"あいう", "ガンツ"});
    words.setPos(64, 32);
    words.setWidth(8);
    words.setColumnX(2, 0);
    MetaCmd& over = *set.getCmd(1);
    over.setCmd("over", 1, {"Ａ"});
    over.setPos(c.x, c.y);
    over.setWidth(4);
    over.setHeight(c.height);
    set.setActCmd(-1);
    set.setCmdVisible(-1, false);
    set.setCmdVisible(0, true);
    set.setCmdVisible(1, c.shown1);
    if (c.act >= 0) set.setActCmd(c.act);
    // Drawn anew, then from the kept pictures.
    for (int frame = 0; frame < 2; ++frame) {
      clearScreen();
      set.Draw();
      EXPECT_EQ(!isBlack(markX, markY), c.markShown) << "frame " << frame;
      // The character's own cell stays as drawn: window 1's frame or ガ's glyph.
      EXPECT_FALSE(isBlack(markX, markY + 16)) << "frame " << frame;
    }
  }
}

TEST_F(AggregateCommandTest, SetActCmdOpensShowsAndHidesTheParty) {
  PlainSet set;
  set.setCmdNum(11);
  for (int i = 0; i < 11; ++i) {
    set.getCmd(i)->setCmd("w" + std::to_string(i), 3, {"Ａ", "Ｂ", "Ｃ"});
  }
  EXPECT_EQ(set.getActCmd(), -2);
  MetaCmd& five = *set.getCmd(5);
  five.setCursor(2);
  set.setActCmd(5);
  EXPECT_EQ(set.getActCmd(), 5);
  EXPECT_EQ(set.getPrevAct(), -2);
  EXPECT_TRUE(five.isVisible());
  EXPECT_TRUE(five.isCursorVisible());
  EXPECT_EQ(five.getCursor(), 0);
  EXPECT_FALSE(party().isVisible());

  set.setActCmd(-2);
  EXPECT_TRUE(party().isVisible());
  EXPECT_TRUE(five.isVisible());
  EXPECT_EQ(set.getPrevAct(), 5);

  // Past the slots: only the acts change and the party is hidden.
  set.setActCmd(11);
  EXPECT_EQ(set.getActCmd(), 11);
  EXPECT_FALSE(party().isVisible());
  for (int i = 0; i < 11; ++i) EXPECT_EQ(set.getCmd(i)->isVisible(), i == 5) << i;
  EXPECT_FALSE(set.getMsgCmd().isVisible());

  set.showMsgCmd();
  EXPECT_EQ(set.getActCmd(), -1);
  EXPECT_TRUE(set.getMsgCmd().isVisible());
  set.setPrevAct(3);
  EXPECT_EQ(set.getPrevAct(), 3);

  // Closing all hides every window and keeps the act.
  set.closeAll();
  EXPECT_FALSE(five.isVisible());
  EXPECT_FALSE(set.getMsgCmd().isVisible());
  EXPECT_EQ(set.getActCmd(), -1);
}

TEST_F(AggregateCommandTest, CloseActCmdClosesOnlyAnAutoClosingCurrentWindow) {
  PlainSet set;
  set.setCmdNum(2);
  set.setActCmd(1);
  MetaCmd& one = *set.getCmd(1);
  set.closeActCmd();
  EXPECT_TRUE(one.isVisible());
  one.setAutoClose(true);
  set.closeActCmd();
  EXPECT_FALSE(one.isVisible());

  set.setActCmd(-1);
  set.getMsgCmd().setAutoClose(true);
  set.closeActCmd();
  EXPECT_FALSE(set.getMsgCmd().isVisible());

  // No window for the act: nothing happens.
  set.getCmd(0)->setAutoClose(true);
  set.getCmd(0)->setVisible(true);
  set.setActCmd(7);
  set.closeActCmd();
  EXPECT_TRUE(set.getCmd(0)->isVisible());
}

TEST_F(AggregateCommandTest, FactoryAndLookUps) {
  PlainSet set;
  set.setCmdNum(4);
  EXPECT_EQ(set.getCmdCount(), 4);
  const MetaCmd* before = set.getCmd(3);
  MetaCmd* lite = set.changeCmd(3, "LiteMsg");
  ASSERT_NE(lite, nullptr);
  EXPECT_NE(lite, before);
  EXPECT_EQ(set.getCmd(3), lite);
  EXPECT_NE(dynamic_cast<LiteMsgCmd*>(lite), nullptr);
  MetaCmd* plain = set.changeCmd(3, "Whatever");
  EXPECT_EQ(typeid(*plain), typeid(MetaCmd));
  EXPECT_EQ(set.changeCmd(4, "LiteMsg"), nullptr);
  EXPECT_EQ(set.changeCmd(-1, "LiteMsg"), nullptr);
  EXPECT_EQ(set.getCmdCount(), 4);

  EXPECT_EQ(set.getCmd(-1), &set.getMsgCmd());
  EXPECT_EQ(set.getCmd(-2), nullptr);
  EXPECT_EQ(set.getCmd(4), nullptr);

  set.getCmd(1)->setCmd("YesNo", 2, {"はい", "いいえ"});
  set.getCmd(2)->setCmd("YesNo", 2, {"はい", "いいえ"});
  EXPECT_EQ(&set.getMetaCmd("YesNo"), set.getCmd(1));

  // The message window is not searched.
  for (const char* name : {"msg", "Missing"}) {
    SCOPED_TRACE(name);
    try {
      set.getMetaCmd(name);
      ADD_FAILURE() << "not fatal";
    } catch (const kit::FatalExit& e) {
      EXPECT_EQ(utf8(e.reason), utf8("AggregateCommand::getMetaCmdで呼び出そうとしたMetaCmd:" +
                                     std::string(name) + "が存在しません"));
    }
  }

  // New slots replace the old ones.
  set.setCmdNum(2);
  EXPECT_EQ(set.getCmdCount(), 2);
  EXPECT_EQ(set.getCmd(1)->getName(), "");
  EXPECT_EQ(set.runActCmd(), 0);
}

}  // namespace
