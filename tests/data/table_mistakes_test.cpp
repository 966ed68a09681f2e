// An author's mistakes in the tables that the game reads all the same, each
// named in one box with the file and the line: an item row short of a cell,
// an item added without raising the count, a job whose folder is misspelt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/monster_fixture.h"
#include "data/item_list.h"
#include "data/job_files.h"
#include "data/job_list.h"
#include "data/monster.h"
#include "data/party_fixture.h"
#include "support/data_fixture.h"

namespace {

using test::ItemRow;
using test::JobRow;
using test::utf8;

class TableMistakes : public test::DataTest {
 protected:
  void SetUp() override {
    test::DataTest::SetUp();
    dir().write(test::kItemTypeListPath, test::itemTypeListCsv({1, 2}));
    dir().write(test::kElementsPath, test::allElementsCsv());
  }
  std::vector<std::string> boxTexts() {
    std::vector<std::string> out;
    for (const auto& b : hb().boxes()) out.push_back(utf8(b.text));
    return out;
  }
};

TEST_F(TableMistakes, ItemRowsShortOfACellOrPastTheCountAreNamedAndReadAsBefore) {
  ItemRow herb;
  herb.name = "やくそう";
  herb.buy = "8";
  ItemRow sword = herb;
  sword.id = "1";
  sword.name = "つるぎ";
  sword.buy = "100";
  // The last cell left out: the row is read as far as it goes.
  std::string shortRow = sword.csv();
  shortRow.erase(shortRow.rfind(',', shortRow.rfind(',') - 1) + 1);
  shortRow += "\\n\n";
  ItemRow shield = herb;
  shield.id = "2";
  shield.name = "たて";
  const std::string file = "2,←,アイテム数\nheader\n" + herb.csv() + shortRow + shield.csv();
  dir().write(test::kItemListPath, file);
  const ItemList* items = ItemList::getInstance();
  ASSERT_EQ(items->getCount(), 2);
  EXPECT_EQ(items->getItem(1)->getBuyPrice(), 100);
  EXPECT_EQ(items->getItem(1)->getSellPrice(), 75);
  EXPECT_EQ(items->getItem(2), nullptr);  // the added shield is not there
  EXPECT_EQ(boxTexts(),
            std::vector<std::string>{utf8(
                "GameData/Useable/ItemList.csv\n"
                "4行目のセルが足りません（45個のところ44個）。足りないセルは空や0として読みます。\n"
                "1行目のアイテム数が2なので、5行目から後ろの行は読みません（1行）。")});
  // Read again (a new table from the same file): no second box.
  ItemList::resetInstance();
  ItemList::getInstance();
  EXPECT_EQ(hb().boxes().size(), 1u);
}

// The slips the shop would show as a nameless or free item: a comma typed
// into a name, a price in full-width digits, a count above the rows.
TEST_F(TableMistakes, ACommaInANameFullWidthDigitsAndACountAboveTheRowsAreNamedInOneBox) {
  ItemRow sword;
  sword.name = "しおかぜの,けん";
  sword.buy = "100";
  ItemRow shield;
  shield.id = "1";
  shield.name = "たて";
  shield.buy = "５００";
  dir().write(test::kItemListPath, "3,←,アイテム数\nheader\n" + sword.csv() + shield.csv());
  const ItemList* items = ItemList::getInstance();
  ASSERT_EQ(items->getCount(), 3);
  EXPECT_EQ(items->getItem(0)->getName(), "しおかぜの");
  EXPECT_EQ(items->getItem(1)->getBuyPrice(), 0);
  EXPECT_EQ(items->getItem(2)->getName(), "");
  EXPECT_EQ(boxTexts(),
            std::vector<std::string>{utf8(
                "GameData/Useable/ItemList.csv\n"
                "3行目のセルが多すぎます（45個のところ46個）。名前や文にカンマを書くと、そこでセルが"
                "分かれ、後ろのセルがずれて読まれます。45個より後ろのセルは読みません。\n"
                "4行目の「５００」は全角の数字です。数は半角の数字で書きます（全角の数字は読まず、"
                "0などになります）。\n"
                "1行目のアイテム数が3ですが、3行目から後ろの行は2行しかありません。"
                "ない1行は空や0として読みます。")});
}

// A shop would list a negative price as "－25" and pay the player for a
// purchase; a sale at one below -1 would take gold. Such an item is free to
// buy and not for sale, and the one box names the first cell of each.
TEST_F(TableMistakes, APriceBelowWhatTheEditorTakesIsNamedAndNeverPaysThePlayer) {
  ItemRow herb;
  herb.name = "やくそう";
  herb.buy = "-25";
  ItemRow sword = herb;
  sword.id = "1";
  sword.name = "つるぎ";
  sword.buy = "100";
  sword.sell = "-30";
  ItemRow key = herb;
  key.id = "2";
  key.name = "かぎ";
  key.buy = "0";
  key.sell = "-1";  // not for sale, as the editor writes it
  dir().write(test::kItemListPath, test::itemListCsv({herb, sword, key}));
  const ItemList* items = ItemList::getInstance();
  ASSERT_EQ(items->getCount(), 3);
  EXPECT_EQ(items->getItem(0)->getBuyPrice(), 0);
  EXPECT_EQ(items->getItem(0)->getSellPrice(), -1);
  EXPECT_EQ(items->getItem(1)->getBuyPrice(), 100);
  EXPECT_EQ(items->getItem(1)->getSellPrice(), -1);
  EXPECT_EQ(items->getItem(2)->getSellPrice(), -1);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{utf8(
                            "GameData/Useable/ItemList.csv\n"
                            "3行目の買値「-25」は0より小さくできません。0として読みます（ただで買えます）。\n"
                            "4行目の売値「-30」は-1より小さくできません。-1（売れない品）として読みます。")});
}

// Names and messages are texts: full-width digits there are what the author
// meant, and no box names them.
TEST_F(TableMistakes, AnItemsNameAndMessagesMayHoldFullWidthDigits) {
  ItemRow herb;
  herb.name = "１２";
  herb.vanishMsg = "３";
  herb.useMsg = "４";
  herb.effectMsg = "５";
  herb.noEffectMsg = "６";
  dir().write(test::kItemListPath, test::itemListCsv({herb}));
  ASSERT_EQ(ItemList::getInstance()->getItem(0)->getName(), "１２");
  EXPECT_EQ(boxTexts(), std::vector<std::string>{});
}

TEST_F(TableMistakes, AJobWhoseFolderIsMisspeltIsNamedWhenTheJobsOpenAreWorkedOut) {
  JobRow hero;
  hero.folder = "Hero";
  hero.name = "ゆうしゃ";
  JobRow mage = hero;
  mage.id = "1";
  mage.folder = "Mgae";
  mage.name = "まほうつかい";
  JobRow spare;  // a row the job editor leaves without a folder
  spare.id = "2";
  spare.folder = "";
  spare.name = "";
  dir().write("GameData/PlayerCharacter/Hero/JCC.csv", "-1,0,\\n\n");
  test::writeJobFolder(dir(), "Hero");
  for (const char* sex : {"1", "2"})
    dir().write(std::string("GameData/PlayerCharacter/Hero/") + sex + ".bmp", test::walkingSheet(0));
  dir().write("GameData/PlayerCharacter/Mage/JCC.csv", "-1,0,\\n\n");
  dir().write(JobList::kPath, test::jobListCsv({hero, mage, spare}));
  JobList* jobs = JobList::getInstance();
  EXPECT_TRUE(hb().boxes().empty());  // read as before: nothing is looked up yet
  jobs->checkJCCForNew(-1, 1);
  EXPECT_TRUE(jobs->isChangeable(0));
  EXPECT_FALSE(jobs->isChangeable(1));
  EXPECT_EQ(boxTexts(),
            std::vector<std::string>{utf8("GameData/PlayerCharacter/JobList.csv\n"
                                          "の3行目：職業1「まほうつかい」のフォルダ「GameData/"
                                          "PlayerCharacter/Mgae」がありません。\n"
                                          "フォルダのない職業には、登録でも転職でも就けません。")});
  // Once for the same folders, also when a member's job change asks.
  jobs->checkJCCForNew(-1, 1);
  jobs->checkJCC(test::JobChanger{});
  EXPECT_EQ(hb().boxes().size(), 1u);
}

// A monster added without raising the count still fights (a battle takes a
// row by its place), but the book keeps no page or defeat count for it: the
// box says so rather than that the row is not read.
class MonsterTableMistakes : public test::PartyTest {};

TEST_F(MonsterTableMistakes, AMonsterPastTheCountIsNamedForWhatItStillDoes) {
  test::writeMonsterTable(dir(), {test::monsterRow(0, "スライム"), test::monsterRow(1, "ドラキー")});
  std::string text = dir().read(PlayerParty::kMonsterParamPath);
  ASSERT_EQ(text.rfind("2,", 0), 0u);
  text[0] = '1';
  dir().write(PlayerParty::kMonsterParamPath, text);
  hb().clearBoxes();

  const PlayerParty party;
  EXPECT_EQ(party.getMonsNum(), 1);
  EXPECT_TRUE(readMonsterRecord(text, 1).found);
  std::vector<std::string> texts;
  for (const auto& b : hb().boxes()) texts.push_back(utf8(b.text));
  EXPECT_EQ(texts, std::vector<std::string>{utf8(
                       "GameData/MonsterData/MonsterParam.csv\n"
                       "1行目のモンスター数が1なので、3行目から後ろのモンスターは、たたかいには出ますが、"
                       "モンスター図鑑にのらず、たおした数も残りません（1行）。")});
}

}  // namespace
