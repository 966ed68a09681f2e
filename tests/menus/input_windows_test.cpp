// The input windows: number entry digit by digit, the on-screen keyboard
// (typing, deleting, ending, its cursor over the key grid, its keys and what
// it draws) and the party-order window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kinds_fixture.h"
#include "menus/number_cmd.h"
#include "menus/soft_keyboard_cmd.h"
#include "menus/sort_party_cmd.h"
#include "shell/text_format.h"

namespace {

using test::utf8;
constexpr int U = kit::key::Up, D = kit::key::Down, L = kit::key::Left, R = kit::key::Right;

class InputWindowsTest : public test::KindsTest {
 protected:
  // The field menu's number window, its values as the event command sets them.
  void setUpNumber(NumberCmd& w, int figure, int minFigure, int max, int value) {
    w.setCmd("InputNumber", -1);
    w.setKind("Number");
    w.setPos(320, 96);
    w.open();
    if (figure >= 0) w.setValuable("Figure", figure);
    if (minFigure >= 0) w.setValuable("MinFigure", minFigure);
    if (max >= 0) w.setValuable("Max", max);
    w.setValuable("Val", value);
  }
  // Key i of the test layout: hiragana from "ぁ" on, one character each.
  static std::string key(int i) { return {'\x82', static_cast<char>(0x9F + i)}; }
  static std::string keys(std::initializer_list<int> ids) {
    std::string out;
    for (int i : ids) out += key(i);
    return out;
  }
  void setUpKeyboard(SoftKeyboardCmd& w) {
    std::string file;
    for (int i = 0; i < 60; ++i) file += key(i) + (i % 10 == 9 ? "\n" : ",");
    dir().write("GameData/System/InputCharacter.csv", file);
    w.setCmd("SoftKeyboard", -1);
    w.setKind("SoftKeyboard");
    w.setValuable("StrLen", 4);
    w.open();
  }
};

TEST_F(InputWindowsTest, NumberDigitsTurnWithoutCarrying) {
  struct Step {
    int key;
    int answer;
    int value;
    int cursor;
  };
  struct Case {
    const char* what;
    int figure, minFigure, max, value, cursor;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"down on the tens of a value ending in 90", -1, -1, -1, 1290, 1, {{D, -1, 1280, 1}}},
      {"right from the ones reaches the top digit, up there clamps to the maximum",
       -1,
       -1,
       -1,
       0,
       0,
       {{R, -1, 0, 5}, {U, -1, 99999, 5}}},
      {"up on a 9 and down on a 0 leave the other digits",
       -1,
       -1,
       -1,
       1999,
       1,
       {{U, -1, 1909, 1}, {D, -1, 1999, 1}, {L, -1, 1999, 2}, {D, -1, 1899, 2}}},
      {"left from the top digit wraps to the ones",
       3,
       -1,
       -1,
       5,
       3,
       {{L, -1, 5, 0}, {R, -1, 5, 3}}},
      {"the cursor stays between the lowest and the top digit",
       4,
       2,
       50000,
       300,
       2,
       {{R, -1, 300, 4},
        {U, -1, 10300, 4},
        {U, -1, 20300, 4},
        {L, -1, 20300, 2},
        {D, -1, 20200, 2},
        {kit::key::S, 1, 20200, 2}}},
      {"a turn above the maximum gives the maximum",
       2,
       -1,
       250,
       199,
       2,
       {{U, -1, 250, 2}, {kCancel, -2, 250, 2}}},
      {"decide confirms", -1, -1, -1, 7, 0, {{kDecide, 1, 7, 0}}},
      // A script that gives no start value gives -1: the window starts at 0.
      {"no start value: up on the ones gives 1", 1, -1, -1, -1, 0, {{U, -1, 1, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NumberCmd w;
    setUpNumber(w, c.figure, c.minFigure, c.max, c.value);
    w.setCursor(c.cursor);
    for (const Step& s : c.steps) {
      press(s.key);
      EXPECT_EQ(w.select(-1), s.answer) << s.key;
      EXPECT_EQ(windowInt(w.getValuable("Value")), s.value) << s.key;
      EXPECT_EQ(w.getCursor(), s.cursor) << s.key;
    }
  }
}

TEST_F(InputWindowsTest, NumberKeysKeepTheirRanges) {
  NumberCmd w;
  setUpNumber(w, -1, -1, -1, 0);
  EXPECT_EQ(w.getFigure(), 5);
  EXPECT_EQ(w.getMax(), 99999);
  EXPECT_EQ(w.getCmdNum(), 6);
  struct Case {
    const char* key;
    int value;
    int figure;
    int minFigure;
  };
  const Case cases[] = {{"Figure", 9, 6, 0},
                        {"Figure", 0, 1, 0},
                        {"MinFigure", -3, 1, 0},
                        {"MinFigure", 1, 1, 1},
                        {"Figure", 4, 4, 1}};
  for (const Case& c : cases) {
    w.setValuable(c.key, c.value);
    EXPECT_EQ(w.getFigure(), c.figure) << c.key << c.value;
    EXPECT_EQ(windowInt(w.getValuable("MinFigure")), c.minFigure) << c.key << c.value;
  }
  EXPECT_EQ(windowInt(w.getValuable("Other")), 0);
  w.setValuable("Other", 5);  // ignored
  EXPECT_TRUE(rec().boxes().empty());

  // A lowest digit above the top one: the cursor has nowhere to go.
  w.setValuable("MinFigure", 5);
  w.setCursor(1);
  press(R);
  EXPECT_EQ(w.select(-1), -1);
  EXPECT_EQ(w.getCursor(), 1);
}

TEST_F(InputWindowsTest, NumberDrawsZeroFilledDigitsAndABlinkingStar) {
  NumberCmd w;
  setUpNumber(w, 3, -1, -1, 42);
  clearScreen();
  w.Draw(true);
  // Four digits, the ones at x + 96; the star over the ones while shown.
  EXPECT_TRUE(shows(320 + 48, 128, "００４"));
  EXPECT_TRUE(shows(320 + 96, 128, "＊"));
  EXPECT_TRUE(shows(320, 96, "＆＃＃＃＃＃＃’"));
  // A turned digit shows at once: the star is in its hidden half.
  press(U);
  w.select(-1);
  w.Draw(true);
  EXPECT_TRUE(shows(320 + 48, 128, "００４３"));
  // Inactive: no star.
  w.setCursor(1);
  w.Draw(false);
  EXPECT_TRUE(shows(320 + 80, 128, "４"));
  // No start value (-1): zeros, not a sign.
  w.setValuable("Val", -1);
  w.setDirty();
  w.Draw(false);
  EXPECT_TRUE(shows(320 + 48, 128, "００００"));
}

TEST_F(InputWindowsTest, KeyboardTypesDeletesAndEnds) {
  const int X = kDecide, Z = kCancel;
  struct Step {
    int key;          // a key press; 0 none
    int cursorFirst;  // -1: leave the cursor where it is
    int answer;
    std::string text;  // CP932
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"the fourth character ends typing",
       {{X, 0, -1, keys({0})},
        {X, 1, -1, keys({0, 1})},
        {X, 2, -1, keys({0, 1, 2})},
        {X, 3, 4, keys({0, 1, 2, 3})}}},
      {"the end key gives the count, 0 with nothing typed",
       {{X, 58, 0, ""}, {X, 5, -1, keys({5})}, {X, 58, 1, keys({5})}}},
      {"cancel deletes, and backs out of an empty name",
       {{Z, -1, -2, ""},
        {X, 10, -1, keys({10})},
        {X, 11, -1, keys({10, 11})},
        {Z, -1, -1, keys({10})},
        {Z, -1, -1, ""},
        {Z, -1, -2, ""}}},
      {"the delete key likewise", {{X, 20, -1, keys({20})}, {X, 56, -1, ""}, {X, 56, -2, ""}}},
      {"arrows only move", {{R, 0, -1, ""}, {X, -1, -1, keys({1})}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SoftKeyboardCmd w;
    setUpKeyboard(w);
    for (const Step& s : c.steps) {
      if (s.cursorFirst >= 0) w.setCursor(s.cursorFirst);
      press(s.key);
      EXPECT_EQ(w.select(-1), s.answer) << s.key;
      EXPECT_EQ(utf8(windowText(w.getValuable("Str"))), utf8(s.text));
    }
  }
}

TEST_F(InputWindowsTest, KeyboardCursorWrapsAndStepsOverBlankKeys) {
  struct Move {
    int from;
    int key;
    int to;
  };
  const Move moves[] = {
      {47, D, 56}, {49, D, 58}, {7, U, 56},  {9, U, 58},  {25, R, 27}, {27, L, 25},
      {16, D, 36}, {36, U, 16}, {56, R, 58}, {58, L, 56}, {58, R, 50}, {50, L, 58},
      {0, U, 50},  {52, D, 2},  {9, R, 0},   {0, L, 9},   {45, R, 47},
  };
  SoftKeyboardCmd w;
  setUpKeyboard(w);
  for (const Move& m : moves) {
    w.setCursor(m.from);
    press(m.key);
    EXPECT_EQ(w.select(-1), -1);
    EXPECT_EQ(w.getCursor(), m.to) << m.from << " key " << m.key;
  }
}

TEST_F(InputWindowsTest, KeyboardValuesAndTheirLimits) {
  SoftKeyboardCmd w;
  setUpKeyboard(w);
  // A longer text is cut to five characters; the count stays.
  w.setValuable("Str", keys({1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(w.getText(), keys({1, 2, 3, 4, 5}));
  EXPECT_EQ(windowInt(w.getValuable("Current")), 0);
  // With the count at 0 the next key starts the name anew.
  w.setCursor(9);
  press(kDecide);
  EXPECT_EQ(w.select(-1), -1);
  EXPECT_EQ(w.getText(), keys({9}));
  // An event's text and count: typing goes on after them.
  w.setValuable("Str", keys({1, 2}));
  w.setValuable("Current", 2);
  press(kDecide);
  EXPECT_EQ(w.select(-1), -1);
  press(kDecide);
  EXPECT_EQ(w.select(-1), 4);
  EXPECT_EQ(w.getText(), keys({1, 2, 9, 9}));
  w.setValuable("reset", 0);
  EXPECT_EQ(w.getText(), "");
  EXPECT_EQ(w.getCount(), 0);

  // At most five characters fit.
  w.setValuable("StrLen", 9);
  EXPECT_EQ(w.getMaxLength(), 5);
  w.setValuable("StrLen", 0);
  EXPECT_EQ(w.getMaxLength(), 1);
  w.setValuable("StrLen", 5);
  int answer = -1;
  for (int i = 0; i < 5; ++i) {
    press(kDecide);
    answer = w.select(-1);
  }
  EXPECT_EQ(answer, 5);
  EXPECT_EQ(w.getText().size(), 10u);

  struct Fatal {
    bool set;
    const char* text;
  };
  for (const Fatal& f :
       {Fatal{true, "SoftKeyboardCmd::setValuable\nで渡された引数が意味不明です"},
        Fatal{false, "SoftKeyboardCmd::getValuable\nで渡された引数が意味不明です"}}) {
    try {
      if (f.set) {
        w.setValuable("Len", 4);
      } else {
        (void)w.getValuable("Len");
      }
      ADD_FAILURE() << "not fatal";
    } catch (const kit::FatalExit& e) {
      EXPECT_EQ(utf8(e.reason), utf8(f.text));
    }
  }
}

TEST_F(InputWindowsTest, KeyboardDrawsTheNameBoxAboveTheKeys) {
  SoftKeyboardCmd w;
  setUpKeyboard(w);
  w.setValuable("Str", keys({0, 1}));
  w.setValuable("Current", 2);
  w.setCursor(13);
  clearScreen();
  w.Draw(false);
  EXPECT_TRUE(shows(160, 64, "＆＃＃＃＃＃＃＃＃＃＃’"));
  EXPECT_TRUE(shows(160, 96, "”"));
  EXPECT_TRUE(isBlack(176, 96, 48, 16));
  EXPECT_TRUE(shows(224, 96, keys({0, 1}) + "＊＊"));
  EXPECT_TRUE(shows(336, 96, "＄"));
  EXPECT_TRUE(shows(224 + 32, 112, "＃"));
  EXPECT_TRUE(shows(64, 128, "＆" + repeatStr("＃", 22) + "’"));
  // Key 13: row 1, column 3 at cell 8; the cursor one cell left of it.
  EXPECT_TRUE(shows(64 + 16 * 7, 160 + 32, "｝" + key(13)));
  EXPECT_TRUE(isBlack(64 + 16 * 17, 160 + 32 * 5));  // blank key 57, column 7
  saveShot("keyboard");
}

TEST_F(InputWindowsTest, PartyOrderWindowListsMembersAndFillsItsPanel) {
  SortPartyCmd w;
  EXPECT_EQ(w.getOrderSize(), 1);
  EXPECT_EQ(w.getChangeCnt(), 1);
  w.setCmd("SortParty", -1);
  w.setKind("SortParty");
  w.setPos(96, 160);
  w.setWidth(8);
  w.setColumn(1);
  w.setColumnX(2, 0);
  w.setObject(&world());
  w.setCursorMode(0);
  w.open();
  EXPECT_EQ(w.getOrderSize(), 3);
  EXPECT_EQ(w.getChangeCnt(), 0);
  EXPECT_EQ(w.countEnable(), 3);

  // The field menu's pick: member 2 into place 0, off the list.
  w.setValuable("Changed", std::pair<int, int>(0, 2));
  w.setEnable(2, false);
  w.setValuable("ChangeCntInc", 0);
  EXPECT_EQ(w.getChanged(0), 2);
  EXPECT_TRUE(w.isChanged(2, 1));
  EXPECT_FALSE(w.isChanged(0, 1));
  EXPECT_FALSE(w.isChanged(2, 0));
  EXPECT_EQ(w.getChanged(3), -1);
  w.setChanged(7, 1);  // outside the order: nothing
  clearScreen();
  w.Draw(true);
  // The list is 8 cells wide; the panel of three places stands beside it.
  const int panel = 96 + 128;
  EXPECT_TRUE(shows(panel, 160, "＆＃＃＃＃＃＃＃＃’"));
  EXPECT_TRUE(shows(panel, 160 + 16 * 7, "）％％％％％％％％（"));
  EXPECT_TRUE(shows(panel + 32, 192, "１"));
  EXPECT_TRUE(shows(panel + 64, 192, "ポロン"));
  EXPECT_TRUE(shows(panel + 32, 224 + 32, "３"));
  EXPECT_TRUE(shows(96 + 32, 192, "ゆう"));
  EXPECT_TRUE(shows(96 + 32, 224, "ミレイユ"));
  EXPECT_TRUE(isBlack(96 + 32, 256));  // the placed member left the list

  w.setValuable("ChangeCntDec", 0);
  EXPECT_EQ(w.getChangeCnt(), 0);
  w.setValuable("Swap", 0);
  ASSERT_EQ(rec().boxes().size(), 1u);
  EXPECT_EQ(utf8(rec().boxes()[0].text), utf8("SotrPartyCmd::setValuableの引数が意味不明です"));

  // Opening again empties the panel and lists everyone.
  w.setValuable("ChangeCntInc", 0);
  w.open();
  clearScreen();
  w.Draw(true);
  EXPECT_TRUE(isBlack(panel + 64, 192, 64, 16));
  EXPECT_EQ(w.countEnable(), 3);

  // With the carriage following: every member and "おわり" (off the list).
  useWorld(6);
  world().setCarriageLevel(2);
  ASSERT_TRUE(world().isCarriageFollowing());
  SortPartyCmd r;
  r.setCmd("ReplaceParty", -1);
  r.setKind("ReplaceParty");
  r.setObject(&world());
  r.open();
  EXPECT_EQ(r.getOrderSize(), 6);
  EXPECT_EQ(r.countEnable(), 6);
  EXPECT_FALSE(r.isEnable(8));
}

}  // namespace
