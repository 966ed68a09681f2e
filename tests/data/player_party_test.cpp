// The party and game state: what its constructor reads and refuses, the
// roster and member rules with and without the carriage, money, storage,
// flags, time, costs, escape, encounters, poison and the revival.
#include "data/player_party.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/party_fixture.h"
#include "data/party_pointers.h"
#include "data/vehicle_list.h"
#include "kit/headless/headless_backend.h"
#include "kit/system.h"

namespace {

using test::MemberSpec;
using test::utf8;

class PlayerPartyTest : public test::PartyTest {};

TEST_F(PlayerPartyTest, BuiltWithItsInitialState) {
  PlayerParty party;
  // Registers this party in both globals at once; the call with nullptr at the end clears them
  // again so nothing keeps pointing at a party that dies with this scope.
  setPartyPointers(&party);
  EXPECT_EQ(gParty, &party);
  EXPECT_EQ(gWindowParty, &party);
  // The count 3 comes from the fixture's MonsterParam file; the out-of-range test shows this value
  // follows that file's cell.
  EXPECT_EQ(party.getMonsNum(), 3);
  EXPECT_EQ(party.getMode(), 0);
  EXPECT_EQ(party.getFrameColor(), kit::rgb(255, 255, 255));
  EXPECT_EQ(party.getDecideKey(), 45);
  EXPECT_EQ(party.getPCCount(), 0);
  EXPECT_EQ(party.getMemberCount(), 0);
  EXPECT_EQ(party.getHero(), nullptr);
  EXPECT_TRUE(party.isVisible());
  EXPECT_TRUE(party.isActive());
  EXPECT_TRUE(party.isDebugInfo());
  EXPECT_EQ(party.getMaskConst(), -1);
  EXPECT_EQ(party.getPushedObject(), -1);
  EXPECT_EQ(party.getCurrentBgm(), -1);
  EXPECT_EQ(party.getRideIndex(), -1);
  EXPECT_EQ(party.getMsgSpeed(), 1);
  EXPECT_TRUE(party.isFieldCursorKept());
  EXPECT_EQ(utf8(party.getSettingText(0)), "10*[Lv:m]");
  // Carriage level 1: reachable once owned, never following.
  party.setCarriage(true);
  EXPECT_TRUE(party.isCarriageAvailable());
  EXPECT_FALSE(party.isCarriageFollowing());
  // The marker starts hidden and blinks with a period of 32 calls.
  std::string blinks;
  // Traced over 64 calls: calls 1 to 15 are hidden, then the marker flips every 16 calls, so calls
  // 16 to 31 and 48 to 63 show and call 64 is hidden again.
  for (int i = 0; i < 64; ++i) blinks += party.blinkMarker() ? '1' : '0';
  EXPECT_EQ(blinks, std::string(15, '0') + std::string(16, '1') + std::string(16, '0') +
                        std::string(16, '1') + "0");
  setPartyPointers(nullptr);
  // With every file in place, building and releasing the party raises no message box.
  EXPECT_TRUE(hb().boxes().empty());
}

TEST_F(PlayerPartyTest, MissingFilesAreFatal) {
  struct Case {
    const char* path;
    const char* box;
  };
  const Case cases[] = {
      {PlayerParty::kMonsterParamPath,
       "デバッグ: MonsterParamが開けませんでした。\nGameData/MonsterData/MonsterParam.csv"},
      {PlayerParty::kCasketPath, "デバッグ: 棺桶のグラフィックが読み込めませんでした"},
      {PlayerParty::kCarriageFrontPath,
       "デバッグ: 馬車：前の部分のグラフィックが読み込めませんでした"},
      {PlayerParty::kCarriageBackPath,
       "デバッグ: 馬車：後の部分のグラフィックが読み込めませんでした"},
      {VehicleList::kPath, "デバッグ: Vehicleが開けませんでした。\nGameData/Vehicle/Vehicle.csv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // The files are written again on each pass, because the previous pass deleted one of them;
    // this way each case lacks exactly one file.
    test::writePartyFiles(dir());
    std::filesystem::remove(dir().path() / c.path);
    // fatalBox returns the text of the fatal box raised while the constructor runs, so each
    // missing file is matched to its own message.
    EXPECT_EQ(test::fatalBox(hb(), [] { PlayerParty party; }), utf8(c.box));
  }
}

TEST_F(PlayerPartyTest, MonsterKindCountOutOfRange) {
  struct Case {
    const char* cell;
    int kinds;
    const char* box;
  };
  // The kind count is clamped to 0..9999. 0 is accepted without a box. -2 and 20000 each raise one
  // box that names the file, the bad value and the value used.
  const Case cases[] = {
      {"0", 0, nullptr},
      {"-2", 0,
       "GameData/MonsterData/MonsterParam.csv\nモンスターの数-2は使えません。0として読みます。"},
      {"20000", 9999,
       "GameData/MonsterData/"
       "MonsterParam.csv\nモンスターの数20000は使えません。9999として読みます。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    // Boxes are cleared first so that the count checked below belongs to this case alone.
    hb().clearBoxes();
    dir().write(PlayerParty::kMonsterParamPath, test::monsterParamCsv(c.cell));
    PlayerParty party;
    EXPECT_EQ(party.getMonsNum(), c.kinds);
    if (c.box) {
      ASSERT_EQ(hb().boxes().size(), 1u);
      EXPECT_EQ(utf8(hb().boxes()[0].text), utf8(c.box));
    } else {
      EXPECT_TRUE(hb().boxes().empty());
    }
  }
  // Defeat counts: one per kind, others read 0 and are not counted.
  dir().write(PlayerParty::kMonsterParamPath, test::monsterParamCsv("2"));
  PlayerParty party;
  // With 2 kinds only ids 0 and 1 exist. Kind 1 is counted twice, giving 2, while kind 2 and kind
  // -1 are ignored, and reading them returns 0.
  party.addDefeatCount(1);
  party.addDefeatCount(1);
  party.addDefeatCount(2);
  party.addDefeatCount(-1);
  EXPECT_EQ(party.getMonsDic(0), 0);
  EXPECT_EQ(party.getMonsDic(1), 2);
  EXPECT_EQ(party.getMonsDic(2), 0);
}

TEST_F(PlayerPartyTest, AddingAndDeletingMembers) {
  struct Case {
    const char* what;
    bool carriage;
    std::vector<int> add;     // PC ids added in order
    std::vector<int> remove;  // then member indexes deleted in order
    // For example "0123|4" means four walkers followed by PC 4 in the carriage.
    const char* order;        // member PC ids, a bar after those outside
  };
  const Case cases[] = {
      {"four walk", false, {0, 1, 2, 3}, {}, "0123|"},
      {"a fifth without the carriage is dropped", false, {0, 1, 2, 3, 4}, {}, "0123|"},
      {"a fifth with the carriage rides in it", true, {0, 1, 2, 3, 4}, {}, "0123|4"},
      {"a ninth is refused", true, {0, 1, 2, 3, 4, 5, 6, 7, 8}, {}, "0123|4567"},
      {"a walker joins at the end of the walkers, before the carriage",
       true,
       {0, 1, 2, 3, 4, 5},
       {1},
       "023|45"},
      {"after a walker left", true, {0, 1, 2, 3, 4, 5, 6}, {1, 4}, "023|46"},
      {"two walkers leave", true, {0, 1, 2, 3, 4}, {0, 0}, "23|4"},
      {"deleting a carriage member keeps the walkers", true, {0, 1, 2, 3, 4, 5}, {5}, "0123|4"},
      {"the only member stays", false, {0}, {0}, "0|"},
      {"an index outside the party", false, {0, 1}, {2, -1}, "01|"},
      {"an id outside the roster", false, {0, 9, -1}, {}, "0|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerParty party;
    // The roster holds PC ids 0 to 8, so id 9 and id -1 in the last case are refused.
    party.allocRoster(9);
    party.setCarriage(c.carriage);
    // With the carriage, members past four walkers go into the carriage. Deleting a walker never
    // pulls a carriage member out: 0..5 with index 1 deleted gives "023|45".
    for (int id : c.add) party.addMember(id);
    // Deleting the sole member is refused, and indexes outside 0..count-1 change nothing.
    for (int index : c.remove) party.deleteMember(index);
    EXPECT_EQ(order(party), c.order);
    EXPECT_EQ(party.getMaxMembers(), c.carriage ? 8 : 4);
  }
  // A walker added after deletions joins the walkers.
  PlayerParty party;
  party.allocRoster(6);
  party.setCarriage(true);
  // Once a walker is gone there are only three walkers ("123|4"), so PC 5 fills the walkers'
  // fourth place instead of joining the carriage.
  for (int id : {0, 1, 2, 3, 4}) party.addMember(id);
  party.deleteMember(0);
  party.addMember(5);
  EXPECT_EQ(order(party), "1235|4");
}

TEST_F(PlayerPartyTest, SwapsAndSavedCounts) {
  PlayerParty party;
  party.allocRoster(3);
  // The first argument is a member slot and the second a roster id. Slot 8 is past the eight slots
  // and id 3 is past a roster of 3, so both calls fail.
  EXPECT_FALSE(party.setMember(8, 0));
  EXPECT_FALSE(party.setMember(0, 3));
  EXPECT_TRUE(party.setMember(0, 2));
  EXPECT_TRUE(party.setMember(1, 0));
  // The saved count is clamped to 8. Below, an outside count of 5 is cut to the member count of 2.
  party.setMemberCount(12);
  EXPECT_EQ(party.getMemberCount(), 8);
  party.setMemberCount(2);
  party.setMemberNum(5);
  EXPECT_EQ(party.getMemberCountOutside(), 2);
  EXPECT_EQ(order(party), "20|");
  party.swapMembers(0, 1);
  // Index 2 is not below the member count of 2, so the order stays "02|".
  party.swapMembers(0, 2);  // outside the party: nothing
  EXPECT_EQ(order(party), "02|");
  EXPECT_EQ(party.findMember(2), 1);
  EXPECT_EQ(party.findMember(1), -1);
  EXPECT_EQ(party.getPC(3), nullptr);
  EXPECT_EQ(party.getMember(2), nullptr);
  // A new roster drops the members.
  party.allocRoster(1);
  EXPECT_EQ(party.getMemberCount(), 0);
  EXPECT_EQ(party.getPC(0)->getID(), 0);
}

// getLivingMemberIndex(n) gives the index of the n-th living member, counting from 0. In
// {10,0,10,0}, n=1 gives 2 and n=2 gives -1; a negative n also gives -1.
TEST_F(PlayerPartyTest, LivingMembers) {
  struct Case {
    std::vector<int> hp;
    int n;
    int index;
  };
  const Case cases[] =
      {
          {{10, 0, 10, 0}, 0, 0},   {{10, 0, 10, 0}, 1, 2}, {{10, 0, 10, 0}, 2, -1},
          {{0, 0, 10}, 0, 2},       {{10, 10}, 2, -1},      {{10, 10}, -1, -1},
          {{0, 0, 0, 0, 10}, 0, 4},  // carriage members count too
      };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "n " << c.n << " of " << testing::PrintToString(c.hp));
    std::vector<MemberSpec> specs;
    for (int hp : c.hp) specs.push_back({hp, 10, 1});
    auto party = partyOf(specs);
    EXPECT_EQ(party->getLivingMemberIndex(c.n), c.index);
  }
}

TEST_F(PlayerPartyTest, CountsAndDownTestsFollowTheCarriage) {
  // Two walkers down (one dead, one paralysed); one living carriage member.
  auto party = partyOf({{0}, {10}, {10}, {0}, {10}, {0}});
  party->getMember(1)->setParalysis(5, 2);
  party->getMember(2)->setHp(0);
  // Member 1 is paralysed but alive, so it counts as living, yet it is still down for
  // isAllDownOutside.
  EXPECT_EQ(party->getLivingCountOutside(), 1);
  EXPECT_TRUE(party->isAllDownOutside());
  EXPECT_EQ(party->getFollowingMemberCount(), 4);
  EXPECT_TRUE(party->isAllDown());
  // The available count includes the carriage, while the following and living-following counts
  // cover only the four walkers.
  EXPECT_EQ(party->getAvailableMemberCount(), 6);
  EXPECT_EQ(party->getLivingFollowingCount(), 1);
  EXPECT_FALSE(party->isFirstCommandable(1));  // paralysed
  EXPECT_TRUE(party->isFirstCommandable(4));
  EXPECT_FALSE(party->isFirstCommandable(9));

  // Living carriage members come out; the fallen go into the carriage.
  party->fillOutside();
  // Member 4, the only upright member, takes slot 0 and member 0 moves to 4's old slot, while 1, 2
  // and 3 keep their order. The outside then shrinks to one.
  EXPECT_EQ(order(*party), "4|12305");
  EXPECT_FALSE(party->isAllDownOutside());
  auto none = partyOf({{0}, {0}, {0}, {0}, {0}});
  // When no member is alive, the outside count drops to 0.
  none->fillOutside();
  EXPECT_EQ(none->getMemberCountOutside(), 0);
}

TEST_F(PlayerPartyTest, ConditionsAfterABattleAndAfterSteps) {
  auto party = partyOf({{10}, {10}, {10}, {10}, {10}});
  PC* walker = party->getMember(0);
  walker->setSleep(500, 3);
  walker->setPoison(2, 0);
  walker->setParalysis(2, 2);
  PC* rider = party->getMember(4);
  rider->setPanic(0, 3);
  // Sleep and panic are cleared, while poison and paralysis survive. The rider's label then shows
  // only its level.
  party->clearConditions();
  EXPECT_FALSE(walker->isSleep());
  EXPECT_EQ(walker->getPoison(0), 2);
  EXPECT_EQ(utf8(walker->getStatusLabel()), utf8("まひ"));
  EXPECT_EQ(utf8(rider->getStatusLabel()), utf8("　１"));
  // Two condition steps wear off the paralysis that was set above.
  party->stepConditions();
  party->stepConditions();
  EXPECT_FALSE(walker->isParalysis());
  party->getMember(3)->setHp(0);
  // Experience goes to every living member, the carriage rider included, and skips the dead member
  // 3.
  party->addExpToLiving(50);
  EXPECT_EQ(rider->getExp(), 50);
  EXPECT_EQ(party->getMember(3)->getExp(), 0);
}

TEST_F(PlayerPartyTest, TavernEntries) {
  PlayerParty party;
  party.allocRoster(20);
  // Ids 0 and 1 are not deletable, and that alone keeps them out of the searches below.
  for (int id = 0; id < 20; ++id) party.getPC(id)->setDeletable(id >= 2);
  for (int id : {0, 2, 3, 17}) party.getPC(id)->setInPub(true);
  party.addMember(0);
  party.addMember(2);
  party.addMember(5);
  // Only PCs in the pub that are not members are counted; 0 and 2 are members.
  EXPECT_EQ(party.countPubWaiting(), 2);        // 3 and 17
  EXPECT_EQ(party.findDeletablePubEntry(), 3);  // 2 is a member
  // Id 1 is not deletable and ids 2 and 3 are in the pub, so the first free id is 4.
  EXPECT_EQ(party.findFreeRosterEntry(), 4);    // 5 is a member
  for (int id = 3; id < 16; ++id) party.getPC(id)->setInPub(false);
  EXPECT_EQ(party.findDeletablePubEntry(), -1);  // 17 is past the first 16
  PlayerParty small;
  small.allocRoster(2);
  // Both ids of this roster are not deletable, so no free entry exists.
  EXPECT_EQ(small.findFreeRosterEntry(), -1);
}

TEST_F(PlayerPartyTest, Hero) {
  auto party = partyOf({{10}, {10}, {10}});
  party->setHeroID(2);
  EXPECT_EQ(party->getHeroIndex(), 2);
  EXPECT_EQ(party->getHero()->getID(), 2);
  party->setHeroID(7);
  // An id that is not a member gives index -1, and getHero then falls back to member 0.
  EXPECT_EQ(party->getHeroIndex(), -1);
  EXPECT_EQ(party->getHero()->getID(), 0);
}

TEST_F(PlayerPartyTest, GoldBankAndStorage) {
  PlayerParty party;
  struct Case {
    int start;
    int add;
    int gold;
  };
  // Gold is capped at 99999 on top but has no floor. -15 plus -2147483647 lands exactly on
  // INT_MIN, and 5 plus INT_MAX gives the cap, not a wrapped value.
  const Case cases[] = {{0, 150000, 99999},
                        {99000, 999, 99999},
                        {99999, 1, 99999},
                        {10, -25, -15},
                        {-15, -2147483647, -2147483647 - 1},
                        {5, 2147483647, 99999}};
  for (const Case& c : cases) {
    party.setGold(c.start);
    party.addGold(c.add);
    EXPECT_EQ(party.getGold(), c.gold) << c.start << " + " << c.add;
  }
  party.setGold(150000);
  EXPECT_EQ(party.getGold(), 99999);
  party.setGold(10);
  party.decGold(30);
  EXPECT_EQ(party.getGold(), -20);
  // Bank gold is not capped at 99999 here and may go negative: 500000 - 600000 = -100000.
  party.addBankGold(500000);
  party.decBankGold(600000);
  EXPECT_EQ(party.getBankGold(), -100000);

  // Storage holds 256 items; the 257th deposit is refused.
  for (int i = 0; i < 256; ++i) ASSERT_TRUE(party.addDeposit(i));
  EXPECT_FALSE(party.addDeposit(999));
  EXPECT_EQ(party.getCloakItemCnt(), 256);
  EXPECT_EQ(party.getCloakItem(255), 255);
  // Removing place 0 shifts the later items down one place, so place 0 now holds 1.
  EXPECT_TRUE(party.removeDeposit(0));
  EXPECT_EQ(party.getCloakItem(0), 1);
  // A place outside the storage removes nothing (the last item stays).
  EXPECT_FALSE(party.removeDeposit(255));
  EXPECT_FALSE(party.removeDeposit(-1));
  EXPECT_EQ(party.getCloakItemCnt(), 255);
  EXPECT_EQ(party.getCloakItem(254), 255);
  EXPECT_EQ(party.getCloakItem(255), -1);
  EXPECT_EQ(party.getCloakItem(-1), -1);
}

TEST_F(PlayerPartyTest, FlagsOutsideTheirRange) {
  PlayerParty party;
  // Writes outside 0..255 are ignored. Reads outside that range give false for event flags but
  // true for MO flags.
  for (int n : {-1, 256, 300}) {
    party.setEventFlag(n, true);
    party.setMOFlag(n, false);
    EXPECT_FALSE(party.getEventFlag(n)) << n;
    EXPECT_TRUE(party.getMOFlag(n)) << n;
  }
  party.setEventFlag(255, true);
  party.setMOFlag(0, true);
  EXPECT_TRUE(party.getEventFlag(255));
  EXPECT_EQ(party.getFlagArray()[255], 1);
  EXPECT_TRUE(party.getMOFlag(0));
  EXPECT_FALSE(party.getMOFlag(1));
  EXPECT_FALSE(party.getEventFlag(0));
}

TEST_F(PlayerPartyTest, TimeOfDayAndPlayTime) {
  PlayerParty party;
  struct Case {
    int time;
    int next;
    bool day;
    int phase;
  };
  // Phase is the raw time / 32, and day means a raw time below 128. advanceTime wraps into 0..223:
  // 300 becomes 76 + 1 = 77, -5 becomes 219 + 1 = 220, and INT_MAX leaves 127 + 1 = 128 with no
  // overflow.
  const Case cases[] = {{0, 1, true, 0},
                        {127, 128, true, 3},
                        {128, 129, false, 4},
                        {223, 0, false, 6},
                        {300, 77, false, 9},
                        {-5, 220, true, 0},
                        {2147483647, 128, false, 67108863}};
  for (const Case& c : cases) {
    party.setTime(c.time);
    EXPECT_EQ(party.isDaytime(), c.day) << c.time;
    EXPECT_EQ(party.getTimePhase(), c.phase) << c.time;
    EXPECT_EQ(party.advanceTime(), c.next) << c.time;
    EXPECT_EQ(party.getTimeRef(), c.next) << c.time;
  }

  // Time on the title does not count; the clock may wrap.
  hb().setTime(4294967000u);
  party.setPlayClock(kit::nowMs());
  party.setPlayTime(1000);
  hb().advance(500);
  party.updatePlayTime();
  EXPECT_EQ(party.getPlayTime(), 1500);
  // updatePlayTime moves the stored clock forward, so a second call with no time passed adds
  // nothing.
  party.updatePlayTime();
  EXPECT_EQ(party.getPlayTime(), 1500);
}

TEST_F(PlayerPartyTest, CanPayAndPayCosts) {
  // Member 0 has hp 30, level 4 and mp 8; member 1 has hp 5, level 1; gold is 100.
  auto party = partyOf({{30, 50, 4}, {5, 10, 1}});
  party->getMember(0)->setMaxMp(20);
  party->getMember(0)->setMp(8);
  party->setGold(100);
  struct Case {
    int kind;
    const char* formula;
    int member;
    bool canPay;
  };
  // Kind 6 is paid from HP and must stay below it (29 passes, 30 fails, [lv]*7 = 28 passes). Kind
  // 9 is paid from MP and may equal it, and kind 40 is paid from gold up to 100.
  const Case cases[] = {
      {6, "30", 0, false},     {6, "29", 0, true},    {6, "[lv]*7", 0, true},  // 28
      {6, "[lv]*8", 0, false}, {9, "8", 0, true},     {9, "9", 0, false},
      {40, "100", 0, true},    {40, "101", 1, false}, {3, "99999", 0, true},
      {6, "5", 1, false},      {6, "5", 7, true},  // member 7: member 0 pays
  };
  for (const Case& c : cases) {
    EXPECT_EQ(party->canPayCost(c.kind, c.formula, c.member), c.canPay)
        << c.kind << " " << c.formula << " member " << c.member;
  }
  // Traced: HP 30 - 4 = 26. Member -1 makes member 0 pay 3 MP, 8 → 5. Member 1's level 1 gives 10
  // gold, 100 → 90. Kind 3 changes none of the three values.
  party->payCost(6, "[lv]", 0);
  party->payCost(9, "3", -1);
  party->payCost(40, "[lv]*10", 1);  // the payer's level
  party->payCost(3, "7", 0);
  EXPECT_EQ(party->getMember(0)->getHp(), 26);
  EXPECT_EQ(party->getMember(0)->getMp(), 5);
  EXPECT_EQ(party->getGold(), 90);
}

TEST_F(PlayerPartyTest, Escape) {
  // The walkers' levels are 3, 9, 1, 1; the rider at level 40 is in the carriage.
  auto party = partyOf({{10, 10, 3}, {10, 10, 9}, {10, 10, 1}, {10, 10, 1}, {10, 10, 40}});
  InsideSettings& settings = party->getInsideSettings();
  settings.setEscapeChance(0);
  settings.setEscapeLevelMargin(5);
  struct Case {
    int margin;
    int chance;
    int level;
    bool escapes;
  };
  // The highest walker level 9 is compared with level + margin: at 4 it meets 9 and escapes, at 5
  // it falls short and the chance of 0 decides. Two maximal ints still give no escape.
  const Case cases[] = {
      {5, 0, -1, true},
      {5, 1000, 0, false},  // fixed answers
      {5, 0, 4, true},
      {5, 0, 5, false},  // level 9 >= 4 + 5; the rider does not count
      {-1, 0, 1, false},
      {-1, 1000, 99, true},  // no margin rule: the chance alone
      {2147483647, 0, 2147483647, false},
  };
  for (const Case& c : cases) {
    settings.setEscapeLevelMargin(c.margin);
    settings.setEscapeChance(c.chance);
    EXPECT_EQ(party->checkEscape(c.level), c.escapes)
        << c.margin << " " << c.chance << " " << c.level;
  }
}

TEST_F(PlayerPartyTest, Encounters) {
  dir().write(
      VehicleList::kPath,
      "1,←,乗り物数,\\n\n名前,マップ,移動,乗り方,遭遇,速さ,自動,\\n\nShip,Field,2,0,0,4,0,\\n\n");
  dir().write("GameData/Vehicle/Ship.bmp", test::walkingSheet(1));
  auto party = partyOf({{10, 10, 8}});
  EXPECT_TRUE(party->canEncounter(5));
  party->setHolyWalk(3);
  // While the guard runs, encounters at or below the top member level 8 are blocked, and 9 still
  // gets through.
  EXPECT_FALSE(party->canEncounter(8));
  EXPECT_TRUE(party->canEncounter(9));
  EXPECT_FALSE(party->stepHolyWalk());
  EXPECT_FALSE(party->stepHolyWalk());
  // stepHolyWalk returns true only on the step that uses up the guard. A negative guard never
  // reports that.
  EXPECT_TRUE(party->stepHolyWalk());  // the guard just ran out
  EXPECT_FALSE(party->stepHolyWalk());
  EXPECT_TRUE(party->canEncounter(8));
  party->setHolyWalk(-4);
  EXPECT_FALSE(party->stepHolyWalk());
  party->setEncountersOff(true);
  EXPECT_FALSE(party->canEncounter(1));
  party->setEncountersOff(false);
  VehicleList& vehicles = party->getVehicleList();
  vehicles.setMap("Field");
  vehicles.getVehicle(0)->setAvailable(true);
  vehicles.setRide(0, 0, 0, 0);
  EXPECT_EQ(party->getRideIndex(), 0);
  // Riding a vehicle whose encounter column is 0 blocks encounters even with the switch off.
  EXPECT_FALSE(party->canEncounter(1));  // a ship without encounters
}

TEST_F(PlayerPartyTest, PoisonEveryFifthStep) {
  auto party = partyOf({{10}, {3}, {10}, {10}, {10}});
  party->getMember(0)->setPoison(2, 0);
  party->getMember(1)->setPoison(2, 0);
  party->getMember(4)->setPoison(5, 0);  // in the carriage: spared
  std::string message;
  std::string steps;
  for (int step = 1; step <= 10; ++step) {
    ASSERT_TRUE(party->isPoisoned());
    // Damage comes on every fifth call. Member 0 loses 4 over the two ticks, and member 1 (hp 3)
    // dies on the second.
    steps += party->stepPoison(message) ? 'D' : '.';
  }
  EXPECT_EQ(steps, "....D....D");
  EXPECT_EQ(party->getMember(0)->getHp(), 6);
  EXPECT_EQ(party->getMember(1)->getHp(), 0);
  EXPECT_EQ(party->getMember(4)->getHp(), 10);
  EXPECT_EQ(utf8(message), utf8("メンバー1は　しんでしまった！\n"));
  EXPECT_EQ(utf8(party->getMember(1)->getStatusLabel()), utf8("しに"));

  // Cured: the count starts again.
  party->getMember(0)->setPoison(0, 0);
  EXPECT_FALSE(party->isPoisoned());
  // Curing and poisoning again restarts the count, so the next damage comes again on the fifth
  // call.
  party->getMember(0)->setPoison(1, 0);
  steps.clear();
  for (int step = 1; step <= 5; ++step) steps += party->stepPoison(message) ? 'D' : '.';
  EXPECT_EQ(steps, "....D");
}

TEST_F(PlayerPartyTest, ReviveTheHero) {
  // All six are dead. The hero, PC 4, rides in the carriage with hp 30 max and level 5.
  auto party = partyOf({{0}, {0}, {0}, {0}, {0, 30, 5}, {0}});
  PC* hero = party->getPC(4);
  hero->setMaxMp(12);
  hero->setCurse(0);
  hero->setPoison(3, 0);
  hero->setParalysis(4, 4);
  party->setHeroID(4);
  party->setGold(-7);
  party->reviveHero();
  // Halving rounds toward zero both ways: -7 becomes -3 and 101 becomes 50.
  EXPECT_EQ(party->getGold(), -3);  // halved toward zero
  // The hero moves to slot 0 and the walkers shift back one place, which pushes member 3 into the
  // carriage ahead of 5.
  EXPECT_EQ(order(*party), "4012|35");
  EXPECT_EQ(hero->getHp(), 30);
  EXPECT_EQ(hero->getMp(), 12);
  EXPECT_EQ(hero->getPoison(0), 0);
  EXPECT_FALSE(hero->isParalysis());
  EXPECT_EQ(hero->getCurse(), 0);
  EXPECT_EQ(utf8(hero->getStatusLabel()), utf8("　５"));
  // Only the hero is revived; the other members stay dead.
  EXPECT_EQ(party->getMember(1)->getHp(), 0);

  // A hero outside the carriage keeps its place; no hero: member 0.
  auto walkers = partyOf({{0}, {0}, {0}});
  walkers->setHeroID(1);
  walkers->setGold(101);
  walkers->reviveHero();
  EXPECT_EQ(order(*walkers), "012|");
  EXPECT_EQ(walkers->getMember(1)->getHp(), 10);
  EXPECT_EQ(walkers->getGold(), 50);
  walkers->setHeroID(9);
  walkers->reviveHero();
  // With no hero among the members, member 0 is revived, to its max hp of 10.
  EXPECT_EQ(walkers->getMember(0)->getHp(), 10);
}

TEST_F(PlayerPartyTest, KeysAndItemsOfTheMembers) {
  auto party = partyOf({{10}, {10}, {10}, {10}, {10}});
  // Item 2 of the minimal tables is a key with lock bits 1.
  ASSERT_EQ(party->getMember(4)->addItem(2), 0);
  // The carriage member 4 holds the key, and it is found there. No key matches lock bits 2.
  EXPECT_EQ(party->findKeyHolder(1), 4);  // the carriage is reachable here
  EXPECT_EQ(party->findKeyHolder(2), -1);
  EXPECT_NE(party->findKey(1, 4), nullptr);
  EXPECT_EQ(party->findKey(1, 0), nullptr);
  // findKey looks only in the given member's items, so member 0 and the out-of-range member 9 give
  // nullptr.
  EXPECT_EQ(party->findKey(1, 9), nullptr);
  EXPECT_TRUE(party->hasItem(2));
  EXPECT_FALSE(party->hasItem(0));
  EXPECT_TRUE(party->canTakeItem());
  for (int i = 0; i < 5; ++i) {
    // addItem returns 0 while it accepts, so the loop fills every bag of all five members.
    while (party->getMember(i)->addItem(0) == 0) {
    }
  }
  EXPECT_FALSE(party->canTakeItem());
  party->getMember(0)->setTurnFlag0(true);
  EXPECT_TRUE(party->keepsDefendOnBack(0));
  EXPECT_FALSE(party->keepsDefendOnBack(1));
  party->getInsideSettings().setKeepDefendOnBack(true);
  EXPECT_TRUE(party->keepsDefendOnBack(1));
  // With the setting on, every index passes, even 12, which is not a member.
  EXPECT_TRUE(party->keepsDefendOnBack(12));
}

}  // namespace
