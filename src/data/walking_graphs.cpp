#include "data/walking_graphs.h"

#include <utility>

#include "kit/graphics.h"

namespace {

void fillEmpty(CharaGraphTable& table) {
  for (auto& row : table) {
    for (int& handle : row) handle = -1;
  }
}

}  // namespace

WalkingGraphs::WalkingGraphs() { fillEmpty(table_); }

WalkingGraphs::~WalkingGraphs() { clear(); }

WalkingGraphs::WalkingGraphs(WalkingGraphs&& other) noexcept {
  fillEmpty(table_);
  *this = std::move(other);
}

WalkingGraphs& WalkingGraphs::operator=(WalkingGraphs&& other) noexcept {
  if (this != &other) {
    clear();
    for (int d = 0; d < kDirections; ++d) {
      for (int f = 0; f < kFrames; ++f) {
        table_[d][f] = other.table_[d][f];
        other.table_[d][f] = -1;
      }
    }
  }
  return *this;
}

bool WalkingGraphs::load(std::string_view path) { return loadCharaGraph(path, table_); }

int WalkingGraphs::get(int direction, int frame) const {
  if (direction < 0 || direction >= kDirections || frame < 0 || frame >= kFrames) return -1;
  return table_[direction][frame];
}

void WalkingGraphs::clear() {
  for (auto& row : table_) {
    for (int& handle : row) {
      kit::deleteGraph(handle);
      handle = -1;
    }
  }
}
