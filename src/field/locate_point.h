// LocatePoint: a place in the world — a map name with its map id (negative
// inside a building) and a cell. The party keeps its crossing and restart
// points in them, and a map keeps the exit of its edges in one.
#pragma once

#include <string>
#include <string_view>

class LocatePoint {
 public:
  // The longest map name a point keeps, in bytes.
  static constexpr size_t kMaxMapName = 67;

  LocatePoint() = default;
  LocatePoint(std::string_view mapName, int mapId, int x, int y);
  virtual ~LocatePoint() = default;

  // Names longer than kMaxMapName bytes are cut, never inside a two-byte character.
  void setMapName(std::string_view name);
  const std::string& getMapName() const { return mapName_; }
  void setMapID(int id) { mapId_ = id; }
  int getMapID() const { return mapId_; }
  void setX(int x) { x_ = x; }
  int getX() const { return x_; }
  void setY(int y) { y_ = y; }
  int getY() const { return y_; }

  bool operator==(const LocatePoint& o) const {
    return mapName_ == o.mapName_ && mapId_ == o.mapId_ && x_ == o.x_ && y_ == o.y_;
  }

 private:
  std::string mapName_;
  int mapId_ = 0;
  int x_ = 0;
  int y_ = 0;
};
