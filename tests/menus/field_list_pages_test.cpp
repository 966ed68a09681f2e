// The field's list windows when their lists page, shrink or lose a row: a
// short last page is drawn alone (no row or side of the full page before it
// stays on screen), a list opened again after its last page emptied opens
// on a page it still has, a press never chooses a row the window does not
// show, and the cursor stays on a row the window shows.
#include <gtest/gtest.h>

#include <algorithm>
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
  // The cells of the window, its edges included, that show its cursor
  // glyph, as "(column,row)" in cells from its corner.
  std::string cursorCells(int slot) {
    const MetaCmd& w = window(slot);
    std::string found;
    for (int j = 0; j < w.getHeight(); ++j)
      for (int i = 0; i < w.getWidth(); ++i)
        if (shows(w.getX() + 16 * i, w.getY() + 16 * j, w.getCursorGlyph()))
          found += "(" + std::to_string(i) + "," + std::to_string(j) + ")";
    return found;
  }
  // The cell before the label of list position k of the page.
  std::string rowCell(int slot, int k) {
    const MetaCmd& w = window(slot);
    const int c = std::max(w.getColumn(), 1);
    return "(" + std::to_string(w.getColumnX(k % c) - 1) + "," + std::to_string(2 + 2 * (k / c)) +
           ")";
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

// A list whose rows go while it is on screen keeps its cursor on a row it
// shows, drawn there and nowhere on its edges: the last row gone, on the
// new last row; its page emptied, on the first row of the page before; the
// only row of a list without pages gone, no cursor at all. The bag goes
// through the menu (the list stays on screen under the message); the other
// lists lose their rows as a script takes or sells them.
TEST_F(FieldListPagesTest, ACursorStaysOnARowWhenTheRowsUnderItGo) {
  struct Case {
    const char* name;
    int slot;
    std::function<void()> before;  // the list on screen with its cursor where it is
    std::function<void()> change;  // its rows go
    int page, cursor;              // where it then stands; cursor -1: no row, no cursor
  };
  // The bag of member 0 in the "どうぐ" menu, its cursor on slot s.
  auto bagAt = [this](std::vector<int> ids, int s) {
    return [this, ids, s] {
      giveItems(0, ids);
      cmds().open();
      ASSERT_EQ(pick(3), 0);
      ASSERT_EQ(pick(0), 0);
      ASSERT_EQ(pick(s), 0);
      ASSERT_EQ(cmds().getActCmd(), FieldCommands::kHowItem);
    };
  };
  // "すてる", or "わたす" to member 1: the message says so over the bag.
  auto throwAway = [this] { EXPECT_EQ(pick(3), 0); };
  auto giveTo1 = [this] {
    EXPECT_EQ(pick(2), 0);
    EXPECT_EQ(pick(1), 0);
  };
  // A list filled, made current, turned to a page and its cursor put.
  auto list = [this](int slot, std::function<void()> fill, int page, int cursor) {
    return [this, slot, fill, page, cursor] {
      fill();
      cmds().setActCmd(slot);
      window(slot).setPage(page);
      window(slot).setCursor(cursor);
    };
  };
  // A list of member 0's bag holding these items, the cursor on slot s.
  auto bagList = [this, list](int slot, std::vector<int> ids, int s) {
    return list(
        slot,
        [this, slot, ids] {
          giveItems(0, ids);
          window(slot).setObject(&member(0).getItemBox());
        },
        0, s);
  };
  auto stored = [this](int n) {
    return [this, n] {
      for (int i = 0; i < n; ++i) world().addDeposit(i % 2 == 0 ? kHerb : kWing);
    };
  };
  auto tavern = [this] { tavernOfSeven(); };
  auto takeOut = [this](int place) { return [this, place] { world().removeDeposit(place); }; };
  auto drop = [this](int slot) { return [this, slot] { member(0).delItem(slot); }; };

  const std::vector<Case> cases = {
      {"bag, the last row thrown away", FieldCommands::kItemBox, bagAt({kHerb, kWing, kWater}, 2),
       throwAway, 0, 1},
      {"bag, the last row given", FieldCommands::kItemBox, bagAt({kHerb, kWing}, 1), giveTo1, 0, 0},
      {"bag, the only row given", FieldCommands::kItemBox, bagAt({kWing}, 0), giveTo1, 0, -1},
      {"bag, its last item used up by the item's script", FieldCommands::kItemBox,
       bagList(FieldCommands::kItemBox, {kHerb, kWing}, 1), drop(1), 0, 0},
      {"bag of a script's choice, the last row deposited", FieldCommands::kItemSelect,
       bagList(FieldCommands::kItemSelect, {kHerb, kWater, kWing}, 2), drop(2), 0, 1},
      {"bag of a script's choice, the only row deposited", FieldCommands::kItemSelect,
       bagList(FieldCommands::kItemSelect, {kHerb}, 0), drop(0), 0, -1},
      {"shop's sale, the last row sold", FieldCommands::kShopSell,
       bagList(FieldCommands::kShopSell, {kSword, kHerb}, 1), drop(1), 0, 0},
      {"storage, the last row taken out", FieldCommands::kItemCloak,
       list(FieldCommands::kItemCloak, stored(2), 0, 1), takeOut(1), 0, 0},
      {"storage, its second page emptied", FieldCommands::kItemCloak,
       list(FieldCommands::kItemCloak, stored(9), 1, 0), takeOut(8), 0, 0},
      {"tavern, its second page emptied", FieldCommands::kPubList,
       list(FieldCommands::kPubList, tavern, 1, 0), [this] { world().getPC(10)->setInPub(false); },
       0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    makeParty(3);
    c.before();
    frame();
    c.change();
    // The frame the change is first seen in, and the one after it.
    for (int n = 0; n < 2; ++n) {
      frame();
      const MetaCmd& w = window(c.slot);
      EXPECT_EQ(w.getPage(), c.page);
      if (c.cursor >= 0) {
        EXPECT_EQ(w.getCursor(), c.cursor);
      }
      EXPECT_EQ(cursorCells(c.slot), c.cursor < 0 ? "" : rowCell(c.slot, c.cursor));
    }
  }
}

}  // namespace
}  // namespace test
