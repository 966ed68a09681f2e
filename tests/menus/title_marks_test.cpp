// A title on a window's top edge (a command window's title, the members'
// names on the status strip, the name on a status page) has no row of the
// window above it: its voiced kana are drawn with their marks inside their
// own cells. Nothing of the window stands over the scene above its top edge
// (no small black boxes over the map), and the title reads whole however
// the window is drawn: "ガンツ" never turns into "カンツ".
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
  // Every pixel of the box is the colour.
  static bool untouched(int x, int y, int w, int h, kit::Color colour) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i)
        if (back().at(i, j) != colour) return false;
    return true;
  }
  // The window drawn over a screen of one colour, then again from its kept
  // picture over a screen of another colour (the scene redrawn under it),
  // then active: the title at (x, y) each time, and the row above the
  // window as the scene left it.
  template <class Window>
  void expectTitle(Window& w, int x, int y, std::string_view text) {
    const struct {
      kit::Color scene;
      bool active;
      const char* what;
    } draws[] = {{kit::rgb(40, 90, 160), false, "drawn anew"},
                 {kit::rgb(160, 90, 40), false, "from the kept picture"},
                 {kit::rgb(160, 90, 40), true, "active"}};
    for (const auto& d : draws) {
      kit::drawBox(0, 0, 812, 480, d.scene, true);
      w.Draw(d.active);
      EXPECT_TRUE(showsTitle(x, y, text)) << d.what;
      EXPECT_TRUE(untouched(w.getX(), w.getY() - 16, 16 * w.getWidth(), 16, d.scene)) << d.what;
    }
  }
};

TEST_F(TitleMarksTest, ATitleKeepsItsVoicedKanaInItsOwnCells) {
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
    expectTitle(w, 64 + 16 * c.position, 288, c.title);
  }
}

TEST_F(TitleMarksTest, StatusStripNamesStayInTheTopEdge) {
  // The status strip of the field and of the battle: the members' names are
  // its title.
  member(0).setName("ガンツ");
  member(1).setName("ポロン");
  for (const char* kind : {"FSL", "BSL"}) {
    SCOPED_TRACE(kind);
    MetaCmd w;
    w.setCmd(kind, 0);
    w.setKind(kind);
    w.setPos(96, 320);
    w.setHeight(8);
    w.setObject(&world());
    w.open();
    expectTitle(w, w.getX() + 16, 320, w.getTitle());
  }
}

TEST_F(TitleMarksTest, StatusPageNameStaysInTheTopEdge) {
  member(1).setName("ガンツ");
  DetailStatus w;
  w.setCmd("DetailStatus", -1);
  w.setKind("DetailStatus");
  w.setPos(64, 96);
  w.setColumn(-1);
  w.setPageSize(0);
  w.setValuable("TargetMember", 1);
  w.open();
  expectTitle(w, 64 + 64, 96, "ガンツ");
}

}  // namespace
