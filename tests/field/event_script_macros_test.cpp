// Macros of an event text: how a call is cut into argument lines, user
// event files spliced into the text (in order, nested, missing, including
// themselves, with names that would leave the folder), and the fall through
// the floor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field/script_fixture.h"
#include "shell/data_warnings.h"

namespace {

using test::ScriptTest;

TEST(MacroCallTest, ArgumentsBecomeLinesAndTheCallItsPlaceholder) {
  struct Case {
    const char* keyword;
    const char* text;
    int count;
    const char* args;
    const char* after;
  };
  const std::vector<Case> cases = {
      {"Inn3", "[Inn3 10,]\nEOF", 1, "10\n", "[Inn3]\nEOF"},
      {"Inn3", "[Inn3 10]", 0, "10", "[Inn3]"},
      {"Shop3I", "[Shop3I 5,6 7]", 2, "5\n6\n7", "[Shop3I]"},
      // Nested brackets stay in the argument and do not end the call.
      {"Church3", "[Church3 [Lv:m]*10]", 0, "[Lv:m]*10", "[Church3]"},
      {"Church3", "[Church3 [=[Lv:m]*2],5]x", 1, "[=[Lv:m]*2]\n5", "[Church3]x"},
      // The bracket byte of "ー" is no bracket.
      {"Inn3", "[Inn3 ー,]", 1, "ー\n", "[Inn3]"},
      {"Inn3", "[Inn3]", 0, "", "[Inn3]"},
      {"Inn3", "no call", -1, "", "no call"},
      {"Inn3", "[Inn3 10,", 0, "", "[Inn3 10,"},
      // The last call is the one parsed; identical calls all become the
      // placeholder.
      {"Inn3", "[Inn3 5,][Inn3 7,]", 1, "7\n", "[Inn3 5,][Inn3]"},
      {"Inn3", "[Inn3 5,]x[Inn3 5,]", 1, "5\n", "[Inn3]x[Inn3]"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    std::string args;
    EXPECT_EQ(EventScript::parseMacroCall(text, args, c.keyword), c.count) << c.text;
    EXPECT_EQ(test::utf8(args), test::utf8(c.args)) << c.text;
    EXPECT_EQ(test::utf8(text), test::utf8(c.after)) << c.text;
  }
}

TEST(MacroCallTest, TagArgumentReachesTheNextClosingBracket) {
  std::string arg;
  EXPECT_TRUE(EventScript::getTagArg("Msg [ItemName:12]を", "ItemName", arg));
  EXPECT_EQ(arg, "12");
  EXPECT_TRUE(EventScript::getTagArg("[ItemName:[X0]]", "ItemName", arg));
  EXPECT_EQ(arg, "[X0");
  EXPECT_FALSE(EventScript::getTagArg("[ItemName:12", "ItemName", arg));
  EXPECT_FALSE(EventScript::getTagArg("[ItemNames:1]", "ItemName", arg));
}

class MacroTest : public ScriptTest {
 protected:
  void userEvent(const std::string& name, const std::string& text) {
    dir().write(std::string(EventScript::kUserEventFolder) + name, text);
  }
};

TEST_F(MacroTest, UserEventFilesAreSplicedUpToTheirFirstEmptyLine) {
  userEvent("A.txt", "Msg a1\nMsg a2\n\nMsg a4\n");
  userEvent("B.txt", "Msg b\n");
  userEvent("C.txt", "Msg c\n[EventFile B.txt]\n");
  userEvent("D.txt", "\nMsg d\n");
  userEvent("Inn.txt", "[Inn3 10,]");
  struct Case {
    const char* text;
    const char* expanded;
  };
  const std::vector<Case> cases = {
      {"[EventFile A.txt]\nEOF", "Msg a1\nMsg a2\nEOF"},
      {"[EventFile B.txt]\n[EventFile A.txt]\nEOF", "Msg b\nMsg a1\nMsg a2\nEOF"},
      {"[EventFile C.txt]\nEOF", "Msg c\nMsg b\nEOF"},
      // An empty first line adds nothing, not even an empty line (which
      // would stop the script with a box about an empty line).
      {"[EventFile D.txt]\nEOF", "Msg d\nEOF"},
      // The name is the first field of the argument.
      {"[EventFile B.txt,x y]\nEOF", "Msg b\nEOF"},
      // Without the blank it is no call.
      {"[EventFileB.txt]\nEOF", "[EventFileB.txt]\nEOF"},
  };
  for (const Case& c : cases) EXPECT_EQ(expand(c.text), c.expanded) << c.text;
  // A spliced file may call any other macro.
  const std::string inn = expand("[EventFile Inn.txt]\nEOF");
  EXPECT_EQ(inn, test::golden("inn3.txt") + "\nEOF") << test::utf8(inn);
  EXPECT_TRUE(hb().boxes().empty());
}

TEST_F(MacroTest, AMissingFileIsNamedItsCallLeavesNoLineAndTheOtherCallsAreSpliced) {
  userEvent("B.txt", "Msg b\n");
  const auto box = [](int line) {
    return "エラー: ファイルが見つかりませんでした\nGameData/System/UserEvent/Lost.txt\n" +
           std::to_string(line) + "行目の[EventFile Lost.txt]は何も差し込みません。";
  };
  const struct {
    const char* text;
    const char* expanded;
    int line;  // of the call
  } cases[] = {
      {"[EventFile Lost.txt]\n[EventFile B.txt]\nEOF", "Msg b\nEOF", 1},
      {"Msg a\n[EventFile Lost.txt]\nEOF", "Msg a\nEOF", 2},
      {"Msg a\n[EventFile Lost.txt]", "Msg a", 2},
      {"[EventFile Lost.txt]", "", 1},
      // A call with more on its line leaves that line.
      {"[EventFile Lost.txt]Msg a\nEOF", "Msg a\nEOF", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    hb().clearBoxes();
    EXPECT_EQ(expand(c.text), c.expanded);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{test::utf8(box(c.line))});
  }
  // The event started again: named once for its text.
  script->reload();
  EXPECT_EQ(hb().boxes().size(), 1u);
}

TEST_F(MacroTest, NamesThatLeaveTheFolderAreRefused) {
  dir().write("GameData/System/Secret.txt", "Msg secret\n");
  dir().write("GameData/System/UserEvent/sub/x.txt", "Msg sub\n");
  for (const char* name : {"../Secret.txt", "..", "sub/x.txt", "sub\\x.txt", "/etc/passwd"}) {
    hb().clearBoxes();
    const std::string expanded = expand(std::string("[EventFile ") + name + "]\nEOF");
    EXPECT_EQ(expanded, "EOF") << name;
    ASSERT_EQ(hb().boxes().size(), 1u) << name;
    EXPECT_EQ(hb().boxes()[0].title, "エラー");
    EXPECT_NE(hb().boxes()[0].text.find(name), std::string::npos) << name;
  }
}

TEST_F(MacroTest, AFileThatSplicesItselfStopsAtTheBound) {
  userEvent("Self.txt", "Msg s\n[EventFile Self.txt]\n");
  const std::string expanded = expand("[EventFile Self.txt]\nEOF");
  std::vector<std::string> lines = test::scriptLines(expanded);
  ASSERT_EQ(lines.size(), static_cast<size_t>(EventScript::kMaxSplices) + 2);
  EXPECT_EQ(lines[0], "Msg s");
  EXPECT_EQ(lines[EventScript::kMaxSplices], "[EventFile Self.txt]");
  EXPECT_EQ(lines.back(), "EOF");
  ASSERT_EQ(hb().boxes().size(), 1u);
  EXPECT_EQ(hb().boxes()[0].text, EventScript::kTooManySplicesText);
}

// A block a spliced file opens and leaves open ends with the splice: a
// closing line for each, so the lines after the call are not swallowed by
// it; the first opener left open is named once, with its file and line.
TEST_F(MacroTest, BlocksASplicedFileLeavesOpenCloseAtItsEnd) {
  struct Case {
    const char* file;
    const char* expanded;  // of "[EventFile Open.txt]\nMsg after\nEOF"
    const char* box;       // "" for none
  };
  const std::vector<Case> cases = {
      {"If Expr 0\nDiv 1\nMsg in\n", "If Expr 0\nDiv 1\nMsg in\nDiv -1\nMsg after\nEOF",
       "GameData/System/UserEvent/Open.txt の1行目のIfのブロックを閉じる Div -1 の行が"
       "ありません\nファイルの終わりで閉じます。"},
      // Only the blocks left open get a line; the first left open is named.
      {"Msg a\n\tYesNo\nDiv 1\n\tSwitch 1\nDiv 1\nDiv -1\n\tSwitch 2\nDiv 2\n",
       "Msg a\n\tYesNo\nDiv 1\n\tSwitch 1\nDiv 1\nDiv -1\n\tSwitch 2\nDiv 2\nDiv -1\nDiv -1\n"
       "Msg after\nEOF",
       "GameData/System/UserEvent/Open.txt の2行目のYesNoのブロックを閉じる Div -1 の行が"
       "ありません\nファイルの終わりで閉じます。"},
      // A spliced file ends at its first empty line.
      {"Msg a\n\nIf Expr 1\n", "Msg a\nMsg after\nEOF", ""},
      // Closed blocks, "Cmd" (which opens none when it runs) and a closing
      // line of the calling script's block are left as written.
      {"Cmd Main\nSwitch 1\nDiv 1\nDiv -1 end\nDiv -1\n",
       "Cmd Main\nSwitch 1\nDiv 1\nDiv -1 end\nDiv -1\nMsg after\nEOF", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    hb().clearBoxes();
    forgetFileWarnings();
    userEvent("Open.txt", c.file);
    EXPECT_EQ(test::utf8(expand("[EventFile Open.txt]\nMsg after\nEOF")), test::utf8(c.expanded));
    script->reload();  // a Goto or the next start: no second box
    EXPECT_EQ(boxTexts(),
              std::string(c.box).empty()
                  ? std::vector<std::string>{}
                  : std::vector<std::string>{test::utf8(std::string("エラー: ") + c.box)});
  }
}

TEST_F(MacroTest, FallDownMakesThePartySinkAndReappear) {
  party->setLocation("Town", 0, 3, 4, false);
  party->setLeaderDir(2);
  const std::string sink =
      "ViewConst 1\nMaskConst 1\nSpeed 8\nFallDownSound \n"
      "Invisible 0 1\nWalk 2 1\nInvisible 1 1\nWalk 2 1\n"
      "Invisible 2 1\nWalk 2 1\nInvisible 3 1\nWalk 2 1\n"
      "ViewConst 0\nBlackOut\n";
  const std::string rise =
      "ClearEffect\nSpeedBack\nMaskConst 0\nInvisible 0 0\nInvisible 1 0\nInvisible 2 0\n"
      "Invisible 3 0\nEOF";
  struct Case {
    const char* call;
    const char* shift;
  };
  const std::vector<Case> cases = {
      {"[FallDown Cave,5,7]", "ShiftTo Cave 5 7\n"},
      {"[FallDown ,5,7]", "ShiftTo Town 5 7\n"},
      {"[FallDown Cave,,]", "ShiftTo Cave 3 4\n"},
      {"[FallDown Cave 5]", "ShiftTo Cave 5 4\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(expand(std::string(c.call) + "\nEOF"), sink + c.shift + rise) << c.call;
  }
  // The leader's facing goes into every step.
  party->setLeaderDir(1);
  EXPECT_NE(expand("[FallDown Cave,5,7]\nEOF").find("Walk 1 1\n"), std::string::npos);
  // A single argument, without a separator, is declined.
  EXPECT_EQ(expand("[FallDown Cave]\nEOF"), "[FallDown]\nEOF");
}

}  // namespace
