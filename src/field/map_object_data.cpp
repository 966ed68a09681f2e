/*
 * Draws, fills and clears a map object kind. The sheet layout chosen from the type decides which
 * frames Draw can ask for.
 */
#include "field/map_object_data.h"

#include "shell/message_boxes.h"

void MapObjectData::Draw(int x, int y, int direction, int counter) const {
  switch (type_) {
    case kThing:
    case kDoor:
      MetaMapObject::Draw(x, y, 0, 0);
      return;
    case kPerson:
    case kTreasure:
      // Counter 16, a taken treasure's open image, selects frame 1.
      MetaMapObject::Draw(x, y, direction, counter / 16);
      return;
    default:
      // The source part is added only when setSource gave one.
      fatalError("MapObjectData::Drawを呼び出した時にtypeの値が異常な事にきがつきました。" +
                 (source_.empty() ? std::string()
                                  : "\n" + source_ + ": 種別「" + std::to_string(type_) + "」"));
  }
}

void MapObjectData::set(int id, std::string_view imageName, int enterBits, int width, int height,
                        int type, int attr, const StartMethod& start, int hitMask,
                        std::string_view name) {
  setId(id);
  setEnterMask(enterBits);
  width_ = width;
  height_ = height;
  type_ = type;
  attr_ = attr;
  start_ = start;
  hitMask_ = hitMask;
  name_ = std::string(name);
  // Last, because loadImage reads type_, width_ and height_, which are set above.
  loadImage(imageName);
}

int MapObjectData::loadImage(std::string_view imageName) {
  switch (type_) {
    case kPerson:
      columns_ = 2;
      rows_ = 4;
      break;
    case kTreasure:
      columns_ = 2;
      rows_ = 1;
      break;
    default:
      columns_ = 1;
      rows_ = 1;
      break;
  }
  return MetaMapObject::loadImage(imageName, columns_, rows_, width_, height_);
}

void MapObjectData::reset() {
  clearGraphs();
  setImageName("");
  setEnterMask(0);
  setId(0);
  // The sizes are zeroed too, so hitTest and isOver find no area on a reset kind.
  columns_ = rows_ = width_ = height_ = 0;
  start_ = StartMethod();
  type_ = attr_ = hitMask_ = 0;
  name_.clear();
  source_.clear();
}
