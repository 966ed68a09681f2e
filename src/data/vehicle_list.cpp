/*
 * Loads the vehicle table, checks its layout and pictures, then takes each vehicle's home from the
 * new-game template. During play it tracks the current map, the boarded index ride_, and parked_,
 * a list of the indices of owned vehicles on that map. setMap and setRide rebuild parked_, and
 * every lookup and every draw walks only that list. The movement queries return on-foot values
 * while ride_ is -1.
 */
#include "data/vehicle_list.h"

#include <algorithm>
#include <utility>

#include "data/data_names.h"
#include "data/table_check.h"
#include "data/table_reader.h"
#include "field/map_destination.h"
#include "kit/files.h"
#include "shell/data_warnings.h"
#include "shell/message_boxes.h"
#include "shell/text_format.h"

VehicleList::VehicleList() {
  const std::string text =
      readRequiredTableFile(kPath, "Vehicleが開けませんでした。\nGameData/Vehicle/Vehicle.csv");
  TableLines lines(text);
  const int count = readTableCount(TableRow(lines.next(), Separators::Comma).text(), kMaxVehicles,
                                   kPath, "乗り物の数");
  lines.next();  // header
  // The vector is sized before reading, so vehicle i reads table line i + 3, the numbering that
  // warnAboutPictures reports.
  vehicles_.resize(static_cast<size_t>(count));
  for (Vehicle& v : vehicles_) v.read(lines.next());
  checkTable(text, {.path = kPath,
                    .firstRowLine = 3,
                    .rows = count,
                    .end = TableEnd::Count,
                    .countName = "1行目の乗り物数",
                    .cells = Vehicle::kCells,
                    .textCells = cellBits({0, 1}),  // the name and the map
                    .separators = Separators::CommaAndBlank});
  warnAboutPictures(text);
  parked_.reserve(vehicles_.size());
  if (const std::optional<std::string> book = readTableFile(kHomePath)) readHomes(*book);
}

void VehicleList::warnAboutPictures(std::string_view text) const {
  int unusable = 0;
  std::string first;
  for (size_t i = 0; i < vehicles_.size(); ++i) {
    const Vehicle& v = vehicles_[i];
    // Vehicles that loaded, have no name, or have an unusable name are skipped; read already dealt
    // with the last two.
    if (v.hasPicture() || v.getName().empty() || !isSafeFileName(v.getName(), Vehicle::kNameMax))
      continue;
    const std::string path = std::string(Vehicle::kFolder) + v.getName() + ".bmp";
    // A picture that is missing, or there but cannot be cut, leaves the
    // vehicle drawn with nothing where the party would look for it.
    if (unusable++ > 0) continue;
    first = formatStr("%d行目：乗り物%d「", static_cast<int>(i) + 3, static_cast<int>(i)) +
            quoteForBox(v.getName()) + "」の画像" + WalkingGraphs::sheetProblem(path) + "。";
  }
  if (unusable == 0) return;
  if (unusable > 1) first += formatStr("ほかに%d個の乗り物の画像も使えません。", unusable - 1);
  warnAboutFile(kPath, text, "vehicle picture",
                std::string(kPath) + "\n" + first + "画像の使えない乗り物は、見えないまま、そこにあります。");
}

void VehicleList::readHomes(std::string_view bookText) {
  static constexpr std::string_view kHeaderStart = "所有権,X,";
  TableLines lines(bookText);
  // Skips lines up to and including the header; rfind(prefix, 0) is a prefix test. If no header is
  // found the text is used up, and the loop below returns at once.
  while (!lines.atEnd() && lines.next().rfind(kHeaderStart, 0) != 0) {
  }
  for (Vehicle& v : vehicles_) {
    if (lines.atEnd()) return;
    TableRow row(lines.next(), Separators::Comma);
    row.text();  // owned or not: a book's matter, not the home's
    const std::string x = row.text();
    const std::string y = row.text();
    // A non-numeric x or y skips only this vehicle. Its line is already consumed, so the next
    // vehicle still reads the next line.
    if (!isWholeNumber(x) || !isWholeNumber(y)) continue;
    // A home on the vehicle's own map: wrapped round a looping map; one
    // outside a bounded map is no home (the template holding it is refused
    // when a new book is made from it, naming the cell).
    int homeX = strToInt(x);
    int homeY = strToInt(y);
    std::string outside;
    // The home is set only when placeVehicleOnMap accepts the cell, using the coordinates as it
    // leaves them.
    if (placeVehicleOnMap(v.getName(), v.getMapName(), homeX, homeY, outside)) v.setHome(homeX, homeY);
  }
}

void VehicleList::returnHome() {
  for (Vehicle& v : vehicles_) v.returnHome();
}

Vehicle* VehicleList::getVehicle(int index) {
  // Reuses the const overload's bounds check and casts the result back; this is valid because the
  // list here is non-const.
  return const_cast<Vehicle*>(static_cast<const VehicleList*>(this)->getVehicle(index));
}

const Vehicle* VehicleList::getVehicle(int index) const {
  return index >= 0 && index < getCount() ? &vehicles_[static_cast<size_t>(index)] : nullptr;
}

void VehicleList::setMap(std::string_view mapName) {
  mapName_ = std::string(mapName);
  // ride_ is cleared without parking, so the boarded vehicle keeps its old park cell.
  // rebuildParked lists it again if it is owned and on this map.
  ride_ = -1;
  rebuildParked();
}

void VehicleList::setRide(int vehicle, int x, int y, int direction) {
  if (vehicle >= getCount()) {
    errorBox(std::string(kPath) + "\n乗り物" + intToStr(vehicle) + "はありません。");
    return;
  }
  if (vehicle >= 0) {
    ride_ = vehicle;
  } else if (Vehicle* boarded = getRideVehicle()) {
    boarded->setParkX(x);
    boarded->setParkY(y);
    boarded->setDirection(direction);
    ride_ = -1;
  }
  rebuildParked();
  changed_ = true;
}

void VehicleList::rebuildParked() {
  parked_.clear();
  for (int i = 0; i < getCount(); ++i) {
    const Vehicle& v = vehicles_[static_cast<size_t>(i)];
    // Leaving out the boarded vehicle means find and findParked never report the vehicle the party
    // is riding.
    if (i != ride_ && v.isAvailable() && v.getMapName() == mapName_) parked_.push_back(i);
  }
}

int VehicleList::getParked(int i) const {
  return i >= 0 && i < getParkedCount() ? parked_[static_cast<size_t>(i)] : -1;
}

int VehicleList::findParked(int x, int y, int boardKind) const {
  for (int index : parked_) {
    const Vehicle& v = vehicles_[static_cast<size_t>(index)];
    if (v.getParkX() == x && v.getParkY() == y && v.getBoardKind() == boardKind) return index;
  }
  return -1;
}

int VehicleList::find(int x, int y) const {
  for (int index : parked_) {
    const Vehicle& v = vehicles_[static_cast<size_t>(index)];
    if (v.getParkX() == x && v.getParkY() == y) return index;
  }
  return -1;
}

void VehicleList::drawParked(int cellX, int cellY, int screenX, int screenY, int frame) const {
  for (int index : parked_) {
    if (index != ride_)
      vehicles_[static_cast<size_t>(index)].draw(cellX, cellY, screenX, screenY, frame);
  }
}

int VehicleList::getMoveType() const {
  const Vehicle* v = getRideVehicle();
  return v ? v->getMoveType() : 1;
}

bool VehicleList::getRideFlag() const {
  const Vehicle* v = getRideVehicle();
  return v ? v->hasEncounters() : true;
}

int VehicleList::getSpeed() const {
  const Vehicle* v = getRideVehicle();
  return v ? v->getSpeed() : walkSpeed_;
}

bool VehicleList::isAutoMove() const {
  const Vehicle* v = getRideVehicle();
  // Right after boarding, changed_ is true, so an auto-moving vehicle waits until the player has
  // walked one step.
  return v && !changed_ && v->isAutoMove();
}

void VehicleList::setSpeed(int speed) {
  // Only one earlier speed is kept. With walk 2, setSpeed(4) gives walk 4 and kept 2; restoreSpeed
  // then swaps back to walk 2 and kept 4.
  keptSpeed_ = walkSpeed_;
  walkSpeed_ = speed;
}

void VehicleList::restoreSpeed() { std::swap(walkSpeed_, keptSpeed_); }
