// The script commands of the windows: messages, showing, hiding and ordering
// windows by name, and the choice windows with the branch number each
// answer gives, their places and whether they close after the answer.
#include <gtest/gtest.h>

#include "data/pc.h"
#include "menus/lite_msg_cmd.h"
#include "menus/number_cmd.h"
#include "script_run_fixture.h"

namespace {

using test::ScriptRunTest;

// Each helper builds scripts whose branches type a word, so a test learns which branch ran by
// reading the message transcript rather than interpreter state.
class WindowCommands : public ScriptRunTest {
 protected:
  // The opener, then a block whose branches 1 to 4 each type their number.
  static std::string branches(const std::string& opener) {
    // Each branch types its own number as a word, and "Div -1" closes the block. For example,
    // branches("YesNo") runs YesNo and then types "one" to "four" depending on the branch chosen.
    return opener +
           "\nDiv 1\nMsg one\nDiv 2\nMsg two\nDiv 3\nMsg three\nDiv 4\nMsg four\nDiv -1\nEOF";
  }
  // Runs the opener with the answers and returns the branch typed ("" none).
  std::string branchOf(const std::string& opener, const std::vector<int>& keys) {
    // The keys are queued before the run so they are waiting when the window first reads input.
    answer(keys);
    // The transcript grows across runs, so only a message added after this count belongs to this
    // opener.
    const size_t shown = messages().size();
    // A script that does not finish returns a text that matches no expected branch, so the
    // comparison fails visibly.
    if (!run(branches(opener))) return "(still running)";
    const std::vector<std::string> m = messages();
    // An unchanged count means no branch typed anything, which gives "".
    return m.size() == shown ? "" : m.back();
  }
  // Runs the lines up to the choice window they open, and stops before the
  // answer.
  void openOnly(const std::string& lines) {
    start(lines + "\nEOF");
    // The loop is capped at 20 frames so a window that never opens ends in the assertions below
    // instead of looping forever.
    for (int i = 0; i < 20 && party().getMode() != Field::kModeChoice; ++i) frame();
    ASSERT_EQ(party().getMode(), Field::kModeChoice);
    ASSERT_TRUE(party().isScriptWait());
  }
  // This defines three options at places 0, 1 and 2, with cancel answering one past them. The last
  // line, DivSelect, is cut off where a test adds options of its own.
  static constexpr char kOptions[] =
      "ResetDivSelect\nAddDivSelect 0,あか\nAddDivSelect 1,あお\nAddDivSelect 2,きいろ\nDivSelect";
};

TEST_F(WindowCommands, MsgTypesLinesAndWaitKeyWaits) {
  start("Msg あいう\nMsg えお\nWaitKey\nMsg か\nEOF");
  // The first frame types the first line, which leaves the message window as the active command.
  frame();
  EXPECT_TRUE(script().isMessageShown());
  EXPECT_EQ(commands().getActCmd(), AggregateCommand::kMsgAct);
  EXPECT_TRUE(commands().getMsgCmd().isVisible());
  frame();
  // The key reads are counted from this point so that only the reads made while WaitKey waits are
  // measured.
  const long reads = rec().keyReads();
  frame();  // WaitKey: the fixture's decide key ends the wait
  EXPECT_GT(rec().keyReads() - reads, 1);
  ASSERT_TRUE(runToEnd());
  EXPECT_EQ(messages(), (std::vector<std::string>{"あいう", "えお", "か"}));
  // The typing sound is VoiceLow.wav, once or more per character.
  const std::vector<std::string> played = playedSounds();
  // The three lines hold six characters (あいう, えお, か), which is why at least six typing sounds are
  // expected.
  EXPECT_GE(std::count(played.begin(), played.end(), "VoiceLow.wav"), 6);
  // Four lines scroll the window; each still shows once in the transcript.
  ASSERT_TRUE(run("Msg い１\nMsg い２\nMsg い３\nMsg い４\nEOF"));
  // The three earlier lines plus these four make seven entries.
  EXPECT_EQ(messages().size(), 7u);
  EXPECT_EQ(messages().back(), "い４");
}

TEST_F(WindowCommands, ChoiceWindowsAnswerWithTheirBranchNumbers) {
  // Members and a deposit are added so that MemberSelect1 and Cloak have rows to move across.
  party().addMember(1);
  party().addMember(2);
  party().addDeposit(3);
  struct Case {
    std::string opener;
    std::vector<int> keys;
    std::string branch;
  };
  // Cancel usually answers branch 2. A list of options answers one past its last option instead:
  // three options give "four". Map answers 1 whichever key is pressed.
  const std::vector<Case> cases = {
      {"YesNo", {kDecide}, "one"},
      {"YesNo", {kDown, kDecide}, "two"},
      {"YesNo", {kCancel}, "two"},
      {kOptions, {kDecide}, "one"},
      {kOptions, {kDown, kDecide}, "two"},
      {kOptions, {kCancel}, "four"},
      {"MemberSelect1", {kDown, kDecide}, "one"},
      {"MemberSelect1", {kCancel}, "two"},
      {"ItemSelect1 0", {kDecide}, "one"},
      {"ItemSelect1 0", {kCancel}, "two"},
      {"Cloak", {kDecide}, "one"},
      {"Cloak", {kCancel}, "two"},
      {"InputNumber 3,1,500,42", {kUp, kDecide}, "one"},
      {"InputNumber", {kCancel}, "two"},
      {"InputWord 1", {kDecide}, "one"},
      {"InputWord", {kCancel}, "two"},
      {"SelectJob", {kCancel}, "two"},
      {"Select DisitemMember", {kDecide}, "one"},
      {"Select DisitemMember", {kCancel}, "two"},
      {"Map", {kDecide}, "one"},
      {"Map", {kCancel}, "one"},
  };
  for (const Case& c : cases) {
    // The trace shows only the final key of each case.
    SCOPED_TRACE(c.opener + " answered with " + std::to_string(c.keys.back()));
    reopen();
    EXPECT_EQ(branchOf(c.opener, c.keys), c.branch);
    // An empty list of boxes means no command reported an error during the case.
    EXPECT_TRUE(rec().boxes().empty());
  }
}

TEST_F(WindowCommands, ChoiceWindowsHandTheirValueToTheScript) {
  party().addMember(1);
  party().addMember(2);
  answer({kDown, kDecide});
  ASSERT_TRUE(run(branches("MemberSelect1")));
  // The down key picks the second row, which is member 1. A cancel later resets the value to 0.
  EXPECT_EQ(script().getSelectMember(), 1);
  answer({kCancel});
  ASSERT_TRUE(run(branches("MemberSelect1")));
  EXPECT_EQ(script().getSelectMember(), 0);
  answer({kDown, kDecide});
  ASSERT_TRUE(run(branches("ItemSelect1 2")));
  EXPECT_EQ(script().getSelectItemPCID(), 2);
  // The item index is the row chosen in the bag of PC 2, which is 1 after one step down.
  EXPECT_EQ(script().getSelectItem(), 1);
  answer({kUp, kDecide});
  ASSERT_TRUE(run(branches("InputNumber 3,1,500,42")));
  // The start value of 42 plus one step up gives 43.
  EXPECT_EQ(script().getInputNumber(), 43);
  answer({kDecide});
  ASSERT_TRUE(run(branches("InputWord 1")));
  EXPECT_FALSE(script().getInputWord().empty());
  // The cancel of MemberSelect1 gives the only "two"; the other four runs each take branch 1.
  EXPECT_EQ(messages(), (std::vector<std::string>{"one", "two", "one", "one", "one"}));
}

TEST_F(WindowCommands, DiscardingTakesTheItemOutOfTheBag) {
  PC& hero = *party().getPC(0);
  const int items = hero.getItemBox().getCount();
  answer({kDecide, kDecide});
  // Two nested blocks are used: the outer Select picks the member, the inner one picks the item.
  // Each block needs its own "Div -1".
  ASSERT_TRUE(
      run("Select DisitemMember\nDiv 1\nSelect DisItem\nDiv 1\nMsg one\nDiv 2\nMsg two\nDiv 3\n"
          "Msg three\nDiv -1\nDiv -1\nEOF"));
  EXPECT_EQ(messages(), std::vector<std::string>{"one"});
  EXPECT_EQ(hero.getItemBox().getCount(), items - 1);
  EXPECT_EQ(script().getTargetPCID(), 0);
  // These are the target values left by the discard: PC 0 and item ID 16.
  EXPECT_EQ(script().getTargetItemID(), 16);
}

TEST_F(WindowCommands, PositionsAndAutoCloseFollowTheArguments) {
  struct Case {
    std::string line;
    int slot;
    int x;
    int y;
    bool autoClose;
  };
  // Each case gives a command's window slot, its pixel position and whether it closes after the
  // answer. The defaults differ from command to command, so each command has a case with no
  // arguments.
  const std::vector<Case> cases = {
      {"YesNo", 27, 320, 96, false},
      {"YesNo 1005,0", 27, 160, 80, true},
      {"YesNo ,1", 27, 320, 96, false},
      {"DivSelect 203,0", 26, 32, 48, true},
      {"DivSelect", 26, 320, 96, false},
      {"MemberSelect1", 23, 320, 96, true},
      {"MemberSelect1 1005,0", 23, 160, 80, false},
      {"MemberSelect1 ,2", 23, 320, 96, true},
      {"ItemSelect1 0", 24, 288, 32, true},
      {"ItemSelect1 0,1005,1", 24, 160, 80, false},
      {"SelectJob 1005", 41, 160, 80, false},
      {"SelectJob ,0", 41, 320, 32, true},
      {"Cloak", 25, 320, 32, true},
      {"Cloak 0,2,3", 25, 32, 48, false},
      // Cells beyond the screen are its edges (and never overflow in pixels).
      {"Cloak 1,200000000,200000000", 25, 800, 480, true},
      {"Cloak 1,-200000000,-3", 25, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    reopen();
    openOnly(c.line);
    EXPECT_EQ(commands().getActCmd(), c.slot);
    EXPECT_EQ(window(c.slot).getX(), c.x);
    EXPECT_EQ(window(c.slot).getY(), c.y);
    EXPECT_EQ(window(c.slot).isAutoClose(), c.autoClose);
    // The last transcript entry is the window the command opened.
    EXPECT_EQ(transcript().back(), "window:" + std::to_string(c.slot));
  }
  // A window moved by one command is back home for the next.
  reopen();
  answer({kDecide});
  // This YesNo closes itself after the answer, and its moved position must not carry over to the
  // plain YesNo below.
  ASSERT_TRUE(run("YesNo 1005,0\nDiv -1\nEOF"));
  EXPECT_FALSE(window(27).isVisible());
  openOnly("YesNo");
  EXPECT_EQ(window(27).getX(), 320);
  answer({kDecide});
  ASSERT_TRUE(runToEnd());
}

TEST_F(WindowCommands, AWindowLeftOpenStaysOnScreenAfterItsAnswer) {
  answer({kDecide});
  // Without arguments, YesNo does not close after the answer.
  start("YesNo\nDiv 1\nSubstituteX 0,1\nDiv -1\nSubstituteX 1,1\nEOF");
  frame();
  frame();  // the window's first frame on screen: it takes no key yet
  frame();  // the answer; the first line of branch 1 runs at once
  EXPECT_EQ(script().getX(0), 1);
  // The script has resumed even though its window is still shown.
  EXPECT_EQ(party().getMode(), Field::kModeScript);
  EXPECT_FALSE(party().isScriptWait());
  EXPECT_TRUE(window(27).isVisible());
  ASSERT_TRUE(runToEnd());
  answer({kDecide});
  start("MemberSelect1\nDiv 1\nSubstituteX 2,1\nDiv -1\nEOF");
  frame();
  frame();
  frame();
  EXPECT_EQ(script().getX(2), 1);
  // MemberSelect1 closes after its answer by default.
  EXPECT_FALSE(window(23).isVisible());
  ASSERT_TRUE(runToEnd());
}

TEST_F(WindowCommands, AFullOptionListAnswersWithBranchesEightAndNine) {
  // Seven or eight options: the last option and cancel answer past branch 7.
  struct Case {
    int options;
    std::vector<int> keys;
    std::string branch;
  };
  const std::vector<Case> cases = {
      {8, {kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDecide}, "b8"},
      {8, {kCancel}, "b9"},
      {7, {kCancel}, "b8"},
      {7, {kDown, kDown, kDown, kDown, kDown, kDown, kDecide}, "b7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.options) + " options, last key " + std::to_string(c.keys.back()));
    reopen();
    std::string text = "ResetDivSelect\n";
    // Options take places 0 up to count-1.
    for (int i = 0; i < c.options; ++i) text += "AddDivSelect " + std::to_string(i) + ",え\n";
    text += "DivSelect\n";
    // Nine branches are written so that both the last option and cancel have somewhere to land.
    // Cancel answers the count plus one, so seven options give b8 and eight give b9.
    for (int k = 1; k <= 9; ++k) text += "Div " + std::to_string(k) + "\nMsg b" + std::to_string(k) + "\n";
    answer(c.keys);
    ASSERT_TRUE(run(text + "Div -1\nEOF"));
    ASSERT_FALSE(messages().empty());
    EXPECT_EQ(messages().back(), c.branch);
    EXPECT_TRUE(rec().boxes().empty());
  }
}

TEST_F(WindowCommands, TheOptionListTakesItsItemsAndRefusesPlacesItDoesNotHave) {
  // The DivSelect line of kOptions is cut off so that the out-of-range place 8 is added before the
  // list opens.
  openOnly(std::string(kOptions).substr(0, std::string(kOptions).rfind('\n')) +
           "\nAddDivSelect 8,だめ\nDivSelect");
  // The refused option leaves the three earlier ones untouched.
  EXPECT_EQ(commands().getDivCount(), 3);
  EXPECT_EQ(window(26).getLabel(1), "あお");
  ASSERT_EQ(rec().boxes().size(), 1u);
  EXPECT_EQ(test::withoutPlace(rec().boxes()[0].text), "AddDivSelectの番号【8】は0から7までにしてください");
  // The window is still open, so it needs an answer before the script can end.
  answer({kCancel});
  ASSERT_TRUE(runToEnd());
}

TEST_F(WindowCommands, InputWindowsTakeTheirValues) {
  openOnly("InputNumber");
  // The same window object is read again after the next InputNumber opens.
  auto& number = dynamic_cast<NumberCmd&>(window(3));
  // With no arguments, the window allows four digits, no minimum figure and a maximum of 99999.
  EXPECT_EQ(number.getFigure(), 4);
  EXPECT_EQ(number.getMinFigure(), 0);
  EXPECT_EQ(number.getMax(), 99999);
  EXPECT_EQ(number.getValue(), 0);  // no start value (-1): the window starts at 0
  answer({kCancel});
  ASSERT_TRUE(runToEnd());
  openOnly("InputNumber 6,3,1000,7");
  // The figure counts are one below the arguments: 6 gives 5 and 3 gives 2.
  EXPECT_EQ(number.getFigure(), 5);
  EXPECT_EQ(number.getMinFigure(), 2);
  EXPECT_EQ(number.getMax(), 1000);
  EXPECT_EQ(number.getValue(), 7);
  EXPECT_EQ(number.getCursor(), 2);
  answer({kCancel});
  ASSERT_TRUE(runToEnd());
  openOnly("InputWord 0,あい");
  EXPECT_EQ(windowText(window(4).getValuable("Str")), "あい");
  EXPECT_EQ(windowInt(window(4).getValuable("Current")), 0);
  // InputWord takes three cancels before the script ends.
  answer({kCancel, kCancel, kCancel});
  ASSERT_TRUE(runToEnd());
}

TEST_F(WindowCommands, ABadOwnerOfABagTakesTheCancelBranch) {
  EXPECT_EQ(branchOf("ItemSelect1 40", {}), "two");
  ASSERT_EQ(rec().boxes().size(), 1u);
  EXPECT_EQ(test::withoutPlace(rec().boxes()[0].text), "ItemSelect1で指定されたキャラクター【40】はいません");
  // After the cancel branch the event ends and the party is back to walking.
  EXPECT_EQ(party().getMode(), Field::kModeWalk);
}

TEST_F(WindowCommands, LiteMsgShowsItsTextWithItsLength) {
  auto& lite = dynamic_cast<LiteMsgCmd&>(window(43));
  start("LiteMsg あいうえお\nLiteMsg ab,7,1005,0\nEOF");
  frame();
  EXPECT_EQ(lite.getText(), "あいうえお");
  // Without a length, the length is the number of characters: あいうえお gives 5.
  EXPECT_EQ(lite.getLength(), 5);
  EXPECT_TRUE(lite.isVisible());
  EXPECT_EQ(lite.getX(), 320);
  EXPECT_EQ(lite.getY(), 48);
  // LiteMsg uses its own window, not the message window.
  EXPECT_FALSE(script().isMessageShown());
  lite.setVisible(false);
  frame();
  EXPECT_EQ(lite.getText(), "ab");
  EXPECT_EQ(lite.getLength(), 7);
  EXPECT_EQ(lite.getX(), 160);
  // The second LiteMsg updates the text, length and x, but it does not show the window hidden
  // above.
  EXPECT_FALSE(lite.isVisible());
  ASSERT_TRUE(runToEnd());

  // A length is bounded by the screen's 50 cells less the frame: near the
  // largest int it would overflow the width, and 100,000,000 made the first
  // frames take seconds each.
  for (const auto& [line, length] : {std::pair{"LiteMsg ab,2147483647", 48},
                                     {"LiteMsg ab,100000000", 48}, {"LiteMsg ab,48", 48},
                                     {"LiteMsg ab,-7", 0}}) {
    SCOPED_TRACE(line);
    // The wait keeps the window on screen for the frames run below.
    start(std::string(line) + "\nWait 50\nEOF");
    frame();
    EXPECT_EQ(lite.getLength(), length);
    EXPECT_TRUE(lite.isVisible());
    ASSERT_TRUE(runToEnd());  // frames drawn with the window on screen
    // The window is hidden so the next case starts with it closed.
    lite.setVisible(false);
  }
}

TEST_F(WindowCommands, CmdDispAndCmdNonDispShowAndHideByName) {
  start("CmdDisp Gold\nCmdDisp Msg\nCmdNonDisp Gold,Msg\nCmdDisp 2\nCmdDisp DetailStatus,1\nEOF");
  frame();
  // The name Gold and the number 2 both open window 2.
  EXPECT_TRUE(window(2).isVisible());
  frame();
  EXPECT_TRUE(commands().getMsgCmd().isVisible());
  // Opening the message window by name also counts as a message being shown.
  EXPECT_TRUE(script().isMessageShown());
  frame();
  EXPECT_FALSE(window(2).isVisible());
  EXPECT_FALSE(commands().getMsgCmd().isVisible());
  EXPECT_FALSE(script().isMessageShown());
  frame();
  EXPECT_TRUE(window(2).isVisible());
  frame();
  // DetailStatus with member 1 opens window 9.
  EXPECT_TRUE(window(9).isVisible());
  // The event wrote no message that is still shown: it ends without a key.
  const long reads = rec().keyReads();
  frame();
  EXPECT_FALSE(field().isScriptRunning());
  // A single key read means the event ended without waiting for a key.
  EXPECT_EQ(rec().keyReads() - reads, 1);
  // Names that find no window, and a status page of nobody, change nothing.
  ASSERT_TRUE(run("CmdNonDisp 77,-5\nCmdDisp DetailStatus,40\nEOF"));
  ASSERT_EQ(rec().boxes().size(), 1u);
  EXPECT_EQ(test::withoutPlace(rec().boxes()[0].text), "CmdDispで指定されたキャラクター【40】はいません");
}

TEST_F(WindowCommands, CmdZOrderPutsAWindowInFrontOrBack) {
  struct Case {
    std::string line;
    int z;
  };
  // Back and Bottom give 0, Top and Front give 1, and an expression such as 1+2 is evaluated to 3.
  for (const Case& c : std::vector<Case>{{"CmdZOrder Msg,Back", 0},
                                         {"CmdZOrder Msg,Top", 1},
                                         {"CmdZOrder Msg,Bottom", 0},
                                         {"CmdZOrder Msg,Front", 1},
                                         {"CmdZOrder Msg,1+2", 3}}) {
    start(c.line + "\nEOF");
    frame();
    EXPECT_EQ(commands().getMsgCmd().getZOrder(), c.z) << c.line;
    ASSERT_TRUE(runToEnd());
  }
  // The window name YesNo reaches window 27. The number 60 is run in the same script and only
  // needs to let it finish.
  ASSERT_TRUE(run("CmdZOrder YesNo,Top\nCmdZOrder 60,Top\nEOF"));
  EXPECT_EQ(window(27).getZOrder(), 1);
}

TEST_F(WindowCommands, ClearWindowAllChangesNoWindow) {
  answer({kDecide});
  start("Msg あ\nYesNo\nDiv 1\nClearWindowAll\nSubstituteX 0,1\nDiv -1\nEOF");
  frame();
  frame();
  // The SubstituteX after ClearWindowAll has not run yet in this frame.
  frame();  // the answer, then ClearWindowAll
  EXPECT_EQ(script().getX(0), 0);
  EXPECT_EQ(commands().getActCmd(), 27);
  // Both the choice window and the message window are still shown after ClearWindowAll.
  EXPECT_TRUE(window(27).isVisible());
  EXPECT_TRUE(commands().getMsgCmd().isVisible());
  ASSERT_TRUE(runToEnd());
  EXPECT_EQ(script().getX(0), 1);
}

TEST_F(WindowCommands, SelectAndCmdRefuseWordsTheyDoNotKnow) {
  // A refused "Select" gives no answer: its block is skipped. "Cmd" opens
  // no block when it runs.
  ASSERT_TRUE(
      run("Select Nothing\nDiv 1\nSubstituteX 0,9\nDiv -1\nCmd Nothing\nSubstituteX 0,1\nEOF"));
  // The value 1 shows that the SubstituteX inside the refused Select block was skipped, while the
  // one after Cmd ran.
  EXPECT_EQ(script().getX(0), 1);
  ASSERT_EQ(rec().boxes().size(), 2u);
  EXPECT_EQ(
      test::withoutPlace(rec().boxes()[0].text),
      "命令文【Select】で使用しようとしたNothingは正しくありません。\nこのままゲームを続行すると"
      "予期しない動作をするかもしれません。\n終了しますか？");
  EXPECT_EQ(test::withoutPlace(rec().boxes()[1].text),
            "命令文【Cmd】で使用しようとしたNothingは正しくありません。\nこのままゲームを続行すると"
            "予期しない動作をするかもしれません。\n終了しますか？");
}

TEST_F(WindowCommands, CmdTalkStartsTheTalkInPlaceOfTheScript) {
  ASSERT_TRUE(run("Cmd Talk\nMsg never\nEOF"));
  // The talk message replaces the rest of the script, so "never" is not typed.
  EXPECT_EQ(messages(), std::vector<std::string>{"そのほうこうには　だれもいない。"});
  ASSERT_TRUE(run("Cmd Main\nSubstituteX 0,1\nEOF"));
  // Cmd Main does not stop the script: the next line still runs.
  EXPECT_EQ(script().getX(0), 1);
}

TEST_F(WindowCommands, MapShowsTheWorldMapAndForgetsTheMessage) {
  start("Msg あ\nMap\nDiv 1\nSubstituteX 0,1\nDiv -1\nEOF");
  frame();
  frame();
  // The second frame has already opened the world map.
  EXPECT_EQ(commands().getActCmd(), FieldCommands::kMap);
  EXPECT_FALSE(script().isMessageShown());
  // The key is queued only now, because the map's first frame on screen takes no key.
  answer({kDecide});
  frame();  // the window's first frame on screen: it takes no key yet
  frame();
  // The decide key answers branch 1, which sets X0.
  EXPECT_EQ(script().getX(0), 1);
  ASSERT_TRUE(runToEnd());
}

}  // namespace
