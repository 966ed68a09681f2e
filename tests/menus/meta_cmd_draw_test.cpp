// What a command window puts on the screen: its frame and title against the
// glyphs drawn alone, the six item layouts, the next-page mark, the equipped
// marks of a bag, the cursor's blink on the frame step, and the cached image
// (stale until the owner marks it, the cursor never in it).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/item_box.h"
#include "menus/meta_cmd.h"
#include "window_fixture.h"

namespace {

using test::utf8;

class MetaCmdDrawTest : public test::WindowTest {
 protected:
  // The text place of grid cell (row, column); row -1 is the next-page mark's
  // place in the top edge.
  static int cellX(const MetaCmd& w, int column) { return w.getX() + 16 * w.getColumnX(column); }
  static int cellY(const MetaCmd& w, int row) {
    return row < 0 ? w.getY() : w.getY() + 32 + 32 * row;
  }
};

TEST_F(MetaCmdDrawTest, FrameAndTitleAreTheFontsGlyphs) {
  constexpr int x = 32, y = 48;
  struct FrameCase {
    int titlePos;
    const char* title;
    const char* topRow;  // six cells
  };
  const FrameCase cases[] = {
      {-1, "", "＆＃＃＃＃’"},
      // At position 1 the title's first glyph is the corner itself.
      {1, "ＡＢ", "＆ＡＢ＃＃’"},
      {2, "ＡＢ", "＆＝ＡＢ＃’"},
      // A title running into the corner replaces it.
      {3, "ＡＢＣ", "＆＃＝ＡＢＣ"},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(utf8(c.topRow));
    // What the window should show: the glyphs of each row drawn alone.
    clearScreen();
    const kit::Color white = party().getFrameColor();
    drawBitmapText(x, y, c.topRow, white);
    for (int row = 1; row <= 2; ++row) {
      drawBitmapText(x, y + 16 * row, "”", white);
      drawBitmapText(x + 80, y + 16 * row, "＄", white);
    }
    drawBitmapText(x, y + 48, "）％％％％（", white);
    const kit::Surface want = grab(back(), x - 16, y - 16, 8 * 16, 6 * 16);

    MetaCmd w;
    w.setCmd("frame", 0);
    w.setPos(x, y);
    w.setWidth(6);
    w.setHeight(4);
    w.setTitle(c.title, c.titlePos);
    clearScreen();
    w.Draw(false);
    EXPECT_TRUE(samePixels(grab(back(), x - 16, y - 16, 8 * 16, 6 * 16), want));
    // The same picture again from the cached image.
    clearScreen();
    w.Draw(false);
    EXPECT_TRUE(samePixels(grab(back(), x - 16, y - 16, 8 * 16, 6 * 16), want));
  }
}

TEST_F(MetaCmdDrawTest, LayoutsPlaceLabelsAndBlanks) {
  struct Cell {
    int row;  // -1: the next-page mark's place
    int column;
    std::string text;  // "": a black cell
  };
  struct LayoutCase {
    const char* name;
    std::function<void(MetaCmd&)> setUp;
    std::vector<Cell> cells;
  };
  const std::vector<LayoutCase> cases = {
      {"grid of the enabled items only",
       [](MetaCmd& w) {
         fillList(w, 3);
         w.setEnable(1, false);
       },
       {{0, 0, label(0)}, {1, 0, label(2)}, {2, 0, ""}, {-1, 0, "＃"}}},
      {"kept places: disabled keys stay blank",
       [](MetaCmd& w) {
         fillList(w, 60);
         w.setColumn(10);
         for (int c = 0; c < 10; ++c) w.setColumnX(c < 5 ? 2 + 2 * c : 3 + 2 * c, c);
         w.setEnable(26, false);
         w.setEnable(28, false);
         w.setShowDisabled(true);
       },
       {{2, 5, label(25)},
        {2, 6, ""},
        {2, 7, label(27)},
        {2, 8, ""},
        {2, 9, label(29)},
        {5, 9, label(59)}}},
      {"the third page of 20 items, 8 a page in 2 columns, with the next-page mark",
       [](MetaCmd& w) {
         fillList(w, 20);
         w.setColumn(2);
         w.setColumnX(1, 0);
         w.setColumnX(6, 1);
         w.setPageSize(8);
         w.setPage(2);
       },
       {{0, 0, label(16)},
        {0, 1, label(17)},
        {1, 0, label(18)},
        {1, 1, label(19)},
        {2, 0, ""},
        {-1, 0, "→"}}},
      {"a paged list without enabled items shows only the next-page mark",
       [](MetaCmd& w) {
         fillList(w, 3);
         w.setEnableAll(false);
         w.setPageSize(8);
       },
       {{0, 0, ""}, {-1, 0, "→"}}},
      {"a single list walks every item",
       [](MetaCmd& w) {
         fillList(w, 3);
         w.setColumn(0);
         w.setColumnX(1, 0);
         w.setEnable(1, false);
       },
       {{0, 0, label(0)}, {1, 0, label(2)}, {2, 0, ""}}},
      {"a single list with kept places: label k of the enabled items on row k",
       [](MetaCmd& w) {
         fillList(w, 3);
         w.setColumn(0);
         w.setColumnX(1, 0);
         w.setEnable(0, false);
         w.setShowDisabled(true);
       },
       {{0, 0, ""}, {1, 0, label(2)}, {2, 0, ""}}},
      {"kept places on pages: a disabled item's cell is blank, the others show label k",
       [](MetaCmd& w) {
         fillList(w, 10);
         w.setColumn(2);
         w.setColumnX(1, 0);
         w.setColumnX(6, 1);
         w.setEnable(1, false);
         w.setShowDisabled(true);
         w.setPageSize(4);
       },
       {{0, 0, label(0)}, {0, 1, ""}, {1, 0, label(3)}, {1, 1, label(4)}}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    MetaCmd w;
    w.setPos(16, 16);
    w.setWidth(24);
    c.setUp(w);
    clearScreen();
    w.Draw(false);
    for (const Cell& cell : c.cells) {
      SCOPED_TRACE("row " + std::to_string(cell.row) + " column " + std::to_string(cell.column));
      const int x = cellX(w, cell.column);
      const int y = cellY(w, cell.row);
      if (cell.text.empty()) {
        EXPECT_TRUE(isBlack(x, y));
      } else {
        EXPECT_TRUE(shows(x, y, cell.text)) << utf8(cell.text);
      }
      if (cell.row == -1 && cell.text == "→") {
        EXPECT_TRUE(isBlack(x - 16, y));
      }
    }
  }
}

TEST_F(MetaCmdDrawTest, ComputedHeightLeavesAShortLastRowOutOfTheImage) {
  MetaCmd w;
  fillList(w, 5);
  w.setColumn(2);
  w.setColumnX(1, 0);
  w.setColumnX(6, 1);
  w.setPos(64, 64);
  w.setWidth(12);
  ASSERT_EQ(w.getHeight(), 6);
  w.Draw(false);
  // Drawn once on the screen below the frame...
  EXPECT_TRUE(shows(80, 64 + 96, label(4)));
  EXPECT_TRUE(shows(64, 64 + 80, "）"));
  // ...but not part of the cached image.
  clearScreen();
  w.Draw(false);
  EXPECT_TRUE(shows(80, 64 + 32, label(0)));
  EXPECT_TRUE(isBlack(80, 64 + 96));
  int gw = 0, gh = 0;
  ASSERT_TRUE(kit::getGraphSize(w.getImage(), gw, gh));
  EXPECT_EQ(gw, 192);
  EXPECT_EQ(gh, 96);
}

TEST_F(MetaCmdDrawTest, ImageStaysStaleUntilDirtyPageChangeOrOpen) {
  MetaCmd w;
  fillList(w, 3);
  w.setPos(32, 32);
  w.setWidth(8);
  w.Draw(false);
  const int x = 48, y = 64;
  struct Change {
    const char* what;
    std::function<void()> mark;  // null: nothing marks the window
    std::string shown;
  };
  const std::vector<Change> changes = {
      {"label changed, nothing marked", nullptr, label(0)},
      {"marked dirty", [&] { w.setDirty(); }, "ＹＹ"},
      {"page set", [&] { w.setPage(0); }, "ＹＹ"},
      {"opened", [&] { w.open(); }, "ＹＹ"},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    w.setLabel(0, "ＹＹ");
    if (c.mark) c.mark();
    clearScreen();
    w.Draw(false);
    EXPECT_TRUE(shows(x, y, c.shown));
    w.setLabel(0, label(0));
    w.setDirty();
    w.Draw(false);
  }
}

// The frame colour is part of what every window shows: when the party's
// colour changes, a window drawn from its kept image shows the new colour at
// once, frame, labels and cursor alike, though nobody marked it.
TEST_F(MetaCmdDrawTest, AChangedFrameColourRedrawsTheKeptImage) {
  struct Turn {
    const char* what;
    int mode, time, hp;
    kit::Color colour;
  };
  // In order, each from the colour the turn before left.
  const Turn turns[] = {
      {"night falls", 1, 150, -1, PlayerParty::kFrameNight},
      {"morning at the inn", 1, 0, -1, PlayerParty::kFrameWhite},
      {"a member badly hurt", 1, 0, 1, PlayerParty::kFrameHurt},
      {"back to the title", 0, 0, 1, PlayerParty::kFrameWhite},
  };
  MetaCmd w;
  fillList(w, 3);
  w.setPos(32, 32);
  w.setWidth(8);
  w.open();
  w.Draw(false);
  for (const Turn& t : turns) {
    SCOPED_TRACE(t.what);
    party().setMode(t.mode);
    party().setTime(t.time);
    if (t.hp >= 0) party().getMember(0)->setHp(t.hp);
    party().updateFrameColor();
    ASSERT_EQ(party().getFrameColor(), t.colour);
    // What a window opened now shows in the new colour.
    MetaCmd fresh;
    fillList(fresh, 3);
    fresh.setPos(32, 32);
    fresh.setWidth(8);
    fresh.open();
    clearScreen();
    fresh.Draw(false);
    const kit::Surface want = grab(back(), 32, 32, 128, 128);
    clearScreen();
    w.Draw(false);
    EXPECT_TRUE(samePixels(grab(back(), 32, 32, 128, 128), want));
    // And so from the image again, once redrawn.
    clearScreen();
    w.Draw(false);
    EXPECT_TRUE(samePixels(grab(back(), 32, 32, 128, 128), want));
  }
}

// A window over part of a word (its mark included) cuts it; over none of it,
// or over all of it, it does not.
TEST_F(MetaCmdDrawTest, WouldCutWordJudgesEachWordWithItsMarks) {
  MetaCmd w;
  w.setCmd("words", 2, {"ガンツ", "あいう"});
  w.setPos(64, 32);
  w.setWidth(10);
  w.setColumnX(2, 0);
  w.Draw(false);
  // "ガンツ" stands in (96, 64) to (144, 80), the mark of ガ in the cell
  // above it; "あいう" in (96, 96) to (144, 112).
  const struct {
    const char* what;
    kit::Rect front;
    bool cut;
  } cases[] = {
      {"beside both words", {160, 32, 224, 128}, false},
      {"the second word hidden whole", {80, 88, 160, 120}, false},
      {"the first word and its mark hidden whole", {80, 48, 160, 80}, false},
      {"the first word hidden, its mark in sight", {80, 64, 160, 80}, true},
      {"only the mark hidden", {80, 40, 160, 64}, true},
      {"the first word's last character hidden", {128, 64, 160, 80}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(w.wouldCutWord(c.front), c.cut) << c.what;
}

TEST_F(MetaCmdDrawTest, CursorBlinksByTheFrameStepAndIsNeverCached) {
  // Paced frames: one that takes 40 ms stands for 3 steps of 16 ms.
  ScreenEffect& se = ScreenEffect::getInstance();
  se.setVSync(0);
  MetaCmd w;
  fillList(w, 3);
  w.setPos(32, 32);
  w.setWidth(8);
  w.open();
  se.present();
  auto frame = [&](bool active) {
    rec().advance(40);
    se.present();
    EXPECT_EQ(se.getFrameStep(), 3);
    w.Draw(active);
  };
  const int cx = 32, cy = 64;  // one cell left of the first item: on the frame's edge
  // Phases 3 to 30 shown, 33 to 63 hidden, then 66 mod 64 = 2 shown again.
  for (int i = 1; i <= 22; ++i) {
    SCOPED_TRACE(i);
    frame(true);
    if (i <= 10 || i == 22) {
      EXPECT_TRUE(shows(cx, cy, "｝"));
    } else {
      EXPECT_TRUE(isBlack(cx, cy));
    }
  }
  // Into the hidden half again; an inactive window shows a steady cursor and
  // does not move the blink on.
  for (int i = 0; i < 10; ++i) frame(true);
  ASSERT_TRUE(isBlack(cx, cy));
  frame(false);
  EXPECT_TRUE(shows(cx, cy, "｝"));
  frame(true);
  EXPECT_TRUE(isBlack(cx, cy));
  // A moved cursor shows at once; its old cell shows what the image holds
  // there, the frame's left edge.
  w.setCursor(1);
  frame(true);
  EXPECT_TRUE(shows(cx, cy + 32, "｝"));
  EXPECT_TRUE(shows(cx, cy, "”"));
  // A closed window's cursor is hidden.
  w.close();
  frame(false);
  EXPECT_TRUE(shows(cx, cy + 32, "”"));
}

TEST_F(MetaCmdDrawTest, EquippedMarksOfABagBelongToTheFrame) {
  ItemBox bag;
  ASSERT_EQ(bag.addItem(0), 0);
  ASSERT_EQ(bag.addItem(1), 0);
  ASSERT_EQ(bag.addItem(0), 0);
  bag.equip(0);
  bag.equip(1);
  ASSERT_TRUE(bag.isEquipped(1));
  struct MarkCase {
    int columns;
    std::vector<std::pair<int, int>> marks;      // cells (column, row) of "＾"
    std::vector<std::pair<int, int>> overMarks;  // cells of "￣"
    std::vector<std::pair<int, int>> edges;      // left-edge cells left as "”"
  };
  const MarkCase cases[] = {
      {1, {{0, 2}, {0, 4}}, {}, {{0, 6}}},
      {2, {{0, 2}}, {{6, 2}}, {{0, 4}}},
  };
  for (const MarkCase& c : cases) {
    SCOPED_TRACE(c.columns);
    MetaCmd w;
    fillList(w, 3);
    w.setKind("ItemBox");
    w.setObject(&bag);
    w.setColumn(c.columns);
    w.setColumnX(1, 0);
    w.setColumnX(8, 1);
    w.setPos(32, 32);
    w.setWidth(16);
    w.setHeight(8);
    clearScreen();
    w.Draw(false);
    for (auto [cx, cy] : c.marks) EXPECT_TRUE(shows(32 + 16 * cx, 32 + 16 * cy, "＾"));
    for (auto [cx, cy] : c.overMarks) EXPECT_TRUE(shows(32 + 16 * cx, 32 + 16 * cy, "￣"));
    for (auto [cx, cy] : c.edges) EXPECT_TRUE(shows(32 + 16 * cx, 32 + 16 * cy, "”"));
  }
}

}  // namespace
