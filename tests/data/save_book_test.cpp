// Save books: a round trip of everything a book holds, the reader's rules
// (gold cap, the members line, the storage's end, the adventure note, the
// settings file), books that are out of place refused whole, a failed write
// keeping the old book, and the bundled template of a new game.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "data/book_world.h"
#include "data/item.h"
#include "kit/files.h"
#include "kit/headless/headless_backend.h"
#include "kit/sound_wav_builder.h"

namespace {

using test::Book;
using test::kUnreadable0;
using test::refusesBook0;
using test::utf8;

class SaveBookTest : public test::BookWorldTest {
 protected:
  // A party with every part of a book set to something other than its start.
  std::unique_ptr<PlayerParty> fullParty() {
    auto party = worldParty({{}, {}, {}, {}, {}, {}, {}});
    party->deleteMember(6);  // roster entry 6 stays at the tavern
    party->swapMembers(0, 2);
    party->swapMembers(1, 5);  // a carriage member walks
    party->setHeroName("ゆうしゃ");
    party->setHeroID(2);
    party->setPlayTime(1234567);
    party->setDeadResEvent("Revive");
    party->setInitEvent("Start");
    party->setGold(54321);
    party->setTime(150);
    // The pieces are there (a missing one is named in a box).
    const std::string piece = test::pcmWav(8000, 1, 16, test::pcm16({0, 0}));
    dir().write(std::string(PlayerParty::kBgmFolder) + "f.ogg", piece);
    dir().write(std::string(PlayerParty::kBgmFolder) + "b.ogg", piece);
    party->setFieldBGM("f.ogg");
    party->setBattleBGM("b.ogg");
    party->setLocation("Field", 3, 12, 7, false);
    party->startMove(1, false, false, true);
    party->moveParty(40, 30);
    party->setIndoorPoint("Cave", -4, 2, 3);
    party->setOutdoorPoint("Field", 3, 30, 31);

    PC* pc = party->getPC(0);
    pc->setName("まほう");
    pc->setLv(7);
    pc->setExp(345);
    pc->setMaxHp(50);
    pc->setMaxMp(20);
    pc->setHp(33);
    pc->setMp(5);
    pc->getGrowthStatus().setStr(11);
    pc->getGrowthStatus().setLuc(15);
    pc->getBonusStatus().setCon(3);
    pc->setSex(1);
    pc->setInPub(true);
    pc->setDeletable(true);
    for (int id : {test::kHerb, test::kSword, test::kArmour, test::kHelmet}) pc->addItem(id);
    pc->equip(1);
    pc->equip(3);
    pc->getSkillFlags().setLearned(1, true);
    pc->getSkillFlags().setLearned(4, true);
    party->getPC(4)->setHp(0);

    VehicleList& vehicles = party->getVehicleList();
    vehicles.getVehicle(0)->setAvailable(true);
    vehicles.getVehicle(0)->setParkX(21);
    vehicles.getVehicle(0)->setParkY(17);
    party->getTeleportList().setRegistered(1, true);
    party->addBankGold(777);
    for (int id : {test::kHerb, test::kHelmet, test::kSword}) party->addDeposit(id);
    for (int f : {0, 17, 255}) party->setEventFlag(f, true);
    for (int f : {1, 254}) party->setMOFlag(f, true);
    party->setMonsDic(true);
    for (int i = 0; i < 5; ++i) party->addDefeatCount(0);
    for (int i = 0; i < 12; ++i) party->addDefeatCount(2);
    party->setAdvNote(true);
    party->getSetting().setFieldMemory(0);
    party->getSetting().setBattleMemory(1);
    party->getSetting().storeMsgSpeed(5);
    return party;
  }
};

TEST_F(SaveBookTest, RoundTripKeepsEverythingABookHolds) {
  auto saved = fullParty();
  ASSERT_TRUE(saved->save(1));
  ASSERT_TRUE(saved->saveSetting(1));
  EXPECT_TRUE(hb().boxes().empty());

  PlayerParty party;
  ASSERT_TRUE(party.load(1));
  EXPECT_TRUE(hb().boxes().empty());
  EXPECT_EQ(party.getSaveNo(), 1);
  EXPECT_EQ(party.getHeroName(), "ゆうしゃ");
  EXPECT_EQ(party.getHeroID(), 2);
  EXPECT_EQ(party.getPlayTime(), 1234567);
  EXPECT_EQ(party.getDeadResEvent(), "Revive");
  EXPECT_EQ(party.getInitEvent(), "Start");
  EXPECT_EQ(party.getGold(), 54321);
  EXPECT_TRUE(party.hasCarriage());
  EXPECT_EQ(party.getTime(), 150);
  EXPECT_EQ(party.getFieldBGMName(), "f.ogg");
  EXPECT_EQ(party.getBattleBGMName(), "b.ogg");

  ASSERT_EQ(party.getPCCount(), 7);
  ASSERT_EQ(party.getMemberCount(), 6);
  EXPECT_EQ(party.getMemberCountOutside(), 4);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(party.getMember(i)->getID(), saved->getMember(i)->getID());
  EXPECT_EQ(party.findMember(6), -1);

  EXPECT_EQ(party.getMapName(), "Field");
  EXPECT_EQ(party.getMapID(), 3);
  EXPECT_EQ(party.getX(), 11);
  EXPECT_EQ(party.getY(), 7);
  EXPECT_EQ(party.getLeaderDir(), 1);
  EXPECT_EQ(party.getViewX(), 11);
  EXPECT_EQ(party.getMemberX(3), 11);  // gathered on the leader
  EXPECT_EQ(party.getRestartMap(), "Field");
  EXPECT_EQ(party.getRestartX(), 11);
  EXPECT_EQ(party.getRestartY(), 7);
  EXPECT_EQ(party.getIndoorPoint(), LocatePoint("Cave", -4, 2, 3));
  EXPECT_EQ(party.getOutdoorPoint(), LocatePoint("Field", 3, 30, 31));
  party.setIndoorPoint("X", 0, 0, 0);
  party.restoreIndoorPoint();
  EXPECT_EQ(party.getIndoorPoint(), LocatePoint("Cave", -4, 2, 3));

  const PC* pc = party.getPC(0);
  EXPECT_EQ(pc->getName(), "まほう");
  EXPECT_EQ(pc->getLv(), 7);
  EXPECT_EQ(pc->getExp(), 345);
  EXPECT_EQ(pc->getMaxHp(), 50);
  EXPECT_EQ(pc->getMaxMp(), 20);
  EXPECT_EQ(pc->getHp(), 33);
  EXPECT_EQ(pc->getMp(), 5);
  EXPECT_EQ(pc->getGrowthStatus().getStr(), 11);
  EXPECT_EQ(pc->getGrowthStatus().getLuc(), 15);
  EXPECT_EQ(pc->getBonusStatus().getCon(), 3);
  EXPECT_EQ(pc->getSex(), 1);
  EXPECT_EQ(pc->getJob().getID(), 0);
  EXPECT_EQ(colourOf(pc->getGraph(2, 0)), sprite(test::kFemaleSeed, 2));  // the female sheet
  EXPECT_TRUE(pc->isInPub());
  EXPECT_TRUE(pc->isDeletable());
  ASSERT_EQ(pc->getItemCount(), 4);
  EXPECT_EQ(pc->getItemBox().getItemID(3), test::kHelmet);
  EXPECT_EQ(pc->getItemBox().findEquipped(2), 1);
  EXPECT_EQ(pc->getItemBox().findEquipped(5), 3);
  EXPECT_EQ(pc->getItemBox().findEquipped(3), -1);
  EXPECT_EQ(pc->getBaseStatus().getAtk(), saved->getPC(0)->getBaseStatus().getAtk());
  EXPECT_TRUE(pc->getSkillFlags().isLearned(1));
  EXPECT_TRUE(pc->getSkillFlags().isLearned(4));
  EXPECT_FALSE(pc->getSkillFlags().isLearned(0));
  EXPECT_EQ(party.getPC(4)->getHp(), 0);
  EXPECT_EQ(party.getPC(6)->getJob().getID(), 2);

  const VehicleList& vehicles = party.getVehicleList();
  EXPECT_TRUE(vehicles.getVehicle(0)->isAvailable());
  EXPECT_EQ(vehicles.getVehicle(0)->getParkX(), 21);
  EXPECT_FALSE(vehicles.getVehicle(1)->isAvailable());
  EXPECT_EQ(vehicles.getParkedCount(), 1);  // the ship on this map is listed at once
  EXPECT_FALSE(party.getTeleportList().isRegistered(0));
  EXPECT_TRUE(party.getTeleportList().isRegistered(1));
  EXPECT_EQ(party.getBankGold(), 777);
  ASSERT_EQ(party.getCloakItemCnt(), 3);
  EXPECT_EQ(party.getCloakItem(1), test::kHelmet);
  for (int f = 0; f < 256; ++f) {
    EXPECT_EQ(party.getEventFlag(f), f == 0 || f == 17 || f == 255) << f;
    EXPECT_EQ(party.getMOFlag(f), f == 1 || f == 254) << f;
  }
  EXPECT_TRUE(party.hasMonsDic());
  EXPECT_EQ(party.getMonsDic(0), 5);
  EXPECT_EQ(party.getMonsDic(1), 0);
  EXPECT_EQ(party.getMonsDic(2), 12);
  EXPECT_TRUE(party.hasAdvNote());
  EXPECT_EQ(party.getFieldMemory(), 0);
  EXPECT_EQ(party.getBattleMemory(), 1);
  EXPECT_EQ(party.getMsgSpeed(), 5);

  // Once loaded, a book written and read again is the same to the byte.
  ASSERT_TRUE(party.save(2));
  PlayerParty again;
  ASSERT_TRUE(again.load(2));
  ASSERT_TRUE(again.save(0));
  EXPECT_EQ(bookBytes(0), bookBytes(2));
}

TEST_F(SaveBookTest, ReaderRules) {
  Book book;
  book.game = "ゆうしゃ,0,0,Revive,Start,250000,0,300,4,,,";
  book.roster.resize(4);
  book.members = "2,0,3,-1,NULL";
  book.walkers = {"5,6,3,\\n", "7,8,0,\\n"};
  book.storage = "-1,0,1,\\n";
  book.vehicles[1] = "1,3,12,null,";  // the boat, on the town's map
  writeBook(0, book);
  auto party = bystander();
  ASSERT_TRUE(party->load(0));
  EXPECT_TRUE(hb().boxes().empty());
  EXPECT_EQ(party->getGold(), 99999);
  EXPECT_EQ(party->getTime(), 300 - 224);
  ASSERT_EQ(party->getMemberCount(), 2);
  EXPECT_EQ(party->getMemberCountOutside(), 2);
  EXPECT_EQ(party->getMember(0)->getID(), 0);
  EXPECT_EQ(party->getMember(1)->getID(), 3);
  // Only the leader's cell and step direction remain of the walking lines.
  EXPECT_EQ(party->getX(), 5);
  EXPECT_EQ(party->getY(), 6);
  EXPECT_EQ(party->getMemberX(1), 5);
  EXPECT_EQ(party->getDir(4), 3);
  EXPECT_EQ(party->getCloakItemCnt(), 0);
  EXPECT_EQ(party->getVehicleList().getParkedCount(), 1);

  // Settings: beside the book, clamped, kept when missing.
  struct Case {
    const char* file;
    int speed;
  };
  for (const Case& c :
       std::vector<Case>{{"1,0,\\n\n12,\\n\n", 3}, {"1,0,\\n\n-5,\\n\n", 0}, {nullptr, 7}}) {
    auto p = bystander();
    p->getSetting().storeMsgSpeed(7);
    if (c.file) {
      dir().write("GameData/save/setting0.csv", c.file);
    } else {
      std::filesystem::remove(dir().path() / "GameData/save/setting0.csv");
    }
    ASSERT_TRUE(p->load(0));
    EXPECT_EQ(p->getMsgSpeed(), c.speed) << (c.file ? c.file : "no file");
  }
}

TEST_F(SaveBookTest, TheAdventureNoteIsKeptAndReplaced) {
  auto party = worldParty({{}});
  party->setLocation("Town", 1, 4, 4, false);
  party->setHeroID(0);
  party->setAdvNote(true);
  ASSERT_TRUE(party->save(0));
  PlayerParty loaded;
  ASSERT_TRUE(loaded.load(0));
  EXPECT_TRUE(loaded.hasAdvNote());

  // A book with the old filler where the flag is read does not own it, and
  // loading it replaces all the earlier game held: flags, storage,
  // registrations, defeats.
  loaded.setEventFlag(3, true);
  loaded.addDeposit(test::kSword);
  loaded.getTeleportList().setRegistered(1, true);
  loaded.addDefeatCount(1);
  Book book;
  book.teleports = "1,-1,1,\\n";  // the reader stops at -1
  writeBook(1, book);
  ASSERT_TRUE(loaded.load(1));
  EXPECT_FALSE(loaded.hasAdvNote());
  EXPECT_FALSE(loaded.getEventFlag(3));
  EXPECT_EQ(loaded.getCloakItemCnt(), 0);
  EXPECT_TRUE(loaded.getTeleportList().isRegistered(0));
  EXPECT_FALSE(loaded.getTeleportList().isRegistered(1));
  EXPECT_EQ(loaded.getMonsDic(1), 0);
}

TEST_F(SaveBookTest, BooksOutOfPlaceAreRefusedWhole) {
  struct Case {
    const char* what;
    void (*change)(Book&);
  };
  const std::vector<Case> cases = {
      {"roster of 0", [](Book& b) { b.game = "ゆうしゃ,0,0,Revive,Start,100,0,0,0,,,"; }},
      {"roster too large", [](Book& b) { b.game = "ゆうしゃ,0,0,Revive,Start,100,0,0,300,,,"; }},
      {"hero outside the roster",
       [](Book& b) { b.game = "ゆうしゃ,0,3,Revive,Start,100,0,0,3,,,"; }},
      {"gold not a number", [](Book& b) { b.game = "ゆうしゃ,0,0,Revive,Start,abc,0,0,3,,,"; }},
      {"event name a path", [](Book& b) { b.game = "ゆうしゃ,0,0,..\\x,Start,100,0,0,3,,,"; }},
      {"music in a folder",
       [](Book& b) { b.game = "ゆうしゃ,0,0,Revive,Start,100,0,0,3,a/b.ogg,,"; }},
      {"five outside", [](Book& b) { b.members = "5,0,1,2,-1,NULL"; }},
      {"no member", [](Book& b) { b.members = "1,-1,NULL"; }},
      {"more outside than members", [](Book& b) { b.members = "2,0,-1,NULL"; }},
      {"member outside the roster", [](Book& b) { b.members = "1,3,-1,NULL"; }},
      {"members without their end", [](Book& b) { b.members = "1,0,"; }},
      {"direction 4", [](Book& b) { b.walkers = {"10,10,4,\\n"}; }},
      {"cell off every map", [](Book& b) { b.walkers = {"300,10,2,\\n"}; }},
      {"no map", [](Book& b) { b.map = ",1,再開Map,\\n"; }},
      {"map above", [](Book& b) { b.map = "..,1,再開Map,\\n"; }},
      {"point map in a folder", [](Book& b) { b.indoor = "a\\b,0,0,0,\\n"; }},
      // Cells outside their bounded maps (Town is 30 x 20, Cave 24 x 16).
      {"leader outside its map", [](Book& b) { b.walkers = {"30,10,2,\\n"}; }},
      {"inside point outside its map", [](Book& b) { b.indoor = "Cave,-1,3,16,\\n"; }},
      {"outside point outside its map", [](Book& b) { b.outdoor = "Town,1,30,0,\\n"; }},
      {"boat outside its map", [](Book& b) { b.vehicles[1] = "1,3,20,null,"; }},
      {"job 9", [](Book& b) { b.roster[1].job = "9"; }},
      {"sex 3", [](Book& b) { b.roster[1].sex = "3"; }},
      {"a sex the job has no image for",
       [](Book& b) {
         b.roster[1].job = "1";
         b.roster[1].sex = "1";
       }},
      {"item 99", [](Book& b) { b.roster[0].items[0] = "99"; }},
      {"equipped slot not carried",
       [](Book& b) {
         b.roster[0].items[0] = "1";
         b.roster[0].equip[0] = "1";
       }},
      {"roster line cut short", [](Book& b) { b.roster[2].name = "x,1,0\nX"; }},
      {"vehicle line not numbers", [](Book& b) { b.vehicles[0] = "yes,12,3,null,"; }},
      {"vehicle block without its end", [](Book& b) { b.vehicles.push_back("CUT"); }},
      {"stored item 99", [](Book& b) { b.storage = "0,99,-1,\\n"; }},
      {"flag not a number", [](Book& b) { b.eventFlags = "0,0,x,0,0,0,0,0,0,0,0,0,0,0,0,0,\\n"; }},
      {"book cut short", [](Book& b) { b.monsterBook = "CUT"; }},
  };
  for (const Case& c : cases) {
    Book book;
    c.change(book);
    std::string text = book.text();
    text = text.substr(0, text.find("CUT"));
    dir().write(PlayerParty::bookPath(0), text);
    auto party = bystander();
    hb().clearBoxes();
    EXPECT_FALSE(party->load(0, PlayerParty::BookFailure::ErrorBox)) << c.what;
    ASSERT_EQ(hb().boxes().size(), 1u) << c.what;
    EXPECT_EQ(utf8(hb().boxes()[0].title), utf8("エラー"));
    EXPECT_TRUE(refusesBook0(hb().boxes()[0].text)) << c.what << ": " << utf8(hb().boxes()[0].text);
    EXPECT_EQ(party->getHeroName(), "まえ") << c.what;
    EXPECT_EQ(party->getGold(), 42) << c.what;
    EXPECT_EQ(party->getPCCount(), 2) << c.what;
  }
  // The valid book the cases start from loads.
  writeBook(0, Book{});
  EXPECT_TRUE(bystander()->load(0, PlayerParty::BookFailure::ErrorBox));

  // As the title screen asks it: a missing or bad book is fatal, the reason
  // on the debug console.
  std::filesystem::remove(dir().path() / "GameData/save/save0.csv");
  auto party = bystander();
  EXPECT_EQ(test::fatalBox(hb(), [&] { party->load(0); }),
            utf8("デバッグ: " + kUnreadable0 + "GameData/save/save0.csvが開けません"));
  ASSERT_FALSE(hb().consoleLines().empty());
  EXPECT_EQ(hb().consoleLines().back(), utf8("GameData/save/save0.csvが開けません"));
  hb().clearBoxes();
  EXPECT_FALSE(party->load(3, PlayerParty::BookFailure::ErrorBox));
  EXPECT_EQ(utf8(hb().boxes().back().text),
            utf8("おきのどくですが\nぼうけんのしょ4は\nひらけませんでした\n\nぼうけんのしょ3はありません"));
}

TEST_F(SaveBookTest, ABooksPlacesLieOnTheirMaps) {
  // A bounded map refuses a cell outside it, naming the line, the cell and
  // the map's size; a looping map (Field, 48 x 32) takes the cell wrapped
  // round, as walking there would have.
  const struct {
    const char* what;
    void (*change)(Book&);
    const char* reason;
  } refused[] = {
      {"leader", [](Book& b) { b.walkers = {"12,20,2,\\n"}; },
       "4行目: マス(12,20)はマップ「Town」の外です（幅30、高さ20）"},
      {"leader before the map", [](Book& b) { b.walkers = {"-1,5,2,\\n"}; },
       "4行目: マス(-1,5)はマップ「Town」の外です（幅30、高さ20）"},
      {"outside point past int", [](Book& b) { b.outdoor = "Town,1,2147483647,5,\\n"; },
       "8行目: マス(2147483647,5)はマップ「Town」の外です（幅30、高さ20）"},
      {"inside point", [](Book& b) { b.indoor = "Cave,-1,24,2,\\n"; },
       "7行目: マス(24,2)はマップ「Cave」の外です（幅24、高さ16）"},
      {"boat", [](Book& b) { b.vehicles[1] = "1,31,2,null,"; },
       "15行目: 乗り物「Boat」のマス(31,2)はマップ「Town」の外です（幅30、高さ20）"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    Book book;
    c.change(book);
    writeBook(0, book);
    hb().clearBoxes();
    EXPECT_FALSE(bystander()->load(0, PlayerParty::BookFailure::ErrorBox));
    ASSERT_EQ(hb().boxes().size(), 1u);
    EXPECT_EQ(utf8(hb().boxes()[0].text),
              utf8(kUnreadable0 + "GameData/save/save0.csv " + c.reason));
  }
  // The new book's start is a book too: its template is refused the same way.
  Book start;
  start.walkers = {"40,5,2,\\n"};
  hb().clearBoxes();
  EXPECT_FALSE(bystander()->loadTemplate(1, start.text(), PlayerParty::BookFailure::ErrorBox));
  ASSERT_EQ(hb().boxes().size(), 1u);
  EXPECT_NE(utf8(hb().boxes()[0].text)
                .find(utf8("GameData/System/DefaultSave.csv 4行目: マス(40,5)はマップ「Town」の外です")),
            std::string::npos);

  Book book;
  book.walkers = {"50,33,2,\\n"};
  book.map = "Field,0,再開Map,\\n";
  book.outdoor = "Field,0,100,200,\\n";
  book.vehicles[0] = "1,96,65,null,";
  writeBook(0, book);
  auto party = bystander();
  ASSERT_TRUE(party->load(0, PlayerParty::BookFailure::ErrorBox));
  EXPECT_EQ(party->getX(), 2);
  EXPECT_EQ(party->getY(), 1);
  EXPECT_EQ(party->getRestartX(), 2);
  EXPECT_EQ(party->getOutdoorPoint(), LocatePoint("Field", 0, 100 % 48, 200 % 32));
  EXPECT_EQ(party->getVehicleList().getVehicle(0)->getParkX(), 0);
  EXPECT_EQ(party->getVehicleList().getVehicle(0)->getParkY(), 1);

  // Any cell of the looping map, before it or up to the ends of int, comes
  // round as walking brings it round: the leader's, a follower's, the point
  // outside.
  const struct {
    const char* x;
    const char* y;
    int wantX, wantY;
  } anyCell[] = {
      {"-1", "-1", 47, 31},
      {"2147483647", "-2147483648", 31, 0},
      {"-2147483648", "2147483647", 16, 31},
      {"-49", "32", 47, 0},
  };
  for (const auto& c : anyCell) {
    SCOPED_TRACE(std::string(c.x) + "," + c.y);
    Book looped;
    looped.members = "2,0,1,-1,NULL,";
    const std::string cell = std::string(c.x) + "," + c.y;
    looped.walkers = {cell + ",2,\\n", cell + ",2,\\n"};
    looped.map = "Field,0,再開Map,\\n";
    looped.outdoor = "Field,0," + cell + ",\\n";
    writeBook(0, looped);
    hb().clearBoxes();
    auto wrapped = bystander();
    ASSERT_TRUE(wrapped->load(0, PlayerParty::BookFailure::ErrorBox));
    EXPECT_EQ(wrapped->getX(), c.wantX);
    EXPECT_EQ(wrapped->getY(), c.wantY);
    EXPECT_EQ(wrapped->getMemberX(1), c.wantX);
    EXPECT_EQ(wrapped->getMemberY(1), c.wantY);
    EXPECT_EQ(wrapped->getOutdoorPoint(), LocatePoint("Field", 0, c.wantX, c.wantY));
    EXPECT_TRUE(hb().boxes().empty());
  }
}

TEST_F(SaveBookTest, FailedOrRefusedWritesKeepTheOldBook) {
  auto party = worldParty({{}, {}});
  party->setLocation("Town", 1, 4, 4, false);
  ASSERT_TRUE(party->save(0));
  const std::string old = bookBytes(0);

  party->setGold(999);
  kit::setWriteFailureAfter(10);
  EXPECT_FALSE(party->save(0));
  kit::setWriteFailureAfter(-1);
  ASSERT_EQ(hb().boxes().size(), 1u);
  EXPECT_EQ(utf8(hb().boxes()[0].text), utf8("GameData/save/save0.csvに書き込めませんでした。"));
  EXPECT_EQ(bookBytes(0), old);

  // A text that cannot stand in a cell, or a name that would not read back,
  // refuses the save; the box says which. A comma in a member's name would
  // shift the rest of the roster line by a cell and still read back, the
  // book quietly corrupt: the cells are checked before the read-back.
  struct Case {
    const char* what;
    void (*change)(PlayerParty&);
    const char* said;  // the reason on the box's last line
  };
  const std::vector<Case> cases = {
      {"comma in the hero's name", [](PlayerParty& p) { p.setHeroName("あ,い"); },
       "主人公の名前「あ,い」は書き込めません"},
      {"comma in a member's name", [](PlayerParty& p) { p.getPC(1)->setName("あ,1"); },
       "名前「あ,1」は書き込めません"},
      {"double quote in a member's name", [](PlayerParty& p) { p.getPC(1)->setName("\"あ\""); },
       "名前「\"あ\"」は書き込めません"},
      {"comma in a music name", [](PlayerParty& p) { p.setFieldBGM("a,b.ogg"); },
       "フィールドの曲「a,b.ogg」は書き込めません"},
      {"line end in a name", [](PlayerParty& p) { p.getPC(1)->setName("あ\nい"); }, nullptr},
      {"event name a path", [](PlayerParty& p) { p.setInitEvent("../x"); }, nullptr},
      {"direction 7", [](PlayerParty& p) { p.setDir(0, 7); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto p = worldParty({{}, {}});
    p->setLocation("Town", 1, 4, 4, false);
    c.change(*p);
    hb().clearBoxes();
    EXPECT_FALSE(p->save(0));
    ASSERT_EQ(hb().boxes().size(), 1u);
    const std::string box = hb().boxes()[0].text;
    EXPECT_EQ(box.rfind("GameData/save/save0.csv\nぼうけんのしょに　かきこめません。\n", 0), 0u)
        << utf8(box);
    if (c.said) {
      EXPECT_EQ(utf8(box.substr(box.rfind('\n') + 1)), utf8(c.said));
    }
    EXPECT_EQ(bookBytes(0), old);
  }
  for (int book : {-1, 3}) {
    hb().clearBoxes();
    EXPECT_FALSE(party->save(book));
    EXPECT_EQ(hb().boxes().size(), 1u);
  }
  EXPECT_FALSE(dir().exists("GameData/save/save3.csv"));
}

// A book reaches the disk before it takes the old one's place, and its folder
// after: the new text is flushed to disk in a temporary file beside the
// book, renamed over it, then the folder is flushed, so that a crash at any
// moment leaves the old book or the new one whole.
TEST_F(SaveBookTest, ABookIsFlushedThenRenamedOverTheOldThenItsFolderIsFlushed) {
  auto party = worldParty({{}, {}});
  party->setLocation("Town", 1, 4, 4, false);
  ASSERT_TRUE(party->save(0));
  const std::string old = bookBytes(0);
  struct Step {
    kit::WriteStep step;
    std::string path;
    bool oldBookThere;  // the book still the old one when the step was taken
  };
  std::vector<Step> steps;
  kit::setWriteStepObserver([&](kit::WriteStep step, const std::string& path) {
    steps.push_back({step, path, bookBytes(0) == old});
  });
  party->setGold(77);
  const bool saved = party->save(0);
  kit::setWriteStepObserver(nullptr);
  ASSERT_TRUE(saved);
  const std::string folder = kit::fileRoot() + "/GameData/save";
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0].step, kit::WriteStep::FileSynced);
  EXPECT_EQ(steps[0].path.rfind(folder + "/save0.csv.tmp-", 0), 0u) << steps[0].path;
  EXPECT_TRUE(steps[0].oldBookThere);
  EXPECT_EQ(steps[1].step, kit::WriteStep::Renamed);
  EXPECT_EQ(steps[1].path, folder + "/save0.csv");
  EXPECT_FALSE(steps[1].oldBookThere);
  EXPECT_EQ(steps[2].step, kit::WriteStep::FolderSynced);
  EXPECT_EQ(steps[2].path, folder);
  EXPECT_NE(bookBytes(0), old);
}

// A book can hold what no play produces. Each value is either refused (the
// book is not loaded and the party stays as it was) or, where the game's own
// setter bounds it, brought into those bounds; values that play can reach
// load as they are.
TEST_F(SaveBookTest, ImpossibleValuesAreRefusedOrBounded) {
  using Check = void (*)(const PlayerParty&);
  struct Case {
    const char* what;
    void (*change)(Book&);
    Check loaded;  // nullptr: the book is refused
  };
  const std::vector<Case> cases = {
      {"hero name not Shift-JIS", [](Book& b) { b.game = "\xFD\xFE,0,0,Revive,Start,100,0,0,3,,,"; },
       nullptr},
      {"hero name of a megabyte",
       [](Book& b) { b.game = std::string(1 << 20, 'a') + ",0,0,Revive,Start,100,0,0,3,,,"; },
       nullptr},
      {"member name with a control byte", [](Book& b) { b.roster[1].name = "a\x01b"; }, nullptr},
      {"member name half a character", [](Book& b) { b.roster[1].name = "\x85\x40"; }, nullptr},
      {"level 0 with a job", [](Book& b) { b.roster[0].level = "0"; }, nullptr},
      {"level -3", [](Book& b) { b.roster[1].level = "-3"; }, nullptr},
      {"level 100", [](Book& b) { b.roster[1].level = "100"; }, nullptr},
      {"negative experience", [](Book& b) { b.roster[1].exp = "-1"; }, nullptr},
      {"five members without the carriage",
       [](Book& b) {
         b.game = "ゆうしゃ,0,0,Revive,Start,100,0,0,7,,,";
         b.roster.resize(7);
         b.members = "4,0,1,2,3,4,-1,NULL";
         b.walkers = {"10,10,2,\\n", "10,10,2,\\n", "10,10,2,\\n", "10,10,2,\\n"};
       },
       nullptr},
      {"the same member twice", [](Book& b) { b.members = "1,0,2,0,-1,NULL"; }, nullptr},
      {"a member without a job",
       [](Book& b) {
         b.members = "1,0,1,-1,NULL";
         b.roster[1].job = "-1";
         b.roster[1].level = "0";
       },
       nullptr},
      {"a job-less entry at the tavern",
       [](Book& b) {
         b.roster[2].job = "-1";
         b.roster[2].level = "0";
         b.roster[2].pub = "1";
       },
       nullptr},
      {"a map no map has", [](Book& b) { b.map = "Nowhere,1,再開Map,\\n"; }, nullptr},
      {"an outdoor point on no map", [](Book& b) { b.outdoor = "Nowhere,1,10,10,\\n"; }, nullptr},
      {"a negative defeat count", [](Book& b) { b.defeats = "0,-2,0,\\n"; }, nullptr},
      // A count, not the end of the line (as -1 ends the storage and the
      // destinations): play never makes one below 0.
      {"a defeat count of -1", [](Book& b) { b.defeats = "0,-1,5,\\n"; }, nullptr},
      {"a herb in the weapon column",
       [](Book& b) {
         b.roster[0].items[0] = "0";
         b.roster[0].equip[0] = "0";
       },
       nullptr},
      {"a sword in the armour column",
       [](Book& b) {
         b.roster[0].items[0] = "1";
         b.roster[0].equip[1] = "0";
       },
       nullptr},
      {"a worn column naming an empty place of the bag",
       [](Book& b) {
         b.roster[0].items[0] = "1";
         b.roster[0].equip[0] = "1";
       },
       nullptr},

      // The bag closes up over an empty place; what was worn stays worn.
      {"a gap in the bag before the worn items",
       [](Book& b) {
         b.roster[0].items = {"0", "-1", "1", "-1", "3", "4", "-1", "-1"};
         b.roster[0].equip = {"2", "4", "-1", "5", "-1"};
       },
       [](const PlayerParty& p) {
         const ItemBox& bag = p.getPC(0)->getItemBox();
         EXPECT_EQ(bag.getCount(), 4);
         for (auto [part, id] : {std::pair{2, test::kSword}, {3, test::kArmour}, {5, test::kHelmet}}) {
           const Item* worn = bag.getEquippedByPart(part);
           EXPECT_EQ(worn ? worn->getID() : -1, id) << "part " << part;
         }
       }},

      // Bounded where the game bounds them.
      {"gold past the cap", [](Book& b) { b.game = "ゆうしゃ,0,0,Revive,Start,250000,0,0,3,,,"; },
       [](const PlayerParty& p) { EXPECT_EQ(p.getGold(), 99999); }},
      {"experience past the cap", [](Book& b) { b.roster[1].exp = "20000000"; },
       [](const PlayerParty& p) { EXPECT_EQ(p.getPC(1)->getExp(), 9999999); }},
      {"HP and MP past their maximums", [](Book& b) { b.roster[1].hpCells = "5000,-7,5000,9"; },
       [](const PlayerParty& p) {
         EXPECT_EQ(p.getPC(1)->getMaxHp(), 999);
         EXPECT_EQ(p.getPC(1)->getHp(), 999);
         EXPECT_EQ(p.getPC(1)->getMaxMp(), 0);
         EXPECT_EQ(p.getPC(1)->getMp(), 0);
       }},
      {"negative HP is a dead member", [](Book& b) { b.roster[1].hpCells = "20,5,-40,5"; },
       [](const PlayerParty& p) { EXPECT_EQ(p.getPC(1)->getHp(), 0); }},
      {"nobody outside the carriage",
       [](Book& b) {
         b.members = "0,0,1,-1,NULL";
         b.walkers.clear();
       },
       [](const PlayerParty& p) {
         EXPECT_EQ(p.getMemberCount(), 2);
         EXPECT_EQ(p.getMemberCountOutside(), 1);
       }},

      // Reached by play, so kept: scripts and battles take gold and bank
      // money without a floor, and the play-time clock wraps after 24 days.
      {"negative gold, bank and play time",
       [](Book& b) {
         b.game = "ゆうしゃ,-5,0,Revive,Start,-50,0,0,3,,,";
         b.bank = "-70,預,";
       },
       [](const PlayerParty& p) {
         EXPECT_EQ(p.getGold(), -50);
         EXPECT_EQ(p.getBankGold(), -70);
         EXPECT_EQ(p.getPlayTime(), -5);
       }},
      {"a free entry at level 0 without a job",
       [](Book& b) {
         b.roster[2].job = "-1";
         b.roster[2].level = "0";
       },
       [](const PlayerParty& p) { EXPECT_EQ(p.getPC(2)->getLv(), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Book book;
    c.change(book);
    writeBook(0, book);
    auto party = bystander();
    hb().clearBoxes();
    const bool loaded = party->load(0, PlayerParty::BookFailure::ErrorBox);
    if (!c.loaded) {
      EXPECT_FALSE(loaded);
      EXPECT_EQ(hb().boxes().size(), 1u);
      if (!hb().boxes().empty()) {
        EXPECT_TRUE(refusesBook0(hb().boxes()[0].text)) << utf8(hb().boxes()[0].text);
      }
      EXPECT_EQ(party->getHeroName(), "まえ");
      EXPECT_EQ(party->getPCCount(), 2);
      continue;
    }
    if (!loaded) {
      ADD_FAILURE() << "refused: " << (hb().consoleLines().empty() ? "" : utf8(hb().consoleLines().back()));
      continue;
    }
    EXPECT_TRUE(hb().boxes().empty());
    c.loaded(*party);
    // What loads is a state the game can write and read back.
    EXPECT_TRUE(party->save(1));
    PlayerParty again;
    EXPECT_TRUE(again.load(1, PlayerParty::BookFailure::ErrorBox));
  }
}

// The template of a new game, read in place from the source tree's bundled
// data (copied, so nothing is written there).
class BundledBookTest : public test::DataTest {};

TEST_F(BundledBookTest, DefaultSaveLoadsAndWritesBackTheSame) {
  for (const char* folder :
       {"GameData/System", "GameData/Useable", "GameData/PlayerCharacter", "GameData/Vehicle",
        "GameData/MonsterData", "GameData/EffectData/BGM"}) {
    std::filesystem::create_directories(dir().path() / folder);
    std::filesystem::copy(test::sourceFile(folder), dir().path() / folder,
                          std::filesystem::copy_options::recursive);
  }
  test::copyBundled(dir(), {"GameData/Map/TeleportList.csv", "GameData/Map/Town/MapParam.csv",
                            "GameData/Map/Town/MetaData.csv", "GameData/Map/Town/MapData.txt"});
  dir().write("GameData/save/save0.csv", dir().read("GameData/System/DefaultSave.csv"));
  PlayerParty party;
  ASSERT_TRUE(party.load(0));
  EXPECT_TRUE(hb().boxes().empty());
  EXPECT_EQ(party.getMapName(), "Town");
  EXPECT_EQ(party.getX(), 10);
  EXPECT_EQ(party.getY(), 10);
  EXPECT_EQ(party.getMemberCount(), 1);
  EXPECT_EQ(party.getHero(), party.getPC(0));
  EXPECT_EQ(party.getInitEvent(), "Start");
  EXPECT_EQ(party.getDeadResEvent(), "Revive");
  EXPECT_EQ(party.getFieldBGMName(), "field.ogg");
  EXPECT_EQ(party.getVehicleList().getParkedCount(), 1);  // the town's boat
  EXPECT_EQ(party.countPubWaiting(), 3);
  EXPECT_NE(party.findFreeRosterEntry(), -1);
  EXPECT_NE(party.getHero()->getItemBox().findEquipped(2), -1);
  // The generator writes what the game writes.
  ASSERT_TRUE(party.save(1));
  EXPECT_EQ(dir().read("GameData/save/save1.csv"), dir().read("GameData/System/DefaultSave.csv"));
}

}  // namespace
