// The map editor in a test: the bundled editor images and glyph sheets, the
// small map folders of the map tests (5 x 4, two tile kinds "g" and "w", two
// object kinds: a person and a chest) and maps of the test's own size, an
// editor on one of them with the game's flags and time of day held here, and
// an event editor stand-in that records the objects it was run on and
// answers from a script. Mouse events are made with direct calls.
#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editors/editer_parts.h"
#include "editors/flag_launcher.h"
#include "editors/map_editer.h"
#include "field/field_map.h"
#include "field/map_fixture.h"
#include "field/map_object.h"
#include "kit/graphics.h"
#include "shell/bitmap_font.h"
#include "support/bundled_assets.h"
#include "support/kit_fixture.h"

namespace test::mapedit {

constexpr int kLeft = 1;
constexpr int kRight = 2;

// A width x height map of tile kind 0; wrap-around when loop. The mask layer
// is on with five images (m0..m4.bmp) and every cell 0; encounters are on
// with every cell 0.
inline MapFolder plainMap(int width, int height, bool loop) {
  MapFolder f;
  f.param[0] = "0," + std::to_string(width) + "," + std::to_string(height) + ",,,NULL列,";
  f.param[1] = "1,";
  f.param[4] = loop ? "-1,Field,3,4,0," : "0,Field,3,4,0,";
  f.param[5] = "1,m0.bmp,m1.bmp,m2.bmp,m3.bmp,m4.bmp,";
  std::string grid;
  for (int y = 0; y < height; ++y) grid += std::string(static_cast<size_t>(width), '0') + "\n";
  f.files["MapData.txt"] = grid;
  f.files["MapMask.txt"] = grid;
  f.files["MonsterMap.txt"] = grid;
  return f;
}

// n encounter patterns with ids 0..n-1 and no monsters.
inline std::string patternsCsv(int n) {
  std::string text = std::to_string(n) + "\nID,slots\n";
  for (int i = 0; i < n; ++i) {
    text += std::to_string(i) + ",";
    for (int s = 0; s < 16; ++s) text += "-1,";
    text += "\n";
  }
  return text;
}

class MapEditerTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    writeMapCommon(dir());
    std::filesystem::copy(sourceFile("GameData/Editer"), dir().path() / "GameData/Editer",
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    copyBundled(dir(), kGlyphSheets);
    ASSERT_TRUE(loadBitmapFonts());
    for (int i = 0; i < 5; ++i)
      dir().write("GameData/Map/Image/Mask/m" + std::to_string(i) + ".bmp", tileSheet(1, 1));
    dir().write(FlagLauncher::kCommentPath, std::string(256, '\n'));
  }
  void TearDown() override {
    editor_.reset();
    map_.reset();
    resetBitmapFonts();
    KitTest::TearDown();
  }

  // Loads the folder as the map and builds the editor on it with the view
  // centred on (cx, cy); the event editor is the test's stand-in.
  MapEditer& open(const MapFolder& folder, int cx = 2, int cy = 2, const char* name = "Cave") {
    editor_.reset();
    folder.write(dir(), name);
    map_ = std::make_unique<FieldMap>();
    map_->setMapData(name, time_);
    editor_ = std::make_unique<MapEditer>(flags_.data(), 256, map_.get(), nullptr, &time_);
    editor_->setView(cx, cy);
    editor_->setEventEditer([this](MapObject& o) {
      opened_.push_back(o.getId());
      const int answer = answers_.empty() ? 1 : answers_.front();
      if (!answers_.empty()) answers_.pop_front();
      return answer;
    });
    return *editor_;
  }

  MapEditer& ed() { return *editor_; }
  FieldMap& map() { return *map_; }
  AggregateEditerParts& panel() { return editor_->getPanel(); }
  template <class Part>
  Part& part(int index) {
    return *static_cast<Part*>(panel().getPart(index));
  }

  // A press and release at screen pixel (x, y).
  void click(int x, int y, int button = kLeft) {
    ed().setMouse(x, y);
    ed().onMouseDown(button);
    ed().onMouseUp(button);
  }
  // A click on the map cell at view offset (i, j), -8 to 8.
  void clickCell(int i, int j, int button = kLeft) { click(248 + 32 * i, 248 + 32 * j, button); }
  // The top of a visible part in the panel.
  int partTop(int index) {
    int top = 0;
    for (int i = 0; i < index; ++i)
      if (panel().getPart(i)->isVisible()) top += panel().getPart(i)->getHeight() + 2;
    return top;
  }
  // A click at (x, y) of a part of the panel.
  void clickPart(int index, int x, int y, int button = kLeft) {
    click(MapEditer::kPanelX + x, MapEditer::kPanelY + partTop(index) + y, button);
  }
  void setMode(int mode) { clickPart(AggregateEditerParts::kModeBar, 16 + 24 * mode + 8, 8); }
  // Picks a tile kind or a mask value for a button on the visible palette.
  void pickTile(int kind, int button = kLeft) {
    clickPart(AggregateEditerParts::kTilePalette, 32 * (kind % 4) + 16, 32 * (kind / 4) + 16,
              button);
  }
  void pickMask(int value, int button = kLeft) {
    clickPart(AggregateEditerParts::kMaskBar, 32 * (value % 3) + 16, 32 * (value / 3) + 16, button);
  }
  // The encounter palette: the L (1) or R (2) row, then the keys.
  void typeEncounter(int which, const std::string& keys) {
    clickPart(AggregateEditerParts::kEncountPalette, 8, 16 * which + 8);
    for (char k : keys) {
      const int d = k - '0';
      if (d == 0)
        clickPart(AggregateEditerParts::kEncountPalette, 104, 72);
      else
        clickPart(AggregateEditerParts::kEncountPalette, 16 * (5 + (d - 1) % 3) + 8,
                  16 * (1 + (d - 1) / 3) + 8);
    }
  }
  // The event palette's tools.
  void pickTool(int tool) {
    const int x[] = {40, 88, 40, 88};
    const int y[] = {56, 56, 72, 72};
    clickPart(AggregateEditerParts::kEventPalette, x[tool], y[tool]);
  }

  // The tile kind ids of the map, row by row.
  std::string tiles() {
    std::string out;
    for (int y = 0; y < map().getHeight(); ++y) {
      for (int x = 0; x < map().getWidth(); ++x)
        out += static_cast<char>('0' + map().getCell(x, y).getId());
      out += '/';
    }
    return out;
  }
  std::string masks() {
    std::string out;
    for (int y = 0; y < map().getHeight(); ++y) {
      for (int x = 0; x < map().getWidth(); ++x)
        out += static_cast<char>('0' + map().getMask(x, y));
      out += '/';
    }
    return out;
  }
  std::string encounters() {
    std::string out;
    for (int y = 0; y < map().getHeight(); ++y) {
      for (int x = 0; x < map().getWidth(); ++x)
        out += static_cast<char>('0' + map().getEncountIndex(x, y));
      out += '/';
    }
    return out;
  }
  // Live objects as "id@x,y" in list order.
  std::vector<std::string> objects() {
    std::vector<std::string> out;
    for (int i = 0; i < map().getMapObjectCount(); ++i) {
      const MapObject* o = map().getMapObject(i);
      if (o->getId() != -1)
        out.push_back(std::to_string(o->getId()) + "@" + std::to_string(o->getX()) + "," +
                      std::to_string(o->getY()));
    }
    return out;
  }
  std::vector<std::string> boxTexts() {
    std::vector<std::string> out;
    for (const auto& b : hb().boxes()) out.push_back(utf8(b.text));
    return out;
  }
  const kit::Surface& back() { return *kit::graphSurface(kit::kBackBuffer); }
  uint32_t pixel(int x, int y) {
    return back().px[static_cast<size_t>(y * back().w + x)] & 0xFFFFFF;
  }

  std::array<uint8_t, 256> flags_{};
  int time_ = 0;
  std::deque<int> answers_;
  std::vector<int> opened_;

 private:
  std::unique_ptr<FieldMap> map_;
  std::unique_ptr<MapEditer> editor_;
};

}  // namespace test::mapedit
