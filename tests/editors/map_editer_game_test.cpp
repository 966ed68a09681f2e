// The map editor in the running game: M on the field turns it on, the window
// widens to show the flag strip, the mouse state feeds press, hold and
// release in the frames they happen, a drag paints the cells under the
// mouse, a click flips an event flag, and M again turns it off and narrows
// the window.
//
// Unsaved map edits: every way the edited map is left or read again
// (walking off its edge, a script's move, warp or time set, a revival, the
// way back to the title) and every way the game ends (the close box,
// Escape's quit question) asks first. Walking off and ending may stay; a
// script's move goes on, with the edits saved first (the default) or given
// up. The question comes once per leaving, and a map read anew (also the
// other time of day's objects) holds no edits.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/party_pointers.h"
#include "data/player_party.h"
#include "field/field.h"
#include "game/entry.h"
#include "game/game_run_fixture.h"
#include "kit/input.h"
#include "shell/game_fixture.h"

namespace {

class MapEditerInGame : public test::GameRunTest {
 protected:
  // The start of a book on the town, the editor on, tiles painted when paint
  // is set (the tile palette's second kind dragged over the view's cells -6
  // to -4 of row 0, not all of that kind before; +6 to +4 where the party
  // stands on the left edge), the editor off again.
  // atBottomEdge: the book starts on the road at the town's bottom edge
  // (14, 19), facing down (out of the town).
  void editTheTown(bool paint, bool atBottomEdge = false) {
    if (atBottomEdge) {
      editTheTownFrom({14, 19, 2}, paint, false);
    } else {
      editTheTownFrom({}, paint, false);
    }
  }
  // Where a book starts on the town: the cell and the way the party faces
  // (0 up, 1 left, 2 down, 3 right); x -1 is the bundled book's own place.
  struct Start {
    int x = -1, y = 0, facing = 0;
  };
  // As editTheTown, from `start`; stripOn leaves the editor (and its strip)
  // on after the edit.
  void editTheTownFrom(Start start, bool paint, bool stripOn) {
    dir().write("GameData/System/InitEvent/Start.txt", "EOF\n");
    if (start.x >= 0) {
      writeBookOn("Town", 1, start.x, start.y, {}, start.facing);
    } else {
      writeBook(0, "ゆう", 0);
    }
    townTiles_ = dir().read(kTownTiles);
    queuePresses({kDecide, kDecide, kDecide});
    rec().queueIdle(10);
    queuePress(kit::key::M);
    if (paint) {
      mouse(320 + 48, 256 + 36 + 16, 1);
      mouse(320 + 48, 256 + 36 + 16, 0);
      // Toward the map's inside: right of a party on its left edge.
      const int side = start.x >= 0 && start.x < 6 ? 1 : -1;
      mouse(248 + side * 6 * 32, 248, 1);
      mouse(248 + side * 6 * 32, 248, 1);
      mouse(248 + side * 5 * 32, 248, 1);
      mouse(248 + side * 4 * 32, 248, 0);
    }
    rec().queueIdle(2);
    if (!stripOn) queuePress(kit::key::M);
    rec().queueIdle(2);
  }
  // Closes the game window (its close box) in each frame once the script is
  // used up and each close made so far was asked `boxesPerClose` questions,
  // until `times` closes were made. Keeps what onFrame did before.
  void closeWhenIdle(int times, size_t boxesPerClose = 0) {
    auto before = rec().onFrame;
    rec().onFrame = [this, times, boxesPerClose, before](const kit::Surface& s) {
      if (before) before(s);
      if (rec().pendingInput() == 0 && closes_ < times &&
          rec().boxes().size() == boxesPerClose * size_t(closes_) + asked_) {
        ++closes_;
        rec().requestClose();
      }
    };
  }
  // Starts book 0 on the town with the start-up script given: the title's
  // three presses, then ten idle frames.
  void startWith(const std::string& script) {
    dir().write("GameData/System/InitEvent/Start.txt", script);
    writeBook(0, "ゆう", 0);
    townTiles_ = dir().read(kTownTiles);
    queuePresses({kDecide, kDecide, kDecide});
    rec().queueIdle(10);
  }
  // The first field frame on the town changes its corner cell (kind 2) in
  // memory, as a stroke of the editor's pen would.
  void editOnFirstFieldFrame() {
    rec().onFrame = [this](const kit::Surface&) {
      Field* field = gameField();
      if (edited_ || !field || field->getFieldMap()->getMapName() != "Town") return;
      field->getFieldMap()->setCellKind(0, 0, 0);
      edited_ = true;
    };
  }
  void answer(std::initializer_list<kit::BoxAnswer> answers) {
    for (kit::BoxAnswer a : answers) rec().queueBoxAnswer(a);
  }
  std::vector<std::string> boxTexts() {
    std::vector<std::string> out;
    for (const auto& b : rec().boxes()) out.push_back(b.text);
    return out;
  }
  bool townSaved() { return dir().read(kTownTiles) != townTiles_; }

  static constexpr char kTownTiles[] = "GameData/Map/Town/MapData.txt";
  static constexpr char kEndQuestion[] =
      "保存していないマップの編集があります。\n"
      "ゲームを終了しますか？（保存していない編集は失われます）";
  static constexpr char kSaveAndEnd[] =
      "すべて保存してからゲームを終了しますか？\n（いいえ：ゲームを続けます）";
  std::string mapName() { return gameField()->getFieldMap()->getMapName(); }
  // A test run more than once in one test.
  void again() {
    TearDown();
    SetUp();
    closes_ = 0;
    asked_ = 0;
    edited_ = false;
  }

  int closes_ = 0;
  // Questions asked before the first close.
  size_t asked_ = 0;
  bool edited_ = false;
  std::string townTiles_;
};

// The close box: no twice plays on; no, then yes ends with the edits saved.
TEST_F(MapEditerInGame, ClosingTheWindowWithUnsavedMapEditsAsksFirst) {
  using kit::BoxAnswer;
  editTheTown(true);
  closeWhenIdle(2, 2);
  answer({BoxAnswer::No, BoxAnswer::No, BoxAnswer::No, BoxAnswer::Yes});
  EXPECT_EQ(run().code, 0);
  EXPECT_EQ(closes_, 2);
  EXPECT_EQ(boxTexts(),
            (std::vector<std::string>{kEndQuestion, kSaveAndEnd, kEndQuestion, kSaveAndEnd}));
  for (const auto& box : rec().boxes()) {
    EXPECT_EQ(box.title, "確認");
    EXPECT_EQ(box.kind, kit::BoxKind::YesNo);
  }
  EXPECT_TRUE(townSaved());
}

// Escape's "終了しますか？" answered yes asks about the edits as the close
// box does: no twice plays on; yes ends without them.
TEST_F(MapEditerInGame, EscapesQuitQuestionAsksAboutUnsavedMapEdits) {
  using kit::BoxAnswer;
  editTheTown(true);
  queuePress(kit::key::Escape);
  rec().queueIdle(2);
  queuePress(kit::key::Escape);
  answer({BoxAnswer::Yes, BoxAnswer::No, BoxAnswer::No, BoxAnswer::Yes, BoxAnswer::Yes});
  EXPECT_EQ(run().code, 0);
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"終了しますか？", kEndQuestion, kSaveAndEnd,
                                                  "終了しますか？", kEndQuestion}));
  EXPECT_FALSE(townSaved());
}

// Walking off the town's bottom edge with unsaved edits: yes leaves them;
// no, then yes saves them first; no twice stays on the edge cell with them.
TEST_F(MapEditerInGame, WalkingOffTheMapWithUnsavedEditsAsksAndMayStay) {
  using kit::BoxAnswer;
  struct Case {
    std::vector<BoxAnswer> answers;
    const char* map;
    bool saved;
  };
  const Case cases[] = {
      {{BoxAnswer::Yes}, "Field", false},
      {{BoxAnswer::No, BoxAnswer::Yes}, "Field", true},
      {{BoxAnswer::No, BoxAnswer::No}, "Town", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers.size());
    again();
    editTheTown(true, true);
    queuePress(kit::key::Down);
    rec().queueIdle(20);
    for (BoxAnswer a : c.answers) rec().queueBoxAnswer(a);
    // Ends at the idle limit: no close box, so no question at the end.
    rec().setIdleReadLimit(5);
    EXPECT_EQ(run().code, 0);
    const std::vector<std::string> texts = boxTexts();
    ASSERT_EQ(texts.size(), c.answers.size());
    EXPECT_EQ(texts[0],
              "保存していないマップの編集があります。\n"
              "マップを移動しますか？（保存していない編集は失われます）");
    if (texts.size() > 1) {
      EXPECT_EQ(texts[1], "すべて保存してからマップを移動しますか？\n（いいえ：移動しません）");
    }
    EXPECT_EQ(gameField()->getFieldMap()->getMapName(), c.map);
    EXPECT_EQ(townSaved(), c.saved);
    if (std::string(c.map) == "Town") {
      EXPECT_EQ(gParty->getX(), 14);
      EXPECT_EQ(gParty->getY(), 19);
      EXPECT_EQ(gParty->getMode(), 1);
      EXPECT_EQ(gameField()->getFieldMap()->getCell(gParty->getViewX() - 5, 19).getId(), 1)
          << "the edits are still there";
    }
  }
}

// One walk off the edge asks once: a second tap of the arrow while the
// party steps toward the edge is part of that walk, so staying (no twice)
// leaves the party on the edge cell and asks nothing more.
TEST_F(MapEditerInGame, ATapDuringTheStepOffTheEdgeDoesNotAskAgainAfterStaying) {
  using kit::BoxAnswer;
  editTheTown(true, true);
  queuePress(kit::key::Down);
  rec().queueIdle(4);
  queuePress(kit::key::Down);  // while the step is still animating
  rec().queueIdle(40);
  answer({BoxAnswer::No, BoxAnswer::No, BoxAnswer::No, BoxAnswer::No});
  rec().setIdleReadLimit(5);
  EXPECT_EQ(run().code, 0);
  EXPECT_EQ(boxTexts().size(), 2u) << "asked again for the same walk";
  EXPECT_EQ(mapName(), "Town");
  EXPECT_EQ(gParty->getY(), 19);
}

// An arrow held down (the way one walks) over each edge of the town, with
// the editor's strip shown and without: staying (no twice) asks nothing more
// while the arrow stays down, and the party stays on the edge cell facing
// out. Let go and pressed again, the arrow is a new walk off: it asks again.
TEST_F(MapEditerInGame, AHeldArrowOffTheEdgeAsksOnceAfterStaying) {
  using kit::BoxAnswer;
  struct Case {
    const char* edge;
    Start start;
    int key;
  };
  const Case cases[] = {
      {"bottom", {14, 19, 2}, kit::key::Down},
      {"top", {14, 0, 0}, kit::key::Up},
      {"left", {0, 10, 1}, kit::key::Left},
      {"right", {29, 10, 3}, kit::key::Right},
  };
  for (bool stripOn : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.edge) + (stripOn ? ", strip shown" : ""));
      again();
      editTheTownFrom(c.start, true, stripOn);
      // Held 90 frames (1.5 s): the questions come after the first step's
      // frames, and the arrow stays down long after they were answered.
      for (int i = 0; i < 90; ++i) rec().queueKeys({c.key});
      rec().queueIdle(5);
      answer({BoxAnswer::No, BoxAnswer::No, BoxAnswer::No, BoxAnswer::No});
      rec().setIdleReadLimit(5);
      EXPECT_EQ(run().code, 0);
      EXPECT_EQ(boxTexts().size(), 2u) << "asked again while the arrow stayed down";
      EXPECT_EQ(mapName(), "Town");
      EXPECT_EQ(gParty->getX(), c.start.x);
      EXPECT_EQ(gParty->getY(), c.start.y);
      EXPECT_EQ(gParty->getLeaderDir(), c.start.facing);

      // Let go, then held again: a new walk off the edge.
      again();
      editTheTownFrom(c.start, true, stripOn);
      for (int i = 0; i < 60; ++i) rec().queueKeys({c.key});
      rec().queueIdle(3);
      for (int i = 0; i < 60; ++i) rec().queueKeys({c.key});
      rec().queueIdle(5);
      answer({BoxAnswer::No, BoxAnswer::No, BoxAnswer::No, BoxAnswer::No, BoxAnswer::No,
              BoxAnswer::No});
      rec().setIdleReadLimit(5);
      EXPECT_EQ(run().code, 0);
      EXPECT_EQ(boxTexts().size(), 4u) << "the second press is a walk of its own";
      EXPECT_EQ(mapName(), "Town");
    }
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
  // The close asks about the painted cells: ended without them.
  rec().queueBoxAnswer(kit::BoxAnswer::Yes);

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
  EXPECT_EQ(boxTexts(), std::vector<std::string>{kEndQuestion});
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

// A script's move, warp or time set, or the revival after a wipe-out: one
// question; yes gives the edits up (the map read again shows the files), no
// (the default) saves them first.
TEST_F(MapEditerInGame, AScriptsMoveAsksOnceAndSavesOrGivesUp) {
  using kit::BoxAnswer;
  struct Case {
    const char* command;
    BoxAnswer answer;
    const char* map;
    const char* question;
    int thenPress = 0;  // a key pressed after the command
  };
  const Case cases[] = {
      {"MoveTo Field,5,5", BoxAnswer::Yes, "Field", "マップを移動します。"},
      {"MoveTo Town,3,3", BoxAnswer::No, "Town", "マップを読み直します。"},
      {"WarpTo Field,5,5", BoxAnswer::No, "Field", "マップを移動します。"},
      {"ShiftTo Town,3,3", BoxAnswer::Yes, "Town", "マップを読み直します。"},
      {"SetTime 200", BoxAnswer::Yes, "Town", "マップを読み直します。"},
      // The script's end finds the party wiped out; once its words are
      // read, the party is revived in the town.
      {"DecHPAll 9999", BoxAnswer::No, "Town", "マップを読み直します。", kDecide},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    again();
    startWith(std::string("WaitKey\n") + c.command + "\nEOF\n");
    editOnFirstFieldFrame();
    // The second press reads WaitKey's window away before a move.
    queuePresses({kDecide, kDecide});
    rec().queueIdle(10);
    if (c.thenPress) {
      queuePress(c.thenPress);
      rec().queueIdle(30);
    }
    answer({c.answer});
    asked_ = 1;
    closeWhenIdle(1);
    EXPECT_EQ(run().code, 0);
    ASSERT_TRUE(edited_);
    EXPECT_EQ(mapName(), c.map);
    // One question: after it nothing is unsaved, so the close asks nothing.
    const std::vector<std::string> texts = boxTexts();
    ASSERT_EQ(texts.size(), 1u) << (texts.empty() ? "" : test::utf8(texts.back()));
    const std::string head = std::string("保存していないマップの編集があります。\n") + c.question;
    EXPECT_EQ(texts[0].rfind(head, 0), 0u) << test::utf8(texts[0]);
    EXPECT_EQ(rec().boxes()[0].kind, kit::BoxKind::YesNo);
    EXPECT_EQ(townSaved(), c.answer == BoxAnswer::No);
    if (mapName() == "Town") {
      EXPECT_EQ(gameField()->getFieldMap()->getCell(0, 0).getId(),
                c.answer == BoxAnswer::No ? 0 : 2)
          << "the town read again holds what its files hold";
    }
  }
}

// With the editor on while a script moves the party to another map, or sets
// the night where time stands still (the town read again for the night),
// the editor follows the map read anew: the close asks nothing where nothing
// was edited since, and asks once about an edit made on the new map.
TEST_F(MapEditerInGame, TheEditorFollowsAMapReadAnewAndAsksOnlyAboutRealEdits) {
  using kit::BoxAnswer;
  struct Case {
    const char* command;
    const char* map;
    bool editAfter;
    int thenPress = 0;  // a key that reads the script's last words away
  };
  const Case cases[] = {
      {"MoveTo Field,5,5", "Field", false},
      {"SetTime 200", "Town", false, kDecide},
      {"MoveTo Field,5,5", "Field", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    again();
    startWith(std::string("WaitKey\n") + c.command + "\nEOF\n");
    int editorFramesAfter = 0;
    int firstLoads = -1;
    rec().onFrame = [&, this](const kit::Surface&) {
      Field* field = gameField();
      if (!field) return;
      gParty->setEditMode(true);  // as M does, before the script's move
      FieldMap& map = *field->getFieldMap();
      if (firstLoads < 0) firstLoads = map.getLoadCount();
      if (map.getLoadCount() == firstLoads) return;
      // The map read anew: its edit comes after a few editor frames.
      ++editorFramesAfter;
      if (editorFramesAfter == 5 && c.editAfter)
        map.setCellKind(0, 0, map.getCell(0, 0).getId() == 0 ? 1 : 0);
      // The close once the editor has looked at the map read anew a while.
      if (editorFramesAfter == 10) rec().requestClose();
    };
    queuePresses({kDecide, kDecide});
    rec().queueIdle(5);
    if (c.thenPress) queuePress(c.thenPress);
    rec().queueIdle(200);
    answer({BoxAnswer::Yes});
    const kit::FatalExit e = run();
    EXPECT_EQ(e.code, 0) << test::utf8(e.reason);
    EXPECT_EQ(mapName(), c.map);
    EXPECT_GE(editorFramesAfter, 10);
    const std::vector<std::string> texts = boxTexts();
    if (c.editAfter) {
      EXPECT_EQ(texts, std::vector<std::string>{kEndQuestion});
    } else {
      EXPECT_TRUE(texts.empty()) << "asked about edits that do not exist: "
                                 << (texts.empty() ? "" : test::utf8(texts.front()));
    }
  }
}

// The way back to the title asks while the map is still shown; the book
// loaded after it does not ask again.
TEST_F(MapEditerInGame, BackToTheTitleAsksOnceBeforeTheBookIsLoaded) {
  using kit::BoxAnswer;
  startWith("WaitKey\nGotoTitle\nEOF\n");
  editOnFirstFieldFrame();
  queuePress(kDecide);
  rec().queueIdle(10);
  // The title and the book again; its start-up script no longer goes back.
  rec().onBox = [this] { dir().write("GameData/System/InitEvent/Start.txt", "EOF\n"); };
  queuePresses({kDecide, kDecide, kDecide});
  rec().queueIdle(10);
  answer({BoxAnswer::Yes});
  asked_ = 1;
  closeWhenIdle(1);
  EXPECT_EQ(run().code, 0);
  const std::vector<std::string> texts = boxTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("タイトルに戻ります。"), std::string::npos) << test::utf8(texts[0]);
  EXPECT_FALSE(townSaved());
  EXPECT_EQ(mapName(), "Town");
  EXPECT_EQ(gameField()->getFieldMap()->getCell(0, 0).getId(), 2);
}

// Setting the time where time stands still reads the night's objects: a new
// load, not an edit. Neither the move after it nor the close asks.
TEST_F(MapEditerInGame, TheNightsObjectsReadAnewHoldNoEdits) {
  startWith("SetTime 200\nWaitKey\nMoveTo Town,3,3\nEOF\n");
  queuePresses({kDecide, kDecide});
  rec().queueIdle(10);
  closeWhenIdle(1);
  EXPECT_EQ(run().code, 0);
  EXPECT_EQ(closes_, 1);
  EXPECT_EQ(gParty->getX(), 3) << "moved";
  EXPECT_EQ(gameField()->getFieldMap()->getObjectFileName(), "Night.txt");
  EXPECT_TRUE(rec().boxes().empty()) << test::utf8(boxTexts().front());
}

}  // namespace
