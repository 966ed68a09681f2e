// The party on a map: followers leaving the leader one by one, wrapping at a
// looping map's edges, dead members drawn as coffins at the end of the line,
// the crossing points of setLocation, the held view, the carriage formation,
// vehicles, and the timing of a step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/party_world.h"
#include "kit/graphics.h"
#include "kit/headless/headless_backend.h"

namespace {

using test::MemberSpec;

constexpr int kRight = 3;
constexpr int kDown = 2;

class PartyWalkingTest : public test::PartyWorldTest {
 protected:
  // One step: started (setting the facing) and ended on a 40 x 30 map.
  static void step(PlayerParty& party, int dir, bool sides = false) {
    party.startMove(dir, sides, sides, true);
    party.moveParty(40, 30);
  }
  static std::vector<int> walkerXs(const PlayerParty& party) {
    return {party.getMemberX(0), party.getMemberX(1), party.getMemberX(2), party.getMemberX(3)};
  }
  // Draws the party (not raised) on a cleared screen of a 40 x 30 map.
  void draw(PlayerParty& party) {
    kit::setDrawTarget(kit::kBackBuffer);
    kit::clearDrawTarget();
    party.drawParty(40, 30, true);
  }
  // The colour at the centre of the sprite drawn at a cell, shifted by pixels.
  static uint32_t at(const PlayerParty& party, int cx, int cy, int ox = 0, int oy = 0) {
    const int x = (cx - party.getViewX()) * 32 + 240 + ox + 16;
    const int y = (cy - party.getViewY()) * 32 + 240 + oy + 16;
    return kit::graphSurface(kit::kBackBuffer)->at(x, y) & 0xFFFFFF;
  }
  // A member's sprite facing dir in the current walking frame.
  static uint32_t member(const PlayerParty& party, int job, int dir) {
    return sprite(test::kJobSeed + job, dir, party.getWalkFrame() / 16);
  }
  // Runs frames of the step until it has covered this many pixels (4 per
  // frame: a frame step of 2 at the walking speed 2).
  static void advance(PlayerParty& party, int pixels) {
    ScreenEffect::getInstance().setVSync(2);
    for (int p = 0; p < pixels; p += 4) party.updateStep();
  }
};

TEST_F(PartyWalkingTest, FollowersLeaveTheLeaderOneStepApart) {
  auto party = worldParty({{}, {}, {}, {}});
  party->setLeaderDir(kRight);
  party->placeAt(10, 10, false);
  EXPECT_EQ(walkerXs(*party), (std::vector<int>{10, 10, 10, 10}));
  const std::vector<std::vector<int>> afterStep = {
      {11, 10, 10, 10}, {12, 11, 10, 10}, {13, 12, 11, 10}, {14, 13, 12, 11}};
  for (size_t i = 0; i < afterStep.size(); ++i) {
    if (i == 1) {
      // Halfway through the second step position 1 walks behind the leader,
      // while 2 and 3 still stand on the leader's first cell.
      party->startMove(kRight, false, false, true);
      advance(*party, 16);
      ASSERT_EQ(party->getScrollX(), -16);
      draw(*party);
      EXPECT_EQ(at(*party, 11, 10), member(*party, 0, kRight));       // the view follows
      EXPECT_EQ(at(*party, 10, 10, 8), member(*party, 1, kRight));    // moved 16: 224..255
      EXPECT_EQ(at(*party, 10, 10, -24), member(*party, 2, kRight));  // still: 192..223
      party->moveParty(40, 30);
    } else {
      step(*party, kRight);
    }
    EXPECT_EQ(walkerXs(*party), afterStep[i]) << "after step " << i + 1;
  }
  EXPECT_EQ(party->getMemberY(3), 10);
  EXPECT_EQ(party->getMemberX(4), -1);
}

TEST_F(PartyWalkingTest, StepsWrapAtTheEdgesOfALoopingMap) {
  struct Case {
    int x, y, dir, wantX, wantY;
  };
  const std::vector<Case> cases = {
      {39, 5, kRight, 0, 5}, {0, 5, 1, 39, 5},       {7, 0, 0, 7, 29},
      {7, 29, kDown, 7, 0},  {20, 5, kRight, 21, 5},
  };
  for (const Case& c : cases) {
    auto party = worldParty({{}, {}});
    party->placeAt(c.x, c.y, false);
    step(*party, c.dir);
    EXPECT_EQ(party->getX(), c.wantX) << c.x << "," << c.y << " dir " << c.dir;
    EXPECT_EQ(party->getY(), c.wantY) << c.x << "," << c.y << " dir " << c.dir;
    EXPECT_EQ(party->getMemberX(1), c.x);  // the follower takes the old cell, unwrapped
  }
  // The step off the map's edge does not wrap, whatever the formation.
  auto party = worldParty({{}, {}});
  party->setCarriage(true);
  party->setCarriageLevel(2);
  party->placeAt(39, 5, false);
  party->startMove(kRight, false, false, true);
  party->stepForward();
  EXPECT_EQ(party->getX(), 40);
  EXPECT_EQ(party->getMemberX(1), 39);
}

TEST_F(PartyWalkingTest, DeadMembersTrailAsCoffins) {
  constexpr int kCoffin = -1;
  struct Case {
    std::vector<int> hp;
    std::vector<int> shown;  // per walking position: the member index, or a coffin
  };
  const std::vector<Case> cases = {
      {{0, 10, 10}, {1, 2, kCoffin, kCoffin}},
      {{10, 10, 10, 10}, {0, 1, 2, 3}},
      // Four walk, the fifth rides in the carriage: it never shows in the line.
      {{10, 0, 10, 10, 10}, {0, 2, 3, kCoffin}},
  };
  for (const Case& c : cases) {
    std::vector<MemberSpec> specs;
    for (int hp : c.hp) specs.push_back(MemberSpec{hp, 10, 1});
    auto party = worldParty(specs);
    for (int p = 0; p < 4; ++p) {
      const int want = c.shown[static_cast<size_t>(p)];
      EXPECT_EQ(colourOf(party->getGraphP(p, kDown)), want == kCoffin
                                                          ? sprite(test::kCasketSeed, kDown)
                                                          : member(*party, want % 4, kDown))
          << "position " << p << " of " << c.hp.size();
    }
  }
  EXPECT_EQ(worldParty({{}})->getGraphP(0, 4), -1);

  // Drawn: the line closes up and the coffin comes last.
  auto party = worldParty({{0, 10, 1}, {}, {}});
  party->setLeaderDir(kRight);
  party->placeAt(10, 10, false);
  for (int i = 0; i < 3; ++i) step(*party, kRight);
  draw(*party);
  EXPECT_EQ(at(*party, 13, 10), member(*party, 1, kRight));
  EXPECT_EQ(at(*party, 12, 10), member(*party, 2, kRight));
  EXPECT_EQ(at(*party, 11, 10), sprite(test::kCasketSeed, kRight));
  EXPECT_EQ(at(*party, 10, 10), 0u);  // position 3: nobody

  EXPECT_EQ(test::fatalBox(hb(), [&] { party->getGraphP(-1, 0); }),
            test::utf8("デバッグ: PlayerParty::getGraphPの引数pが0未満でエラー"));
}

TEST_F(PartyWalkingTest, SetLocationRecordsCrossingsOnly) {
  struct Case {
    int fromId, toId;
    bool record;
    bool crosses;
  };
  const std::vector<Case> cases = {
      {3, -2, true, true}, {-2, 3, true, true},   {3, -2, false, false},
      {3, 5, true, false}, {-1, -2, true, false},
  };
  for (const Case& c : cases) {
    auto party = worldParty({{}, {}});
    party->setLocation("From", c.fromId, 4, 5, false);
    const LocatePoint none("Before", 9, 9, 9);
    party->setIndoorPoint("Before", 9, 9, 9);
    party->setOutdoorPoint("Before", 9, 9, 9);
    party->setLocation("To", c.toId, 7, 8, c.record);
    const LocatePoint from("From", c.fromId, 4, 5);
    const LocatePoint to("To", c.toId, 7, 8);
    const bool outward = c.fromId >= 0;
    EXPECT_EQ(party->getOutdoorPoint(), c.crosses ? (outward ? from : to) : none)
        << c.fromId << " -> " << c.toId << " record " << c.record;
    EXPECT_EQ(party->getIndoorPoint(), c.crosses ? (outward ? to : from) : none)
        << c.fromId << " -> " << c.toId << " record " << c.record;
    EXPECT_EQ(party->getMapName(), "To");
    EXPECT_EQ(party->getMapID(), c.toId);
  }

  // Entering a map lets the view follow again, gathers the members on the
  // leader and leaves the vehicle: the party walks on foot.
  auto party = worldParty({{}, {}});
  party->placeAt(3, 3, true);
  step(*party, kRight);
  party->setRide(0);
  ASSERT_EQ(party->getFormation(), PlayerParty::Formation::Vehicle);
  party->setLocation("Town", 1, 6, 7, false);
  EXPECT_FALSE(party->isViewConst());
  EXPECT_EQ(party->getViewX(), 6);
  EXPECT_EQ(party->getViewY(), 7);
  EXPECT_EQ(party->getMemberX(1), 6);
  EXPECT_EQ(party->getMemberY(1), 7);
  EXPECT_EQ(party->getRideIndex(), -1);
  EXPECT_EQ(party->getMoveType(), 1);
  EXPECT_EQ(party->getFormation(), PlayerParty::Formation::Walking);
}

TEST_F(PartyWalkingTest, HeldViewLetsTheLeaderWalkAcrossTheScreen) {
  for (bool held : {false, true}) {
    auto party = worldParty({{}, {}});
    party->setLeaderDir(kRight);
    party->placeAt(10, 10, false);
    party->setViewConst(held);
    party->startMove(kRight, false, false, true);
    advance(*party, 16);
    EXPECT_EQ(party->getScrollX(), held ? 0 : -16);
    EXPECT_EQ(party->getScrollY(), 0);
    draw(*party);
    // Held: the leader is drawn 16 pixels right of its cell and the map
    // stays; followed: the leader stays in the middle and the map moves.
    EXPECT_EQ(at(*party, 10, 10, held ? 16 : 0), member(*party, 0, kRight)) << held;
    // The follower waits on the leader's old cell, showing left of the leader.
    EXPECT_EQ(at(*party, 10, 10, held ? -8 : -24), member(*party, 1, kRight)) << held;
    party->moveParty(40, 30);
    EXPECT_EQ(party->getX(), 11);
    EXPECT_EQ(party->getViewX(), held ? 10 : 11);
  }
}

TEST_F(PartyWalkingTest, CarriageFormationDrawsOnlyTheMembersOutside) {
  for (int outside : {2, 4}) {
    auto party = worldParty(std::vector<MemberSpec>(static_cast<size_t>(outside)));
    party->setCarriage(true);
    party->setCarriageLevel(2);
    ASSERT_EQ(party->getFormation(), PlayerParty::Formation::Carriage);
    party->setLeaderDir(kRight);
    party->placeAt(10, 10, false);
    for (int i = 0; i < 4; ++i) step(*party, kRight, true);
    // Leader, carriage front, carriage back, position 1 behind it, and the
    // side walkers beside the back.
    EXPECT_EQ(walkerXs(*party), (std::vector<int>{14, 11, 12, 12}));
    EXPECT_EQ(party->getFormationX(0), 13);
    EXPECT_EQ(party->getFormationX(1), 12);
    EXPECT_EQ(party->getMemberY(2), 9);
    EXPECT_EQ(party->getMemberY(3), 11);
    draw(*party);
    const int frame = party->getWalkFrame() / 16;
    EXPECT_EQ(at(*party, 14, 10), member(*party, 0, kRight)) << outside;
    EXPECT_EQ(at(*party, 13, 10), sprite(test::kFrontSeed, kRight, frame)) << outside;
    EXPECT_EQ(at(*party, 12, 10), sprite(test::kBackSeed, kRight, frame)) << outside;
    EXPECT_EQ(at(*party, 11, 10), member(*party, 1, kRight)) << outside;
    EXPECT_EQ(at(*party, 12, 9), outside >= 3 ? member(*party, 2, kRight) : 0u) << outside;
    EXPECT_EQ(at(*party, 12, 11), outside >= 4 ? member(*party, 3, kRight) : 0u) << outside;
  }
}

// On a looping map of five cells, smaller than the view, the carriage is
// drawn around the leader as on a wide map; halfway through a step each link
// of the chain is halfway to its next cell (a side walker too, which heads
// for a cell beside the carriage).
TEST_F(PartyWalkingTest, OnALoopingMapSmallerThanTheViewTheCarriageDrawsAroundTheLeader) {
  constexpr int kSize = 5;
  auto party = worldParty(std::vector<MemberSpec>(4));
  party->setCarriage(true);
  party->setCarriageLevel(2);
  party->setLeaderDir(kRight);
  party->placeAt(2, 2, false);
  for (int i = 0; i < 4; ++i) {
    party->startMove(kRight, true, true, true);
    party->moveParty(kSize, kSize);
  }
  ASSERT_EQ(party->getX(), 1);
  ASSERT_EQ(party->getMemberX(2), 4);
  ASSERT_EQ(party->getMemberY(2), 1);
  party->startMove(kRight, true, true, true);
  advance(*party, 16);
  kit::setDrawTarget(kit::kBackBuffer);
  kit::clearDrawTarget();
  party->drawParty(kSize, kSize, true);
  // The colour at the centre of view offset (i, j): the map scrolls by 16
  // pixels as each moving link covers 16, so the links show on their cells.
  const auto shown = [](int i, int j) {
    return kit::graphSurface(kit::kBackBuffer)->at(240 + 32 * i + 16, 240 + 32 * j + 16) &
           0xFFFFFF;
  };
  const int frame = party->getWalkFrame() / 16;
  EXPECT_EQ(shown(0, 0), member(*party, 0, kRight));
  EXPECT_EQ(shown(-1, 0), sprite(test::kFrontSeed, kRight, frame));
  EXPECT_EQ(shown(-2, 0), sprite(test::kBackSeed, kRight, frame));
  EXPECT_EQ(shown(-2, -1), member(*party, 2, kRight));
  EXPECT_EQ(shown(-2, 1), member(*party, 3, kRight));
}

TEST_F(PartyWalkingTest, FormationFollowsCarriageLevelAndVehicle) {
  struct Case {
    bool owned;
    int level;
    PlayerParty::Formation want;
  };
  using F = PlayerParty::Formation;
  const std::vector<Case> cases = {
      {false, 2, F::Walking},
      {true, 0, F::Walking},
      {true, 1, F::Walking},
      {true, 2, F::Carriage},
  };
  for (const Case& c : cases) {
    auto party = worldParty({{}});
    party->setCarriage(c.owned);
    party->setCarriageLevel(c.level);
    EXPECT_EQ(party->getFormation(), c.want) << c.owned << " level " << c.level;
    EXPECT_EQ(party->isCarriageAvailable(), c.owned && c.level >= 1);
    party->setCarriageLevel(-1);  // keeps the level
    EXPECT_EQ(party->getFormation(), c.want);
  }

  // Boarding the ship: its movement kind, drawn alone at the leader's cell.
  auto party = worldParty({{}, {}});
  party->setCarriage(true);
  party->setCarriageLevel(2);
  party->setLeaderDir(1);
  party->placeAt(5, 6, false);
  party->setRide(0);
  EXPECT_EQ(party->getFormation(), F::Vehicle);
  EXPECT_EQ(party->getMoveType(), 2);
  EXPECT_EQ(party->getRideKind(), 0);
  EXPECT_TRUE(party->getVehicleList().isChanged());
  step(*party, kDown);
  EXPECT_EQ(party->getMemberX(1), 5);  // the others stay behind
  EXPECT_EQ(party->getMemberY(1), 6);
  draw(*party);
  EXPECT_EQ(at(*party, 5, 7), sprite(test::kShipSeed, kDown, party->getWalkFrame() / 16));
  EXPECT_EQ(at(*party, 5, 6), 0u);
  // Leaving it parks it where the party stands, facing the way it went.
  party->setRide(-1);
  const Vehicle* ship = party->getVehicleList().getVehicle(0);
  EXPECT_EQ(ship->getParkX(), 5);
  EXPECT_EQ(ship->getParkY(), 7);
  EXPECT_EQ(ship->getParkDir(), kDown);
  EXPECT_EQ(party->getMemberY(1), 7);
  EXPECT_EQ(party->getMoveType(), 1);
  EXPECT_EQ(party->getRideKind(), -1);
  EXPECT_EQ(party->getFormation(), F::Carriage);
}

TEST_F(PartyWalkingTest, StepTimingAndTheArrivalGuard) {
  auto party = worldParty({{}});
  party->placeAt(5, 5, false);
  ScreenEffect::getInstance().setVSync(2);
  party->startMove(kRight, false, false, false);
  EXPECT_EQ(party->getMoveState(), kRight);
  EXPECT_EQ(party->getDir(4), 2);  // the facing is kept without setFacing
  EXPECT_FALSE(party->getVehicleList().isChanged());
  for (int frame = 1; frame <= 7; ++frame) party->updateStep();
  EXPECT_EQ(party->getStepProgress(), 28);
  EXPECT_EQ(party->getMoveState(), kRight);
  party->updateStep();
  EXPECT_EQ(party->getStepProgress(), 0);
  EXPECT_EQ(party->getMoveState(), -2);
  EXPECT_EQ(party->getWalkFrame(), 16);
  // Until the field has handled the arrival, nothing advances and no new
  // step starts.
  party->updateStep();
  party->startMove(0, false, false, true);
  EXPECT_EQ(party->getStepProgress(), 0);
  EXPECT_EQ(party->getMoveState(), -2);
  EXPECT_EQ(party->getLeaderDir(), kRight);
  EXPECT_EQ(party->getWalkFrame(), 18);
  party->setMoveState(-1);
  party->startMove(9, false, false, true);  // no such direction
  EXPECT_EQ(party->getMoveState(), -1);

  // Aboard the boat (speed 8) a step takes two frames of step 2.
  party->setRide(1);
  party->startMove(0, false, false, true);
  party->updateStep();
  EXPECT_EQ(party->getStepProgress(), 16);
  party->updateStep();
  EXPECT_EQ(party->getMoveState(), -2);
}

TEST_F(PartyWalkingTest, PlacingVehiclesAtADestination) {
  auto party = worldParty({{}});
  party->placeVehicles(1);
  const VehicleList& list = party->getVehicleList();
  EXPECT_EQ(list.getVehicle(0)->getParkX(), 21);
  EXPECT_EQ(list.getVehicle(0)->getParkY(), 17);
  EXPECT_EQ(list.getVehicle(1)->getParkX(), 4);
  EXPECT_EQ(list.getVehicle(1)->getParkDir(), kDown);
  party->placeVehicles(2);  // no such destination
  party->placeVehicles(-1);
  EXPECT_EQ(list.getVehicle(0)->getParkX(), 21);
  EXPECT_TRUE(hb().boxes().empty());
}

}  // namespace
