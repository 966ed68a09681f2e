// The settings file beside each save book and the teleport list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/job_files.h"
#include "data/setting.h"
#include "data/teleport_list.h"
#include "kit/files.h"
#include "kit/headless/headless_backend.h"
#include "kit/system.h"
#include "support/kit_fixture.h"

namespace {

using test::utf8;

// Each test runs on the headless backend and checks the boxes it recorded.
class BookSettingsTest : public test::KitTest {
 protected:
  // Box texts in the order they were raised, converted to UTF-8 so they compare with the UTF-8
  // literals below; titles are dropped and checked on their own.
  std::vector<std::string> boxTexts() {
    std::vector<std::string> out;
    for (const auto& b : hb().boxes()) out.push_back(utf8(b.text));
    return out;
  }
};

// A fresh Setting holds field 2, battle 2 and speed 1. No settings file is written here, so
// loading book 1 and book 7 changes nothing: the field memory set to 0 stays 0, and no box is
// raised.
TEST_F(BookSettingsTest, DefaultsAndAMissingFile) {
  Setting s;
  EXPECT_EQ(s.getFieldMemory(), 2);
  EXPECT_EQ(s.getBattleMemory(), 2);
  EXPECT_EQ(s.getMsgSpeed(), 1);
  s.setFieldMemory(0);
  s.load(1);
  s.load(7);  // no such book
  EXPECT_EQ(s.getFieldMemory(), 0);
  EXPECT_EQ(s.getBattleMemory(), 2);
  EXPECT_EQ(s.getMsgSpeed(), 1);
  EXPECT_TRUE(hb().boxes().empty());
}

// A stored speed above 8 reads as 3 (12 and 9 both give 3), a negative one reads as 0, and 0 and 8
// are kept.
TEST_F(BookSettingsTest, LoadClampsTheMessageSpeed) {
  struct Case {
    const char* file;
    int field, battle, speed;
  };
  const std::vector<Case> cases = {
      {"1,0,\\n\n12,\\n\n", 1, 0, 3},
      {"0,1,\\n\n-5,\\n\n", 0, 1, 0},
      {"2,2,\\n\n8,\\n\n", 2, 2, 8},
      {"2,2,\\n\n9,\\n\n", 2, 2, 3},
      {"2,2,\\n\n0,\\n\n", 2, 2, 0},
      // Memories are kept as written; the windows show nothing for others.
      {"7,-1,\\n\n4,\\n\n", 7, -1, 4},
  };
  for (const Case& c : cases) {
    dir().write("GameData/save/setting2.csv", c.file);
    Setting s;
    s.load(2);
    EXPECT_EQ(s.getFieldMemory(), c.field) << c.file;
    EXPECT_EQ(s.getBattleMemory(), c.battle) << c.file;
    EXPECT_EQ(s.getMsgSpeed(), c.speed) << c.file;
  }
}

// setMsgSpeed takes a window choice and stores 8 minus it (0 gives 8, 3 gives 5), clamped as load
// clamps: 8 − 9 = −1 gives 0, and 8 + 10 = 18 gives 3.
TEST_F(BookSettingsTest, SpeedWindowChoices) {
  Setting s;
  for (auto [choice, speed] :
       std::vector<std::pair<int, int>>{{0, 8}, {7, 1}, {3, 5}, {9, 0}, {-10, 3}}) {
    s.setMsgSpeed(choice);
    EXPECT_EQ(s.getMsgSpeed(), speed) << choice;
  }
  // storeMsgSpeed takes a speed, not a choice, so −1 is only clamped, to 0.
  s.storeMsgSpeed(-1);
  EXPECT_EQ(s.getMsgSpeed(), 0);
}

// The speed chosen as 3 is written as 8 − 3 = 5. The file holds the two memories on one line and
// the speed on the next, and a loaded copy saved to book 2 gives the same bytes.
TEST_F(BookSettingsTest, SaveWritesTheFileByteForByteAndReadsBack) {
  Setting s;
  s.setFieldMemory(1);
  s.setBattleMemory(0);
  s.setMsgSpeed(3);
  ASSERT_TRUE(s.save(0));  // makes the save folder
  const std::string written = dir().read("GameData/save/setting0.csv");
  EXPECT_EQ(written, "1,0,\\n\n5,\\n\n");
  Setting back;
  back.load(0);
  EXPECT_EQ(back.getFieldMemory(), 1);
  EXPECT_EQ(back.getBattleMemory(), 0);
  EXPECT_EQ(back.getMsgSpeed(), 5);
  ASSERT_TRUE(back.save(2));
  EXPECT_EQ(dir().read("GameData/save/setting2.csv"), written);
  EXPECT_TRUE(hb().boxes().empty());
}

// A write that fails midway leaves the old setting1.csv as it was. Books 3 and −1 are refused
// before any file is made, and each box names the path it would have used.
TEST_F(BookSettingsTest, AFailedWriteIsReported) {
  dir().write("GameData/save/setting1.csv", "0,0,\\n\n2,\\n\n");
  Setting s;
  kit::setWriteFailureAfter(3);
  EXPECT_FALSE(s.save(1));
  // −1 turns the injected write failure off, so the refusals that follow come from the book number
  // alone.
  kit::setWriteFailureAfter(-1);
  EXPECT_EQ(dir().read("GameData/save/setting1.csv"), "0,0,\\n\n2,\\n\n");
  EXPECT_FALSE(s.save(3));
  EXPECT_FALSE(s.save(-1));
  EXPECT_FALSE(dir().exists("GameData/save/setting3.csv"));
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{
                            utf8("GameData/save/setting1.csvに書き込めませんでした。"),
                            utf8("GameData/save/setting3.csv\nぼうけんのしょ3はありません。"),
                            utf8("GameData/save/setting-1.csv\nぼうけんのしょ-1はありません。")}));
  EXPECT_EQ(hb().boxes()[0].title, "エラー");
}

// Constructing a list without its file ends in a fatal box, whose text fatalBox returns.
TEST_F(BookSettingsTest, MissingTeleportListIsFatal) {
  EXPECT_EQ(test::fatalBox(hb(), [] { TeleportList list; }),
            utf8("デバッグ: GameData/Map/TeleportList.csvが開けませんでした"));
}

// The first line gives 3 destinations and 2 vehicle slots, so each row wants 4 + 2 × 2 = 8 cells.
TEST_F(BookSettingsTest, TeleportDestinations) {
  dir().write(TeleportList::kPath,
              "3,0,2,\\n\n名前,マップ,X,Y,\\n\n"
              "まち,Town,10,12,4,5,6,7,\\n\n"
              "ほこら,Field,1,2,8,9,\\n\n"  // the second slot is missing: (0, 0)
              "みなと　きた,Field,30,31,1,1,2,2,99,\\n\n");
  TeleportList list;
  // The short row is read all the same, after a box naming its line.
  EXPECT_EQ(boxTexts(),
            std::vector<std::string>{
                utf8("GameData/Map/TeleportList.csv\n4行目のセルが足りません（8個のところ6個）。"
                     "足りないセルは空や0として読みます。\n"
                     "5行目のセルが多すぎます（8個のところ9個）。名前や文にカンマを書くと、そこでセルが"
                     "分かれ、後ろのセルがずれて読まれます。8個より後ろのセルは読みません。")});
  hb().clearBoxes();
  ASSERT_EQ(list.getNum(), 3);
  EXPECT_EQ(list.getVehicleSlots(), 2);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(list.isRegistered(i)) << i;
  EXPECT_EQ(list.getName(0), "まち");
  EXPECT_EQ(list.getMapName(0), "Town");
  EXPECT_EQ(list.getX(0), 10);
  EXPECT_EQ(list.getY(0), 12);
  EXPECT_EQ(list.getName(2), "みなと　きた");
  const TeleportDest* d = list.getEntry(0);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->getVehicleCount(), 2);
  EXPECT_EQ(d->getVehicleX(0), 4);
  EXPECT_EQ(d->getVehicleY(0), 5);
  EXPECT_EQ(d->getVehicleX(1), 6);
  EXPECT_EQ(d->getVehicleY(1), 7);
  // A slot index outside the list reads −1, while a slot missing from a short row reads 0.
  EXPECT_EQ(d->getVehicleX(2), -1);  // a slot the list does not have
  EXPECT_EQ(d->getVehicleY(-1), -1);
  EXPECT_EQ(list.getEntry(1)->getVehicleX(1), 0);
  // The third row's ninth cell, 99, is dropped, so slot 1 keeps its 2.
  EXPECT_EQ(list.getEntry(2)->getVehicleY(1), 2);

  list.setRegistered(1, true);
  EXPECT_TRUE(list.isRegistered(1));
  EXPECT_TRUE(list.getEntry(1)->isRegistered());
  list.setRegistered(1, false);
  EXPECT_FALSE(list.isRegistered(1));
  // Outside the list: defaults, and a box for writing.
  EXPECT_EQ(list.getEntry(3), nullptr);
  EXPECT_EQ(list.getEntry(-1), nullptr);
  EXPECT_EQ(list.getName(3), "");
  EXPECT_EQ(list.getX(-1), 0);
  EXPECT_FALSE(list.isRegistered(3));
  list.setRegistered(3, true);
  EXPECT_EQ(
      boxTexts(),
      (std::vector<std::string>{utf8("GameData/Map/TeleportList.csv\n行き先3はありません。")}));

  // A TeleportDest on its own: setVehicle refuses slots past the count, and a negative count
  // leaves no slots.
  TeleportDest dest;
  dest.allocVehicles(3);
  EXPECT_EQ(dest.getVehicleCount(), 3);
  EXPECT_TRUE(dest.setVehicle(2, 8, 9));
  EXPECT_FALSE(dest.setVehicle(3, 8, 9));
  dest.allocVehicles(-2);
  EXPECT_EQ(dest.getVehicleCount(), 0);
}

// −1 destinations and −3 slots both read as 0. 5000 is capped at kMaxDestinations, and with only
// one row present, every later destination is blank.
TEST_F(BookSettingsTest, TeleportCountsOutsideTheirRanges) {
  dir().write(TeleportList::kPath, "-1,0,-3,\\n\nheader\n");
  {
    TeleportList list;
    EXPECT_EQ(list.getNum(), 0);
    EXPECT_EQ(list.getVehicleSlots(), 0);
  }
  dir().write(TeleportList::kPath, "5000,0,2,\\n\nheader\nまち,Town,1,1,\\n\n");
  TeleportList big;
  EXPECT_EQ(big.getNum(), TeleportList::kMaxDestinations);
  EXPECT_EQ(big.getName(0), "まち");
  EXPECT_EQ(big.getName(1), "");
  EXPECT_EQ(
      boxTexts(),
      (std::vector<std::string>{
          utf8("GameData/Map/TeleportList.csv\n行き先の数-1は使えません。0として読みます。"),
          utf8("GameData/Map/TeleportList.csv\n乗り物の数-3は使えません。0として読みます。"),
          utf8("GameData/Map/TeleportList.csv\n行き先の数5000は使えません。999として読みます。"),
          utf8("GameData/Map/TeleportList.csv\n3行目のセルが足りません（8個のところ4個）。"
               "足りないセルは空や0として読みます。\n"
               "1行目の行き先の数が999ですが、3行目から後ろの行は1行しかありません。"
               "ない998行は空や0として読みます。")}));
}

}  // namespace
