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

// The だれに window (whom a spell or an item is for) stands over the left
// of the member list it was opened from. Where it covers a name's first
// character whole, or not at all, the name reads right; a window edge
// between the character and the mark above it would leave "ホロン" for
// "ポロン". So every first character it leaves in sight keeps its mark, for
// every party size and for both lists.
TEST_F(FieldWindowMarksTest, TheWhoWindowLeavesTheMarksOfTheNamesItShows) {
  // "ポ" with its mark: the 16 x 32 picture of the mark's cell and its own.
  const int g = kit::makeGraph(16, 32);
  kit::setDrawTarget(g);
  drawBitmapText(0, 16, "ポ", world().getFrameColor());
  kit::setDrawTarget(kit::kBackBuffer);
  const kit::Surface po = *kit::graphSurface(g);
  kit::deleteGraph(g);

  for (int n = 1; n <= 4; ++n) {
    for (const bool spell : {false, true}) {
      SCOPED_TRACE(std::to_string(n) + (spell ? " members, a spell" : " members, an item"));
      makeParty(n);
      for (int i = 0; i < n; ++i) member(i).setName("ポロン");
      cmds().open();
      if (spell) {
        learn(0, {kHeal});
        ASSERT_EQ(pick(1), 0);  // じゅもん, the first member, ホイミ
        ASSERT_EQ(pick(0), 0);
        ASSERT_EQ(pick(0), 0);
      } else {
        giveItems(0, {kHerb});
        ASSERT_EQ(pick(3), 0);  // どうぐ, the first member, やくそう, つかう
        ASSERT_EQ(pick(0), 0);
        ASSERT_EQ(pick(0), 0);
        ASSERT_EQ(pick(0), 0);
      }
      ASSERT_EQ(cmds().getActCmd(), FieldCommands::kUseTo);
      frame(kit::rgb(30, 140, 60));
      const MetaCmd& who = window(FieldCommands::kUseTo);
      const MetaCmd& list =
          window(spell ? FieldCommands::kWhoUseSkill : FieldCommands::kWhoUseItem);
      const kit::Rect over{who.getX(), who.getY(), who.getX() + 16 * who.getWidth(),
                           who.getY() + 16 * who.getHeight()};
      const int x = list.getColumnPixelX(0);
      int shown = 0;
      for (int k = 0; k < n; ++k) {
        const int y = list.getY() + 32 + 32 * k;  // the name's row
        const bool covered = x < over.x2 && x + 16 > over.x1 && y < over.y2 && y + 16 > over.y1;
        if (covered) continue;
        ++shown;
        bool same = true;
        for (int j = 0; j < 32; ++j) {
          for (int i = 0; i < 16; ++i) same = same && front().at(x + i, y - 16 + j) == po.at(i, j);
        }
        EXPECT_TRUE(same) << "the name in row " << k;
      }
      if (n == 4) {
        EXPECT_GT(shown, 0);
      }
    }
  }
}

}  // namespace
