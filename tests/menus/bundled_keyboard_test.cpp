// The bundled keyboard layout: it loads without a box, every typing key is
// one character the glyph sheets draw, and the delete and end keys are named.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "kinds_fixture.h"
#include "menus/soft_keyboard_cmd.h"

namespace {

using test::utf8;

class BundledKeyboardTest : public test::KindsTest {};

TEST_F(BundledKeyboardTest, EveryKeyIsOneDrawableCharacter) {
  test::copyBundled(dir(), {"GameData/System/InputCharacter.csv"});
  SoftKeyboardCmd w;
  w.setCmd("SoftKeyboard", -1);
  w.setKind("SoftKeyboard");
  w.open();
  clearScreen();
  w.Draw(false);
  EXPECT_TRUE(rec().boxes().empty());
  ASSERT_EQ(w.countEnable(), 54);

  const int columns[] = {2, 4, 6, 8, 10, 13, 15, 17, 19, 21};
  std::set<std::string> typed;
  for (int k = 0; k < 60; ++k) {
    if (!w.isEnable(k)) continue;
    const std::string text = w.getLabel(w.countEnable(k));
    SCOPED_TRACE(k);
    SCOPED_TRACE(utf8(text));
    if (k == SoftKeyboardCmd::kDeleteKey || k == SoftKeyboardCmd::kEndKey) continue;
    ASSERT_EQ(text.size(), 2u);
    typed.insert(text);
    // A glyph the sheets have: strokes of the text colour on the glyph's
    // dark ground (a missing glyph leaves the cell all in the text colour).
    const int x = 64 + 16 * columns[k % 10];
    const int y = 160 + 32 * (k / 10);
    int lit = 0;
    for (int j = 0; j < 16; ++j)
      for (int i = 0; i < 16; ++i) lit += (back().at(x + i, y + j) & 0xFFFFFF) == 0xFFFFFF;
    EXPECT_GT(lit, 0);
    EXPECT_LT(lit, 256);
  }
  EXPECT_EQ(typed.size(), 52u);  // no key twice
  EXPECT_EQ(utf8(w.getLabel(w.countEnable(SoftKeyboardCmd::kDeleteKey))), utf8("けす"));
  EXPECT_EQ(utf8(w.getLabel(w.countEnable(SoftKeyboardCmd::kEndKey))), utf8("おわり"));
  EXPECT_EQ(utf8(w.getLabel(0)), utf8("あ"));

  // A name typed with it.
  w.setValuable("StrLen", 4);
  for (int k : {0, 5, 0}) {
    w.setCursor(k);
    press(kDecide);
    EXPECT_EQ(w.select(-1), -1);
  }
  EXPECT_EQ(utf8(w.getText()), utf8("あかあ"));
  clearScreen();
  w.Draw(true);
  saveShot("keyboard_bundled");
}

}  // namespace
