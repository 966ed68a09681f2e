// The field scene's sub-modes through the frame loop: the walking handler's
// keys (movement, decide, setup, check and the development keys), the menu
// and choice modes, and the event-ended mode that is never left standing.
#include <gtest/gtest.h>

#include "field_fixture.h"
#include "kit/sound.h"

namespace {

using test::utf8;

class FieldScene : public test::FieldTest {
 protected:
  bool handlerIs(Field::ModeHandler h) { return field().getModeHandler() == h; }
};

TEST_F(FieldScene, TheEventEndedModeGoesOnToAStepOnEventOrToWalking) {
  open("Box", 4, 4);
  field().setMode(Field::kModeEventEnd);
  EXPECT_EQ(party().getMode(), Field::kModeWalk);
  EXPECT_TRUE(handlerIs(&Field::modeWalk));
  EXPECT_FALSE(field().isScriptRunning());

  // Standing on the plate, its event starts instead (mode 12)...
  field().changeMap("Box", 3, 3, false);
  field().setMode(Field::kModeEventEnd);
  EXPECT_EQ(party().getMode(), Field::kModeScript);
  EXPECT_TRUE(handlerIs(&Field::modeIdle));
  EXPECT_EQ(script().getEventObject(), map().getMapObject(kPlate));
  EXPECT_EQ(script().getBeginType(), Field::kBeginStep);

  // ...unless the ended event asked to skip it.
  field().endEvent(false, true);
  EXPECT_EQ(party().getMode(), Field::kModeWalk);
  EXPECT_FALSE(field().isScriptRunning());
}

TEST_F(FieldScene, AChoiceWindowWaitsAndItsChoiceGoesBackOnTheDivStack) {
  // The yes/no window answered with its first and its second item.
  const std::pair<std::vector<int>, int> answers[] = {{{kDecide}, 11},
                                                      {{kit::key::Down, kDecide}, 22}};
  open("Box", 4, 4);
  for (const auto& [keys, x0] : answers) {
    field().runScriptText("Div 1\nSubstituteX 0,11\nDiv 2\nSubstituteX 0,22\nDiv -1\nEOF",
                          Field::kBeginStep, 0);
    field().getFieldCommands()->setActCmd(FieldCommands::kYesNo);
    field().setMode(Field::kModeChoice);
    EXPECT_TRUE(party().isScriptWait());
    EXPECT_TRUE(handlerIs(&Field::modeCommand));
    frames(3);  // the interpreter runs nothing while the choice waits
    EXPECT_EQ(script().getLineNumber(), 0);
    for (int key : keys) tap(key);
    EXPECT_FALSE(party().isScriptWait());
    ASSERT_TRUE(runScript());
    EXPECT_EQ(script().getX(0), x0);
    EXPECT_EQ(party().getMode(), Field::kModeWalk);
  }
  // The hand-back itself: on the stack, mode 12, the wait over.
  field().runScriptText("EOF", Field::kBeginStep, 0);
  field().setMode(Field::kModeChoice);
  field().pushChoice(3);
  EXPECT_EQ(script().getDivStack().back(), 3);
  EXPECT_EQ(party().getMode(), Field::kModeScript);
  EXPECT_FALSE(party().isScriptWait());
}

TEST_F(FieldScene, TheDecideKeyOpensTheMenuAndTheSetupKeyTheSettings) {
  open("Box", 4, 4);
  tap(kDecide);
  EXPECT_EQ(party().getMode(), Field::kModeMenu);
  EXPECT_FALSE(party().isVisible());  // the map stands still behind the window
  EXPECT_NE(rec().sounds().text().find("Click"), std::string::npos) << rec().sounds().text();
  tap(kCancel);
  EXPECT_EQ(party().getMode(), Field::kModeWalk);
  EXPECT_TRUE(party().isVisible());

  tap(kit::key::Space);
  EXPECT_EQ(party().getMode(), Field::kModeSetup);
  EXPECT_EQ(field().getFieldCommands()->getActCmd(), Field::kSetupWindow);
  tap(kCancel);
  EXPECT_EQ(party().getMode(), Field::kModeWalk);
}

TEST_F(FieldScene, OfTwoDirectionKeysUpThenLeftThenRightThenDownWins) {
  struct Case {
    std::vector<int> keys;
    int dir;
  } cases[] = {
      {{kit::key::Down, kit::key::Up}, kUp},
      {{kit::key::Right, kit::key::Left}, kLeft},
      {{kit::key::Down, kit::key::Right}, kRight},
  };
  open("Box", 4, 4);
  for (const Case& c : cases) {
    party().setMoveState(-1);
    rec().queueKeys(c.keys);
    frame();
    EXPECT_EQ(party().getMoveState(), c.dir);
    EXPECT_EQ(party().getLeaderDir(), c.dir);
  }
}

TEST_F(FieldScene, TheCheckKeyTriesADoorThenAPersonThenSearches) {
  addTestCommands();
  // Facing the door at (8, 5) without its key.
  open("Box", 8, 4);
  tap(kit::key::S);
  ASSERT_FALSE(started().empty());
  EXPECT_EQ(started().back().event, Field::kNoKey);
  EXPECT_EQ(started().back().beginType, Field::kBeginDoor);
  ASSERT_TRUE(runScript());

  // Facing the person at (2, 6): its talk event, without the search line.
  field().changeMap("Box", 2, 5, false);
  party().setLeaderDir(kDown);
  tap(kit::key::S);
  EXPECT_EQ(started().back().event, map().getMapObject(kPerson)->getEvent());
  EXPECT_EQ(started().back().beginType, Field::kBeginTalk);
  ASSERT_TRUE(runScript());

  // Nobody and nothing: the search, with its message and the empty find.
  field().changeMap("Box", 4, 4, false);
  party().setLeaderDir(kDown);
  tap(kit::key::S);
  ASSERT_TRUE(runScript());
  EXPECT_EQ(timesShown(party().getMember(0)->getName() + Field::kSearchedText), 1);
  EXPECT_EQ(started().back().event, Field::kNothingFound);
  EXPECT_EQ(started().back().beginType, Field::kBeginSearch);
  EXPECT_EQ(said().back(), "しかし　なにも　みつからなかった！");
  EXPECT_EQ(party().getMode(), Field::kModeWalk);
}

TEST_F(FieldScene, TheDevelopmentKeysSwitchMovementEncountersSpeedAndFlags) {
  open("Box", 4, 4);
  // W steps the movement kind round, each time with its box, and ends the frame.
  const std::pair<int, const char*> kinds[] = {
      {2, "船に切り替えました"},           {4, "魔法のじゅうたんに切り替えました"},
      {8, "ソルヴェか気球に切り替えました"}, {-1, "ウルトラ歩行に切り替えました"},
      {1, "徒歩に切り替えました"},
  };
  for (const auto& [kind, text] : kinds) {
    rec().queueKeys({kit::key::W, kit::key::Down});
    frame();
    rec().queueIdle(1);
    frame();
    EXPECT_EQ(party().getMoveType(), kind);
    ASSERT_FALSE(rec().boxes().empty());
    EXPECT_EQ(utf8(rec().boxes().back().text), utf8(text));
    EXPECT_EQ(utf8(rec().boxes().back().title), utf8("お知らせ"));  // news, no error
    EXPECT_EQ(party().getMoveState(), -1);  // the step key waited
  }
  // Another kind: nothing changes and the same frame walks on.
  party().setMoveType(3);
  const size_t boxes = rec().boxes().size();
  rec().queueKeys({kit::key::W, kit::key::Down});
  frame();
  EXPECT_EQ(party().getMoveType(), 3);
  EXPECT_EQ(rec().boxes().size(), boxes);
  EXPECT_EQ(party().getMoveState(), kDown);
  for (int i = 0; i < 20 && party().getMoveState() != -1; ++i) frame();

  // E: the encounters, with the box telling which way.
  tap(kit::key::E);
  EXPECT_TRUE(party().isEncountersOff());
  EXPECT_EQ(utf8(rec().boxes().back().text), utf8("エンカウントを無効にします"));
  EXPECT_EQ(utf8(rec().boxes().back().title), utf8("お知らせ"));
  tap(kit::key::E);
  EXPECT_FALSE(party().isEncountersOff());
  EXPECT_EQ(utf8(rec().boxes().back().text), utf8("エンカウントを有効にします"));
  EXPECT_EQ(utf8(rec().boxes().back().title), utf8("お知らせ"));

  // R: 2, 4, 6, 8, 16, 2.
  for (int speed : {4, 6, 8, 16, 2}) {
    tap(kit::key::R);
    EXPECT_EQ(party().getVehicleList().getSpeed(), speed);
  }
  // M and N switch the editor and the debug overlay.
  const bool debug = party().isDebugInfo();
  tap(kit::key::M);
  tap(kit::key::N);
  EXPECT_TRUE(party().isEditMode());
  EXPECT_NE(party().isDebugInfo(), debug);

  // T: the world map while the key is down.
  MetaCmd* world = field().getFieldCommands()->getCmd(Field::kWorldMapWindow);
  rec().queueKeys({kit::key::T});
  frame();
  EXPECT_TRUE(world->isVisible());
  rec().queueKeys({kit::key::T});
  frame();
  EXPECT_TRUE(world->isVisible());
  rec().queueIdle(1);
  frame();
  EXPECT_FALSE(world->isVisible());
}

}  // namespace
