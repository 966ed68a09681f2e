#include "data/teleport_list.h"

#include <algorithm>

#include "data/table_check.h"
#include "data/table_reader.h"
#include "shell/message_boxes.h"
#include "shell/text_format.h"

void TeleportDest::allocVehicles(int n) {
  // Clamping first keeps a negative n from wrapping into a huge size_t.
  const size_t size = static_cast<size_t>(std::max(n, 0));
  vehicleX_.assign(size, 0);
  vehicleY_.assign(size, 0);
}

// -1 lets a caller tell a missing slot from one parked at 0.
int TeleportDest::getVehicleX(int slot) const {
  return slot >= 0 && slot < getVehicleCount() ? vehicleX_[static_cast<size_t>(slot)] : -1;
}

int TeleportDest::getVehicleY(int slot) const {
  return slot >= 0 && slot < getVehicleCount() ? vehicleY_[static_cast<size_t>(slot)] : -1;
}

bool TeleportDest::setVehicle(int slot, int x, int y) {
  if (slot < 0 || slot >= getVehicleCount()) return false;
  vehicleX_[static_cast<size_t>(slot)] = x;
  vehicleY_[static_cast<size_t>(slot)] = y;
  return true;
}

TeleportList::TeleportList() {
  const std::string text =
      readRequiredTableFile(kPath, "GameData/Map/TeleportList.csvが開けませんでした");
  TableLines lines(text);
  // Cell 0 is the destination count, cell 1 is skipped, and cell 2 is the slot count.
  TableRow counts(lines.next(), Separators::Comma);
  const int destinations = readTableCount(counts.text(), kMaxDestinations, kPath, "行き先の数");
  counts.skip();
  vehicleSlots_ = readTableCount(counts.text(), kMaxVehicleSlots, kPath, "乗り物の数");
  lines.next();  // header
  // Once the text runs out, next() gives "", so a count above the rows present yields destinations
  // with empty names at (0, 0).
  dests_.resize(static_cast<size_t>(destinations));
  for (TeleportDest& dest : dests_) {
    TableRow row(lines.next(), Separators::Comma);
    dest.setName(row.text());
    dest.setMapName(row.text());
    // x is read into a local first because the order in which two calls in one argument list are
    // evaluated is unspecified.
    const int x = row.number();
    dest.setPosition(x, row.number());
    dest.setRegistered(false);
    dest.allocVehicles(vehicleSlots_);
    for (int slot = 0; slot < vehicleSlots_; ++slot) {
      const int vx = row.number();
      dest.setVehicle(slot, vx, row.number());
    }
  }
  checkTable(text, {.path = kPath,
                    .firstRowLine = 3,
                    .rows = destinations,
                    .end = TableEnd::Count,
                    .countName = "1行目の行き先の数",
                    .cells = 4 + 2 * vehicleSlots_,
                    .textCells = cellBits({0, 1})});  // the name and the map
}

bool TeleportList::isRegistered(int i) const {
  const TeleportDest* d = getEntry(i);
  return d && d->isRegistered();
}

void TeleportList::setRegistered(int i, bool registered) {
  TeleportDest* d = getEntry(i);
  if (!d) {
    errorBox(std::string(kPath) + "\n行き先" + intToStr(i) + "はありません。");
    return;
  }
  d->setRegistered(registered);
}

std::string TeleportList::getName(int i) const {
  const TeleportDest* d = getEntry(i);
  return d ? d->getName() : std::string();
}

std::string TeleportList::getMapName(int i) const {
  const TeleportDest* d = getEntry(i);
  return d ? d->getMapName() : std::string();
}

int TeleportList::getX(int i) const {
  const TeleportDest* d = getEntry(i);
  return d ? d->getX() : 0;
}

int TeleportList::getY(int i) const {
  const TeleportDest* d = getEntry(i);
  return d ? d->getY() : 0;
}

TeleportDest* TeleportList::getEntry(int i) {
  // Forwards to the const version so the bounds check exists once.
  return const_cast<TeleportDest*>(static_cast<const TeleportList*>(this)->getEntry(i));
}

const TeleportDest* TeleportList::getEntry(int i) const {
  return i >= 0 && i < getNum() ? &dests_[static_cast<size_t>(i)] : nullptr;
}
