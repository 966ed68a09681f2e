// The command window's input: one select step per key press over paging,
// the next-page item, compacted and kept places, windows without cursor and
// the extra key; its geometry from kinds and items; its fatal and error boxes.
#include "menus/meta_cmd.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "window_fixture.h"

namespace {

using test::utf8;

// Adds nothing to WindowTest; the tests use its key presses, list filling, sound records and
// message-box records.
class MetaCmdTest : public test::WindowTest {};

// One key press (0: none) given to select with a mode, and what the window
// answers and where its cursor and page stand afterwards.
struct Step {
  // A key of 0 presses nothing: press then only releases what was held, so select sees no new
  // press.
  int key;
  // Handed straight to select; the cases use -1, and -2 only with a fixed next mark.
  int mode;
  // The answer select gives: -1 nothing chosen, -2 cancel, -16 the extra key, otherwise the item
  // index or count the case names.
  int result;
  // Cursor and page are read after select, so they show where the press moved them.
  int cursor;
  int page;
};

struct SelectCase {
  const char* name;
  // Runs on a fresh window before open, so page size, columns and kept places are in force when
  // open places the cursor.
  std::function<void(MetaCmd&)> setUp;
  int startCursor;  // where setCursor puts it after open, when open did not
  std::vector<Step> steps;
};

// Each case is one window stepped in order; every step starts from the cursor and page the step
// before left, so steps cannot be reordered without retracing the rest.
TEST_F(MetaCmdTest, SelectAnswersKeyByKey) {
  // Short names keep each step on one line; SP answers -16 only after setExtraKey(true), as the
  // two cases on the extra key show.
  constexpr int X = kDecide, S = kCheck, Z = kCancel, SP = kExtra;
  constexpr int U = kit::key::Up, D = kit::key::Down, L = kit::key::Left, R = kit::key::Right;
  const std::vector<SelectCase> cases = {
      {"20 items, 8 a page: up from the first row reaches the next-page item; deciding on it turns "
       "the page, the third page wraps to the first",
       [](MetaCmd& w) {
         // Pages hold 8, 8 and 4 items, and the next-page item sits after them at position 8, or 4
         // on the third page; so up from 4 on page 2 lands on 3, and deciding on 1 on page 0
         // answers 1.
         fillList(w, 20);
         w.setPageSize(8);
       },
       0,
       {{U, -1, -1, 8, 0},
        {X, -1, -1, 8, 1},
        {X, -1, -1, 4, 2},
        {U, -1, -1, 3, 2},
        {D, -1, -1, 4, 2},
        {X, -1, -1, 8, 0},
        {D, -1, -1, 0, 0},
        {D, -1, -1, 1, 0},
        {X, -1, 1, 1, 0}}},
      {"2 columns, 8 a page: up from either item of the first row reaches the next-page item",
       [](MetaCmd& w) {
         fillList(w, 20);
         // In two columns, up from 0 or 1 reaches position 8, and up again from 8 lands on 6, the
         // first cell of the page's last row.
         w.setColumn(2);
         w.setPageSize(8);
       },
       0,
       {{U, -1, -1, 8, 0},
        {D, -1, -1, 0, 0},
        {R, -1, -1, 1, 0},
        {U, -1, -1, 8, 0},
        {U, -1, -1, 6, 0}}},
      {"a paged list without enabled items has the next-page item only; deciding keeps page 0",
       [](MetaCmd& w) {
         fillList(w, 3);
         // With no item enabled, position 0 is the next-page item, and turning the page keeps page
         // 0.
         w.setEnableAll(false);
         w.setPageSize(8);
       },
       0,
       {{X, -1, -1, 0, 0}, {D, -1, -1, 0, 0}}},
      {"a fixed next mark without paging: mode -1 only turns to the same page, mode -2 answers the "
       "enabled count plus one",
       [](MetaCmd& w) {
         fillList(w, 3);
         // The fixed mark is position 3, after the three items; mode -2 answers 3 + 1 = 4 there,
         // and deciding on item 0 answers 0.
         w.setNextMarkFixed(true);
         w.setNextMark(true);
       },
       0,
       {{U, -1, -1, 3, 0},
        {X, -1, -1, 3, 0},
        {X, -2, 4, 3, 0},
        {D, -1, -1, 0, 0},
        {X, -2, 0, 0, 0}}},
      {"a list with a cursor but no enabled item and no next mark shows no row: the decide key "
       "chooses nothing",
       [](MetaCmd& w) {
         fillList(w, 2);
         w.setEnableAll(false);
       },
       0,
       {{X, -1, -1, 0, 0}}},
      {"a window without items (the world map) answers the decide key with 1",
       [](MetaCmd& w) { w.setCmd("map", 0); },
       0,
       {{X, -1, 1, 0, 0}}},
      {"item 1 disabled without keep places: position 1 is item 2",
       [](MetaCmd& w) {
         fillList(w, 3);
         // Without kept places the enabled items close up: position 1 shows item 2, and deciding
         // there answers the item's index 2; down from position 1 wraps to 0.
         w.setEnable(1, false);
       },
       0,
       {{D, -1, -1, 1, 0}, {X, -1, 2, 1, 0}, {D, -1, -1, 0, 0}, {U, -1, -1, 1, 0}}},
      {"keep places, 60 keys in 10 columns, 26 and 28 disabled: the cursor jumps over them",
       [](MetaCmd& w) {
         fillList(w, 60);
         w.setColumn(10);
         w.setEnable(26, false);
         w.setEnable(28, false);
         // Kept places leave each item in its grid cell, ten to a row, so moves skip 26 and 28:
         // right from 25 lands on 27, and down from 16 passes 26 to land on 36.
         w.setShowDisabled(true);
       },
       25,
       {{R, -1, -1, 27, 0},
        {X, -1, 27, 27, 0},
        {L, -1, -1, 25, 0},
        {U, -1, -1, 15, 0},
        {R, -1, -1, 16, 0},
        {D, -1, -1, 36, 0},
        {U, -1, -1, 16, 0},
        {R, -1, -1, 17, 0},
        {D, -1, -1, 27, 0},
        {L, -1, -1, 25, 0},
        {D, -1, -1, 35, 0},
        {U, -1, -1, 25, 0}}},
      {"keep places, 8 a page, 9 of 256 places used (the deposit office's list): the second "
       "page's blank places are skipped both ways and its one item answers itself",
       [](MetaCmd& w) {
         fillList(w, 256);
         for (int i = 9; i < 256; ++i) w.setEnable(i, false);
         w.setPageSize(8);
         // Page 1 covers places 8 to 15, and only 8 is enabled; up from its next-page item skips
         // seven blanks to 0, and deciding there answers 8, the page's start plus 0.
         w.setShowDisabled(true);
       },
       0,
       {{U, -1, -1, 8, 0},
        {X, -1, -1, 8, 1},
        {U, -1, -1, 0, 1},
        {X, -1, 8, 0, 1},
        {D, -1, -1, 8, 1},
        {X, -1, -1, 8, 0},
        {D, -1, -1, 0, 0},
        {X, -1, 0, 0, 0}}},
      {"keep places, 3 of 8 places used: a press on a blank place chooses nothing and puts the "
       "cursor on the last place used; the moves go over the blanks",
       [](MetaCmd& w) {
         fillList(w, 8);
         for (int i = 3; i < 8; ++i) w.setEnable(i, false);
         // startCursor 3 is a blank place; deciding on it answers -1 and moves the cursor back to
         // 2, the last place in use.
         w.setShowDisabled(true);
       },
       3,
       {{X, -1, -1, 2, 0},
        {X, -1, 2, 2, 0},
        {D, -1, -1, 0, 0},
        {U, -1, -1, 2, 0},
        {U, -1, -1, 1, 0},
        {X, -1, 1, 1, 0}}},
      {"5 items in 2 columns: moves wrap inside the row and stop on the short last row",
       [](MetaCmd& w) {
         fillList(w, 5);
         // Rows are (0, 1), (2, 3) and (4); right from 4 stays on 4, and the check key decides
         // like the decide key, answering 1 at position 1.
         w.setColumn(2);
       },
       0,
       {{L, -1, -1, 1, 0},
        {R, -1, -1, 0, 0},
        {U, -1, -1, 3, 0},
        {D, -1, -1, 0, 0},
        {D, -1, -1, 2, 0},
        {D, -1, -1, 4, 0},
        {R, -1, -1, 4, 0},
        {D, -1, -1, 1, 0},
        {S, -1, 1, 1, 0}}},
      {"10 columns but 3 items: up from the first row wraps to a position of the page",
       [](MetaCmd& w) {
         fillList(w, 3);
         // All three items share one row of ten columns, so up wraps within that row to position
         // 2.
         w.setColumn(10);
       },
       0,
       {{U, -1, -1, 2, 0}, {X, -1, 2, 2, 0}}},
      {"no cursor: decide and check answer 1, every other key -1",
       [](MetaCmd& w) {
         fillList(w, 3);
         w.setCursorMode(-1);
         // The extra key is set here, yet without a cursor it still answers -1, as every key but
         // decide and check does.
         w.setExtraKey(true);
       },
       -1,
       {{X, -1, 1, -1, 0},
        {S, -1, 1, -1, 0},
        {Z, -1, -1, -1, 0},
        {D, -1, -1, -1, 0},
        {SP, -1, -1, -1, 0},
        {0, -1, -1, -1, 0}}},
      {"the cancel key and the extra key, which answers -16 once set",
       [](MetaCmd& w) { fillList(w, 3); },
       0,
       {{Z, -1, -2, 0, 0}, {SP, -1, -1, 0, 0}, {0, -1, -1, 0, 0}}},
      {"the extra key set",
       [](MetaCmd& w) {
         fillList(w, 3);
         w.setExtraKey(true);
       },
       0,
       {{SP, -1, -16, 0, 0}}},
      {"setPage(7) on 3 pages is page 1; a choice there is counted from the page's start",
       [](MetaCmd& w) {
         fillList(w, 20);
         w.setPageSize(8);
         // The page lands on 1 although 7 was asked for, and cursor 1 there answers 8 + 1 = 9.
         w.setPage(7);
       },
       1,
       {{0, -1, -1, 1, 1}, {X, -1, 9, 1, 1}}},
  };
  for (const SelectCase& c : cases) {
    SCOPED_TRACE(c.name);
    MetaCmd w;
    c.setUp(w);
    w.open();
    // setCursor runs only when open left the cursor elsewhere, such as 25 in the 60-key case.
    if (w.getCursor() != c.startCursor) w.setCursor(c.startCursor);
    int n = 0;
    for (const Step& s : c.steps) {
      SCOPED_TRACE("step " + std::to_string(n++));
      // press releases before pressing, so each step is a fresh press, not a held key.
      press(s.key);
      EXPECT_EQ(w.select(s.mode), s.result);
      EXPECT_EQ(w.getCursor(), s.cursor);
      EXPECT_EQ(w.getPage(), s.page);
    }
  }
}

TEST_F(MetaCmdTest, DecisionsClick) {
  MetaCmd w;
  fillList(w, 3);
  w.open();
  const int click = soundHandle("Click.wav");
  // -1 would mean Click.wav was never loaded as a sound.
  ASSERT_NE(click, -1);
  // A cursor move plays no click; only the decision after it does.
  press(kit::key::Down);
  w.select(-1);
  EXPECT_TRUE(playTimes(click).empty());
  press(kCheck);
  EXPECT_EQ(w.select(-1), 1);
  EXPECT_EQ(playTimes(click).size(), 1u);
}

TEST_F(MetaCmdTest, CountsOfPagesAndItems) {
  MetaCmd w;
  fillList(w, 20);
  w.setPageSize(8);
  // 20 enabled items at 8 a page make 3 pages, of 8, 8 and 4 items.
  EXPECT_EQ(w.getPageNum(), 3);
  EXPECT_TRUE(w.hasNextPage());
  std::vector<int> perPage;
  for (int p = 0; p < 3; ++p) {
    w.setPage(p);
    perPage.push_back(w.getPageCmdNum());
  }
  EXPECT_EQ(perPage, (std::vector<int>{8, 8, 4}));

  // One page only: no next page.
  MetaCmd one;
  fillList(one, 8);
  one.setPageSize(8);
  EXPECT_EQ(one.getPageNum(), 1);
  EXPECT_FALSE(one.hasNextPage());

  // Nothing enabled: no pages, and so a next page.
  one.setEnableAll(false);
  // With nothing enabled the page count is 0, yet hasNextPage holds, matching the lone next-page
  // item of the empty paged list in the select cases.
  EXPECT_EQ(one.getPageNum(), 0);
  EXPECT_EQ(one.getPageCmdNum(), 0);
  EXPECT_TRUE(one.hasNextPage());

  // The cursor is cut to the page's last position, next-page item included.
  w.setPage(2);
  // Page 2 has 4 items plus the next-page item at 4, so 30 is cut to 4.
  w.setCursor(30);
  EXPECT_EQ(w.getCursor(), 4);

  // With keep places the page counts items, the page count enabled ones.
  MetaCmd keep;
  fillList(keep, 10);
  keep.setPageSize(4);
  keep.setShowDisabled(true);
  for (int i = 0; i < 6; ++i) keep.setEnable(i, false);
  // Only items 6 to 9 are enabled, one page of 4; with kept places getCmdIndex(7) gives 7
  // unchanged, and countEnable(8) counts 6 and 7.
  EXPECT_EQ(keep.getPageNum(), 1);
  EXPECT_EQ(keep.getPageCmdNum(), 4);
  EXPECT_EQ(keep.getCmdIndex(7), 7);
  EXPECT_EQ(keep.countEnable(8), 2);
}

TEST_F(MetaCmdTest, HeightWidthAndPlaceFromItemsAndKinds) {
  MetaCmd w;
  fillList(w, 5);
  w.setColumn(2);
  w.setPos(100, 40);
  w.setWidth(9);
  // Full rows only: 2 x (5 / 2) + 2.
  EXPECT_EQ(w.getHeight(), 6);
  // setHeight overrides the height worked out from the items.
  w.setHeight(3);
  EXPECT_EQ(w.getHeight(), 3);
  EXPECT_EQ(w.getWidth(), 9);
  EXPECT_EQ(w.getX(), 100);

  // The status strips follow the members outside the carriage (two here).
  struct KindCase {
    const char* kind;
    int width;
    int x;
  };
  // FSL and BSL widen the window to 12 cells; FSL and MidStatus move it to x 260 for the two
  // members outside the carriage, and normal gives back width 9 and x 100.
  for (const KindCase& k : {KindCase{"FSL", 12, 260}, KindCase{"BSL", 12, 100},
                            KindCase{"MidStatus", 9, 260}, KindCase{"normal", 9, 100}}) {
    SCOPED_TRACE(k.kind);
    w.setKind(k.kind);
    EXPECT_EQ(w.getWidth(), k.width);
    EXPECT_EQ(w.getX(), k.x);
  }

  w.setHomePos(8, 16);
  w.setPos(300, 300);
  w.restoreHomePos();
  EXPECT_EQ(w.getX(), 8);
  EXPECT_EQ(w.getY(), 16);
  w.setColumnX(3, 1);
  // Column 1 at cell 3 lies 3 × 16 = 48 pixels right of x 8; a column never set reads 0.
  EXPECT_EQ(w.getColumnPixelX(1), 8 + 48);
  EXPECT_EQ(w.getColumnX(5), 0);
}

TEST_F(MetaCmdTest, LabelsOfEnabledItemsAndTheirFatalIndexes) {
  MetaCmd w;
  w.setCmd("Menu", 3, {"ひとつ", "ふたつ"});
  EXPECT_EQ(w.getCmdNum(), 3);
  EXPECT_EQ(w.getLabel(1), "ふたつ");
  EXPECT_EQ(w.getLabel(2), "");
  w.setEnable(0, false);
  // getLabel counts enabled items only, so with item 0 disabled, index 0 reads item 1's label.
  EXPECT_EQ(w.getLabel(0), "ふたつ");
  EXPECT_EQ(w.getLabel(2), "");
  EXPECT_EQ(w.getCmdIndex(0), 1);
  EXPECT_EQ(w.getCmdIndex(5), 2);  // fewer enabled: their count
  // Indexes outside the arrays change nothing.
  w.setLabel(7, "ななつ");
  w.setEnable(-1, true);
  EXPECT_EQ(w.countEnable(), 2);

  struct FatalCase {
    int count;
    int index;
    std::string text;
  };
  // An index at or past the item count ends the program through kit::FatalExit; an empty window
  // asked for index -1 fails with a different reason.
  for (const FatalCase& f : {FatalCase{3, 3, "Menuで\nMetaCmd::getCmd(int)のindexが不正です"},
                             FatalCase{0, 0, "Menuで\nMetaCmd::getCmd(int)のindexが不正です"},
                             FatalCase{0, -1, "cntがamountを超えました"}}) {
    SCOPED_TRACE(f.index);
    w.setCmd("Menu", f.count);
    try {
      (void)w.getLabel(f.index);
      ADD_FAILURE() << "not fatal";
    } catch (const kit::FatalExit& e) {
      EXPECT_EQ(utf8(e.reason), utf8(f.text));
    }
  }
  // With items, a negative index finds no enabled item.
  w.setCmd("Menu", 2, {"ひとつ", "ふたつ"});
  EXPECT_EQ(w.getLabel(-1), "");
}

TEST_F(MetaCmdTest, ErrorBoxesGoOn) {
  // The "Number" kind needs a window class with its own set-up.
  MetaCmd w;
  w.setKind("Number");
  EXPECT_EQ(w.getKind(), "Number");
  // A window reaching past the screen cannot be copied into its image.
  MetaCmd wide;
  fillList(wide, 1);
  wide.setPos(780, 0);
  wide.setWidth(4);
  wide.Draw(false);
  // A plain window takes no values and gives its bound object back.
  int object = 0;
  wide.setObject(&object);
  wide.setValuable("Anything", 5);
  // A plain window ignores setValuable, and getValuable hands back the pointer given to setObject
  // whatever the name.
  EXPECT_EQ(windowPointer(wide.getValuable("Other")), &object);

  ASSERT_EQ(rec().boxes().size(), 2u);
  EXPECT_EQ(utf8(rec().boxes()[0].title), utf8("エラー"));
  EXPECT_EQ(utf8(rec().boxes()[0].text), utf8("何かおかしい気がします"));
  EXPECT_EQ(utf8(rec().boxes()[1].text), utf8("画面のキャプチャに失敗しました"));
}

}  // namespace
