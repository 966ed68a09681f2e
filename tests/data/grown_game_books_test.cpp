// The author's path through the guide on the bundled game: a monster, an
// item, a spell, a job and a new map (with a teleport destination to it)
// added by hand to the tables, after which the books written before (the
// new-game template among them) still load, and a book written after holds
// the new rows and reads back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/job_list.h"
#include "data/item_list.h"
#include "data/monster.h"
#include "data/skill_list.h"
#include "shell/game_fixture.h"

namespace {

using test::utf8;

class GrownGameBooksTest : public test::BundledGameTest {
 protected:
  // Adds one to the number that starts the file's first line and appends
  // the row: how the guide says a row is added to a counted table.
  void addCountedRow(const std::string& path, const std::string& row) {
    std::string text = dir().read(path);
    const size_t end = text.find_first_not_of("0123456789");
    text.replace(0, end, std::to_string(std::stoi(text.substr(0, end)) + 1));
    dir().write(path, text + row + "\n");
  }
  // Line n of the file (counted from 0) without its first `cells` cells.
  std::string rowAfter(const std::string& path, int line, int cells) {
    const std::string text = dir().read(path);
    size_t at = 0;
    for (int i = 0; i < line; ++i) at = text.find('\n', at) + 1;
    for (int i = 0; i < cells; ++i) at = text.find(',', at) + 1;
    return text.substr(at, text.find('\n', at) - at);
  }
  // What an author adds, following the guide.
  void growTheGame() {
    // A monster: row 9, a blue slime on the slime's picture.
    const std::string monsters = "GameData/MonsterData/MonsterParam.csv";
    addCountedRow(monsters, "9,あおスライム," + rowAfter(monsters, 1, 2));
    // An item: row 43, like the herb.
    const std::string items = "GameData/Useable/ItemList.csv";
    addCountedRow(items, "43,どくけしそう," + rowAfter(items, 2, 2));
    // A spell: the spare row 40 becomes one, and a new spare row 41 follows.
    const std::string skills = "GameData/Useable/SkillList.csv";
    const std::string spare = "41,よび," + rowAfter(skills, 41, 2);
    std::string text = dir().read(skills);
    text.replace(text.find("40,よび,"), std::string("40,よび,").size(), "40,ひかり,");
    dir().write(skills, text);
    addCountedRow(skills, spare);
    // A job: row 5, the knight, in a folder of its own made from the warrior's.
    const std::filesystem::path jobFolders = dir().path() / "GameData/PlayerCharacter";
    std::filesystem::copy(jobFolders / "Warrior", jobFolders / "Knight");
    const std::string jobs = "GameData/PlayerCharacter/JobList.csv";
    dir().write(jobs, dir().read(jobs) + "5,Knight,きし,き," + rowAfter(jobs, 2, 4) + "\n");
    // A map: a copy of the town, and a teleport destination to it.
    const std::filesystem::path maps = dir().path() / "GameData/Map";
    std::filesystem::copy(maps / "Town", maps / "Harbour");
    addCountedRow("GameData/Map/TeleportList.csv", "みなと,Harbour,8,10,12,3,14,3,3,12,\\n");
  }
};

TEST_F(GrownGameBooksTest, BooksWrittenBeforeLoadAndBooksWrittenAfterHoldTheNewRows) {
  writeBook(0, "まえ", 1000);  // a book of the game as it was
  growTheGame();
  startUp();
  ASSERT_EQ(JobList::getInstance()->getCount(), 6);
  ASSERT_EQ(utf8(JobList::getInstance()->getName(5)), utf8("きし"));
  ASSERT_EQ(ItemList::getInstance()->getCount(), 44);
  ASSERT_EQ(party().getMonsNum(), 10);
  ASSERT_EQ(party().getTeleportList().getNum(), 4);

  // The old book, and a new game from the template (a book written before too).
  ASSERT_TRUE(party().load(0, PlayerParty::BookFailure::ErrorBox));
  EXPECT_EQ(utf8(party().getHeroName()), utf8("まえ"));
  EXPECT_EQ(party().getMonsDic(9), 0);
  EXPECT_FALSE(party().getTeleportList().isRegistered(3));
  const std::string blank = dir().read("GameData/System/DefaultSave.csv");
  ASSERT_TRUE(party().loadTemplate(1, blank, PlayerParty::BookFailure::ErrorBox));
  EXPECT_TRUE(rec().boxes().empty()) << utf8(rec().boxes().front().text);

  // Play that reaches the new rows, then a save and a load.
  PC& hero = *party().getHero();
  ASSERT_TRUE(hero.setJob(5));
  ASSERT_GE(hero.addItem(43), 0);
  hero.getSkillFlags().setLearned(40, true);
  party().addDefeatCount(9);
  party().getTeleportList().setRegistered(3, true);
  party().setLocation("Harbour", 1, 8, 10, false);
  ASSERT_TRUE(party().save(1));
  PlayerParty again;
  ASSERT_TRUE(again.load(1, PlayerParty::BookFailure::ErrorBox));
  const PC& back = *again.getHero();
  EXPECT_EQ(back.getJob().getID(), 5);
  EXPECT_EQ(back.getItemBox().getItemID(back.getItemCount() - 1), 43);
  EXPECT_TRUE(back.getSkillFlags().isLearned(40));
  EXPECT_EQ(again.getMonsDic(9), 1);
  EXPECT_TRUE(again.getTeleportList().isRegistered(3));
  EXPECT_EQ(again.getMapName(), "Harbour");
  EXPECT_TRUE(rec().boxes().empty());

  // The new monster's row is read.
  Monster blue;
  blue.load(9);
  EXPECT_EQ(utf8(blue.getName()), utf8("あおスライム"));
}

}  // namespace
