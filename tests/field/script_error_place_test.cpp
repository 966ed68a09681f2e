// Every box a running script raises ends with a line that says where the
// script stands: the map object (its file and number) or the file the text
// came from, and the line, counted in the text as the author wrote it (a
// line a macro made names the macro's line).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "field/event_script.h"
#include "field/map_object.h"
#include "kit/system.h"
#include "script_run_fixture.h"

namespace {

using test::ScriptRunTest;

constexpr char kPersonPlace[] =
    "場所：GameData/MAP/Stage/MapObjectMap.txt の4番目の配置（EventID 3）のイベント、";

class ScriptErrorPlace : public ScriptRunTest {
 protected:
  // Starts the text as the event of the person of Stage, talked to.
  void talkToPerson(const std::string& text) {
    MapObject* person = map().getMapObject(kPerson);
    person->setEvent(text);
    field().startEvent(person, Field::kBeginTalk, 0);
    field().setMode(Field::kModeScript);
  }
};

TEST_F(ScriptErrorPlace, BoxesOfAnObjectsEventNameTheObjectAndTheLine) {
  // A mistyped command word (the box's "No" goes on with the next line).
  talkToPerson("SubstituteX 0,1\nMgs こんにちは\nSubstituteX 1,2\nEOF");
  ASSERT_TRUE(runToEnd());
  EXPECT_EQ(script().getX(1), 2);
  ASSERT_EQ(rec().boxes().size(), 1u);
  EXPECT_EQ(test::utf8(rec().boxes()[0].text),
            test::utf8(std::string("スクリプトに使おうとしたMgsは\nなんか命令文じゃないぽいです") +
                       Field::kUnknownCommandQuestion + "\n" + kPersonPlace + "2行目"));

  // A shop macro naming an item the table lacks: the box names the line of
  // the macro, which the author wrote, not the command it made.
  reopen();
  talkToPerson("SubstituteX 0,1\n[Shop3I 99,]\nEOF");
  for (int i = 0; i < 40 && rec().boxes().empty(); ++i) frame();
  ASSERT_EQ(rec().boxes().size(), 1u);
  EXPECT_EQ(test::utf8(rec().boxes()[0].text),
            test::utf8(std::string("AddShopListで指定されたアイテム【99】はありません\n") +
                       kPersonPlace + "2行目のマクロが展開した行"));
}

TEST_F(ScriptErrorPlace, AMisspeltEventFileIsOneBoxNamingTheFileAndTheScriptGoesOn) {
  talkToPerson("SubstituteX 0,1\n[EventFile Vilage.txt]\nSubstituteX 0,2\nEOF");
  ASSERT_TRUE(runToEnd());
  EXPECT_EQ(script().getX(0), 2);
  ASSERT_EQ(rec().boxes().size(), 1u);
  EXPECT_EQ(rec().boxes()[0].title, "エラー");
  EXPECT_EQ(
      test::utf8(rec().boxes()[0].text),
      test::utf8(
          std::string("ファイルが見つかりませんでした\nGameData/System/UserEvent/Vilage.txt\n"
                      "2行目の[EventFile Vilage.txt]は何も差し込みません。\n") +
          kPersonPlace + "マクロの展開中"));
}

TEST_F(ScriptErrorPlace, AMoveToAMissingMapNamesTheFileAndLineAndThePartyStays) {
  dir().write("GameData/System/InitEvent/go.txt", "SubstituteX 0,1\nMoveTo Mora,3,4\nEOF\n");
  field().runInitEvent("go");
  frame();
  EXPECT_NO_THROW(frame());
  ASSERT_FALSE(rec().boxes().empty());
  EXPECT_EQ(rec().boxes().back().title, "エラー");
  EXPECT_EQ(test::utf8(rec().boxes().back().text),
            test::utf8("マップ「Mora」に入れません。\nGameData/MAP/Mora/MapParam.csvがありません。\n"
                       "パーティーは今いる場所にとどまります。\n"
                       "場所：GameData/System/InitEvent/go.txt、2行目"));
  EXPECT_NE(party().getMapName(), "Mora");
}

TEST_F(ScriptErrorPlace, ABoxAfterAJumpNamesTheLineOfTheCommandThatRaisedIt) {
  const struct {
    const char* text;
    std::vector<std::string> places;
  } cases[] = {
      // After a Goto: the mistyped word's own line, not the Goto's or the Label's.
      {"SubstituteX 0,1\nGoto there\nBogus\nLabel there\nMsgg\nEOF", {"5行目"}},
      // A Goto that jumps back, and a loop's Next.
      {"Label top\nIf Expr [X0]=1\nDiv 1\nMsgg\nDiv -1\nSubstituteX 0,[X0]+1\n"
       "If Expr [X0]<2\nDiv 1\nGoto top\nDiv -1\nEOF",
       {"4行目"}},
      {"SubstituteX 0,0\nFor 0 2 1\nSubstituteX 0,[X0]+1\nMsgg\nNext\nEOF", {"4行目", "4行目"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    reopen();
    talkToPerson(c.text);
    ASSERT_TRUE(runToEnd());
    ASSERT_EQ(rec().boxes().size(), c.places.size());
    for (size_t i = 0; i < c.places.size(); ++i) {
      const std::string& text = rec().boxes()[i].text;
      EXPECT_EQ(test::utf8(text.substr(text.rfind('\n') + 1)),
                test::utf8(kPersonPlace + c.places[i]));
    }
  }
  // A Goto whose label is missing is named with the Goto's line, and the
  // event ends there.
  reopen();
  talkToPerson("SubstituteX 0,1\nGoto nowhere\nSubstituteX 0,2\nEOF");
  ASSERT_TRUE(runToEnd());
  EXPECT_EQ(script().getX(0), 1);
  ASSERT_EQ(rec().boxes().size(), 1u);
  EXPECT_EQ(test::utf8(rec().boxes().back().text),
            test::utf8(std::string("Goto で指定されたラベル【nowhere】は見つかりませんでした\n") +
                       kPersonPlace + "2行目"));
}

TEST_F(ScriptErrorPlace, LinesAreCountedInTheTextAsWritten) {
  dir().write("GameData/System/UserEvent/two.txt", "SubstituteX 1,1\nSubstituteX 1,2\n");
  start(
      "SubstituteX 0,1\n"
      "[EventFile two.txt]\n"
      "SubstituteX 0,2\n"
      "[FallDown Stage,1,1]\n"
      "SubstituteX 0,3\n"
      "EOF");
  const int expanded = static_cast<int>(std::count(script().getText().begin(), script().getText().end(), '\n')) + 1;
  ASSERT_GT(expanded, 8);
  const struct {
    int line;
    const char* place;
  } cases[] = {
      {0, "マクロの展開中"},
      {1, "1行目"},
      // Everything from the first macro's line to the last one's.
      {2, "2～4行目のマクロが展開した行"},
      {expanded - 2, "2～4行目のマクロが展開した行"},
      {expanded - 1, "5行目"},
      {expanded, "6行目"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(test::utf8(script().describeLine(c.line)), test::utf8(c.place));
  }
}

}  // namespace
