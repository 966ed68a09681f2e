// The map editor's panel: its size per mode and the routing of clicks by
// height (the gap under a part belongs to the next one), the mode switch
// and the palettes it shows, the hit tests of the bars, the tile and mask
// palettes' selections, the encounter keypad, the event palette's day and
// night view, the main menu (and the save before the map is left), the
// system palette's editor windows, and the images the parts cannot do
// without.
#include <gtest/gtest.h>

#include <filesystem>

#include "editors/editer_fixture.h"
#include "editors/map_editer_fixture.h"
#include "editors/map_editer_windows.h"
#include "editors/panel_palettes.h"
#include "kit/files.h"
#include "kit/system.h"

namespace {

using test::mapedit::kLeft;
using test::mapedit::kRight;
using test::mapedit::plainMap;
using Parts = AggregateEditerParts;

class EditerPanel : public test::mapedit::MapEditerTest {
 protected:
  // Which parts show, as a string of their indexes.
  std::string shown() {
    std::string out;
    for (int i = 0; i < Parts::kPartCount; ++i)
      if (panel().getPart(i)->isVisible()) out += static_cast<char>('0' + i);
    return out;
  }
};

TEST_F(EditerPanel, EachModeShowsItsPaletteAndTheSizeFollows) {
  open(plainMap(5, 4, false));
  EXPECT_EQ(shown(), "012");
  EXPECT_EQ(panel().getWidth(), 128);
  EXPECT_EQ(panel().getHeight(), 164);
  struct Case {
    int mode;
    const char* parts;
    int height;
  } cases[] = {{1, "013", 100}, {2, "014", 148}, {4, "016", 100}, {3, "015", 132},
               {3, "015", 132}, {0, "012", 164}, {2, "014", 148}};
  for (const Case& c : cases) {
    setMode(c.mode);
    EXPECT_EQ(panel().getMode(), c.mode);
    EXPECT_EQ(shown(), c.parts) << "mode " << c.mode;
    EXPECT_EQ(panel().getHeight(), c.height) << "mode " << c.mode;
    EXPECT_EQ(panel().getWidth(), 128);
  }
  // The mode bar: icon i spans 16 + 24i to 32 + 24i; gaps and the ends do nothing.
  ModeSelectBar& bar = part<ModeSelectBar>(Parts::kModeBar);
  const struct {
    int x, mode;
  } hits[] = {{40, 1}, {35, 1}, {15, 1}, {16, 0}, {31, 0}, {32, 0}, {127, 4}, {130, 4}, {112, 4}};
  for (const auto& h : hits) {
    bar.onMouseUp(h.x, 8, kLeft);
    EXPECT_EQ(bar.getCurrent(), h.mode) << "x " << h.x;
  }
}

TEST_F(EditerPanel, AClickInTheGapUnderAPartGoesToTheNextOne) {
  open(plainMap(5, 4, false));
  ed().updateWindowWidth(true);
  ASSERT_EQ(kit::clientWidth(), 812);
  // x 80 is the gap between two mode icons and the flag-strip item of the main menu.
  panel().onMouseUp(80, 15, kLeft);
  EXPECT_EQ(kit::clientWidth(), 812) << "y 15 is still the mode bar";
  panel().onMouseUp(80, 16, kLeft);
  EXPECT_EQ(kit::clientWidth(), 512) << "y 16 reaches the menu bar";
  panel().onMouseUp(80, 17, kLeft);
  EXPECT_EQ(kit::clientWidth(), 812);
  // Under the menu bar (y 34, 35) the tile palette gets y -2 and -1: its first row.
  panel().onMouseUp(40, 34, kLeft);
  EXPECT_EQ(panel().getLeft(), 1);
  panel().onMouseUp(0, 35, kRight);
  EXPECT_EQ(panel().getRight(), 0);
  EXPECT_EQ(panel().getMode(), 0);
}

TEST_F(EditerPanel, PalettesPublishTheirOwnSelectionsWhenTheyShow) {
  open(plainMap(5, 4, false));
  pickTile(1);
  setMode(1);
  EXPECT_EQ(panel().getLeft(), 0) << "the mask bar's own value";
  pickMask(4);
  pickMask(2, kRight);
  setMode(3);
  EXPECT_EQ(panel().getLeft(), EventEditerPalette::kPut);
  EXPECT_EQ(panel().getRight(), -1) << "no copy source";
  setMode(0);
  EXPECT_EQ(panel().getLeft(), 1);
  EXPECT_EQ(panel().getRight(), 0);
  setMode(1);
  EXPECT_EQ(panel().getLeft(), 4);
  EXPECT_EQ(panel().getRight(), 2);
  // A release right of the mask bar still selects: (100, 40) is 3 + 3, kept at 5.
  part<MaskBar>(Parts::kMaskBar).onMouseUp(100, 40, kLeft);
  EXPECT_EQ(panel().getLeft(), 5);
}

TEST_F(EditerPanel, TheTilePaletteOffersTheMapsKindsAndTheCountPastThem) {
  const uint32_t colours[5] = {0x10A010, 0xA01010, 0x1010A0, 0xA0A010, 0x10A0A0};
  test::MapFolder f = plainMap(5, 4, false);
  std::string meta = "5\n";
  for (int k = 0; k < 5; ++k) {
    test::BmpSpec s;
    s.w = s.h = 16;
    s.pixels.assign(256, colours[k]);
    dir().write("GameData/Map/Image/MapChip/k" + std::to_string(k) + ".bmp", test::buildBmp(s));
    meta += "k" + std::to_string(k) + ".bmp,0,0,0,0,0,0,1,2,3,\\n\n";
  }
  f.files["MetaData.csv"] = meta;
  open(f);
  kit::clearDrawTarget();
  panel().getPart(Parts::kTilePalette)->Draw(0, 0);
  for (int c = 0; c < 16; ++c) {
    const int x = 32 * (c % 4) + 16, y = 32 * (c / 4) + 16;
    EXPECT_EQ(pixel(x, y), colours[c < 5 ? c : 0]) << "cell " << c;
  }
  pickTile(9);
  EXPECT_EQ(panel().getLeft(), 5);
  pickTile(4, kRight);
  EXPECT_EQ(panel().getRight(), 4);
}

TEST_F(EditerPanel, TheKeypadTypesUpToThreeDigitsPerValue) {
  dir().write("GameData/MonsterData/encountpattern.csv", test::mapedit::patternsCsv(1000));
  open(plainMap(5, 4, false));
  setMode(2);
  struct Case {
    int which;
    const char* keys;
    int value;
  } cases[] = {
      {1, "1234", 4},  // the fourth key starts a new value
      {1, "007", 7},   // leading zeros are no digits
      {2, "120", 120}, {2, "1000", 0}, {1, "05", 5}, {2, "999", 999},
  };
  for (const Case& c : cases) {
    typeEncounter(c.which, c.keys);
    EXPECT_EQ(c.which == 1 ? panel().getLeft() : panel().getRight(), c.value)
        << c.which << " " << c.keys;
  }
  EncountPatternPalette& pad = part<EncountPatternPalette>(Parts::kEncountPalette);
  EXPECT_EQ(pad.getEditing(), EncountPatternPalette::kEditRight);
  // Pixels left of the keys type by the same rule (x 65..79: 0, 3, 6); the
  // last row's edge (y 64) would give 10..12, which are no digits.
  typeEncounter(1, "");
  pad.onMouseUp(70, 20, kLeft);
  pad.onMouseUp(70, 40, kLeft);
  pad.onMouseUp(100, 64, kLeft);
  EXPECT_EQ(panel().getLeft(), 3);
}

TEST_F(EditerPanel, EncounterValuesStayBelowThePatternCountAndTheSwitchFollowsTheButton) {
  open(plainMap(5, 4, false));  // three patterns
  setMode(2);
  typeEncounter(1, "12");
  EXPECT_EQ(panel().getLeft(), 2);
  EncountPatternPalette& pad = part<EncountPatternPalette>(Parts::kEncountPalette);
  pad.onMouseUp(8, 56, kRight);
  EXPECT_FALSE(map().isEncount());
  pad.onMouseUp(8, 56, kLeft);
  EXPECT_TRUE(map().isEncount());
}

TEST_F(EditerPanel, TheDayAndNightButtonFollowsTheGameTimeAndReloadsTheObjects) {
  test::MapFolder f = plainMap(5, 4, false);
  f.param[12] = "0,1,";  // night objects of their own
  f.files["MapObjectMap.txt"] = test::objectsC({test::entryC(0, 1, 1)});
  f.files["Night.txt"] = test::objectsC({test::entryC(0, 2, 2), test::entryC(1, 3, 3)});
  time_ = 200;
  open(f);
  ASSERT_EQ(map().getMapObjectCount(), 2);
  EventEditerPalette& palette = part<EventEditerPalette>(Parts::kEventPalette);
  palette.onMouseUp(24, 24, kLeft);
  EXPECT_EQ(time_, 200) << "the palette knows the time only once the event mode is entered";
  setMode(3);
  EXPECT_FALSE(ed().hasUnsavedEdits());
  map().addMapObject();  // an unsaved object, which the reload would drop
  EXPECT_TRUE(ed().hasUnsavedEdits());
  clickPart(Parts::kEventPalette, 24, 24);  // asked first: No (the default) keeps it
  EXPECT_EQ(time_, 200);
  EXPECT_EQ(map().getMapObjectCount(), 3);
  ASSERT_EQ(hb().boxes().size(), 1u);
  EXPECT_EQ(hb().boxes()[0].title, "確認");
  EXPECT_EQ(hb().boxes()[0].kind, kit::BoxKind::YesNo);
  hb().queueBoxAnswer(kit::BoxAnswer::Yes);
  // A tile painted meanwhile stays unsaved across the switch; the objects
  // read again are what their file holds, so switching back asks nothing.
  map().setCellKind(0, 0, 1);
  std::vector<int> counts;
  for (int i = 0; i < 3; ++i) {
    clickPart(Parts::kEventPalette, 24, 24);
    counts.push_back(time_);
    counts.push_back(map().getMapObjectCount());
  }
  EXPECT_EQ(counts, (std::vector<int>{0, 1, 128, 2, 0, 1}));
  EXPECT_EQ(hb().boxes().size(), 2u) << "asked once more: for the unsaved object";
  EXPECT_TRUE(ed().hasUnsavedEdits()) << "the painted tile";
  map().setCellKind(0, 0, 0);
  EXPECT_FALSE(ed().hasUnsavedEdits()) << "painted back as it was";
}

TEST_F(EditerPanel, ASaveAllLeavesNoEditUnsavedAndADeclinedOneLeavesThemAll) {
  open(plainMap(5, 4, false));
  EXPECT_FALSE(ed().hasUnsavedEdits());
  pickTile(1);
  clickCell(0, 0);
  ASSERT_EQ(map().getCell(2, 2).getId(), 1);
  EXPECT_TRUE(ed().hasUnsavedEdits());
  clickPart(Parts::kMainMenu, 10 + 8, 8);  // save all, answered No
  EXPECT_TRUE(ed().hasUnsavedEdits());
  hb().queueBoxAnswer(kit::BoxAnswer::Yes);
  clickPart(Parts::kMainMenu, 10 + 8, 8);
  EXPECT_FALSE(ed().hasUnsavedEdits());
  // The map status window's values count too.
  map().setFixedTime(12);
  EXPECT_TRUE(ed().hasUnsavedEdits());
}

// The save offered before the map is left, when the disk takes nothing: a
// walk off stays with the edits; a script's move asks again after each
// failure, then says the edits are lost and goes on without them.
TEST_F(EditerPanel, ASaveBeforeLeavingThatFailsStaysOrSaysTheEditsAreLost) {
  using kit::BoxAnswer;
  open(plainMap(5, 4, false));
  const std::string tiles = dir().read("GameData/Map/Cave/MapData.txt");
  EXPECT_TRUE(askBeforeLeavingMap(ed(), MapLeave::Move));
  EXPECT_TRUE(hb().boxes().empty()) << "nothing unsaved: nothing asked";
  map().setCellKind(0, 0, 1);
  kit::setWriteFailureAfter(0);
  hb().queueBoxAnswer(BoxAnswer::No);
  hb().queueBoxAnswer(BoxAnswer::Yes);  // save first
  EXPECT_FALSE(askBeforeLeavingMap(ed(), MapLeave::WalkOff));
  EXPECT_TRUE(ed().hasUnsavedEdits());
  hb().clearBoxes();
  // No, the default, three times.
  EXPECT_TRUE(askBeforeLeavingMap(ed(), MapLeave::Move));
  kit::setWriteFailureAfter(-1);
  int questions = 0;
  for (const auto& box : hb().boxes())
    if (box.kind == kit::BoxKind::YesNo) {
      EXPECT_EQ(box.text,
                "保存していないマップの編集があります。\nマップを移動します。保存していない編集を"
                "捨てますか？\n（いいえ：すべて保存してからマップを移動します）");
      ++questions;
    }
  EXPECT_EQ(questions, 3);
  ASSERT_FALSE(hb().boxes().empty());
  EXPECT_EQ(hb().boxes().back().kind, kit::BoxKind::Ok);
  EXPECT_EQ(hb().boxes().back().text,
            "マップの編集を保存できませんでした。\n（保存していない編集は失われます）");
  EXPECT_FALSE(ed().hasUnsavedEdits()) << "given up: not asked about again";
  EXPECT_EQ(dir().read("GameData/Map/Cave/MapData.txt"), tiles);
}

TEST_F(EditerPanel, MainMenuItemsToggleTheStripAskBeforeSavingAndOpenTheMapWindows) {
  open(plainMap(5, 4, false));
  ed().updateWindowWidth(true);
  EXPECT_EQ(kit::clientWidth(), 812) << "the flag strip shows while the editor is on";
  ed().updateWindowWidth(false);
  EXPECT_EQ(kit::clientWidth(), 512);
  ed().updateWindowWidth(true);
  clickPart(Parts::kMainMenu, 10 + 64 + 8, 8);  // the strip off
  EXPECT_EQ(kit::clientWidth(), 512);
  ed().updateWindowWidth(true);
  EXPECT_EQ(kit::clientWidth(), 512);
  clickPart(Parts::kMainMenu, 10 + 64 + 8, 8);
  EXPECT_EQ(kit::clientWidth(), 812);

  // Save all asks first (answered No: nothing written); the map status and
  // the kind list open as modal windows (closed by the scripted steps).
  kit::HeadlessToolWindows& tools = hb().tools();
  const size_t before = tools.windows().size();
  tools.close("マップステータス変更");
  tools.close("MaoObjectData編集");
  clickPart(Parts::kMainMenu, 10 + 8, 8);
  clickPart(Parts::kMainMenu, 10 + 32 + 8, 8);
  clickPart(Parts::kMainMenu, 10 + 16 + 4, 8);  // between two items: nothing
  setMode(3);
  clickPart(Parts::kEventPalette, 96, 24);
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{
                            test::utf8("へんしゅうの　けっかを　\nほぞんしますか？"),
                        }));
  std::vector<std::string> opened;
  size_t index = 0;
  for (const auto& [id, window] : tools.windows()) {
    if (index++ >= before) opened.push_back(test::utf8(window.title));
  }
  EXPECT_EQ(opened, (std::vector<std::string>{test::utf8("マップステータス変更"),
                                              test::utf8("MaoObjectData編集")}));
}

TEST_F(EditerPanel, PartsThatCannotDoWithoutTheirImagesStopTheGame) {
  const struct {
    const char* file;
    const char* text;
  } cases[] = {
      {"MainMenu.bmp", "GameData/Editer/MainMenu.bmp が読み込めませんでした"},
      {"number.bmp", "EncountPatternPalette用のグラフィックの読み込みに失敗しました"},
      {"LRE.bmp", "EncountPatternPalette用のグラフィックの読み込みに失敗しました"},
      {"OnOff.bmp", "EncountPatternPalette用のグラフィックの読み込みに失敗しました"},
      {"EventEditerButtons.bmp",
       "GameData/Editer/EventEditerButtons.bmpのグラフィックの読み込みに失敗しました"},
      {"SystemEditIcon.bmp",
       "GameData/Editer/SystemEditIcon.bmpのグラフィックの読み込みに失敗しました"},
      {"OnOffFlag.bmp", "OnOffスイッチのグラフィックの読み込みに失敗しました"},
      {"FlagLauncherButtons.bmp", "ページ送りボタンのグラフィックの読み込みに失敗しました"},
      {"cursorL.bmp", ""},  // the others are used as they load
      {"Mask/3.bmp", ""},
      {"EditModeCursor.bmp", ""},
  };
  for (const auto& c : cases) {
    const std::filesystem::path file = dir().path() / "GameData/Editer" / c.file;
    const std::filesystem::path kept = file.string() + ".kept";
    std::filesystem::rename(file, kept);
    EXPECT_EQ(test::utf8(test::fatalOf([&] { open(plainMap(5, 4, false)); })), test::utf8(c.text))
        << c.file;
    std::filesystem::rename(kept, file);
  }
}

// ---- the system palette opens the game's editor windows --------------------------------

class SystemPalette : public test::editers::EditerTest {
 protected:
  void SetUp() override {
    EditerTest::SetUp();
    writeTables();
    test::copyBundled(dir(), {"GameData/Editer/SystemEditIcon.bmp"});
  }
};

TEST_F(SystemPalette, IconsOpenTheJobItemAndSkillEditorsOrSayWhatIsNot) {
  SystemEditPalette palette(nullptr, nullptr, nullptr, nullptr);
  const struct {
    int x, y;
    const char* window;
    const char* box;
  } cases[] = {
      {100, 10, "アイテム編集", nullptr},
      {70, 10, "職業編集", nullptr},
      {40, 40, "スキル編集", nullptr},
      {10, 10, nullptr, "キャラクタ編集はまだ実装してません"},
      {40, 10, nullptr, "モンスターの編集はまだ実装してません"},
      {70, 40, nullptr, "5"},
  };
  for (const auto& c : cases) {
    hb().clearBoxes();
    const size_t before = tools().windows().size();
    if (c.window) tools().close(c.window);
    palette.onMouseUp(c.x, c.y, kLeft);
    if (c.window) {
      ASSERT_EQ(tools().windows().size(), before + 1) << c.window;
      EXPECT_EQ(tools().windows().rbegin()->second.title, c.window);
      EXPECT_TRUE(tools().windows().rbegin()->second.closed);
    } else {
      EXPECT_EQ(tools().windows().size(), before);
      EXPECT_EQ(boxTexts(), std::vector<std::string>{c.box});
    }
  }
}

}  // namespace
