// Vehicle: one vehicle of GameData/Vehicle/Vehicle.csv (a ship, a balloon):
// where it stands and faces while parked, how the party moves and meets
// monsters aboard it, and its walking images "GameData/Vehicle/<name>.bmp".
#pragma once

#include <string>
#include <string_view>

#include "data/walking_graphs.h"

class Vehicle {
 public:
  static constexpr char kFolder[] = "GameData/Vehicle/";
  // The longest name taken (it is the image's file name).
  static constexpr size_t kNameMax = 32;
  // Cells of its row.
  static constexpr int kCells = 7;

  // Reads the cells of its row (commas and blanks separate them): name, map
  // name, move type, boarding kind, encounters, speed, moves by itself; then
  // loads its image. A missing image, or an empty name, leaves it without a
  // picture; a name that cannot be a file name is refused with an error box
  // and no image is looked for.
  void read(std::string_view line);

  const std::string& getName() const { return name_; }
  // The map on which the vehicle is found.
  std::string getMapName() const { return mapName_; }
  int getParkX() const { return parkX_; }
  void setParkX(int x) { parkX_ = x; }
  int getParkY() const { return parkY_; }
  void setParkY(int y) { parkY_ = y; }
  // Where the vehicle waits at the start of a new game; a vehicle without
  // one stays where it is parked when sent home.
  bool hasHome() const { return hasHome_; }
  int getHomeX() const { return homeX_; }
  int getHomeY() const { return homeY_; }
  void setHome(int x, int y);
  // Parked at its home cell (nothing without a home).
  void returnHome();
  // As a new run has it before a book is read: not owned, facing down, at
  // its home cell (at 0, 0 without a home).
  void resetToStart();
  // Facing while parked: 0 up, 1 left, 2 down, 3 right.
  int getParkDir() const { return direction_; }
  void setDirection(int direction) { direction_ = direction; }
  // The walking rules the party follows aboard (a passability mask).
  int getMoveType() const { return moveType_; }
  // 0: boarded by stepping onto it; 1: by examining its cell.
  int getBoardKind() const { return boardKind_; }
  // Monsters may appear while aboard.
  bool hasEncounters() const { return encounters_; }
  int getSpeed() const { return speed_; }
  // Aboard, it keeps moving in its direction until the player acts.
  bool isAutoMove() const { return autoMove_; }
  // The party owns it.
  bool isAvailable() const { return available_; }
  void setAvailable(bool available) { available_ = available; }
  // Whether its walking picture was loaded.
  bool hasPicture() const { return graphs_.isLoaded(); }
  // -1 without a picture or outside the ranges.
  int getGraph(int direction, int frame) const { return graphs_.get(direction, frame); }

  // When available and parked at the cell, draws its image for its
  // direction and the frame at twice its size, top-left at the screen point,
  // with transparency.
  void draw(int cellX, int cellY, int screenX, int screenY, int frame) const;

 private:
  std::string name_;
  std::string mapName_;
  int parkX_ = 0;
  int parkY_ = 0;
  static constexpr int kStartDirection = 2;
  int direction_ = kStartDirection;
  bool hasHome_ = false;
  int homeX_ = 0;
  int homeY_ = 0;
  int moveType_ = 0;
  int boardKind_ = 0;
  bool encounters_ = false;
  int speed_ = 0;
  bool autoMove_ = false;
  bool available_ = false;
  WalkingGraphs graphs_;
};
