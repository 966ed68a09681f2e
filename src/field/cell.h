// Cell: one tile kind of a map — its images for the seven parts of the day
// (graphic t / 32 is shown at time of day t), the movements it admits, its
// random-encounter rates by day and by night, the damage it does to members
// walking on it and its colour on the world map.
#pragma once

#include <string_view>

#include "field/meta_map_object.h"
#include "kit/surface.h"

class Cell : public MetaMapObject {
 public:
  static constexpr char kTileImageFolder[] = "GameData/Map/Image/MapChip/";

  Cell() = default;

  // Cuts the image at the path into 16 x 16 tiles: seven day parts laid out 2
  // across and 4 down (image count 7); else a day and a night tile side by
  // side (graphics 0..3 and 4..6, count 2); else one tile for every part
  // (count 1). Returns 0, or -1 after the error box "<path>は読み込めませんでした"
  // when none of the three fits; the old graphics are kept then.
  int loadImage(std::string_view path);
  // Back to a new kind: no graphics, every value 0.
  void reset();

  // The day rate (byDay) or the night rate, in units of the probability base.
  int getEncountRate(bool byDay) const { return byDay ? dayRate_ : nightRate_; }
  int getFloorDamage() const { return floorDamage_; }
  int getSpare1() const { return spare1_; }
  int getSpare2() const { return spare2_; }
  kit::Color getColor() const { return color_; }
  int getImageCount() const { return imageCount_; }

  void setDayRate(int rate) { dayRate_ = rate; }
  void setNightRate(int rate) { nightRate_ = rate; }
  void setFloorDamage(int damage) { floorDamage_ = damage; }
  void setSpare1(int v) { spare1_ = v; }
  void setSpare2(int v) { spare2_ = v; }
  // Each component is kept to 0..255.
  void setColor(int red, int green, int blue);

 private:
  int dayRate_ = 0;
  int nightRate_ = 0;
  int floorDamage_ = 0;
  int spare1_ = 0;
  int spare2_ = 0;
  kit::Color color_ = 0;
  int imageCount_ = 0;
};
