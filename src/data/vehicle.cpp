/*
 * Reads one vehicle row and cuts its walking sheet into images. It keeps the vehicle's parked
 * cell, facing and optional home cell. It draws the vehicle only on the cell where it is parked
 * and only while it is owned; draw uses the handles that read loaded.
 */
#include "data/vehicle.h"

#include "data/data_names.h"
#include "data/table_reader.h"
#include "shell/draw_helpers.h"
#include "shell/message_boxes.h"

void Vehicle::read(std::string_view line) {
  TableRow row(line, Separators::CommaAndBlank);
  name_ = row.text();
  mapName_ = row.text();
  moveType_ = row.number();
  boardKind_ = row.number();
  encounters_ = row.number() != 0;
  speed_ = row.number();
  autoMove_ = row.number() != 0;
  // The old handles are dropped first, so a re-read row whose image fails to load leaves no stale
  // picture behind.
  graphs_.clear();
  if (name_.empty()) return;  // a row left empty: no picture to look for
  if (!isSafeFileName(name_, kNameMax)) {
    errorBox(std::string(kFolder) + "Vehicle.csv\n乗り物の名前「" + quoteForBox(name_) + "」は使えません。");
    return;
  }
  graphs_.load(std::string(kFolder) + name_ + ".bmp");
}

void Vehicle::setHome(int x, int y) {
  hasHome_ = true;
  homeX_ = x;
  homeY_ = y;
}

void Vehicle::returnHome() {
  if (!hasHome_) return;
  parkX_ = homeX_;
  parkY_ = homeY_;
}

void Vehicle::resetToStart() {
  available_ = false;
  direction_ = kStartDirection;
  parkX_ = hasHome_ ? homeX_ : 0;
  parkY_ = hasHome_ ? homeY_ : 0;
}

void Vehicle::draw(int cellX, int cellY, int screenX, int screenY, int frame) const {
  // Both coordinates must match the cell being drawn. get returns -1 for a frame outside 0 to 1,
  // and then nothing is drawn.
  if (!available_ || parkX_ != cellX || parkY_ != cellY) return;
  const int handle = graphs_.get(direction_, frame);
  if (handle != -1) drawGraph2x(screenX, screenY, handle, true);
}
