// The field's list windows when their lists page, shrink or lose a row: a
// short last page is drawn alone (no row or side of the full page before it
// stays on screen), a list opened again after its last page emptied opens
// on a page it still has, and a press never chooses a row the window does
// not show.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "field_commands_fixture.h"
#include "menus/field_commands.h"

namespace test {
namespace {

class FieldListPagesTest : public FieldMenuTest {
 protected:
  // Four members and seven characters waiting in the tavern (roster
  // entries 4 to 10): the tavern's list has a full page of six and a second
  // page of one.
  void tavernOfSeven() {
    makeParty(10);
    while (world().getMemberCount() > 4) world().deleteMember(4);
    for (int id = 4; id <= 10; ++id) world().getPC(id)->setInPub(true);
  }
  // One frame of the field: the map drawn over everything (here black),
  // then the menus.
  void frame() {
    clearScreen();
    cmds().Draw();
  }
  // The decide key on the window's next-page item.
  void turnPage(int slot) {
    MetaCmd& w = window(slot);
    w.setCursor(w.getPageCmdNum());
    run(kDecide);
  }
  // Whether the window shows list positions from..to-1 in its rows, one to
  // a row from the first, and nothing below them down to `downTo` (a y in
  // pixels: where a taller page of the window reached).
  ::testing::AssertionResult showsRows(int slot, int from, int to, int downTo) {
    const MetaCmd& w = window(slot);
    const int x = w.getColumnPixelX(0);
    for (int k = from; k < to; ++k) {
      const int y = w.getY() + 32 + 32 * (k - from);
      if (!shows(x, y, w.getLabel(k)))
        return ::testing::AssertionFailure() << "row " << k - from << " does not show item " << k;
    }
    const int bottom = w.getY() + 16 * w.getHeight();
    if (downTo > bottom && !isBlack(w.getX(), bottom, 16 * w.getWidth(), downTo - bottom))
      return ::testing::AssertionFailure() << "something is drawn below the window";
    return ::testing::AssertionSuccess();
  }
};

TEST_F(FieldListPagesTest, TheTavernsSecondPageIsDrawnAloneAndAHireReopensOnAPageThatIsThere) {
  tavernOfSeven();
  const MetaCmd& list = window(FieldCommands::kPubList);
  cmds().setActCmd(FieldCommands::kPubList);
  frame();
  ASSERT_EQ(list.getPageNum(), 2);
  const int fullBottom = list.getY() + 16 * list.getHeight();
  EXPECT_TRUE(showsRows(FieldCommands::kPubList, 0, 6, 0));

  // Both ways, twice: each page drawn alone, in two frames (the first draws
  // the window, the second puts its kept image on the screen).
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    turnPage(FieldCommands::kPubList);
    frame();
    frame();
    ASSERT_EQ(list.getPage(), 1);
    EXPECT_TRUE(showsRows(FieldCommands::kPubList, 6, 7, fullBottom));
    turnPage(FieldCommands::kPubList);
    frame();
    frame();
    ASSERT_EQ(list.getPage(), 0);
    EXPECT_TRUE(showsRows(FieldCommands::kPubList, 0, 6, fullBottom));
  }

  // The one on the second page is hired (the script adds the member and
  // hides the list).
  turnPage(FieldCommands::kPubList);
  frame();
  EXPECT_EQ(pick(0), FieldCommands::kChoice);
  EXPECT_EQ(script().getTargetPCID(), 10);
  world().addMember(10);
  window(FieldCommands::kPubList).close();

  // "なかまを　くわえる" again: the six still waiting, on the first page,
  // and X on the first row hires the first of them.
  cmds().setActCmd(FieldCommands::kPubList);
  frame();
  frame();
  EXPECT_EQ(list.getPage(), 0);
  EXPECT_TRUE(showsRows(FieldCommands::kPubList, 0, 6, fullBottom));
  EXPECT_EQ(pick(0), FieldCommands::kChoice);
  EXPECT_EQ(script().getTargetPCID(), 4);
}

// Every paged list of the field, with a second page of one item: the last
// row of the last page taken, the list opened again. It opens on the page
// it has left, shows that page's rows, and its first row chooses what it
// shows there.
TEST_F(FieldListPagesTest, AListWhoseLastPageEmptiedOpensOnAPageItHas) {
  struct ListCase {
    const char* name;
    int slot;
    std::function<void()> fill;        // nine items: pages of 8 and 1 (the tavern 6 and 1)
    std::function<void()> takeLast;    // the last item goes
    std::function<int()> firstShown;   // what the first row of the page now chooses
  };
  const std::vector<ListCase> cases = {
      {"tavern", FieldCommands::kPubList, [this] { tavernOfSeven(); },
       [this] { world().addMember(10); }, [] { return 4; }},
      {"deposit office", FieldCommands::kItemCloak,
       [this] {
         for (int i = 0; i < 9; ++i) world().addDeposit(kHerb);
       },
       [this] { world().removeDeposit(8); }, [] { return 0; }},
      {"spells", FieldCommands::kSkill,
       [this] {
         learn(0, {kHeal, kReturn, kEscape});
         for (int s = kFirstFiller; s < kFirstFiller + 6; ++s) learn(0, {s});
       },
       [this] { member(0).getSkillFlags().setLearned(kFirstFiller + 5, false); },
       [] { return kHeal; }},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.name);
    makeParty(3);
    c.fill();
    MetaCmd& list = window(c.slot);
    cmds().setActCmd(c.slot);
    frame();
    ASSERT_EQ(list.getPageNum(), 2);
    turnPage(c.slot);
    frame();
    ASSERT_EQ(list.getPage(), 1);
    c.takeLast();
    list.close();
    list.open();
    cmds().setActCmd(c.slot);
    frame();
    frame();
    EXPECT_EQ(list.getPage(), 0);
    EXPECT_EQ(list.getPageCmdNum(), c.slot == FieldCommands::kPubList ? 6 : 8);
    EXPECT_TRUE(showsRows(c.slot, 0, list.getPageCmdNum(), 0));
    list.setCursor(0);
    press(kDecide);
    EXPECT_EQ(list.select(-1), c.firstShown());
  }
}

// A list of three pages loses the one item of its third page while that
// page is on screen, and is drawn before any press: every frame shows the
// second page's eight rows, the last page it has, never an empty page or
// the first page.
TEST_F(FieldListPagesTest, AListWhoseShownLastPageGoesIsDrawnOnThePageBefore) {
  for (int i = 0; i < 17; ++i) world().addDeposit(i % 3 == 0 ? kHerb : i % 3 == 1 ? kWing : kWater);
  MetaCmd& stored = window(FieldCommands::kItemCloak);
  cmds().setActCmd(FieldCommands::kItemCloak);
  frame();
  turnPage(FieldCommands::kItemCloak);
  frame();
  turnPage(FieldCommands::kItemCloak);
  frame();
  ASSERT_EQ(stored.getPage(), 2);
  const int fullBottom = stored.getY() + 16 * stored.getHeight();
  world().removeDeposit(16);
  for (int n = 0; n < 2; ++n) {
    frame();
    EXPECT_EQ(stored.getPage(), 1);
    EXPECT_TRUE(showsRows(FieldCommands::kItemCloak, 8, 16, fullBottom));
  }
  stored.setCursor(7);
  press(kDecide);
  EXPECT_EQ(stored.select(-1), 15);
}

// A list that loses rows while it stays the current window (the item under
// the cursor sold, the last one waiting gone): the press that comes before
// the window is drawn anew chooses nothing; after the drawing the cursor
// stands on a row that is shown, and the press chooses that row.
TEST_F(FieldListPagesTest, APressWhereNoRowIsShownChoosesNothing) {
  tavernOfSeven();
  MetaCmd& list = window(FieldCommands::kPubList);
  cmds().setActCmd(FieldCommands::kPubList);
  frame();
  turnPage(FieldCommands::kPubList);
  frame();
  list.setCursor(0);  // on the one of the second page
  world().getPC(10)->setInPub(false);
  EXPECT_EQ(run(kDecide), FieldCommands::kStay);
  frame();
  EXPECT_EQ(list.getPage(), 0);
  EXPECT_TRUE(showsRows(FieldCommands::kPubList, 0, 6, 0));
  EXPECT_EQ(run(kDecide), FieldCommands::kChoice);
  EXPECT_EQ(script().getTargetPCID(), 4);

  // On one page: the cursor on the last of three sold items, the bag
  // shrinking under it.
  giveItems(0, {kHerb, kWing, kWater});
  MetaCmd& bag = window(FieldCommands::kItemBox);
  bag.setObject(&member(0).getItemBox());
  cmds().setActCmd(FieldCommands::kItemBox);
  frame();
  bag.setCursor(2);
  member(0).delItem(2);
  press(kDecide);
  EXPECT_EQ(bag.select(-1), -1);
  frame();
  EXPECT_EQ(bag.getCursor(), 1);
  EXPECT_TRUE(showsRows(FieldCommands::kItemBox, 0, 2, 0));
  EXPECT_FALSE(shows(bag.getColumnPixelX(0), bag.getY() + 32 + 64, "せいすい"));
  press(kDecide);
  EXPECT_EQ(bag.select(-1), 1);

  // The deposit office keeps its places: the cursor on the last of three
  // items, that item taken out. The press chooses nothing (not the blank
  // place), and the cursor goes to the new last row.
  for (int id : {kHerb, kWing, kWater}) world().addDeposit(id);
  MetaCmd& stored = window(FieldCommands::kItemCloak);
  cmds().setActCmd(FieldCommands::kItemCloak);
  frame();
  stored.setCursor(2);
  world().removeDeposit(2);
  press(kDecide);
  EXPECT_EQ(stored.select(-1), -1);
  frame();
  EXPECT_EQ(stored.getCursor(), 1);
  press(kDecide);
  EXPECT_EQ(stored.select(-1), 1);

  // An empty list: its cursor shows nothing to choose.
  member(0).delItem(0);
  member(0).delItem(0);
  bag.open();
  frame();
  press(kDecide);
  EXPECT_EQ(bag.select(-1), -1);
}

}  // namespace
}  // namespace test
