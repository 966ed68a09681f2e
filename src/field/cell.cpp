/*
 * Loads a tile kind's images for the parts of the day by trying three sheet layouts in turn, and
 * resets a kind to empty values.
 */
#include "field/cell.h"

#include <string>

#include "kit/graphics.h"
#include "shell/message_boxes.h"

int Cell::loadImage(std::string_view path) {
  int tiles[kGraphs];
  // Graphic i shows tile layout[i] of the sheet; -1 leaves the slot empty.
  struct Layout {
    int count, across, down;
    int slots[kGraphs];
  };
  static constexpr Layout kLayouts[] = {
      {7, 2, 4, {0, 1, 2, 3, 4, 5, 6, -1}},
      {2, 2, 1, {0, 0, 0, 0, 1, 1, 1, -1}},
      {1, 1, 1, {0, 0, 0, 0, 0, 0, 0, 0}},
  };
  // The layouts are tried in order, and the first whose load returns 0 is taken.
  for (const Layout& layout : kLayouts) {
    if (kit::loadDivGraph(path, layout.count, layout.across, layout.down, 16, 16, tiles) != 0)
      continue;
    clearGraphs();
    // The slots map the parts of the day to tiles: in the two-tile layout graphic 5 shows tile 1,
    // the night tile, and slot 7 stays -1 in the first two layouts.
    for (int i = 0; i < kGraphs; ++i)
      setGraph(i, layout.slots[i] < 0 ? -1 : tiles[layout.slots[i]]);
    imageCount_ = layout.count;
    return 0;
  }
  errorBox(std::string(path) + "は読み込めませんでした");
  return -1;
}

void Cell::reset() {
  clearGraphs();
  setImageName("");
  setEnterMask(0);
  setId(0);
  dayRate_ = nightRate_ = floorDamage_ = spare1_ = spare2_ = 0;
  color_ = 0;
  imageCount_ = 0;
}

void Cell::setColor(int red, int green, int blue) { color_ = kit::rgb(red, green, blue); }
