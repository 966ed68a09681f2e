// TeleportList: the destinations of the teleport spell, read once from
// GameData/Map/TeleportList.csv, each with its map, cell, registered flag
// and the cells where the vehicles are parked when the party arrives there.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class TeleportDest {
 public:
  std::string getName() const { return name_; }
  void setName(std::string_view name) { name_ = std::string(name); }
  std::string getMapName() const { return mapName_; }
  void setMapName(std::string_view name) { mapName_ = std::string(name); }
  int getX() const { return x_; }
  int getY() const { return y_; }
  void setPosition(int x, int y) {
    x_ = x;
    y_ = y;
  }
  bool isRegistered() const { return registered_; }
  void setRegistered(bool registered) { registered_ = registered; }

  // Sizes both vehicle arrays to n slots (0 for a negative n), all at (0, 0).
  void allocVehicles(int n);
  int getVehicleCount() const { return static_cast<int>(vehicleX_.size()); }
  // The parked cell of the vehicle in a slot; -1 for a slot the
  // destination does not have.
  int getVehicleX(int slot) const;
  int getVehicleY(int slot) const;
  // Writes a slot; false for a slot the destination does not have.
  bool setVehicle(int slot, int x, int y);

 private:
  std::string name_;
  std::string mapName_;
  int x_ = 0;
  int y_ = 0;
  bool registered_ = false;
  std::vector<int> vehicleX_;
  std::vector<int> vehicleY_;
};

class TeleportList {
 public:
  static constexpr char kPath[] = "GameData/Map/TeleportList.csv";
  static constexpr int kMaxDestinations = 999;
  static constexpr int kMaxVehicleSlots = 64;

  // Reads the file; missing is fatal
  // ("GameData/Map/TeleportList.csvが開けませんでした"). Line 1: the number of
  // destinations, an ignored cell, the number of vehicle slots (counts
  // outside their ranges are brought inside with an error box); line 2 a
  // header; then per destination name, map name, x, y and one x and y per
  // vehicle slot. No destination starts registered.
  TeleportList();
  virtual ~TeleportList() = default;

  int getNum() const { return static_cast<int>(dests_.size()); }
  int getVehicleSlots() const { return vehicleSlots_; }
  // Per destination; an index outside the list reads as an empty,
  // unregistered destination at (0, 0).
  bool isRegistered(int i) const;
  // An index outside the list is refused with an error box.
  void setRegistered(int i, bool registered);
  std::string getName(int i) const;
  std::string getMapName(int i) const;
  int getX(int i) const;
  int getY(int i) const;
  // Null outside the list.
  TeleportDest* getEntry(int i);
  const TeleportDest* getEntry(int i) const;

 private:
  std::vector<TeleportDest> dests_;
  int vehicleSlots_ = 0;
};
