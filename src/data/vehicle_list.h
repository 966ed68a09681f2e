// VehicleList: the vehicles of GameData/Vehicle/Vehicle.csv, which one the
// party is aboard, and which stand parked on the current map. The field asks
// it whether a vehicle stands on a cell, how fast and by which rules the
// party moves, whether monsters appear, and whether the boarded vehicle
// moves by itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/vehicle.h"

class VehicleList {
 public:
  static constexpr char kPath[] = "GameData/Vehicle/Vehicle.csv";
  // The new-game template: its vehicle lines give each vehicle its home.
  static constexpr char kHomePath[] = "GameData/System/DefaultSave.csv";
  // The most vehicles a file may declare.
  static constexpr int kMaxVehicles = 64;
  // Step progress per frame on foot.
  static constexpr int kWalkSpeed = 2;

  // Reads the file; missing is fatal ("Vehicleが開けませんでした。"). Line 1
  // holds the count (a negative or too large one is brought into 0 to 64
  // with an error box), line 2 a header, then one line per vehicle. Every
  // vehicle starts unavailable, so none is drawn or found until a book or a
  // script makes it available. Then the homes are taken from the new-game
  // template (readHomes); a missing template leaves the vehicles homeless.
  // A picture that is there but is no image or is smaller than a walking
  // sheet is named in one box; the vehicle is drawn with nothing.
  VehicleList();

  // The home cells from a save-book text: the line after the one that
  // starts "所有権,X," holds vehicle 0 (owned, x, y), the next vehicle 1, and
  // so on. A text without that line, or a line without two numbers, gives
  // that vehicle no home.
  void readHomes(std::string_view bookText);
  // Every vehicle with a home is parked there again (after a wipe-out, a
  // warp back to the return point).
  void returnHome();

  int getCount() const { return static_cast<int>(vehicles_.size()); }
  // Null outside 0 to count - 1.
  Vehicle* getVehicle(int index);
  const Vehicle* getVehicle(int index) const;
  // -1 on foot, else the boarded vehicle.
  int getRideIndex() const { return ride_; }
  // Null on foot.
  Vehicle* getRideVehicle() { return getVehicle(ride_); }
  const Vehicle* getRideVehicle() const { return getVehicle(ride_); }
  const std::string& getMapName() const { return mapName_; }

  // Entering a map: stores its name, puts the party on foot without parking
  // the vehicle, and lists the available vehicles of that map.
  void setMap(std::string_view mapName);
  // vehicle 0 or more boards it; a negative value parks the boarded vehicle
  // at (x, y) facing direction and puts the party on foot (nothing to park
  // on foot). Then the parked list is made again, the boarded one left out,
  // and the changed flag is set. A vehicle the list does not have is refused
  // with an error box and nothing changes.
  void setRide(int vehicle, int x, int y, int direction);
  // The first parked vehicle standing at (x, y) with that boarding kind; -1
  // when there is none.
  int findParked(int x, int y, int boardKind) const;
  // The same whatever the boarding kind.
  int find(int x, int y) const;
  // Draws every parked vehicle standing at the cell (Vehicle::draw).
  void drawParked(int cellX, int cellY, int screenX, int screenY, int frame) const;
  // The parked list, for the field's drawing and checks.
  int getParkedCount() const { return static_cast<int>(parked_.size()); }
  int getParked(int i) const;

  // 1 on foot, else the boarded vehicle's move type.
  int getMoveType() const;
  // true on foot, else whether the boarded vehicle meets monsters.
  bool getRideFlag() const;
  // The walking speed on foot, else the boarded vehicle's speed.
  int getSpeed() const;
  // false on foot or while the changed flag is set; else whether the
  // boarded vehicle moves by itself.
  bool isAutoMove() const;
  // Set by boarding and parking and when a command window opens; cleared
  // after a step the player walked.
  void setChanged(bool changed) { changed_ = changed; }
  bool isChanged() const { return changed_; }
  // A new walking speed, keeping the one it replaces; restoreSpeed swaps
  // the two (a scripted speed and its undoing).
  void setSpeed(int speed);
  void restoreSpeed();

 private:
  // One box, once for the file's content, naming the first vehicle whose
  // picture is there but cannot be cut into its walking sheet.
  void warnAboutPictures(std::string_view text) const;
  // The available vehicles of the current map, in index order, the boarded
  // one left out.
  void rebuildParked();

  std::vector<Vehicle> vehicles_;
  std::string mapName_;
  std::vector<int> parked_;
  int ride_ = -1;
  bool changed_ = true;
  int walkSpeed_ = kWalkSpeed;
  int keptSpeed_ = kWalkSpeed;
};
