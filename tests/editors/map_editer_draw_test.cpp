// What the map editor draws over the game view, checked pixel by pixel on a
// grey screen: the panel's black back, the object frames, selection and
// markers of the event mode, the mask samples of the mask mode, the pattern
// indexes of the encounter mode, and the flag page right of the view.
// With HAKONIWA_SHOTS naming a folder the whole 812 x 480 screen of each
// case is saved there for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "editors/map_editer_fixture.h"
#include "editors/panel_palettes.h"
#include "kit/image.h"
#include "shell/draw_helpers.h"

namespace {

using test::mapedit::kLeft;
using test::mapedit::kRight;
using test::mapedit::plainMap;

constexpr uint32_t kGrey = 0x606060;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kCyan = 0x00FFFF;
constexpr uint32_t kYellow = 0xFFFF00;

class MapEditerDraw : public test::mapedit::MapEditerTest {
 protected:
  // The editor's frame on a grey screen.
  void drawFrame() {
    drawBox(0, 0, 812, 480, kGrey, true);
    ed().Draw();
  }
  void saveShot(const std::string& name) {
    const char* folder = std::getenv("HAKONIWA_SHOTS");
    if (!folder) return;
    const std::string file = name + ".png";
    ASSERT_TRUE(kit::savePngFile(back(), file));
    std::filesystem::copy_file(dir().path() / file, std::filesystem::path(folder) / file,
                               std::filesystem::copy_options::overwrite_existing);
  }
  // The three outlines of a frame whose outer box starts at (x, y), w x h
  // pixels, read along its sides at row y + 20 and column x + 20 (clear of
  // the object's number in the top-left corner).
  // The marker's text covers its top edge: withTop false skips it.
  void expectFrame(int x, int y, int w, int h, uint32_t colour, bool withTop = true) {
    SCOPED_TRACE(testing::Message() << "frame at " << x << "," << y);
    const uint32_t ring[3] = {kBlack, colour, kBlack};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(pixel(x + i, y + 20), ring[i]) << "left " << i;
      EXPECT_EQ(pixel(x + w - 1 - i, y + 20), ring[i]) << "right " << i;
      if (withTop) {
        EXPECT_EQ(pixel(x + 20, y + i), ring[i]) << "top " << i;
      }
      EXPECT_EQ(pixel(x + 20, y + h - 1 - i), ring[i]) << "bottom " << i;
    }
  }
  // The pixels of a w x h box of the screen.
  std::vector<uint32_t> region(int x, int y, int w, int h) {
    std::vector<uint32_t> out;
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) out.push_back(pixel(x + i, y + j));
    return out;
  }
};

TEST_F(MapEditerDraw, ThePanelStandsOnABlackBackFourPixelsWider) {
  open(plainMap(5, 4, false));
  for (int mode : {0, 1}) {
    setMode(mode);
    drawFrame();
    const int right = 320 + panel().getWidth() + 4, bottom = 256 + panel().getHeight() + 4;
    EXPECT_EQ(pixel(315, 300), kGrey);
    EXPECT_EQ(pixel(316, 252), kBlack);
    EXPECT_EQ(pixel(316, 251), kGrey);
    EXPECT_EQ(pixel(right - 1, bottom - 1), kBlack) << "mode " << mode;
    EXPECT_EQ(pixel(right, bottom - 1), kGrey) << "mode " << mode;
    EXPECT_EQ(pixel(right - 1, bottom), kGrey) << "mode " << mode;
  }
  saveShot("mapedit_panel_mask");
}

TEST_F(MapEditerDraw, EventModeFramesObjectsTheSelectionAndTheCopySource) {
  test::MapFolder f = plainMap(5, 4, false);
  f.files["MapObjectMap.txt"] = test::objectsC({test::entryC(0, 1, 1), test::entryC(0, 3, 2)});
  open(f);
  setMode(MapEditer::kEvents);
  // Object 0 at (1, 1) is one cell up and left of the cursor (2, 2): its
  // frame's outer box starts at (7 * 32 - 15, 7 * 32 - 15).
  drawFrame();
  expectFrame(209, 209, 32, 32, kWhite);
  expectFrame(209 + 64, 209 + 32, 32, 32, kWhite);  // object 1 at (3, 2)
  EXPECT_EQ(pixel(209 + 40, 209 + 40), kGrey) << "no frame on an empty cell";

  // Put: the selected object in cyan; the new-object slot as a marker.
  clickCell(-1, -1);
  drawFrame();
  expectFrame(209, 209, 32, 32, kCyan);
  expectFrame(209 + 64, 209 + 32, 32, 32, kWhite);
  clickCell(-2, 1);  // (0, 3): empty, the marker "新規"
  drawFrame();
  expectFrame(177, 273, 32, 32, kCyan, false);
  expectFrame(209, 209, 32, 32, kWhite);
  saveShot("mapedit_events_put");

  // Copy of object 1, then Paste shows the source in yellow.
  pickTool(EventEditerPalette::kCopy);
  clickCell(1, 0);
  clickCell(1, 0);
  drawFrame();
  expectFrame(209 + 64, 209 + 32, 32, 32, kYellow);
  bool copyText = false;
  for (int y = 257; y < 272 && !copyText; ++y)
    for (int x = 276; x < 300 && !copyText; ++x) copyText = pixel(x, y) == kYellow;
  EXPECT_TRUE(copyText) << "the text COPY in the source's cell";
  saveShot("mapedit_events_paste");
}

TEST_F(MapEditerDraw, ObjectFramesStayOffThePanel) {
  // Objects at view offsets (4, 4), under the panel, and (2, 4), whose frame
  // crosses the left edge of the panel's back (x 316).
  const test::MapFolder bare = plainMap(20, 20, true);
  test::MapFolder f = bare;
  f.files["MapObjectMap.txt"] = test::objectsC({test::entryC(0, 14, 14), test::entryC(0, 12, 14)});
  auto panelArea = [&] {
    return region(316, 252, panel().getWidth() + 8, panel().getHeight() + 8);
  };
  open(bare, 10, 10);
  setMode(MapEditer::kEvents);
  drawFrame();
  const std::vector<uint32_t> without = panelArea();
  open(f, 10, 10);
  setMode(MapEditer::kEvents);
  drawFrame();
  saveShot("mapedit_events_under_panel");
  EXPECT_TRUE(panelArea() == without) << "a frame drawn on the panel";
  EXPECT_EQ(pixel(305 + 1, 369 + 20), kWhite) << "the frame left of the panel shows";
}

TEST_F(MapEditerDraw, MaskModeShowsTheSamplesOfOtherValuesOnly) {
  test::MapFolder f = plainMap(20, 20, true);
  open(f, 10, 10);
  map().setMaskValue(11, 10, 2);
  map().setMaskValue(18, 10, 3);
  map().setMaskValue(10, 11, 7);  // no sample for 7
  setMode(MapEditer::kMask);
  drawFrame();
  // The sample's top-left corner is its value's colour (tools/make_editor_images.py).
  EXPECT_EQ(pixel(272, 240), 0x40D050u);  // value 2 at offset (1, 0)
  EXPECT_EQ(pixel(240 + 8 * 32, 240), 0x5080FFu);
  EXPECT_EQ(pixel(240, 240), 0x606060u) << "the cursor cell's own value";
  EXPECT_EQ(pixel(240, 272), 0x606060u) << "value 7 has no sample";
  EXPECT_EQ(pixel(208, 240), 0x606060u);
  // Across the edge of the wrap-around map: (18, 10) is 3 cells left of (1, 10).
  ed().setView(1, 10);
  drawFrame();
  EXPECT_EQ(pixel(240 - 3 * 32, 240), 0x5080FFu);
  // Standing on value 2, every other cell shows value 0's sample.
  ed().setView(11, 10);
  drawFrame();
  EXPECT_EQ(pixel(240, 240), 0x606060u);
  EXPECT_EQ(pixel(208, 240), 0xD0D0D0u);
  saveShot("mapedit_mask");
}

TEST_F(MapEditerDraw, EncounterModeWritesEachCellsPatternWhileEncountersAreOn) {
  open(plainMap(20, 20, true), 2, 10);
  map().setEncountIndex(3, 10, 2);
  map().setEncountIndex(19, 10, 1);  // offset +17 wraps to -3
  setMode(MapEditer::kEncount);
  drawFrame();
  auto digitAt = [&](int value, int x, int y) {
    const std::vector<uint32_t> shown = region(x, y, 8, 16);
    drawBox(x, y, x + 8, y + 16, kGrey, true);
    drawHalfNumber(x, y, value, kit::rgb(0, 0, 0));
    return shown == region(x, y, 8, 16);
  };
  EXPECT_TRUE(digitAt(2, 272, 240));
  EXPECT_TRUE(digitAt(0, 240, 240));
  EXPECT_TRUE(digitAt(1, 240 - 3 * 32, 240));
  EXPECT_FALSE(digitAt(1, 272, 240));
  saveShot("mapedit_encounters");
  map().setEncount(false);
  drawFrame();
  EXPECT_EQ(region(272, 240, 8, 16), std::vector<uint32_t>(128, kGrey));
}

TEST_F(MapEditerDraw, TheFlagPageShowsSixteenRowsOfTheCurrentPage) {
  dir().write(FlagLauncher::kCommentPath, "x\ny\n");
  open(plainMap(5, 4, false));
  flags_[1] = 1;
  flags_[17] = 1;
  drawFrame();
  EXPECT_EQ(pixel(512, 0), kBlack);
  EXPECT_EQ(pixel(811, 479), kBlack);
  EXPECT_EQ(pixel(511, 0), kGrey);
  // The switches at x 582: off shows red on the right half, on green on the left.
  const uint32_t offTrack = 0x903030, onTrack = 0x30B048;
  EXPECT_EQ(pixel(512 + 70 + 12, 50 + 4), offTrack);
  EXPECT_EQ(pixel(512 + 70 + 2, 50 + 20 + 4), onTrack);
  EXPECT_EQ(pixel(512 + 70 + 12, 50 + 15 * 20 + 4), offTrack);
  EXPECT_EQ(pixel(512 + 70 + 2, 50 + 16 * 20 + 4), kBlack) << "no seventeenth row";
  bool comment = false;
  for (int x = 602; x < 610; ++x)
    for (int y = 70; y < 86; ++y) comment = comment || pixel(x, y) == kWhite;
  EXPECT_TRUE(comment) << "flag 1's comment";
  saveShot("mapedit_flags");
  ed().setMouse(512 + 280, 240);
  ed().onMouseUp(kLeft);
  drawFrame();
  EXPECT_EQ(pixel(512 + 70 + 2, 50 + 20 + 4), onTrack) << "flag 17 on page 2";
  EXPECT_EQ(pixel(512 + 70 + 12, 50 + 4), offTrack) << "flag 16";
}

}  // namespace
