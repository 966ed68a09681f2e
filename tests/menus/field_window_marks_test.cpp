// The voicing marks of the field menus in the frame the player is shown:
// the names in the status strip's top edge keep their marks in their own
// cells and leave the map above the strip alone, and a menu laid over part
// of another hides the marks of the characters it covers with them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "field_commands_fixture.h"
#include "menus/field_commands.h"
#include "shell/bitmap_font.h"
#include "shell/screen_effect.h"

namespace {

class FieldWindowMarksTest : public test::FieldMenuTest {
 protected:
  static const kit::Surface& front() { return *kit::graphSurface(kit::kFrontBuffer); }
  // One frame: the map (a field of one colour), the menus, the present.
  void frame(kit::Color map) {
    kit::drawBox(0, 0, 512, 480, map, true);
    cmds().Draw();
    ScreenEffect::getInstance().present();
  }
};

TEST_F(FieldWindowMarksTest, TheStatusStripsNamesLeaveTheMapAboveItAlone) {
  member(0).setName("ガンツ");
  member(1).setName("ポロン");
  cmds().open();
  const MetaCmd& strip = window(FieldCommands::kStatusStrip);
  const kit::Color map = kit::rgb(30, 140, 60);
  for (int n = 0; n < 3; ++n) {  // drawn anew, then from the kept picture
    SCOPED_TRACE(n);
    frame(map);
    const int x = strip.getX(), y = strip.getY(), w = 16 * strip.getWidth();
    bool mapAbove = true;
    for (int j = y - 16; j < y; ++j)
      for (int i = x; i < x + w; ++i) mapAbove = mapAbove && front().at(i, j) == map;
    EXPECT_TRUE(mapAbove);
    // The top edge: the corner, then the names with their marks.
    const std::string edge = "＆" + strip.getTitle();
    EXPECT_TRUE(shows(front(), x, y, edge, VoicingMarks::InCell));
    // "ガンツ" does not read "カンツ", nor "ポロン" "ホロン": each voiced
    // kana's cell differs from its plain kana's by a whole mark (two dots
    // of 2 x 2 pixels at least).
    const struct {
      int unit;
      const char* plain;
    } voiced[] = {{1, "カ"}, {6, "ホ"}};
    for (const auto& v : voiced) {
      const kit::Surface plain = textPicture(v.plain, VoicingMarks::InCell);
      int differ = 0;
      for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i) differ += front().at(x + 16 * v.unit + i, y + j) != plain.at(i, j);
      EXPECT_GE(differ, 8) << test::utf8(v.plain);
    }
  }
}

TEST_F(FieldWindowMarksTest, TheStatusMenuHidesTheMarksOfTheCharactersItCovers) {
  // The status menu over the main menu's left part: it covers the "ど" of
  // "どうぐ" and the "し" of "しらべる", not their other characters.
  cmds().open();
  cmds().setActCmd(FieldCommands::kStatusSub);
  const MetaCmd& main = window(FieldCommands::kMainCmd);
  const MetaCmd& sub = window(FieldCommands::kStatusSub);
  const int right = main.getColumnPixelX(1);  // the second column's words
  ASSERT_LT(right, sub.getX() + 16 * sub.getWidth());
  ASSERT_EQ(sub.getY(), main.getY() + 64);  // the second row's characters
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE(n);
    frame(kit::rgb(30, 140, 60));
    // The mark of ど, above the status menu's top edge: black like the rest
    // of the main menu's inside.
    EXPECT_TRUE(isBlack(front(), right, sub.getY() - 16));
    // The mark of べ, whose character stays in sight, stays.
    EXPECT_FALSE(isBlack(front(), right + 32, sub.getY() + 16));
  }
}

}  // namespace
