// The voicing marks of a title on a window's top edge stand in the cell row
// above the window, outside the picture the window keeps of itself. Whatever
// is drawn there between frames (the field, the battle scene, another
// window), the marks are back after the window draws from its kept picture:
// "ガンツ" never turns into "カンツ".
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "data/pc.h"
#include "menus/detail_status.h"
#include "menus/meta_cmd.h"
#include "kinds_fixture.h"

namespace {

using test::utf8;

class TitleMarksTest : public test::KindsTest {
 protected:
  // The cell row above the text drawn alone at (0, 16): a mark over each
  // voiced character, black (untouched) over the others.
  kit::Surface marksOf(std::string_view text) {
    const int w = 8 * static_cast<int>(text.size());
    const int g = kit::makeGraph(w, 32);
    kit::setDrawTarget(g);
    drawBitmapText(0, 16, text, world().getFrameColor());
    kit::setDrawTarget(kit::kBackBuffer);
    kit::Surface s = grab(*kit::graphSurface(g), 0, 0, w, 16);
    kit::deleteGraph(g);
    return s;
  }
  // Whether each voiced or half-voiced character of the text shows its mark
  // in the row above (x, y).
  bool showsMarks(int x, int y, std::string_view text) {
    const kit::Surface want = marksOf(text);
    int marks = 0;
    for (int c = 0; c * 16 < want.w; ++c) {
      bool mark = false;
      for (int j = 0; j < 16 && !mark; ++j)
        for (int i = 0; i < 16 && !mark; ++i) mark = want.at(16 * c + i, j) != 0;
      if (!mark) continue;
      ++marks;
      for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i)
          if (back().at(x + 16 * c + i, y - 16 + j) != want.at(16 * c + i, j)) return false;
    }
    return marks > 0;
  }
  // Draws the window once on a screen of one colour, then again over a
  // screen of another colour (the scene redrawn under it) from its kept
  // picture; the marks must show both times.
  template <class Window>
  void expectMarks(Window& w, int x, int y, std::string_view text) {
    kit::drawBox(0, 0, 812, 480, kit::rgb(40, 90, 160), true);
    w.Draw(false);
    EXPECT_TRUE(showsMarks(x, y, text)) << "drawn anew";
    kit::drawBox(0, 0, 812, 480, kit::rgb(160, 90, 40), true);
    w.Draw(false);
    EXPECT_TRUE(showsMarks(x, y, text)) << "from the kept picture";
    w.Draw(true);
    EXPECT_TRUE(showsMarks(x, y, text)) << "active";
  }
};

TEST_F(TitleMarksTest, TitleMarksStayOverTheKeptPicture) {
  struct Case {
    const char* title;
    int position;
  };
  // A member's name as a command window's title, a settings title, a title
  // at the corner.
  for (const Case& c : {Case{"ガンツ", 2}, Case{"ひょうじそくど", 2}, Case{"ポロン", 1}}) {
    SCOPED_TRACE(utf8(c.title));
    MetaCmd w;
    fillList(w, 3);
    w.setPos(64, 288);
    w.setWidth(10);
    w.setTitle(c.title, c.position);
    w.open();
    expectMarks(w, 64 + 16 * c.position, 288, c.title);
  }
}

TEST_F(TitleMarksTest, StatusStripNamesKeepTheirMarks) {
  // The battle's status strip: the members' names are its title.
  member(0).setName("ガンツ");
  member(1).setName("ポロン");
  MetaCmd w;
  w.setCmd("BSL", 0);
  w.setKind("BSL");
  w.setPos(64, 32);
  w.setHeight(8);
  w.setObject(&world());
  w.open();
  expectMarks(w, 64 + 16, 32, w.getTitle());
}

TEST_F(TitleMarksTest, StatusPageNameKeepsItsMarks) {
  member(1).setName("ガンツ");
  DetailStatus w;
  w.setCmd("DetailStatus", -1);
  w.setKind("DetailStatus");
  w.setPos(64, 96);
  w.setColumn(-1);
  w.setPageSize(0);
  w.setValuable("TargetMember", 1);
  w.open();
  expectMarks(w, 64 + 64, 96, "ガンツ");
}

}  // namespace
