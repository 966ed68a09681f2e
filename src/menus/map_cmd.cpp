/*
 * Draws the map from setValuable one pixel per cell in a yellow box centred on the window's
 * position, with the party's marker blinking on its cell. The image, the capture, the cover area
 * and the frame all use one rectangle, the map size plus kBorder.
 */
#include "menus/map_cmd.h"

#include "data/party_pointers.h"
#include "data/player_party.h"
#include "field/cell.h"
#include "field/field_map.h"
#include "kit/graphics.h"
#include "shell/draw_helpers.h"
#include "shell/message_boxes.h"

namespace {

// The frame around the cells: three pixels on the left and top, one on the
// right and bottom.
constexpr int kBorder = 4;
// Three pixels in plus one beyond make kBorder: a map 10 cells wide takes 14 pixels.
constexpr int kCellsFrom = 3;

}  // namespace

void MapCmd::setValuable(std::string_view, const WindowValue& value) {
  map_ = static_cast<const FieldMap*>(windowPointer(value));
}

int MapCmd::mapWidth() const { return map_ ? map_->getWidth() : 0; }

int MapCmd::mapHeight() const { return map_ ? map_->getHeight() : 0; }

// With the position at 160 and a map 64 wide, x is 126 and the 68-pixel image ends at 194, centred
// on 160.
int MapCmd::getX() const { return MetaCmd::getX() - mapWidth() / 2 - 2; }

int MapCmd::getY() const { return MetaCmd::getY() - mapHeight() / 2 - 2; }

void MapCmd::createBuffer() {
  // The old image goes first, so a map of another size gets a fresh one.
  kit::deleteGraph(getImage());
  setImage(kit::makeGraph(mapWidth() + kBorder, mapHeight() + kBorder));
}

void MapCmd::captureScreen() {
  const int x = getX();
  const int y = getY();
  if (kit::captureDrawTarget(x, y, x + mapWidth() + kBorder, y + mapHeight() + kBorder,
                             getImage()) == -1) {
    errorBox(kCaptureFailed);
  }
}

void MapCmd::addCoverAreas(std::vector<kit::Rect>& areas) const {
  const int x = getX();
  const int y = getY();
  areas.push_back({x, y, x + mapWidth() + kBorder, y + mapHeight() + kBorder});
}

void MapCmd::DrawFrame() {
  const int x = getX();
  const int y = getY();
  ::drawBox(x, y, x + mapWidth() + kBorder, y + mapHeight() + kBorder, kFrameYellow, true);
}

void MapCmd::DrawContents() {
  // Without a map both sizes are 0, so the frame is a bare 4 x 4 box.
  if (!map_) return;
  const int x = getX() + kCellsFrom;
  const int y = getY() + kCellsFrom;
  for (int j = 0; j < mapHeight(); ++j) {
    for (int i = 0; i < mapWidth(); ++i) drawPixel(x + i, y + j, map_->getCell(i, j).getColor());
  }
}

void MapCmd::DrawCursor(bool) {
  // Skipped in the hidden half of the blink, so the marker flashes.
  if (!gWindowParty->blinkMarker()) return;
  drawMarker(getX() + kCellsFrom + gWindowParty->getX(),
             getY() + kCellsFrom + gWindowParty->getY());
}

void MapCmd::DrawNextPage() {}

void MapCmd::drawMarker(int cx, int cy) {
  constexpr kit::Color kWhite = kit::rgb(255, 255, 255);
  constexpr kit::Color kRed = kit::rgb(255, 0, 0);
  for (int d = -1; d <= 1; ++d) {
    drawPixel(cx + d, cy - 2, kWhite);
    drawPixel(cx + d, cy + 2, kWhite);
    drawPixel(cx - 2, cy + d, kWhite);
    drawPixel(cx + 2, cy + d, kWhite);
    drawPixel(cx + d, cy - 1, kRed);
    drawPixel(cx + d, cy, kRed);
    drawPixel(cx + d, cy + 1, kRed);
  }
}
