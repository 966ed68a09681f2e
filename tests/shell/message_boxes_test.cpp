#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "kit/system.h"
#include "shell/message_boxes.h"
#include "support/kit_fixture.h"

namespace {

class MessageBoxes : public test::KitTest {
 protected:
  void expectLastBox(const std::string& title, const std::string& text, kit::BoxKind kind) {
    ASSERT_FALSE(hb().boxes().empty());
    const auto& box = hb().boxes().back();
    EXPECT_EQ(box.title, title);
    EXPECT_EQ(box.text, text) << test::utf8(box.text);
    EXPECT_EQ(box.kind, kind);
  }
  // Runs a call that must end the process with the code.
  void expectExit(const std::function<void()>& call, const std::string& text, int code) {
    try {
      call();
      ADD_FAILURE() << "the process did not end";
    } catch (const kit::FatalExit& e) {
      EXPECT_EQ(e.code, code);
      EXPECT_EQ(e.reason, text) << test::utf8(e.reason);
    }
  }
};

TEST_F(MessageBoxes, ErrorBoxesGoOn) {
  const std::string longPath(600, 'p');
  struct Case {
    std::function<int()> call;
    std::string text;
  };
  const Case cases[] = {
      {[] { return errorBox("メインループで予期しない分岐が発生しました"); },
       "メインループで予期しない分岐が発生しました"},
      {[] { return errorBox(std::string("文字列")); }, "文字列"},
      {[] { return errorBox(-42); }, "-42"},
      {[] { return errorBox("番号%dが不正です", 7); }, "番号7が不正です"},
      {[&] { return errorBoxF("%s:%d:%D", longPath, 3, 4); }, longPath + ":3:４"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.call(), 1);
    expectLastBox("エラー", c.text, kit::BoxKind::Ok);
  }
  EXPECT_EQ(hb().boxes().size(), std::size(cases));
}

// Broken data ends the game with a status a launcher tells from a quit.
TEST_F(MessageBoxes, FatalErrorShowsThenEndsWithANonZeroStatus) {
  const std::string path = "GameData/MAP/" + std::string(400, 'm') + "/MapData.txt";
  struct Case {
    std::function<void()> call;
    std::string text;
  };
  const Case cases[] = {
      {[] { fatalError("DXライブラリの初期化に失敗しました。"); },
       "DXライブラリの初期化に失敗しました。"},
      {[] { fatalError(std::string("ひとつ")); }, "ひとつ"},
      {[] { fatalError(12); }, "12"},
      {[&] { fatalError("FieldMap::setMapData \n%sが開けませんでした", path); },
       "FieldMap::setMapData \n" + path + "が開けませんでした"},
      {[] { fatalError("番号%03dは範囲外です", 7); }, "番号007は範囲外です"},
  };
  for (const Case& c : cases) {
    expectExit(c.call, c.text, 1);
    expectLastBox("デバッグ", c.text, kit::BoxKind::Ok);
  }
  EXPECT_FALSE(kit::isInitialised());  // the kit was shut down
}

TEST_F(MessageBoxes, AskExitNoGoesOnYesEnds) {
  // The script warnings pass formats longer than any fixed buffer would hold.
  const std::string format = std::string(150, 'w') + "「%s」";
  const std::string arg(300, 'a');
  const std::string text = std::string(150, 'w') + "「" + arg + "」";
  EXPECT_EQ(askExit(format, arg), 0);  // the default answer is No
  expectLastBox("デバッグ", text, kit::BoxKind::YesNo);
  EXPECT_EQ(askExit(5), 0);
  expectLastBox("デバッグ", "5", kit::BoxKind::YesNo);
  EXPECT_EQ(askExit("%d回目", 2), 0);
  expectLastBox("デバッグ", "2回目", kit::BoxKind::YesNo);

  hb().queueBoxAnswer(kit::BoxAnswer::Yes);
  expectExit([] { askExit("終了しますか？"); }, "終了しますか？", 0);  // a quit
  expectLastBox("デバッグ", "終了しますか？", kit::BoxKind::YesNo);
}

TEST(SprintfOne, OneConversionFilled) {
  const std::pair<std::string, std::string> cases[] = {
      {sprintfOne("%5d", 7), "    7"},
      {sprintfOne("%-3d|", 7), "7  |"},
      {sprintfOne("%%%s", "x"), "%x"},
      {sprintfOne("%s %s", "a"), "a %s"},  // nothing for the second
      {sprintfOne("%d", "12"), "12"},
      {sprintfOne("%s", 5), "5"},
      {sprintfOne("100%", 1), "100%"},
      {sprintfOne("%ld%%", 50), "50%"},
      {sprintfOne("%.2s", "abc"), "ab"},
      {sprintfOne("%x", 255), "ff"},
      {sprintfOne("%99999999d", 1).size() <= 1025 ? "ok" : "huge", "ok"},
  };
  for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
}

// A text quoted in a box keeps its first line, cut between two characters
// ("ソ" is 83 5C, its second byte a backslash) and marked, so that a pasted
// page makes no box taller than the screen.
TEST(QuoteForBox, LongTextsAndLaterLinesAreCutBetweenCharactersAndMarked) {
  std::string kana;
  for (int i = 0; i < 1000; ++i) kana += "ソ";
  const struct {
    std::string text;
    size_t max;
    std::string quoted;
  } cases[] = {
      {"Hero", 60, "Hero"},
      {std::string(60, 'a'), 60, std::string(60, 'a')},
      {std::string(2000, 'a'), 60, std::string(60, 'a') + "…"},
      {kana, 60, kana.substr(0, 60) + "…"},
      {kana, 7, kana.substr(0, 6) + "…"},
      {"a" + kana, 6, "a" + kana.substr(0, 4) + "…"},
      {"Msg a\nMsg b", 60, "Msg a…"},
      {"ソ\r\n", 60, "ソ…"},
      {"", 60, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(quoteForBox(c.text, c.max), c.quoted) << test::utf8(c.text);
}

}  // namespace
