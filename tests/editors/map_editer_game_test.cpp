// The map editor in the running game: M on the field turns it on, the window
// widens to show the flag strip, the mouse state feeds press, hold and
// release in the frames they happen, a drag paints the cells under the
// mouse, a click flips an event flag, and M again turns it off and narrows
// the window. Closing the game window while the map has edits no save wrote
// asks first.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/party_pointers.h"
#include "data/player_party.h"
#include "field/field.h"
#include "game/entry.h"
#include "game/game_run_fixture.h"
#include "shell/game_fixture.h"

namespace {

class MapEditerInGame : public test::GameRunTest {
 protected:
  // The start of a book on the town, the editor on, tiles painted when paint
  // is set (the tile palette's second kind dragged over the view's cells -6
  // to -4 of row 0, not all of that kind before), the editor off again.
  void editTheTown(bool paint) {
    dir().write("GameData/System/InitEvent/Start.txt", "EOF\n");
    writeBook(0, "ゆう", 0);
    queuePresses({kDecide, kDecide, kDecide});
    rec().queueIdle(10);
    queuePress(kit::key::M);
    if (paint) {
      mouse(320 + 48, 256 + 36 + 16, 1);
      mouse(320 + 48, 256 + 36 + 16, 0);
      mouse(248 - 6 * 32, 248, 1);
      mouse(248 - 6 * 32, 248, 1);
      mouse(248 - 5 * 32, 248, 1);
      mouse(248 - 4 * 32, 248, 0);
    }
    rec().queueIdle(2);
    queuePress(kit::key::M);
    rec().queueIdle(2);
  }
  // Closes the game window (its close box) in each frame once the script is
  // used up, until `times` closes were made.
  void closeWhenIdle(int times) {
    rec().onFrame = [this, times](const kit::Surface&) {
      if (rec().pendingInput() == 0 && closes_ < times && rec().boxes().size() == size_t(closes_)) {
        ++closes_;
        rec().requestClose();
      }
    };
  }
  int closes_ = 0;
};

TEST_F(MapEditerInGame, ClosingTheWindowWithUnsavedMapEditsAsksFirst) {
  editTheTown(true);
  closeWhenIdle(2);
  rec().queueBoxAnswer(kit::BoxAnswer::No);   // plays on
  rec().queueBoxAnswer(kit::BoxAnswer::Yes);  // ends
  EXPECT_EQ(run().code, 0);
  EXPECT_EQ(closes_, 2);
  ASSERT_EQ(rec().boxes().size(), 2u);
  for (const auto& box : rec().boxes()) {
    EXPECT_EQ(box.title, "確認");
    EXPECT_EQ(box.kind, kit::BoxKind::YesNo);
    EXPECT_EQ(box.text.rfind("保存していないマップの編集があります。", 0), 0u);
  }
}

TEST_F(MapEditerInGame, ClosingTheWindowWithoutMapEditsEndsAtOnce) {
  editTheTown(false);
  closeWhenIdle(1);
  EXPECT_EQ(run().code, 0);
  EXPECT_EQ(closes_, 1);
  EXPECT_TRUE(rec().boxes().empty());
}

TEST_F(MapEditerInGame, MOnTheFieldEditsTheMapWithTheMouse) {
  // A start-up script without messages: the first field frames walk.
  dir().write("GameData/System/InitEvent/Start.txt", "EOF\n");
  writeBook(0, "ゆう", 0);
  queuePresses({kDecide, kDecide, kDecide});
  rec().queueIdle(10);
  queuePress(kit::key::M);
  // The tile palette's second cell (tile kind 1) for the left button.
  mouse(320 + 48, 256 + 36 + 16, 1);
  mouse(320 + 48, 256 + 36 + 16, 0);
  // A drag along row 0 of the view: pressed at offset -6 (nothing yet), held
  // there and at -5, released at -4.
  const int x6 = 248 - 6 * 32, x5 = 248 - 5 * 32, x4 = 248 - 4 * 32;
  mouse(x6, 248, 1);
  mouse(x6, 248, 1);
  mouse(x5, 248, 1);
  mouse(x4, 248, 0);
  // Flag 3's switch on the strip.
  mouse(512 + 75, 50 + 3 * 20 + 5, 1);
  mouse(512 + 75, 50 + 3 * 20 + 5, 0);
  rec().queueIdle(2);
  queuePress(kit::key::M);
  rec().queueIdle(2);
  queueClose();

  std::vector<int> widths;
  std::vector<int> before;
  bool panelShown = false;
  rec().onFrame = [&](const kit::Surface& s) {
    Field* field = gameField();
    if (!field || gParty->getMode() != 1) return;
    if (before.empty()) {
      for (int i : {-7, -6, -5, -4})
        before.push_back(
            field->getFieldMap()->getCell(gParty->getViewX() + i, gParty->getViewY()).getId());
    }
    if (widths.empty() || widths.back() != kit::clientWidth()) widths.push_back(kit::clientWidth());
    if (gParty->isEditMode() && (s.px[static_cast<size_t>(252 * s.w + 316)] & 0xFFFFFF) == 0)
      panelShown = true;
  };
  EXPECT_EQ(run().code, 0);
  EXPECT_TRUE(rec().boxes().empty());
  EXPECT_EQ(widths, (std::vector<int>{512, 812, 512}));
  EXPECT_TRUE(panelShown);
  EXPECT_FALSE(gParty->isEditMode());
  const FieldMap& map = *gameField()->getFieldMap();
  const int vx = gParty->getViewX(), vy = gParty->getViewY();
  ASSERT_EQ(before.size(), 4u);
  ASSERT_LT(std::count(before.begin() + 1, before.end(), 1), 3)
      << "the town's cells there are not all kind 1 already";
  EXPECT_EQ(map.getCell(vx - 7, vy).getId(), before[0]) << "left of the drag";
  for (int i : {-6, -5, -4}) EXPECT_EQ(map.getCell(vx + i, vy).getId(), 1) << "offset " << i;
  EXPECT_EQ(gParty->getFlagArray()[3], 1);
  EXPECT_EQ(gParty->getFlagArray()[2], 0);
}

}  // namespace
