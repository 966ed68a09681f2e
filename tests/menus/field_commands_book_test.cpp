// The monster book (its list and the pages the left and right keys leaf
// through) and the settings menu of the setup key (the cursor memories and
// the message speed, and when they are written to the book's settings file).
#include <gtest/gtest.h>

#include "field_commands_fixture.h"
#include "menus/mons_dic_cmd.h"

namespace test {
namespace {

class FieldMenuBookTest : public FieldMenuTest {
 protected:
  static constexpr char kSettingFile[] = "GameData/save/setting1.csv";
  void SetUp() override {
    FieldMenuTest::SetUp();
    world().setSaveNo(1);
  }
  int shownMonster() { return static_cast<MonsDicPageCmd&>(window(46)).getMonster().getID(); }
};

TEST_F(FieldMenuBookTest, TheBookOpensPagesOfDefeatedMonstersAndLeafsThroughThem) {
  world().setMonsDic(true);
  world().addDefeatCount(1);
  world().addDefeatCount(3);
  cmds().setActCmd(45);
  ASSERT_EQ(window(45).countEnable(), 4);
  // A monster never defeated has no page: nothing happens.
  EXPECT_EQ(pick(2), 0);
  EXPECT_EQ(cmds().getActCmd(), 45);
  EXPECT_EQ(window(45).getCursor(), 2);
  EXPECT_EQ(pick(3), 0);
  EXPECT_EQ(cmds().getActCmd(), 46);
  EXPECT_EQ(shownMonster(), 3);
  // The page as drawn: the monster's name in its first row.
  const MetaCmd& page = window(46);
  const int x = page.getColumnPixelX(0), y = page.getY() + 32;
  clearScreen();
  cmds().Draw();
  EXPECT_TRUE(shows(x, y, "キメラ"));
  // Right from the last wraps past the undefeated to the first defeated.
  EXPECT_EQ(run(kRight), 0);
  EXPECT_EQ(cmds().getTarget(), 1);
  EXPECT_EQ(shownMonster(), 1);
  clearScreen();
  cmds().Draw();
  EXPECT_TRUE(shows(x, y, "ドラキー"));
  EXPECT_FALSE(shows(x, y, "キメラ"));
  EXPECT_EQ(run(kLeft), 0);
  EXPECT_EQ(shownMonster(), 3);
  EXPECT_EQ(run(kLeft), 0);
  EXPECT_EQ(shownMonster(), 1);
  EXPECT_EQ(idle(), 0);
  // Decide goes back to the list; cancel there closes the menu.
  EXPECT_EQ(run(kDecide), 0);
  EXPECT_EQ(cmds().getActCmd(), 45);
  EXPECT_FALSE(window(46).isVisible());
  EXPECT_EQ(run(kCancel), 1);
}

TEST_F(FieldMenuBookTest, OnlyOneDefeatedMonsterLeafsToItself) {
  world().addDefeatCount(2);
  cmds().setActCmd(45);
  pick(2);
  EXPECT_EQ(run(kRight), 0);
  EXPECT_EQ(shownMonster(), 2);
  EXPECT_EQ(run(kCancel), 0);
  EXPECT_EQ(cmds().getActCmd(), 45);
}

TEST_F(FieldMenuBookTest, CursorMemoriesCycleAndAreWrittenWhenLeft) {
  cmds().setActCmd(44);
  EXPECT_EQ(idle(), 0);
  EXPECT_EQ(pick(0), 0);
  EXPECT_EQ(cmds().getActCmd(), 47);
  // 2 → 0 → 1 → 2: three presses bring the field memory back.
  const int cycle[] = {0, 1, 2};
  for (int memory : cycle) {
    EXPECT_EQ(pick(0), 0);
    EXPECT_EQ(world().getFieldMemory(), memory);
  }
  // The window shows the new value at once, not its cached picture.
  clearScreen();
  cmds().Draw();
  EXPECT_TRUE(shows(96, 192, "せんとう　いち"));
  EXPECT_EQ(pick(1), 0);
  EXPECT_EQ(world().getBattleMemory(), 0);
  cmds().Draw();
  EXPECT_TRUE(shows(96, 192, "せんとう　しない"));
  EXPECT_FALSE(dir().exists(kSettingFile));
  // "おわる" writes the settings file of the current book.
  EXPECT_EQ(pick(2), 1);
  EXPECT_EQ(dir().read(kSettingFile), "2,0,\\n\n1,\\n\n");

  // Cancel writes as well.
  world().setFieldMemory(1);
  cmds().setActCmd(47);
  EXPECT_EQ(run(kCancel), 1);
  EXPECT_EQ(dir().read(kSettingFile), "1,0,\\n\n1,\\n\n");
}

TEST_F(FieldMenuBookTest, MessageSpeedIsStoredAndWrittenWhenChosen) {
  cmds().setActCmd(44);
  EXPECT_EQ(pick(1), 0);
  EXPECT_EQ(cmds().getActCmd(), 48);
  // Cancel leaves the speed and the file alone.
  EXPECT_EQ(run(kCancel), 1);
  EXPECT_EQ(world().getMsgSpeed(), 1);
  EXPECT_FALSE(dir().exists(kSettingFile));

  const struct {
    int item;
    int speed;
  } rows[] = {{0, 8}, {7, 1}, {3, 5}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.item);
    cmds().setActCmd(48);
    EXPECT_EQ(pick(r.item), 1);
    EXPECT_EQ(world().getMsgSpeed(), r.speed);
    EXPECT_EQ(dir().read(kSettingFile), "2,2,\\n\n" + std::to_string(r.speed) + ",\\n\n");
  }
  cmds().setActCmd(44);
  EXPECT_EQ(run(kCancel), -1);
}

}  // namespace
}  // namespace test
