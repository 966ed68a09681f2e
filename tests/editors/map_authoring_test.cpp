// An author's whole round in the running game: M on the field, then with the
// mouse a tile, a mask value and an encounter value painted, a new person
// placed and given words in the event editor, a new object kind typed into
// the kind list, the map made wider and its coordinates shown in the map
// status window, a flag comment written, and everything saved. The game is
// then started again on the same GameData: every edit is there, and the new
// person says its words.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "data/party_pointers.h"
#include "data/player_party.h"
#include "editors/event_editer.h"
#include "editors/event_mod_editers.h"
#include "editors/flag_comment.h"
#include "editors/map_status_editer.h"
#include "field/field.h"
#include "field/field_map.h"
#include "field/map_object.h"
#include "field/map_object_data.h"
#include "game/entry.h"
#include "kit/ui/ui.h"
#include "game/game_run_fixture.h"
#include "shell/game_fixture.h"

namespace {

namespace ui = kit::ui;

// Panel places, in screen pixels (the panel's corner is at 320, 256; its
// palette starts at y 292).
constexpr int kModeY = 264;
constexpr int kModeMask = 368, kModeEncount = 392, kModeEvents = 416;
constexpr int kMenuY = 282, kMenuSave = 338, kMenuStatus = 370;
constexpr int kPaletteCell2X = 400, kPaletteRow0Y = 308;  // tile kind 2, mask value 2
constexpr int kEncountOnX = 330, kEncountOnY = 348, kStartLeftY = 316, kDigit3X = 440;
constexpr int kKindListX = 416, kKindListY = 316;
constexpr int kCommentRow5X = 512 + 150, kCommentRow5Y = 50 + 5 * 20 + 5;

class MapAuthoring : public test::GameRunTest {
 protected:
  // A left click pressed and released within one frame (as a quick person
  // or a tool clicks), at the view cell dx, dy from the centre or at a pixel.
  void click(int x, int y) {
    kit::HeadlessBackend::InputFrame f;
    f.mouseX = x;
    f.mouseY = y;
    f.mouseClicks = kit::mouse::Left;
    rec().queueInput(f);
    rec().queueIdle(1);
  }
  void clickCell(int dx, int dy) { click(248 + 32 * dx, 248 + 32 * dy); }
  void retype(const std::string& title, int id, const std::string& text) {
    tools().focus(title, id);
    tools().key(ui::key::End);
    tools().key(ui::key::Backspace, 40);
    tools().type(text);
  }
  kit::HeadlessToolWindows& tools() { return rec().tools(); }
  // Plays the first book; the start-up script only ends.
  void startOnTheTown() {
    queuePresses({kDecide, kDecide, kDecide});
    rec().queueIdle(10);
  }
  // Whether the screen's game view shows the text anywhere, in white.
  static bool showsAnywhere(const kit::Surface& screen, std::string_view text) {
    const kit::Surface want = test::textPicture(text, kWhite);
    bool drawn = false;
    for (uint32_t p : want.px) drawn = drawn || (p & 0xFFFFFF) != 0;
    if (!drawn) {
      ADD_FAILURE() << "the bitmap font draws nothing for the text";
      return false;
    }
    for (int y = 0; y + want.h <= 480; ++y)
      for (int x = 0; x + want.w <= 512; ++x) {
        bool same = true;
        for (int j = 0; j < want.h && same; ++j)
          for (int i = 0; i < want.w && same; ++i) same = screen.at(x + i, y + j) == want.at(i, j);
        if (same) return true;
      }
    return false;
  }
};

TEST_F(MapAuthoring, EveryEditMadeWithTheMouseIsThereAfterSavingAndStartingAgain) {
  dir().write("GameData/System/InitEvent/Start.txt", "EOF\n");
  writeBook(0, "ゆう", 0);
  const std::string mapBefore = dir().read("GameData/Map/Town/MapData.txt");
  // The new kind goes into the first empty row of the kind list's first page.
  const std::string kindFile = dir().read("GameData/Map/Town/MetaMapObject.csv");
  const int kindsBefore = std::stoi(kindFile.substr(kindFile.find('\n') + 1));
  ASSERT_LT(kindsBefore, Event_MODListEditer::kRows);

  // ---- the first run: edit and save ----
  startOnTheTown();
  queuePress(kit::key::M);
  rec().queueIdle(2);
  click(kPaletteCell2X, kPaletteRow0Y);  // tile kind 2
  clickCell(-3, 2);
  click(kModeMask, kModeY);
  click(kPaletteCell2X, kPaletteRow0Y);  // mask value 2
  clickCell(-2, 2);
  click(kModeEncount, kModeY);
  click(kEncountOnX, kEncountOnY);      // the map's encounters on
  click(kEncountOnX, kStartLeftY);      // type the left value: 3
  click(kDigit3X, kStartLeftY);
  clickCell(-1, 2);
  click(kModeEvents, kModeY);
  clickCell(1, 0);                      // Put: select the cell right of the party,
  clickCell(1, 0);                      // then a new object there in the event editor
  const std::string event = "イベント編集";
  tools().focus(event, EventEditer::kScriptId);
  tools().type("Msg はろー");
  tools().click(event, EventEditer::kOkId);
  click(kKindListX, kKindListY);        // the kind list: a 15th kind
  const std::string kinds = "MaoObjectData編集";
  tools().focus(kinds, Event_MODListEditer::kNameId + kindsBefore);
  tools().type("NEWKIND");
  tools().focus(kinds, Event_MODListEditer::kImageId + kindsBefore);
  tools().type("chest.bmp");
  tools().close(kinds);
  click(kMenuStatus, kMenuY);           // the map status window
  const std::string status = "マップステータス変更";
  retype(status, MapStatusEditer::kWidthId, "32");
  tools().click(status, MapStatusEditer::kCoordId);
  tools().click(status, MapStatusEditer::kOkId);
  click(kCommentRow5X, kCommentRow5Y);  // flag 5's comment
  tools().focus("フラグコメント編集", FlagComment::kEdit);
  tools().type("DOOR_OPEN");
  tools().click("フラグコメント編集", FlagComment::kOk);
  click(kMenuSave, kMenuY);
  rec().queueBoxAnswer(kit::BoxAnswer::Yes);
  rec().queueIdle(2);
  queueClose();

  int viewX = -1, viewY = -1;
  bool cellTaken = false;
  rec().onFrame = [&](const kit::Surface&) {
    if (viewX < 0 && gParty && gParty->isEditMode()) {
      viewX = gParty->getViewX();
      viewY = gParty->getViewY();
      const FieldMap& map = *gameField()->getFieldMap();
      for (int i = 0; i < map.getMapObjectCount(); ++i) {
        const MapObject* o = map.getMapObject(i);
        cellTaken = cellTaken || (o->getId() != -1 && o->getInitX() == viewX + 1 &&
                                  o->getInitY() == viewY);
      }
    }
  };
  ASSERT_EQ(run().code, 0);
  ASSERT_GE(viewX, 0) << "the editor never came on";
  ASSERT_FALSE(cellTaken) << "the cell for the new person holds an object already";
  EXPECT_EQ(tools().pendingSteps(), 0u) << "a window did not open or close";
  ASSERT_EQ(rec().boxes().size(), 1u);
  EXPECT_EQ(rec().boxes()[0].title, "かくにん");
  EXPECT_NE(dir().read("GameData/Map/Town/MapData.txt"), mapBefore);

  // ---- the second run: the same GameData, nothing edited ----
  releaseGameScenes();
  resetProcess();
  installRecorder();
  startOnTheTown();
  queuePress(kit::key::Right);  // the new person stands there: the party only turns
  rec().queueIdle(4);
  queuePress(kit::key::S);      // and talks to it
  rec().queueIdle(60);
  queueClose();
  bool heard = false;
  rec().onFrame = [&](const kit::Surface& screen) {
    if (!heard && gParty && gParty->getMode() != 1) heard = showsAnywhere(screen, "はろー");
  };
  ASSERT_EQ(run().code, 0);
  EXPECT_TRUE(rec().boxes().empty());

  const FieldMap& map = *gameField()->getFieldMap();
  ASSERT_EQ(map.getMapName(), "Town");
  EXPECT_EQ(map.getWidth(), 32);
  EXPECT_TRUE(map.isCoordShown());
  EXPECT_EQ(map.getCell(viewX - 3, viewY + 2).getId(), 2);
  EXPECT_EQ(map.getMaskValue(viewX - 2, viewY + 2), 2);
  EXPECT_TRUE(map.isEncount());
  EXPECT_EQ(map.getEncountIndex(viewX - 1, viewY + 2), 3);
  ASSERT_EQ(map.getKindCount(), kindsBefore + 1);
  EXPECT_EQ(map.getKind(kindsBefore)->getName(), "NEWKIND");
  EXPECT_EQ(map.getKind(kindsBefore)->getImageName(), "chest.bmp");
  const MapObject* placed = nullptr;
  for (int i = 0; i < map.getMapObjectCount(); ++i) {
    const MapObject* o = map.getMapObject(i);
    if (o->getId() != -1 && o->getInitX() == viewX + 1 && o->getInitY() == viewY) placed = o;
  }
  ASSERT_NE(placed, nullptr) << "the new person is not on the map";
  EXPECT_EQ(placed->getMOD(), map.getKind(0));
  EXPECT_EQ(placed->getEvent(), "Init\nMsg はろー\nEOF");
  EXPECT_TRUE(heard) << "the new person said nothing";
  const std::string comments = dir().read("GameData/System/FlagComment.csv");
  size_t line5 = 0;
  for (int i = 0; i < 5; ++i) line5 = comments.find('\n', line5) + 1;
  EXPECT_EQ(comments.substr(line5, comments.find('\n', line5) - line5), "DOOR_OPEN");
}

}  // namespace
