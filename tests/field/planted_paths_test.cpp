// Edges of the field that an author reaches but the broader tests pass by:
// an encounter cell naming the pattern one past the last, a refused user
// event file followed by a good one, and the place a box names once the
// party has stepped through an exit.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "field/event_script.h"
#include "field/field_fixture.h"
#include "field/field_map.h"
#include "field/map_fixture.h"
#include "field/map_object.h"
#include "support/kit_fixture.h"

namespace {

using test::MapFolder;
using test::utf8;

class EncounterCellTest : public test::KitTest {
 protected:
  void SetUp() override {
    test::KitTest::SetUp();
    test::writeMapCommon(dir());  // three patterns: ids 0 (empty), 4 and 9
  }
};

// An encounter cell holds an index into the pattern list; one the list does
// not have (the count itself, as an author who counts from 1 writes it)
// brings pattern 0, as a negative one does.
TEST_F(EncounterCellTest, ACellNamingThePatternCountUsesPatternZero) {
  MapFolder f;
  f.param[1] = "1,";
  f.files["MonsterMap.txt"] = "23000\n";
  f.write(dir(), "Cave");
  FieldMap m;
  m.setMapData("Cave", 0);
  ASSERT_EQ(m.getEncountPatternCount(), 3);
  EXPECT_EQ(m.getEncountIndex(0, 0), 2);
  EXPECT_EQ(m.getEncountPatternId(0, 0), 9);  // the last pattern
  EXPECT_EQ(m.getEncountIndex(1, 0), 3);
  EXPECT_EQ(m.getEncountPatternId(1, 0), 0);
  EXPECT_EQ(m.getEncountPattern(1, 0).selectMonster(true), -1);  // pattern 0 brings nobody
}

class UserEventFileTest : public test::FieldTest {};

// A call whose name would leave the folder is refused with its box and
// leaves no line; the calls after it are still spliced and run.
TEST_F(UserEventFileTest, ARefusedNameDoesNotStopTheCallsAfterIt) {
  dir().write(std::string(EventScript::kUserEventFolder) + "B.txt", "Msg b\n");
  dir().write("GameData/System/Secret.txt", "Msg secret\n");
  const std::string tooLong(EventScript::kMaxUserEventName + 1, 'a');
  const struct {
    std::string text;
    std::vector<std::string> said;
  } cases[] = {
      {"[EventFile ../Secret.txt]\n[EventFile B.txt]\nEOF", {"b"}},
      {"Msg a\n[EventFile " + tooLong + "]\nMsg c\n[EventFile B.txt]\nEOF", {"a", "c", "b"}},
  };
  addTestCommands();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    open("Box", 5, 5);
    rec().clearBoxes();
    const size_t before = said().size();
    EXPECT_TRUE(run(c.text));
    EXPECT_EQ(std::vector<std::string>(said().begin() + static_cast<long>(before), said().end()),
              c.said);
    EXPECT_EQ(rec().boxes().size(), 1u);
    if (rec().boxes().empty()) continue;
    EXPECT_EQ(rec().boxes()[0].title, "エラー");
    EXPECT_EQ(rec().boxes()[0].text.rfind(EventScript::kBadFileNameText, 0), 0u);
  }
}

class PlaceAfterExitTest : public test::FieldTest {
 protected:
  // The party steps off Box's left edge through its exit, which leads back
  // to Box at (3, 4), and the exit's script has run.
  void stepThroughTheExit() {
    open("Box", 0, 4);
    map().getExitPoint().setMapName("Box");
    step(kLeft);
    ASSERT_TRUE(runScript());
    ASSERT_EQ(party().getX(), 3);
    ASSERT_EQ(party().getY(), 4);
    rec().clearBoxes();
  }
  // The last line of the last box: where the script stood.
  std::string lastPlace() {
    if (rec().boxes().empty()) return "";
    const std::string& text = rec().boxes().back().text;
    return utf8(text.substr(text.rfind('\n') + 1));
  }
  void talkTo(const std::string& event) {
    MapObject* person = map().getMapObject(kPerson);
    person->setEvent(event);
    field().startEvent(person, Field::kBeginTalk, 0);
    field().setMode(Field::kModeScript);
  }
};

// The scripts that run after an exit step name their own file and line in
// their boxes, not the exit's line of MapParam.csv.
TEST_F(PlaceAfterExitTest, BoxesAfterAnExitStepNameTheirOwnLine) {
  const std::string bad = "SubstituteX 0,1\nSubstituteX 0,2\nMsgg\nEOF";
  const std::string person =
      "場所：GameData/MAP/Box/MapObjectMap.txt の1番目の配置（EventID 0）のイベント、3行目";
  const struct {
    const char* what;
    std::function<void()> run;
    std::string place;
  } cases[] = {
      {"a person talked to", [&] { talkTo(bad); }, person},
      {"a person whose event takes the party to another map",
       [&] { talkTo("MoveTo Ring,3,4\nSubstituteX 0,1\nMsgg\nEOF"); }, person},
      {"a script of the field's own",
       [&] {
         field().runScriptText(bad, Field::kBeginStep, 0);
         field().setMode(Field::kModeScript);
       },
       "場所：マップ Box のイベント、3行目"},
      {"the map's step script",
       [&] {
         map().setMapEvent(bad);
         step(kDown);
       },
       "場所：GameData/MAP/Box/MapEvent.txt、3行目"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    stepThroughTheExit();
    c.run();
    EXPECT_TRUE(runScript());
    EXPECT_EQ(rec().boxes().size(), 1u);
    EXPECT_EQ(lastPlace(), utf8(c.place));
  }
}

}  // namespace
