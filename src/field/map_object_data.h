// MapObjectData: one kind of map object (a thing, a person, a door or a
// treasure): its image sheet, its size in cells, which of its cells collide,
// its type and the defaults (attribute word, start method) that a placed
// object of the kind copies. A map holds 64 of them.
#pragma once

#include <string>
#include <string_view>

#include "field/meta_map_object.h"
#include "field/start_method.h"

class MapObjectData : public MetaMapObject {
 public:
  static constexpr int kThing = 0;
  static constexpr int kPerson = 1;
  static constexpr int kDoor = 2;
  static constexpr int kTreasure = 3;

  MapObjectData() = default;

  // Things and doors: frame 0 facing up whatever is asked; persons and
  // treasures: the direction and frame counter / 16. A type outside 0..3 is a
  // fatal error, whose box names where the kind was read.
  void Draw(int x, int y, int direction, int counter) const override;

  // Stores every field, then loads the image by type; a failed load keeps the
  // previous graphics and is not reported.
  void set(int id, std::string_view imageName, int enterBits, int width, int height, int type,
           int attr, const StartMethod& start, int hitMask, std::string_view name);
  // Sets the sheet layout from the type (thing and door 1 x 1, person 2 x 4,
  // treasure 2 x 1), then loads the image at the kind's size.
  int loadImage(std::string_view imageName);
  // Back to a new kind: no graphics, no name, all values 0, default start.
  void reset();

  int getColumns() const { return columns_; }
  int getRows() const { return rows_; }
  int getWidth() const { return width_; }
  int getHeight() const { return height_; }
  void setSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  const StartMethod& getStartMethod() const { return start_; }
  void setStartMethod(const StartMethod& start) { start_ = start; }
  int getType() const { return type_; }
  void setType(int type) { type_ = type; }
  int getAttr() const { return attr_; }
  void setAttr(int attr) { attr_ = attr; }
  // Bit (i + j x width) mod 32: the cell i right and j down of the origin collides.
  int getHitMask() const { return hitMask_; }
  void setHitMask(int bits) { hitMask_ = bits; }
  const std::string& getName() const { return name_; }
  void setName(std::string_view name) { name_ = std::string(name); }
  // Where the kind was read ("<file> <n>行目"), for the boxes about it.
  void setSource(std::string_view source) { source_ = std::string(source); }

 private:
  int columns_ = 0;
  int rows_ = 0;
  int width_ = 0;
  int height_ = 0;
  StartMethod start_;
  int type_ = 0;
  int attr_ = 0;
  int hitMask_ = 0;
  std::string name_;
  std::string source_;
};
