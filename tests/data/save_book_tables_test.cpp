// Books written before the author changed the tables they follow: each run
// whose length follows a table (defeat counts, learned skills, teleport
// destinations) or the book (the storage) ends at its record marker, so a
// row added to a table leaves the book loadable with the new entry empty;
// and the vehicle block, which runs up to the teleport header.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "data/book_world.h"
#include "data/data_tables.h"

namespace {

using test::Book;

class SaveBookTablesTest : public test::BookWorldTest {};

TEST_F(SaveBookTablesTest, ABookWrittenBeforeARowWasAddedLoadsWithTheNewEntryEmpty) {
  struct Case {
    const char* what;
    std::function<void()> growTable;  // the author's change, after the book was written
    void (*oldBook)(Book&);
    void (*check)(const PlayerParty&);
  };
  const std::vector<Case> cases = {
      {"a fourth monster",
       [&] { dir().write(PlayerParty::kMonsterParamPath, test::monsterParamCsv("4")); },
       [](Book& b) { b.defeats = "5,0,2,\\n"; },
       [](const PlayerParty& p) {
         ASSERT_EQ(p.getMonsNum(), 4);
         EXPECT_EQ(p.getMonsDic(0), 5);
         EXPECT_EQ(p.getMonsDic(2), 2);
         EXPECT_EQ(p.getMonsDic(3), 0);
       }},
      {"a third teleport destination",
       [&] {
         dir().write(TeleportList::kPath,
                     "3,←,2,\\n\n名前,マップ,X,Y,ShipX,ShipY,BoatX,BoatY,\\n\n"
                     "まち,Town,8,10,12,3,3,12,\\n\nほこら,Field,20,16,21,17,4,4,\\n\n"
                     "どうくつ,Cave,2,2,0,0,0,0,\\n\n");
       },
       [](Book& b) { b.teleports = "0,1,\\n"; },
       [](const PlayerParty& p) {
         ASSERT_EQ(p.getTeleportList().getNum(), 3);
         EXPECT_TRUE(p.getTeleportList().isRegistered(1));
         EXPECT_FALSE(p.getTeleportList().isRegistered(2));
       }},
      {"a sixth skill (the roster line ending at its marker)",
       [&] {
         dir().write(test::kSkillListPath, test::skillTableOf(test::kWorldSkills + 1));
         resetDataTables();
       },
       [](Book& b) { b.roster[0].skills = "0,1,0,0,1,\\n"; },
       [](const PlayerParty& p) {
         const SkillFlags& learned = p.getPC(0)->getSkillFlags();
         ASSERT_GT(learned.getSize(), test::kWorldSkills);
         EXPECT_TRUE(learned.isLearned(1));
         EXPECT_TRUE(learned.isLearned(4));
         EXPECT_FALSE(learned.isLearned(test::kWorldSkills));
       }},
      {"the storage ending at its marker without its -1",
       [] {},
       [](Book& b) { b.storage = "0,4,\\n"; },
       [](const PlayerParty& p) {
         ASSERT_EQ(p.getCloakItemCnt(), 2);
         EXPECT_EQ(p.getCloakItem(1), test::kHelmet);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::writePartyFiles(dir());
    writeWorld();
    resetDataTables();
    Book book;
    c.oldBook(book);
    writeBook(0, book);
    c.growTable();
    auto party = bystander();
    hb().clearBoxes();
    const bool loaded = party->load(0, PlayerParty::BookFailure::ErrorBox);
    EXPECT_TRUE(loaded) << (hb().boxes().empty() ? "" : test::utf8(hb().boxes()[0].text));
    if (!loaded) continue;
    c.check(*party);
    // What follows the run is still read from its place.
    EXPECT_EQ(party->getGold(), 100);
    EXPECT_FALSE(party->hasAdvNote());
    // Written again, the book holds the table's length and reads back.
    ASSERT_TRUE(party->save(1));
    PlayerParty again;
    ASSERT_TRUE(again.load(1, PlayerParty::BookFailure::ErrorBox));
    c.check(again);
  }
}

// An author who adds a vehicle or removes one does not lock players out of
// their books: the vehicle block runs up to the teleport header.
TEST_F(SaveBookTablesTest, TheVehicleBlockFollowsTheBookNotTheTable) {
  Book fewer;
  fewer.vehicles = {"1,12,3,null,"};  // written when there was only the ship
  writeBook(0, fewer);
  Book more;
  more.vehicles = {"0,12,3,null,", "1,3,12,null,", "1,40,40,null,", "1,41,41,null,"};
  writeBook(1, more);
  Book none;
  none.vehicles.clear();
  writeBook(2, none);

  auto party = bystander();
  ASSERT_TRUE(party->load(0, PlayerParty::BookFailure::ErrorBox));
  const VehicleList& vehicles = party->getVehicleList();
  EXPECT_TRUE(vehicles.getVehicle(0)->isAvailable());
  EXPECT_FALSE(vehicles.getVehicle(1)->isAvailable());  // the boat keeps its defaults
  const int boatX = vehicles.getVehicle(1)->getParkX();
  const int boatY = vehicles.getVehicle(1)->getParkY();
  EXPECT_FALSE(party->getTeleportList().isRegistered(0));

  auto fresh = bystander();
  EXPECT_EQ(fresh->getVehicleList().getVehicle(1)->getParkX(), boatX);
  EXPECT_EQ(fresh->getVehicleList().getVehicle(1)->getParkY(), boatY);
  EXPECT_FALSE(fresh->getVehicleList().getVehicle(1)->isAvailable());

  ASSERT_TRUE(fresh->load(1, PlayerParty::BookFailure::ErrorBox));
  EXPECT_FALSE(fresh->getVehicleList().getVehicle(0)->isAvailable());
  EXPECT_TRUE(fresh->getVehicleList().getVehicle(1)->isAvailable());
  EXPECT_EQ(fresh->getVehicleList().getVehicle(1)->getParkX(), 3);
  // Everything after the block is still read from its place.
  EXPECT_EQ(fresh->getGold(), 100);
  EXPECT_EQ(fresh->getCloakItemCnt(), 0);

  // The older book loaded next in the same run has the boat as its first
  // load had it: nothing of the book before stays (the boat owned at 3,12,
  // and the ship left facing left).
  fresh->getVehicleList().getVehicle(0)->setDirection(1);
  ASSERT_TRUE(fresh->load(0, PlayerParty::BookFailure::ErrorBox));
  const Vehicle* boat = fresh->getVehicleList().getVehicle(1);
  EXPECT_FALSE(boat->isAvailable());
  EXPECT_EQ(boat->getParkX(), boatX);
  EXPECT_EQ(boat->getParkY(), boatY);
  EXPECT_TRUE(fresh->getVehicleList().getVehicle(0)->isAvailable());
  EXPECT_EQ(fresh->getVehicleList().getVehicle(0)->getParkDir(),
            party->getVehicleList().getVehicle(0)->getParkDir());

  auto bare = bystander();
  ASSERT_TRUE(bare->load(2, PlayerParty::BookFailure::ErrorBox));
  EXPECT_FALSE(bare->getVehicleList().getVehicle(0)->isAvailable());
  EXPECT_TRUE(hb().boxes().empty());

  // Written again, the book has one line per vehicle of the table.
  ASSERT_TRUE(party->save(2));
  const std::string text = bookBytes(2);
  const size_t from = text.find("所有権");
  const size_t to = text.find("テ,レ,ポ");
  ASSERT_NE(from, std::string::npos);
  ASSERT_NE(to, std::string::npos);
  const std::string block = text.substr(from, to - from);
  EXPECT_EQ(std::count(block.begin(), block.end(), '\n'), 3);
}

}  // namespace
