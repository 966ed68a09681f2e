// Drop-down lists with more entries than they show: the open list has a
// scroll bar (arrows, track and thumb) and the mouse wheel, so every entry
// can be reached and chosen; the keyboard moves the choice, open or closed
// (arrows, Page Up and Down, Home, End, a typed first character), opens and
// closes the list (F4, Alt with an arrow, Return) and tells the parent of
// each new choice.
#include <gtest/gtest.h>

#include <string>

#include "kit/input.h"
#include "kit/ui/ui.h"
#include "kit/ui_recorder.h"

namespace {

using namespace kit::ui;
using Lines = std::vector<std::string>;

class UiComboList : public test::UiTest {
 protected:
  // 20 entries "e0" to "e19" in a combo box whose list shows 6 rows: the
  // field at (10, 10) to (110, 30), the list (10, 30) to (110, 128), its bar
  // x 92 to 109 (arrows y 31-48 and 110-127).
  void SetUp() override {
    UiTest::SetUp();
    w = makeWindow("c", 0, 400, 300);
    combo = addControl(w, "COMBOBOX", "", style::DropDownList | style::VScroll, 10, 10, 100,
                       20 + 6 * 16 + 2, 5);
    for (int i = 0; i < 20; ++i) comboInsert(combo, -1, "e" + std::to_string(i));
  }
  // The entry a click at row r of the open list chooses.
  void clickRow(int r) { tools().clickAt("c", 40, 31 + 16 * r + 8); }
  void expectChosen(int index) {
    tools().then([this, index] { EXPECT_EQ(comboSelection(combo), index); });
  }
  Handle w, combo;
};

TEST_F(UiComboList, TheOpenListScrollsSoEveryEntryCanBeChosen) {
  tools().click("c", 5);
  tools().then([&] {
    const kit::Surface* s = windowSurface(w);
    ASSERT_TRUE(s);
    // The bar's face stands where entries would otherwise be drawn.
    EXPECT_EQ(s->at(100, 80) & 0xFFFFFF, kit::rgb(225, 225, 225) & 0xFFFFFF) << "no scroll bar";
  });
  tools().clickAt("c", 100, 118);  // the down arrow: one row
  clickRow(5);
  expectChosen(6);
  tools().click("c", 5);
  tools().clickAt("c", 100, 100);  // the track below the thumb: a page (rows 7 on)
  tools().clickAt("c", 100, 100);  // and another, to the last page but one (13 on)
  clickRow(5);
  expectChosen(18);
  tools().click("c", 5);
  // The thumb (now y 88 to 106) dragged to the bottom shows the last entries.
  tools().drag("c", 100, 100, 100, 126);
  clickRow(5);
  expectChosen(19);
  tools().close("c");
  runLoop();
  EXPECT_EQ(events(), (Lines{"Command 5 SelChange", "Command 5 SelChange", "Command 5 SelChange",
                             "Close", "Destroy"}));
}

TEST_F(UiComboList, TheKeyboardMovesTheChoiceOpenOrClosed) {
  kit::setTextInput(true);
  struct Case {
    int key, mods;
    int chosen;  // after the key
  };
  const Case cases[] = {
      {key::Down, 0, 0},     {key::End, 0, 19},      {key::PageUp, 0, 13},
      {key::Home, 0, 0},     {key::PageDown, 0, 6},  {key::Up, 0, 5},
  };
  tools().focus("c", 5);
  for (const Case& k : cases) {
    tools().key(k.key, 1, k.mods);
    expectChosen(k.chosen);
  }
  // A typed character chooses the next entry starting with it.
  tools().type("e");
  expectChosen(6);
  // F4 opens the list; the keys move in it and it stays open; Return closes it.
  tools().key(key::F4);
  tools().key(key::Down, 3);
  tools().then([&] { EXPECT_EQ(comboSelection(combo), 9); });
  tools().key(key::Return);
  tools().clickAt("c", 40, 31 + 8);  // the list is closed: nothing there
  expectChosen(9);
  // Alt+Down opens it too, showing the choice; a click there keeps it.
  tools().key(key::Down, 1, keymod::Alt);
  clickRow(5);
  expectChosen(9);
  tools().close("c");
  runLoop();
  int changes = 0;
  for (const auto& e : events()) changes += e == "Command 5 SelChange";
  EXPECT_EQ(changes, 10) << "each key that moved the choice told the window";
}

// Lists short enough to show whole, entries wider than their box, and the
// typed first letter in either case.
class UiComboFit : public test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    w = makeWindow("f", 0, 400, 300);
  }
  // A combo box at (x, 10), wide w, whose list shows six rows, holding entries.
  Handle comboWith(int x, int width, const std::vector<std::string>& entries, int id = 5) {
    Handle c = addControl(w, "COMBOBOX", "", style::DropDownList | style::VScroll, x, 10, width,
                          20 + 6 * 16 + 2, id);
    for (const std::string& e : entries) comboInsert(c, -1, e);
    return c;
  }
  // The colour of a pixel of the window's surface, without its alpha.
  uint32_t at(int x, int y) const {
    const kit::Surface* s = windowSurface(w);
    return s ? s->at(x, y) & 0xFFFFFF : 0;
  }
  // Whether any pixel of the box [x0, x1) x [y0, y1) is black (drawn text).
  bool inked(int x0, int y0, int x1, int y1) const {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (at(x, y) == 0) return true;
    return false;
  }
  static constexpr uint32_t kEdgeGrey = kit::rgb(122, 122, 122) & 0xFFFFFF;
  static constexpr uint32_t kBarFace = kit::rgb(225, 225, 225) & 0xFFFFFF;
  Handle w;
};

TEST_F(UiComboFit, AListThatHoldsEveryEntryHasNoScrollBar) {
  // Six entries in six rows: the bar's column (x 92 to 109) shows the entries' white.
  comboWith(10, 100, {"e0", "e1", "e2", "e3", "e4", "e5"});
  tools().click("f", 5);
  tools().then([&] {
    EXPECT_EQ(at(100, 31 + 16 * 2 + 8), 0xFFFFFFu) << "a scroll bar where every entry shows";
    EXPECT_EQ(at(10, 31 + 16 * 6), kEdgeGrey) << "the list ends under its last entry";
  });
  // The bottom row is an entry, chosen by a click where a bar's arrow would be.
  tools().clickAt("f", 100, 31 + 16 * 5 + 8);
  tools().then([&] { EXPECT_EQ(comboSelection(getControl(w, 5)), 5); });
  tools().close("f");
  runLoop();
}

TEST_F(UiComboFit, AListIsAsWideAsItsLongestEntry) {
  // "ほのおのあめ" is 96 pixels wide; the box is 60. A second box stands at
  // the window's right edge: its list, as wide, moves left to stay inside.
  const std::string longest = "ほのおのあめ";
  comboWith(10, 60, {"ひ", longest, "みず"});
  comboWith(330, 60, {longest}, 6);
  tools().click("f", 5);
  tools().then([&] {
    // Frame, margins, text: the list runs from x 10 to 112, the text ends at x 109.
    EXPECT_EQ(at(10 + 102 - 1, 31 + 8), kEdgeGrey) << "the list's right edge";
    EXPECT_EQ(at(10 + 102, 31 + 8), 0xFFFFFFu) << "the window's back past it";
    EXPECT_TRUE(inked(10 + 3 + 80, 31 + 16, 10 + 3 + 96, 31 + 32))
        << "the last character of the longest entry is drawn";
  });
  tools().clickAt("f", 105, 31 + 16 + 8);  // right of the box, on the longest entry
  tools().then([&] { EXPECT_EQ(comboSelection(getControl(w, 5)), 1); });
  tools().click("f", 6);
  tools().then([&] {
    const kit::Surface* s = windowSurface(w);
    ASSERT_TRUE(s);
    const int edge = s->w;  // the list ends at the client area's right edge
    EXPECT_EQ(at(edge - 1, 31 + 8), kEdgeGrey);
    EXPECT_EQ(at(edge - 102, 31 + 8), kEdgeGrey) << "the list's left edge";
    EXPECT_TRUE(inked(edge - 102 + 3 + 80, 31, edge - 102 + 3 + 96, 31 + 16));
  });
  tools().close("f");
  runLoop();
}

TEST_F(UiComboFit, ATypedLetterFindsEntriesInEitherCase) {
  Handle c = comboWith(10, 100, {"Alpha", "zulu", "Zed", "beta", "Yak", "yew"});
  kit::setTextInput(true);
  tools().focus("f", 5);
  const std::pair<const char*, int> typed[] = {{"z", 1}, {"z", 2}, {"Z", 1}, {"y", 4},
                                               {"Y", 5}, {"a", 0}, {"B", 3}};
  for (const auto& [letter, chosen] : typed) {
    tools().type(letter);
    tools().then([&, letter = letter, chosen = chosen] {
      EXPECT_EQ(comboSelection(c), chosen) << "after " << letter;
    });
  }
  tools().close("f");
  runLoop();
}

}  // namespace
