// The event-script language as the interpreter runs it: one executed line
// per frame, the words of a line, the block skipper of the Div stack with
// every opener, loops, jumps, restarting on another object, the end of an
// event and the boxes for words it does not know.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "battle/battle_frame.h"
#include "battle/battle_scene.h"
#include "battle/damage_source.h"
#include "battle/monster_party.h"
#include "script_run_fixture.h"
#include "shell/screen_effect.h"

namespace {

using test::ScriptRunTest;
using test::utf8;

class Interpreter : public ScriptRunTest {
 protected:
  // "If Probe v": a condition that answers the value v itself, so that the
  // tests of "If" do not depend on the condition words.
  void addProbe() {
    field().getScriptTables().conditions.add(
        "Probe", [](Field& f, const ScriptWords& w) { return f.evalArg(w[2]); });
  }
  int x(int n) { return script().getX(n); }
};

TEST_F(Interpreter, RunsOneCommandPerFrameAndSkippedLinesCostNothing) {
  start(
      "SubstituteX 0,1\n"
      "Switch 2\n"
      "Div 1\n"
      "SubstituteX 1,9\n"
      "SubstituteX 1,8\n"
      "Div 2\n"
      "SubstituteX 1,2\n"
      "Div -1\n"
      "SubstituteX 2,3\n"
      "EOF");
  frame();
  EXPECT_EQ(x(0), 1);
  EXPECT_EQ(x(1), 0);
  frame();  // Switch
  EXPECT_EQ(divStack(), std::vector<int>{2});
  frame();  // three skipped lines, the opening "Div 2", then the command
  EXPECT_EQ(x(1), 2);
  EXPECT_EQ(divStack(), std::vector<int>{0});
  frame();  // the closing line is skipped, then the command
  EXPECT_EQ(x(2), 3);
  EXPECT_TRUE(divStack().empty());
  EXPECT_TRUE(field().isScriptRunning());
  frame();
  EXPECT_FALSE(field().isScriptRunning());
  EXPECT_EQ(party().getMode(), Field::kModeWalk);
}

// Every case ends with "Msg after" and "EOF" unless it says otherwise.
struct SkipCase {
  const char* name;
  std::string body;
  std::vector<std::string> shown;
};

TEST_F(Interpreter, TheSkipperRunsTheChosenBranchOfEveryKindOfBlock) {
  const std::vector<SkipCase> cases = {
      {"branch 1", "Switch 1\nDiv 1\nMsg A\nDiv 2\nMsg B\nDiv -1\n", {"A", "after"}},
      {"branch 2", "Switch 2\nDiv 1\nMsg A\nDiv 2\nMsg B\nDiv -1\n", {"B", "after"}},
      {"no such branch", "Switch 3\nDiv 1\nMsg A\nDiv 2\nMsg B\nDiv -1\n", {"after"}},
      {"selector 0", "Switch 0\nMsg Z\nDiv 1\nMsg A\nDiv -1\n", {"Z", "after"}},
      {"any order", "Switch 1\nDiv 2\nMsg B\nDiv 1\nMsg A\nDiv -1\n", {"A", "after"}},
      {"first of two", "Switch 1\nDiv 1\nMsg A\nDiv 1\nMsg C\nDiv -1\n", {"A", "after"}},
      {"negative selector", "Switch -3\nDiv 1\nMsg A\nDiv -3\nMsg N\nDiv -1\n", {"N", "after"}},
      {"indented",
       "\tSwitch 2\n\tDiv 1\n\t\tMsg A\n\tDiv 2\n\t\tMsg B\n\tDiv -1\n",
       {"B", "after"}},
      {"nested run",
       "Switch 1\nDiv 1\nSwitch 2\nDiv 1\nMsg X\nDiv 2\nMsg In\nDiv -1\nMsg Out\nDiv 2\n"
       "Msg B\nDiv -1\n",
       {"In", "Out", "after"}},
      {"nested skipped whole",
       "Switch 2\nDiv 1\nSwitch 2\nDiv 2\nMsg X\nDiv -1\nMsg Y\nDiv 2\nMsg B\nDiv -1\n",
       {"B", "after"}},
      {"-01 opens no skipped block",
       "Switch 2\nDiv 1\nSwitch 5\nDiv -01\nMsg X\nDiv -1\nDiv 2\nMsg B\nDiv -1\n",
       {"B", "after"}},
      {"stray closing line", "Div -1\nDiv 3\nMsg A\n", {"A", "after"}},
      {"comment-like words after the number",
       "Switch 1\nDiv 1 one\nMsg A\nDiv -1 end\nMsg C\n",
       {"A", "C", "after"}},
  };
  for (const SkipCase& c : cases) {
    SCOPED_TRACE(c.name);
    reopen();
    ASSERT_TRUE(run(c.body + "Msg after\nEOF"));
    EXPECT_EQ(messages(), c.shown);
    EXPECT_TRUE(rec().boxes().empty());
  }
}

TEST_F(Interpreter, EveryOpenerInASkippedBranchIsSkippedWithItsOwnBlock) {
  const char* openers[] = {
      "If",          "ElseIf",       "Switch",    "YesNo",         "DivSelect",
      "InputNumber", "InputWord",    "Select",    "MemberSelect1", "ItemSelect1",
      "SelectJob",   "Shop",         "Pub",       "Cloak",         "DeleteMember",
      "Church",      "ChangeJobDiv", "DelMember", "FightDiv",      "Cmd",
      "Map"};
  for (const char* opener : openers) {
    SCOPED_TRACE(opener);
    reopen();
    // The nested block's "Div 2" must not open it, and its closing line
    // must not close the outer block.
    ASSERT_TRUE(run(std::string("Switch 2\nDiv 1\n") + opener +
                    " 1\nDiv 2\nMsg X\nDiv -1\nMsg Y\nDiv 2\nMsg B\nDiv -1\nMsg after\nEOF"));
    EXPECT_EQ(messages(), (std::vector<std::string>{"B", "after"}));
    EXPECT_TRUE(rec().boxes().empty());
  }
}

TEST_F(Interpreter, TheEndOfTheTextEndsTheEvent) {
  // "EOF" inside a skipped branch still ends the event.
  ASSERT_TRUE(run("Switch 2\nDiv 1\nEOF\nDiv 2\nMsg B\nDiv -1\nMsg after\nEOF"));
  EXPECT_TRUE(messages().empty());
  // A text without "EOF" ends after its last line, inside an open block or not,
  // without a box and without a hang.
  for (const char* text : {"Switch 2\nDiv 1\nMsg A", "Msg A\n", "Switch 1\nDiv 1\nMsg A\n"}) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(run(text, 20));
    EXPECT_TRUE(script().getDivStack().empty());
  }
  EXPECT_TRUE(rec().boxes().empty());
}

TEST_F(Interpreter, WordsAreCutAtBlanksAndCommasAndTabsLeaveTheCommandWord) {
  ASSERT_TRUE(run("\t\tMsg あい,うえ\nMsg \"かき\"く\nMsg  たち\nSubstituteX\t1,5\nEOF"));
  // A comma ends the word; quotes are dropped; two blanks make the text
  // word empty, so nothing is typed. A tab ends no word: the command word of
  // the last line is "SubstituteX\t1", read without its tab and not known.
  EXPECT_EQ(messages(), (std::vector<std::string>{"あい", "かきく"}));
  ASSERT_EQ(rec().boxes().size(), 1u);
  EXPECT_EQ(test::withoutPlace(rec().boxes()[0].text),
            std::string("スクリプトに使おうとしたSubstituteX1は\nなんか命令文じゃないぽいです") +
                Field::kUnknownCommandQuestion);
}

TEST_F(Interpreter, AnUnknownWordAsksWhetherToEndAndNoGoesOnWithTheNextLine) {
  // A line that starts with a blank has an empty command word.
  ASSERT_TRUE(run("Bogus 1\n Msg A\nSubstituteX 0,4\nEOF"));
  EXPECT_EQ(x(0), 4);
  ASSERT_EQ(rec().boxes().size(), 2u);
  EXPECT_EQ(rec().boxes()[0].title, "デバッグ");
  // Each box ends with where the line stands: a text the field started
  // itself is named after the map.
  EXPECT_EQ(rec().boxes()[0].text,
            std::string("スクリプトに使おうとしたBogusは\nなんか命令文じゃないぽいです") +
                Field::kUnknownCommandQuestion + "\n場所：マップ Stage のイベント、1行目");
  EXPECT_EQ(
      rec().boxes()[1].text,
      std::string(
          "スクリプトに使おうとした命令語のない行「 Msg A」は\nなんか命令文じゃないぽいです") +
          Field::kUnknownCommandQuestion + "\n場所：マップ Stage のイベント、2行目");
  // "DelMember" opens blocks for the skipper but is no command.
  rec().clearBoxes();
  rec().queueBoxAnswer(kit::BoxAnswer::Yes);
  start("DelMember 1\nEOF");
  EXPECT_THROW(frame(), kit::FatalExit);
}

TEST_F(Interpreter, IfPushesTheConditionsAnswerAndAnUnknownConditionSkipsItsBlock) {
  addProbe();
  ASSERT_TRUE(
      run("If Probe 1\nDiv 1\nMsg A\nDiv 2\nMsg B\nDiv -1\n"
          "ElseIf Probe 2\nDiv 1\nMsg C\nDiv 2\nMsg D\nDiv -1\nEOF"));
  EXPECT_EQ(messages(), (std::vector<std::string>{"A", "D"}));
  EXPECT_TRUE(rec().boxes().empty());
  // No answer: neither branch runs, the script goes on after the block.
  ASSERT_TRUE(run("If Nothing 1\nDiv 1\nMsg A\nDiv 2\nMsg B\nDiv -1\nMsg C\nEOF"));
  EXPECT_EQ(messages(), (std::vector<std::string>{"A", "D", "C"}));
  ASSERT_EQ(rec().boxes().size(), 1u);
  EXPECT_EQ(
      test::withoutPlace(rec().boxes()[0].text),
      "Ifスクリプトに使おうとした引数Nothingは\n用意されていない引数です。\n"
      "このままゲームを続行すると思わぬバグが出るかもしれません。\n終了してもよろしいですか？");
}

// A word that opens a block and is refused (a battle that cannot start, a
// window word that names no window, a condition or word that does not
// exist, answered "go on") gives no outcome: its whole block is skipped, as
// for a selector no branch names, and the script goes on after the block.
// Nothing a branch would do is done: a book saved after it is the book saved
// without it, byte for byte.
TEST_F(Interpreter, ARefusedOpenerSkipsItsWholeBlock) {
  const std::string kBlock =
      "Div 1\nMsg won\nEventFlag_ON 3\nDiv 2\nMsg lost\nSubstituteX 0,2\nDiv 3\nMsg fled\n"
      "Div -1\nMsg after\nSave ,,1\nEOF";
  ASSERT_TRUE(run("Msg after\nSave ,,1\nEOF"));
  const std::string book = dir().read(bookPath(1));
  ASSERT_FALSE(book.empty());
  const std::string kUnknownQuestion = std::string(
      "は\n用意されていない引数です。\nこのままゲームを続行すると思わぬバグが出るかもしれません。"
      "\n終了してもよろしいですか？");
  // The line, refused with this box (without its place), skips the block.
  const auto expectSkipped = [&](const std::string& line, const std::string& box) {
    SCOPED_TRACE(line);
    reopen();
    party().setEventFlag(3, false);  // each case on its own, whatever one before did
    script().setX(0, 0);
    std::filesystem::remove(dir().path() / bookPath(1));
    ASSERT_TRUE(run(line + "\n" + kBlock));
    EXPECT_EQ(messages(), std::vector<std::string>{"after"});
    ASSERT_EQ(rec().boxes().size(), 1u);
    EXPECT_EQ(utf8(test::withoutPlace(rec().boxes()[0].text)), utf8(box));
    EXPECT_FALSE(party().getEventFlag(3));
    EXPECT_EQ(x(0), 0);
    EXPECT_EQ(dir().read(bookPath(1)), book);
    // No window was opened and no battle is pending.
    EXPECT_EQ(std::count_if(transcript().begin(), transcript().end(),
                            [](const std::string& e) { return e.rfind("window:", 0) == 0; }),
              0);
    EXPECT_EQ(script().getEventBattleId(), -1);
    EXPECT_EQ(party().getMode(), Field::kModeWalk);
  };
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"FightDiv 40",
       "FightDivで指定されたせんとう【40】はありません\nGameData/MonsterData/"
       "EventBattlePattern.csv の43行目（パターン40）に出せるモンスターがいません"},
      {"FightDiv -1", "FightDivで指定されたせんとう【-1】はありません"},
      // Outside any block a refused Fight skips the rest of the event, up to
      // a closing line (here the block's).
      {"Fight 40",
       "Fightで指定されたせんとう【40】はありません\nGameData/MonsterData/"
       "EventBattlePattern.csv の43行目（パターン40）に出せるモンスターがいません"},
      {"Shop Nothing", "Shopで指定されたウィンドウ【Nothing】はありません"},
      {"Pub Nothing", "Pubで指定されたウィンドウ【Nothing】はありません"},
      {"Church Nothing", "Churchで指定されたウィンドウ【Nothing】はありません"},
      {"ChangeJobDiv Nothing", "ChangeJobDivで指定されたウィンドウ【Nothing】はありません"},
      {"If Nothing 1", "Ifスクリプトに使おうとした引数Nothing" + kUnknownQuestion},
      {"ElseIf Nothing 1", "Ifスクリプトに使おうとした引数Nothing" + kUnknownQuestion},
      {"Select Nothing",
       "命令文【Select】で使用しようとしたNothingは正しくありません。\nこのままゲームを続行すると"
       "予期しない動作をするかもしれません。\n終了しますか？"},
      {"DelMember 1",
       std::string("スクリプトに使おうとしたDelMemberは\nなんか命令文じゃないぽいです") +
           Field::kUnknownCommandQuestion},
  };
  for (const auto& [line, box] : cases) expectSkipped(line, box);
  std::filesystem::remove(dir().path() / MonsterParty::kEventPatternPath);
  expectSkipped("FightDiv 0",
                "FightDivで指定されたせんとう【0】はありません\n"
                "GameData/MonsterData/EventBattlePattern.csvが開けませんでした。");
}

// A Fight whose battle cannot start has no outcome either: the lines after
// it in its branch wait for the battle, so the rest of the branch is skipped
// and the script goes on after the block. A monster chest stays closed.
TEST_F(Interpreter, ARefusedFightSkipsTheRestOfItsBranch) {
  ASSERT_TRUE(
      run("Switch 1\nDiv 1\nFight 40\nMsg won\nEventFlag_ON 3\nDiv 2\nMsg two\nDiv -1\n"
          "Msg after\nEOF"));
  EXPECT_EQ(messages(), std::vector<std::string>{"after"});
  EXPECT_FALSE(party().getEventFlag(3));
  EXPECT_EQ(rec().boxes().size(), 1u);
  // The chest's lid is not lifted either: it looks closed, as it is.
  reopen();
  ASSERT_NE(map().getMapObject(2), nullptr);
  ASSERT_TRUE(run("[TrgMonster 2 5 40 0 1]\nEOF"));
  EXPECT_FALSE(party().getMOFlag(5));
  EXPECT_EQ(map().getMapObject(2)->getAnimCounter(), 0);
  EXPECT_EQ(rec().boxes().size(), 1u);
  // With a row that gives monsters the lid opens before the battle.
  reopen();
  ASSERT_TRUE(run("[TrgMonster 2 5 0 0 1]\nEOF"));
  EXPECT_EQ(map().getMapObject(2)->getAnimCounter(), 16);
}

// The battle refuses a row that gives no monster when it comes to start (the
// file went after the line took the row): the lines of its outcomes are
// skipped as well, with no battle music, and the script goes on after them.
TEST_F(Interpreter, AScriptedBattleThatCannotStartSkipsTheLinesOfItsOutcomes) {
  for (const char* text :
       {"FightDiv 0\nDiv 1\nMsg won\nEventFlag_ON 3\nDiv 2\nMsg lost\nDiv -1\nMsg after\nEOF",
        "Switch 1\nDiv 1\nFight 0\nMsg won\nEventFlag_ON 3\nDiv -1\nMsg after\nEOF"}) {
    SCOPED_TRACE(text);
    restart();
    BattleScene battle(party(), script());
    const int music = party().getCurrentBgm();
    start(text);
    while (party().getMode() != Field::kModeBattle && field().isScriptRunning()) frame();
    ASSERT_EQ(party().getMode(), Field::kModeBattle);
    std::filesystem::remove(dir().path() / MonsterParty::kEventPatternPath);
    runBattleFrame(battle, field(), ScreenEffect::getInstance());
    EXPECT_EQ(divStack(), std::vector<int>{-1});
    EXPECT_EQ(party().getMode(), BattleScene::kWalkOn);
    EXPECT_EQ(script().getEventBattleId(), -1);
    EXPECT_FALSE(script().isFightDiv());
    EXPECT_EQ(party().getCurrentBgm(), music);
    ASSERT_EQ(rec().boxes().size(), 1u);
    // The frame loop hands a walk-on back to the running script.
    field().setMode(Field::kModeScript);
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(messages(), std::vector<std::string>{"after"});
    EXPECT_FALSE(party().getEventFlag(3));
  }
}

// An "If" a spliced file leaves open ends with the file: the lines after the
// call run as written, also inside a block of the calling script.
TEST_F(Interpreter, AnIfASplicedFileLeavesOpenDoesNotSwallowTheScriptAfterIt) {
  dir().write("GameData/System/UserEvent/Open.txt", "If Expr 0\nDiv 1\nMsg inner\n");
  ASSERT_TRUE(run(
      "Switch 1\nDiv 1\n[EventFile Open.txt]\nMsg one\nDiv 2\nMsg two\nDiv -1\nMsg after\nEOF"));
  EXPECT_EQ(messages(), (std::vector<std::string>{"one", "after"}));
  ASSERT_EQ(rec().boxes().size(), 1u);
  EXPECT_EQ(utf8(test::withoutPlace(rec().boxes()[0].text)),
            utf8("GameData/System/UserEvent/Open.txt の1行目のIfのブロックを閉じる Div -1 の行が"
                 "ありません\nファイルの終わりで閉じます。"));
}

struct LoopCase {
  const char* name;
  std::string text;
  std::vector<std::string> shown;
};

TEST_F(Interpreter, ForRunsItsBodyUntilTheCounterReachesTheEnd) {
  const std::vector<LoopCase> cases = {
      {"0 to 3", "For 0,3,1\nMsg [F0]\nNext\nMsg end\nEOF", {"0", "1", "2", "end"}},
      {"step 2", "For 1,6,2\nMsg [F0]\nNext\nEOF", {"1", "3", "5"}},
      {"counting down runs once", "For 5,0,-1\nMsg [F0]\nNext\nMsg end\nEOF", {"5", "end"}},
      {"nested", "For 0,2,1\nFor 5,7,1\nMsg [F0][F1]\nNext\nNext\nEOF", {"05", "06", "15", "16"}},
      {"Next without For", "Next\nMsg end\nEOF", {"end"}},
      {"inside a branch", "Switch 1\nDiv 1\nFor 0,2,1\nMsg [F0]\nNext\nDiv -1\nEOF", {"0", "1"}},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    reopen();
    ASSERT_TRUE(run(c.text));
    EXPECT_EQ(messages(), c.shown);
    EXPECT_EQ(script().getForDepth(), 0);
  }
}

TEST_F(Interpreter, ALoopBodyRunsOneLinePerFrame) {
  start("For 1,4,1\nSubstituteX 0,[F0]\nNext\nEOF");
  std::vector<int> seen;
  for (int i = 0; i < 12 && field().isScriptRunning(); ++i) {
    frame();
    seen.push_back(x(0));
  }
  // For, then body and Next alternately.
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 3}));
}

TEST_F(Interpreter, GotoContinuesAfterTheFirstLabelAndKeepsTheStacks) {
  ASSERT_TRUE(run("Goto here\nMsg skipped\nLabel here\nMsg A\nLabel here\nMsg B\nEOF"));
  EXPECT_EQ(messages(), (std::vector<std::string>{"A", "B"}));
  // A Goto from inside a branch leaves that block's selector on the stack.
  start("Switch 1\nDiv 1\nGoto out\nDiv -1\nLabel out\nSubstituteX 0,1\nEOF");
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(x(0), 1);
  EXPECT_EQ(divStack(), std::vector<int>{0});
  ASSERT_TRUE(runToEnd());
  // A Goto back up makes a loop of its own that a counter ends.
  ASSERT_TRUE(
      run("SubstituteX 1,0\nLabel top\nSubstituteX 1,[X1]+1\nSwitch [X1]\nDiv 3\nGoto "
          "done\nDiv -1\nGoto top\nLabel done\nEOF"));
  EXPECT_EQ(x(1), 3);
}

// A label the text does not have is an author's slip: named in a box, and
// the event ends there as at its EOF; the game goes on.
TEST_F(Interpreter, GotoToAMissingLabelIsNamedAndEndsTheEvent) {
  for (const char* text : {"Goto nowhere\nLabel elsewhere\nSubstituteX 0,7\nEOF",
                           "Goto nowhere\nSubstituteX 0,7\nMsg A"}) {
    SCOPED_TRACE(text);
    rec().clearBoxes();
    start(text);
    ASSERT_TRUE(runToEnd());
    EXPECT_FALSE(field().isScriptRunning());
    EXPECT_EQ(script().getX(0), 0);
    EXPECT_TRUE(messages().empty());
    ASSERT_EQ(rec().boxes().size(), 1u);
    EXPECT_EQ(rec().boxes()[0].title, "エラー");
    EXPECT_EQ(test::withoutPlace(rec().boxes()[0].text),
              "Goto で指定されたラベル【nowhere】は見つかりませんでした");
    restart();
  }
  // After a message the event ends as one that wrote it: a key is waited
  // for and the message window goes (the reload behind the search has
  // cleared the script's note of the message).
  const long reads = rec().keyReads();
  const int framesBefore = frames();
  ASSERT_TRUE(run("Msg A\nGoto nowhere\nEOF"));
  EXPECT_EQ(messages(), std::vector<std::string>{"A"});
  EXPECT_GT(rec().keyReads() - reads, frames() - framesBefore);
  EXPECT_FALSE(commands().getMsgCmd().isVisible());
  EXPECT_EQ(rec().boxes().size(), 1u);
}

TEST_F(Interpreter, ThrowRunsAnotherObjectsEventKeepingTheStacks) {
  start("Switch 4\nDiv 4\nThrow 0\nDiv -1\nEOF");
  frame();
  frame();
  EXPECT_EQ(script().getEventObject(), map().getMapObject(kThrowTarget));
  EXPECT_EQ(divStack(), std::vector<int>{0});
  frame();
  EXPECT_EQ(x(0), 77);
  ASSERT_TRUE(runToEnd());
  // The begin type stays unless given; the line counter becomes the second word.
  start("Throw 0,2,2\nEOF");
  frame();
  EXPECT_EQ(script().getBeginType(), 2);
  EXPECT_EQ(script().getLineNumber(), 2);
  ASSERT_TRUE(runToEnd());
  // A line past the text's two lines counts as its last line: counting on
  // from the largest int would overflow.
  start("Throw 0,2147483647\nEOF");
  frame();
  EXPECT_EQ(script().getLineNumber(), 2);
  ASSERT_TRUE(runToEnd());
  EXPECT_EQ(x(0), 77);
  field().runScriptText("Throw 0\nEOF", Field::kBeginTalk, 0);
  field().setMode(Field::kModeScript);
  frame();
  EXPECT_EQ(script().getBeginType(), Field::kBeginTalk);
  ASSERT_TRUE(runToEnd());
  // No such object: an error box, and the script goes on.
  ASSERT_TRUE(run("Throw 99\nSubstituteX 2,1\nEOF"));
  EXPECT_EQ(x(2), 1);
  ASSERT_EQ(rec().boxes().size(), 1u);
  EXPECT_EQ(test::withoutPlace(rec().boxes()[0].text), "Throwで指定されたマップオブジェクト【99】はありません");
}

TEST_F(Interpreter, SubstituteXSetsTheFourVariablesAndRefusesOthers) {
  ASSERT_TRUE(run("SubstituteX 0,5\nSubstituteX 3,[X0]*2\nSubstituteX 4,1\nSubstituteX ,1\nEOF"));
  EXPECT_EQ(x(0), 5);
  EXPECT_EQ(x(3), 10);
  ASSERT_EQ(rec().boxes().size(), 2u);
  EXPECT_EQ(test::withoutPlace(rec().boxes()[0].text), "SubstituteXの番号【4】は0から3までにしてください");
  EXPECT_EQ(test::withoutPlace(rec().boxes()[1].text), "SubstituteXの番号【-1】は0から3までにしてください");
}

TEST_F(Interpreter, AnEventThatWroteAMessageWaitsForAKeyAndClosesTheWindows) {
  // Without a wait the frame loop reads the keys once a frame; the wait for
  // the key reads more.
  long reads = rec().keyReads();
  int framesRun = frames();
  ASSERT_TRUE(run("Msg A\nEOF"));
  EXPECT_GT(rec().keyReads() - reads, frames() - framesRun);
  EXPECT_FALSE(commands().getMsgCmd().isVisible());
  EXPECT_EQ(commands().getActCmd(), AggregateCommand::kNoAct);
  const int framesBefore = frames();
  const long readsBefore = rec().keyReads();
  ASSERT_TRUE(run("SubstituteX 0,1\nExit\nMsg never\nEOF"));
  EXPECT_EQ(rec().keyReads() - readsBefore, frames() - framesBefore);
  EXPECT_EQ(messages(), std::vector<std::string>{"A"});
}

TEST_F(Interpreter, NextEventOnStartsTheStepOnEventOfThePartysCell) {
  field().changeMap("Stage", 4, 4, false);
  ASSERT_TRUE(run("SubstituteX 3,1\nEOF"));
  EXPECT_EQ(x(3), 1);
  ASSERT_TRUE(run("NextEventOn\nEOF"));
  EXPECT_EQ(script().getEventObject(), nullptr);
  EXPECT_EQ(x(3), 33);
}

TEST_F(Interpreter, AWipedOutPartyEndsTheEventAndTheRevivalStartsWithEmptyStacks) {
  dir().write("GameData/System/DeadResEvent/Revive.txt", "SubstituteX 0,9\nEOF\n");
  party().setRestartMap("Stage");
  party().setRestartX(3);
  party().setRestartY(3);
  start("Switch 4\nDiv 4\nFor 0,9,1\nSubstituteX 0,1\nEOF");
  for (int i = 0; i < 3; ++i) frame();
  party().getMember(0)->setHp(0);
  frame();  // EOF: the party is revived and the revival script starts
  EXPECT_TRUE(field().isScriptRunning());
  EXPECT_TRUE(divStack().empty());
  EXPECT_EQ(script().getForDepth(), 0);
  ASSERT_TRUE(runToEnd());
  EXPECT_EQ(x(0), 9);
  EXPECT_EQ(party().getX(), 3);
}

TEST_F(Interpreter, WindowNamesFindTheWindowsOfTheFieldMenus) {
  const std::vector<std::pair<std::string, int>> names = {
      {"Msg", -1},
      {"Gold", 2},
      {"DetailStatus", 9},
      {"DivSelect", 26},
      {"ShopHow", 28},
      {"ShopBuy", 29},
      {"ShopWho", 30},
      {"ShopSellWho", 31},
      {"ShopSellWhat", 32},
      {"PubMenu", 33},
      {"PubList", 34},
      {"PubParty", 35},
      {"ChurchMenu", 38},
      {"ChurchWho", 39},
      {"ChangeJobWho", 40},
      {"ChangeJobWhat", 41},
      {"JobSelect", 41},
      {"YesNo", 27},
      {"MemberSelect1", 23},
      {"ItemSelect1", 24},
      {"ItemCloak", 25},
      {"Number", 3},
      {"Word", 4},
      {"Map", 42},
      {"LiteMsg", 43},
      {"2", 2},
      {"-1", -1},
      {"48", 48},
      {"36", 36},
  };
  for (const auto& [name, slot] : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(field().getCmdByName(name), commands().getCmd(slot));
  }
  for (const char* none : {"-2", "49", "1000"}) EXPECT_EQ(field().getCmdByName(none), nullptr);
}

TEST_F(Interpreter, TheUsersActionRecordIsLinkedWhenAScriptStarts) {
  party().addMember(1);
  script().setUserID(1);
  script().setTargetPCID(0);
  ASSERT_TRUE(run("SetTarget 1\nSetDS\nEOF"));
  EXPECT_EQ(field().getUserSource(), &party().getPC(1)->getDs());
  // SetTarget linked member 1 as the target in place of member 0.
  std::string target = "[TargetName]";
  field().getUserSource()->replacePlaceholders(target);
  EXPECT_EQ(target, party().getPC(1)->getName());
  EXPECT_NE(target, party().getPC(0)->getName());
  // A user outside the roster links nothing; expressions still evaluate.
  script().setUserID(40);
  ASSERT_TRUE(run("SubstituteX 1,2+3\nSubstituteX 2,\nEOF"));
  EXPECT_EQ(x(1), 5);
  EXPECT_EQ(x(2), -1);
}

}  // namespace
