// Boxes whose "はい" ends the game say so in words, and the quit question a
// person asks with Escape names no place of a script.
#include <gtest/gtest.h>

#include <string>

#include "kit/input.h"
#include "kit/system.h"
#include "script_run_fixture.h"

namespace {

using test::ScriptRunTest;

class ScriptQuitQuestion : public ScriptRunTest {};

// The last line of a box's text before its place line.
std::string lastLine(const std::string& text) {
  const std::string body = test::withoutPlace(text);
  return body.substr(body.rfind('\n') + 1);
}

bool endsWithQuestion(const std::string& line) {
  const std::string mark = "か？";
  const size_t at = line.find(mark);
  return at != std::string::npos &&
         (at + mark.size() == line.size() || line[at + mark.size()] == '\x81');
}

TEST_F(ScriptQuitQuestion, EveryBoxWhoseYesEndsTheGameAsksWhetherToEnd) {
  const std::string unknown =
      std::string("は\nなんか命令文じゃないぽいです") + Field::kUnknownCommandQuestion;
  const struct {
    const char* line;
    std::string text;  // the whole text before the place line; "" where another test has it
  } cases[] = {
      {"Msgg A", "スクリプトに使おうとしたMsgg" + unknown},
      // An empty line names itself as such, not as an empty word.
      {"", "スクリプトに使おうとした空の行" + unknown},
      {"\t\t", "スクリプトに使おうとした空の行" + unknown},
      {"  Msg A", "スクリプトに使おうとした命令語のない行「  Msg A」" + unknown},
      {"If Nothing 1", ""},
      {"Select Nothing", ""},
      {"Cmd Nothing", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(test::utf8(c.line));
    reopen();
    // "いいえ" (the default) goes on with the next line (a refused block
    // opener, after its block: here an empty one; the closing line does
    // nothing after the others).
    ASSERT_TRUE(run(std::string("SubstituteX 0,1\n") + c.line + "\nDiv -1\nSubstituteX 0,2\nEOF"));
    EXPECT_EQ(script().getX(0), 2);
    ASSERT_EQ(rec().boxes().size(), 1u);
    const auto& box = rec().boxes()[0];
    EXPECT_EQ(box.kind, kit::BoxKind::YesNo);
    EXPECT_EQ(box.title, "デバッグ");
    EXPECT_TRUE(endsWithQuestion(lastLine(box.text))) << test::utf8(box.text);
    if (!c.text.empty()) {
      EXPECT_EQ(test::utf8(test::withoutPlace(box.text)), test::utf8(c.text));
    }
    // "はい" ends the game.
    reopen();
    rec().queueBoxAnswer(kit::BoxAnswer::Yes);
    start(std::string(c.line) + "\nEOF");
    EXPECT_THROW(frame(), kit::FatalExit);
    restart();
  }
}

TEST_F(ScriptQuitQuestion, EscapeWhileAScriptWaitsForAKeyAsksWithoutTheScriptsPlace) {
  start("SubstituteX 0,1\nWaitKey\nSubstituteX 0,2\nEOF");
  frame();
  // The frame's own read, then Escape in the wait; the wait's next read
  // takes the decide key.
  rec().queueIdle(1);
  rec().queueKeys({kit::key::Escape});
  frame();
  ASSERT_TRUE(runToEnd());
  EXPECT_EQ(script().getX(0), 2);
  ASSERT_EQ(rec().boxes().size(), 1u);
  EXPECT_EQ(test::utf8(rec().boxes()[0].text), test::utf8("終了しますか？"));
  // A box the script itself raises still names its place.
  rec().clearBoxes();
  ASSERT_TRUE(run("Bogus\nEOF"));
  ASSERT_EQ(rec().boxes().size(), 1u);
  EXPECT_NE(rec().boxes()[0].text.find("\n場所："), std::string::npos);
}

}  // namespace
