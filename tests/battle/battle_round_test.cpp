// A battle round: the phase switch with the windows it puts up, the round
// start, the party's flight (its level rule, its chance and its messages) and
// the turn order by speed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle_scene.h"
#include "battle_fixture.h"
#include "data/character.h"
#include "data/player_party.h"
#include "kit/graphics.h"
#include "kit/system.h"
#include "shell/screen_effect.h"

namespace {

using Lines = std::vector<std::string>;
using test::TranscriptOutput;
using test::utf8;

class BattleRoundTest : public test::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    readyBattle(kTwoSlimes);
  }
  Character& c(int n) { return *scene().getCombatant(n); }
};

TEST_F(BattleRoundTest, SetModeInstallsThePhaseAndPutsUpItsWindowEachTime) {
  // A mode without a handler is stored, and the handler stays: the monster
  // choice runs and moves on to the flight.
  for (int mode : {133, 108, 120, 130}) {
    scene().setMode(BattleScene::kMonsterSelect);
    scene().setMode(mode);
    EXPECT_EQ(world().getMode(), mode);
    scene().runPhase();
    EXPECT_EQ(world().getMode(), BattleScene::kRunAway) << mode;
  }
  // The after-battle phases put up their window whenever they are set,
  // also when the choice goes back from the member window to the yes/no.
  struct Case {
    int mode;
    int window;
  };
  const Case cases[] = {{BattleScene::kSelectDiscarder, BattleCommands::kYesNoWindow},
                        {BattleScene::kWaitDiscarder, BattleCommands::kMemberWindow},
                        {BattleScene::kSelectDiscarder, BattleCommands::kYesNoWindow},
                        {BattleScene::kDiscardItem, BattleCommands::kDiscardItemWindow},
                        {BattleScene::kCloseBattle, BattleCommands::kResultWindow}};
  for (const Case& k : cases) {
    commands().showMsg();
    scene().setMode(k.mode);
    EXPECT_EQ(commands().getActCmd(), k.window) << k.mode;
    EXPECT_TRUE(commands().getCmd(k.window)->isVisible()) << k.mode;
  }
}

TEST_F(BattleRoundTest, ARoundStartsWithTheCommandsOrWithTheMonstersWhenNobodyCanAct) {
  scene().setMode(BattleScene::kRoundStart);
  scene().runPhase();
  EXPECT_EQ(world().getMode(), BattleScene::kInputCommand);
  EXPECT_EQ(scene().getActorIndex(), 0);
  // Every member outside asleep or paralysed: no menu opens.
  member(0).setSleep(kBase, 3);
  member(1).setParalysis(5, 3);
  member(2).setSleep(kBase, 3);
  scene().setMode(BattleScene::kRoundStart);
  scene().runPhase();
  EXPECT_EQ(world().getMode(), BattleScene::kMonsterSelect);
  // The monsters choose, regenerate, and the flight phase follows.
  scene().runPhase();
  EXPECT_EQ(world().getMode(), BattleScene::kRunAway);
}

TEST_F(BattleRoundTest, TheStartTurnsABlackPinwheelInTwoStepsThenBlacksOut) {
  // A white screen is shown; the three frames of the transition are kept.
  kit::drawBox(0, 0, 512, 480, kit::rgb(255, 255, 255), true);
  ScreenEffect::getInstance().present();
  struct Shot {
    bool p1, p2, p3;  // black at (400, 30), (500, 60), (450, 200)
    uint32_t time;
  };
  std::vector<Shot> shots;
  rec().onFrame = [&](const kit::Surface& screen) {
    auto black = [&](int x, int y) { return (screen.at(x, y) & 0xFFFFFF) == 0; };
    shots.push_back({black(400, 30), black(500, 60), black(450, 200), kit::nowMs()});
  };
  startEvent(kTwoSlimes);
  rec().onFrame = nullptr;
  ASSERT_GE(shots.size(), 3u);
  EXPECT_TRUE(shots[0].p1 && !shots[0].p2 && !shots[0].p3);
  EXPECT_TRUE(shots[1].p1 && shots[1].p2 && !shots[1].p3);
  EXPECT_TRUE(shots[2].p1 && shots[2].p2 && shots[2].p3);
  EXPECT_EQ(shots[1].time - shots[0].time, 100u);
  EXPECT_EQ(shots[2].time - shots[1].time, 100u);
}

TEST_F(BattleRoundTest, ABattleWithoutMonstersDoesNotStart) {
  // A scripted battle row the file lacks makes no monster: no music and no
  // transition; the start is taken back.
  eventScript().setEventBattleId(99);
  EXPECT_FALSE(scene().startEventBattle(false, false));
  EXPECT_EQ(world().getCurrentBgm(), -1);
  scene().cancelStart();
  EXPECT_EQ(world().getMode(), BattleScene::kWalkOn);
  EXPECT_EQ(eventScript().getEventBattleId(), -1);
}

TEST_F(BattleRoundTest, FlightByEscapeLevelLevelMarginAndChance) {
  struct Case {
    const char* what;
    int escapeLevel, margin, chance;
    int members;  // members in the party
    bool flees;
    Lines shown;  // when it fails
  };
  const Lines many = {"ゆうたちは　にげだした！", "[wait]", "しかし　まわりこまれて　しまった！",
                      "[wait]"};
  const Case cases[] = {
      {"level -1 always", -1, -1, 0, 3, true, {}},
      {"level 0 never", 0, 0, kBase, 3, false, many},
      {"the members outrank the level", 1, 0, 0, 3, true, {}},
      {"margin -1: the chance alone", 1, -1, 0, 3, false, many},
      {"margin -1, a sure chance", 1, -1, kBase, 3, true, {}},
      {"one member", 0, 0, 0, 1,
       false,
       {"ゆうは　にげだした！", "[wait]", "しかし　まわりこまれて　しまった！", "[wait]"}},
  };
  for (const Case& k : cases) {
    useBattleParty(k.members);
    readyBattle(kTwoSlimes);
    test::TranscriptOutput& out = useTranscript();
    world().getInsideSettings().setEscapeLevelMargin(k.margin);
    world().getInsideSettings().setEscapeChance(k.chance);
    monsters().setEscapeLevel(k.escapeLevel);
    world().setEscapeChosen(1);
    scene().setMode(BattleScene::kRunAway);
    scene().runPhase();
    if (k.flees) {
      EXPECT_EQ(world().getMode(), BattleScene::kEscaped) << k.what;
      EXPECT_TRUE(out.lines.empty()) << k.what;
      continue;
    }
    EXPECT_EQ(world().getMode(), BattleScene::kDecideOrder) << k.what;
    EXPECT_EQ(out.lines, test::utf8All(k.shown)) << k.what;
    for (int i = 0; i < k.members; ++i) EXPECT_EQ(member(i).getBattleCmd(), -4) << k.what;
  }
  // Without the party's choice the flight phase only moves on.
  useBattleParty(3);
  readyBattle(kTwoSlimes);
  scene().setMode(BattleScene::kRunAway);
  scene().runPhase();
  EXPECT_EQ(world().getMode(), BattleScene::kDecideOrder);
}

TEST_F(BattleRoundTest, TurnOrderFallsBySpeedAndTiesKeepTheTableOrder) {
  // Agility 0 gives speed 0; the second slime is far quicker than anyone.
  for (int i = 0; i < 5; ++i) c(i).getEffStatus().setDex(0);
  c(4).getEffStatus().setDex(1000);
  scene().decideOrder();
  std::vector<int> order;
  for (int place = 0; place < scene().getCombatantCount(); ++place)
    order.push_back(scene().getTurnOrder(place));
  EXPECT_EQ(order, (std::vector<int>{4, 0, 1, 2, 3}));
  EXPECT_EQ(world().getMode(), BattleScene::kAction);
  EXPECT_GE(c(4).getSpeed(), 750.0);
  EXPECT_EQ(c(0).getSpeed(), 0.0);
}

TEST_F(BattleRoundTest, AfterAFailedFlightOnlyTheMonstersAct) {
  useTranscript();
  scene().setMode(BattleScene::kRoundStart);
  scene().runPhase();
  ASSERT_EQ(world().getMode(), BattleScene::kInputCommand);
  // The party chose to run; a scripted battle cannot be escaped.
  world().setEscapeChosen(1);
  scene().setMode(BattleScene::kMonsterSelect);
  clearPlayed();
  for (int f = 0; f < 20 && world().getMode() != BattleScene::kRoundStart; ++f) scene().runPhase();
  ASSERT_EQ(world().getMode(), BattleScene::kRoundStart);
  ASSERT_EQ(played().size(), 5u);
  for (int place = 0; place < 5; ++place) {
    const bool isMember = scene().getTurnOrder(place) < 3;
    EXPECT_EQ(played()[static_cast<size_t>(place)] == "WaitKey\n", isMember) << place;
  }
}

}  // namespace
