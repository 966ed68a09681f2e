// Edges of the party that a player or an author reaches but the broader
// tests pass by: the member one past the last, the first carriage rider
// leaving, and a vehicle a book has no line for waiting at its home cell
// (none when that cell is off its bounded map).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/book_world.h"

namespace {

using test::Book;

class PartyEdgesTest : public test::PartyTest {};

// A script names members by position, and one past the last is an easy slip
// for an author who counts members from 1: that position names nobody,
// whatever its slot holds (a fifth dropped for want of the carriage, even
// after a member left and another joined; the end of a full carriage).
TEST_F(PartyEdgesTest, ThePositionOfTheMemberCountNamesNobody) {
  struct Case {
    const char* what;
    bool carriage;
    std::function<void(PlayerParty&)> change;
    const char* order;
  };
  const std::vector<Case> cases = {
      {"a fifth dropped without the carriage", false, [](PlayerParty&) {}, "0123|"},
      {"a fifth dropped, then a member left and another joined", false,
       [](PlayerParty& p) {
         p.deleteMember(1);
         p.addMember(5);
       },
       "0235|"},
      {"a full carriage", true, [](PlayerParty&) {}, "0123|4567"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerParty party;
    party.allocRoster(8);
    party.setCarriage(c.carriage);
    for (int id = 0; id < (c.carriage ? 8 : 5); ++id) party.addMember(id);
    c.change(party);
    EXPECT_EQ(order(party), c.order);
    EXPECT_EQ(party.getMember(party.getMemberCount()), nullptr);
  }
}

// A member riding in the carriage leaves: the four who walk stay on the
// field, and the other riders move up behind them.
TEST_F(PartyEdgesTest, TheFirstCarriageRiderLeavingLeavesTheWalkersOnTheField) {
  const struct {
    int members;
    int leaves;
    const char* order;
  } cases[] = {
      {6, 4, "0123|5"},
      {5, 4, "0123|"},
      {8, 4, "0123|567"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.members);
    auto party = partyOf(std::vector<test::MemberSpec>(static_cast<size_t>(c.members)));
    party->deleteMember(c.leaves);
    EXPECT_EQ(order(*party), c.order);
    EXPECT_EQ(party->getMemberCountOutside(), 4);
    EXPECT_EQ(party->getLivingCountOutside(), 4);
  }
}

class VehicleHomeTest : public test::BookWorldTest {};

// A vehicle added to the table after a book was written has no line in that
// book: loading it, the vehicle is not owned and waits at its home cell
// (from the new-game template), both coordinates, whatever the book loaded
// before in this run left it at.
TEST_F(VehicleHomeTest, AVehicleTheBookDoesNotHoldWaitsAtItsHomeCell) {
  Book homes;
  homes.vehicles = {"0,12,3,null,", "0,3,12,null,"};  // ship at (12, 3), boat at (3, 12)
  dir().write(VehicleList::kHomePath, homes.text());
  Book older;
  older.vehicles = {"1,20,21,null,"};  // written when there was only the ship
  writeBook(0, older);
  Book newer;
  newer.vehicles = {"1,20,21,null,", "1,24,17,null,"};
  writeBook(1, newer);

  auto party = bystander();
  const Vehicle* boat = party->getVehicleList().getVehicle(1);
  ASSERT_TRUE(boat->hasHome());
  for (int book : {0, 1, 0}) {
    SCOPED_TRACE(book);
    ASSERT_TRUE(party->load(book, PlayerParty::BookFailure::ErrorBox));
    if (book == 1) {
      EXPECT_EQ(boat->getParkX(), 24);
      EXPECT_EQ(boat->getParkY(), 17);
      continue;
    }
    EXPECT_FALSE(boat->isAvailable());
    EXPECT_EQ(boat->getParkX(), 3);
    EXPECT_EQ(boat->getParkY(), 12);
    EXPECT_EQ(party->getVehicleList().getVehicle(0)->getParkX(), 20);
    EXPECT_EQ(party->getVehicleList().getVehicle(0)->getParkY(), 21);
  }
  EXPECT_TRUE(hb().boxes().empty());
}

// A home cell of the template off its vehicle's map: on a bounded map it is
// no home, and a book without the vehicle's line does not park it there; on
// a looping map it comes round onto the map.
TEST_F(VehicleHomeTest, AHomeOffItsBoundedMapIsNoHome) {
  Book homes;
  // The ship on Field (48 x 32, looping), the boat on Town (30 x 20, bounded).
  homes.vehicles = {"0,50,33,null,", "0,30,12,null,"};
  dir().write(VehicleList::kHomePath, homes.text());
  Book older;
  older.vehicles = {"1,20,21,null,"};
  writeBook(0, older);

  auto party = bystander();
  const Vehicle* ship = party->getVehicleList().getVehicle(0);
  const Vehicle* boat = party->getVehicleList().getVehicle(1);
  ASSERT_TRUE(ship->hasHome());
  EXPECT_EQ(ship->getHomeX(), 2);
  EXPECT_EQ(ship->getHomeY(), 1);
  EXPECT_FALSE(boat->hasHome());
  ASSERT_TRUE(party->load(0, PlayerParty::BookFailure::ErrorBox));
  EXPECT_FALSE(boat->isAvailable());
  EXPECT_FALSE(boat->getParkX() == 30 && boat->getParkY() == 12);
  EXPECT_TRUE(hb().boxes().empty());
}

}  // namespace
