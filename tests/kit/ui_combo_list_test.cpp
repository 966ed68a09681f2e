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

}  // namespace
