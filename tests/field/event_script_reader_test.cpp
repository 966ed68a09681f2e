// The event-script reader: lines handed out one by one with their
// placeholders, loops through "For" and "Next", jumps back to the top, and
// what a start, a reload and a stop keep or clear.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field/script_fixture.h"
#include "shell/text_format.h"
#include "shell/text_string.h"

namespace {

// Runs the reader the way the interpreter does for the few commands these
// tests need: "For a b c", "Next", "Goto label", "Label", "Msg text" (the
// text is recorded), "EOF" or an empty line ends. Returns the recorded texts.
std::vector<std::string> run(EventScript& script, MapObject& object, int limit = 200) {
  std::vector<std::string> shown;
  script.start(&object, 0, 0);
  // The step limit ends scripts that never reach "EOF" or an empty line, such as a loop that keeps
  // jumping back; they end with "(no end)".
  for (int step = 0; step < limit; ++step) {
    const std::string line = script.nextLine();
    String words(line);
    const std::string command = words.getToken();
    if (command == "For") {
      const int a = words.getInt();
      const int b = words.getInt();
      const int c = words.getInt();
      // The reader keeps the loop's start, end and step; each later next() either jumps back to
      // the line after this "For" or drops the loop.
      script.pushFor(a, b, c);
    } else if (command == "Next") {
      script.next();
    } else if (command == "Goto") {
      const std::string label = words.getToken();
      // A jump reloads the text from the top and scans for the label. Reload keeps the loop stack,
      // so a loop left this way stays open and the next "For" is one level deeper.
      script.reload();
      for (;;) {
        String w(script.nextLine());
        const std::string c = w.getToken();
        // A missing label replaces every recorded text with one marker, so the case's comparison
        // fails visibly.
        if (c.empty() || c == "EOF") return {"label not found"};
        if (c == "Label" && w.getToken() == label) break;
      }
    } else if (command == "Msg") {
      // Drops the four characters "Msg " and keeps the rest of the line as shown.
      shown.push_back(line.substr(4));
    } else if (command == "EOF" || command.empty()) {
      // Stop frees every open loop; the test checks for depth 0 after each case.
      script.stop();
      return shown;
    }
  }
  shown.push_back("(no end)");
  return shown;
}

using test::ScriptTest;
using Lines = std::vector<std::string>;

TEST_F(ScriptTest, LoopsCountThroughTheBodyAndNestingShowsEachDepth) {
  struct Case {
    const char* name;
    std::string text;
    Lines shown;
  };
  // The body always runs at least once. Passes follow while the counter stays below the end: "For
  // 0 5 2" gives 0, 2 and 4, then 6 would pass 5.
  const std::vector<Case> cases = {
      {"0 to 3 shows 0, 1, 2", "For 0 3 1\nMsg [F0]\nNext\nMsg end\nEOF", {"0", "1", "2", "end"}},
      {"start equal to end runs once", "For 2 2 1\nMsg [F0]\nNext\nEOF", {"2"}},
      {"a negative step ends after one pass", "For 5 0 -1\nMsg [F0]\nNext\nEOF", {"5"}},
      {"a step of 2 passes over the end", "For 0 5 2\nMsg [F0]\nNext\nEOF", {"0", "2", "4"}},
      {"two depths",
       "For 0 2 1\nFor 5 7 1\nMsg [F0]-[F1]\nNext\nNext\nEOF",
       {"0-5", "0-6", "1-5", "1-6"}},
      {"the counter as a full-width digit and a member name",
       "For 0 [MemberCountOutside] 1\nMsg [FDW0][Name:[F0]]\nNext\nEOF",
       {"０メンバー0", "１メンバー1", "２メンバー2"}},
      {"a loop left by Goto stays open: the next one is depth 1",
       "For 3 9 1\nGoto Out\nNext\nLabel Out\nFor 7 9 1\nMsg [F0] [F1]\nNext\nEOF",
       {"3 7", "3 8"}},
      {"Next without a loop is passed over", "Next\nMsg after\nEOF", {"after"}},
      {"a text without EOF ends in empty lines", "Msg only", {"only"}},
  };
  for (const Case& c : cases) {
    object.setEvent(c.text);
    Lines shown = run(*script, object);
    // Both sides go through the same conversion, so a failure prints readable text and equal texts
    // still compare equal.
    for (std::string& s : shown) s = test::utf8(s);
    Lines expected;
    for (const std::string& s : c.shown) expected.push_back(test::utf8(s));
    EXPECT_EQ(shown, expected) << c.name;
    EXPECT_EQ(script->getForDepth(), 0) << c.name << ": stop frees every loop";
  }
}

// Before any start there is no event: reads give empty lines and leave the count at 0.
TEST_F(ScriptTest, NoEventHandsOutEmptyLinesWithoutCounting) {
  EXPECT_EQ(script->nextLine(), "");
  EXPECT_EQ(script->getLineNumber(), 0);
  object.setEvent("Msg a\nEOF");
  script->start(&object, 1, 0);
  script->nextLine();
  script->stop();
  // After stop the count stays at 1, from the one read, and empty reads add nothing.
  EXPECT_EQ(script->nextLine(), "");
  EXPECT_EQ(script->getLineNumber(), 1);
}

TEST_F(ScriptTest, GotoLineRepositionsAndPastTheEndReadsEmpty) {
  object.setEvent("Msg 1\nMsg 2\nMsg 3\nEOF");
  script->start(&object, 0, 0);
  script->nextLine();
  script->nextLine();
  // gotoLine sets the number of the line read next; each read then adds one.
  script->gotoLine(1);
  EXPECT_EQ(script->getLineNumber(), 1);
  EXPECT_EQ(script->nextLine(), "Msg 2");
  EXPECT_EQ(script->getLineNumber(), 2);
  script->gotoLine(0);
  EXPECT_EQ(script->nextLine(), "Msg 1");
  // Past the end, every read gives an empty line; a negative line is clamped to the top.
  script->gotoLine(2000000000);
  EXPECT_EQ(script->nextLine(), "");
  EXPECT_EQ(script->nextLine(), "");
  script->gotoLine(-3);
  EXPECT_EQ(script->nextLine(), "Msg 1");
}

TEST_F(ScriptTest, StartKeepsTheBeginTypeAndCountsFromTheGivenLineButReadsFromTheTop) {
  object.setEvent("Msg first\nMsg second\nEOF");
  script->start(&object, 2, 2);
  EXPECT_EQ(script->getEventObject(), &object);
  EXPECT_EQ(script->getBeginType(), 2);
  EXPECT_EQ(script->getLineNumber(), 2);
  EXPECT_EQ(script->nextLine(), "Msg first");
  EXPECT_EQ(script->getLineNumber(), 3);
  // A first line past the text's three lines counts as its last.
  script->start(&object, 2, 5);
  EXPECT_EQ(script->getLineNumber(), 3);
}

TEST_F(ScriptTest, ReloadResetsTheFlagsAndTheTopButKeepsStacksAndValues) {
  object.setEvent("Msg a\nMsg b\nEOF");
  script->start(&object, 1, 0);
  EXPECT_FALSE(script->isMessageShown());
  EXPECT_TRUE(script->isSkipStepEvent());
  script->nextLine();
  script->setMessageShown(true);
  script->setSkipStepEvent(false);
  script->getDivStack().push_back(2);
  script->pushFor(0, 4, 1);
  script->setX(1, 42);
  script->setSelectMember(2);
  // The object's text changed meanwhile: a reload copies it anew.
  object.setEvent("Msg c\nEOF");
  script->reload();
  EXPECT_FALSE(script->isMessageShown());
  EXPECT_TRUE(script->isSkipStepEvent());
  EXPECT_EQ(script->getLineNumber(), 0);
  EXPECT_EQ(script->nextLine(), "Msg c");
  EXPECT_EQ(script->getDivStack(), std::vector<int>{2});
  EXPECT_EQ(script->getForDepth(), 1);

  // Stop drops the event object and both stacks. The begin type, variables and selection remain.
  script->stop();
  EXPECT_EQ(script->getEventObject(), nullptr);
  EXPECT_TRUE(script->getDivStack().empty());
  EXPECT_EQ(script->getForDepth(), 0);
  // Variables and selections live on into the next event.
  EXPECT_EQ(script->getX(1), 42);
  EXPECT_EQ(script->getSelectMember(), 2);
  EXPECT_EQ(script->getBeginType(), 1);
}

TEST_F(ScriptTest, SettersStoreAndTheWordIsCutOnACharacterBoundary) {
  script->setInputWord("あいうえおか");  // 12 bytes: the sixth kana does not fit
  EXPECT_EQ(script->getInputWord(), "あいうえお");
  script->setInputWord("abcdefghijklmn");
  // Eleven single-byte letters are kept. Six two-byte kana would take 12 bytes, so only five whole
  // kana stay.
  EXPECT_EQ(script->getInputWord(), "abcdefghijk");
  script->setX(4, 9);
  // Indexes 4 and -1 are both outside the stored variables. The writes are dropped, so reading 4
  // gives 0.
  script->setX(-1, 9);
  EXPECT_EQ(script->getX(4), 0);
  // With no battle the id reads -1, and a trigger argument never set reads as an empty string.
  EXPECT_EQ(script->getEventBattleId(), -1);
  EXPECT_EQ(script->getTriggerArg(5), "");
}

}  // namespace
