// MapCmd: the map window. The current map drawn one pixel per cell in the
// colours of its tile kinds, framed in yellow and centred on the window's
// position, with a blinking marker on the party's cell.
#pragma once

#include <string_view>

#include "kit/surface.h"
#include "menus/meta_cmd.h"

class FieldMap;

class MapCmd : public MetaCmd {
 public:
  static constexpr kit::Color kFrameYellow = kit::rgb(255, 255, 0);

  MapCmd() = default;

  // The value (a pointer to a FieldMap), whatever the key, becomes the map
  // shown; a map changed later needs a new open.
  void setValuable(std::string_view key, const WindowValue& value) override;
  // The position set is the picture's centre: x - width / 2 - 2 and
  // y - height / 2 - 2.
  int getX() const override;
  int getY() const override;
  // The image: (map width + 4) x (map height + 4) pixels.
  void createBuffer() override;
  // The map picture and its frame.
  void addCoverAreas(std::vector<kit::Rect>& areas) const override;
  void captureScreen() override;
  // A yellow box the size of the image.
  void DrawFrame() override;
  // One pixel per cell at (x + 3 + i, y + 3 + j).
  void DrawContents() override;
  // The party's marker in the shown half of its blink, every frame.
  void DrawCursor(bool active) override;
  void DrawNextPage() override;

  // A red 3 x 3 square centred on (cx, cy) with a white stroke of three
  // pixels two pixels out on each side.
  static void drawMarker(int cx, int cy);
  const FieldMap* getMap() const { return map_; }

 private:
  int mapWidth() const;
  int mapHeight() const;

  const FieldMap* map_ = nullptr;
};
