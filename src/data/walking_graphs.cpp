/*
 * Owns the eight tile handles of a walking sheet, with -1 marking an empty slot. A move hands the
 * handles over and empties the source, and clear or the destructor deletes them. sheetProblem
 * tests a sheet by loading it once and deleting it again.
 */
#include "data/walking_graphs.h"

#include <utility>

#include "kit/files.h"
#include "kit/graphics.h"
#include "shell/text_format.h"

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
  // The table must hold -1 before the move assignment runs, because that assignment calls clear,
  // which would delete whatever the uninitialised slots contained.
  fillEmpty(table_);
  *this = std::move(other);
}

WalkingGraphs& WalkingGraphs::operator=(WalkingGraphs&& other) noexcept {
  if (this != &other) {
    clear();
    for (int d = 0; d < kDirections; ++d) {
      for (int f = 0; f < kFrames; ++f) {
        table_[d][f] = other.table_[d][f];
        // The source is emptied so that its destructor cannot delete handles this object now owns.
        other.table_[d][f] = -1;
      }
    }
  }
  return *this;
}

std::string WalkingGraphs::sheetProblem(std::string_view path) {
  const std::string where(path);
  if (!kit::fileExists(path)) return where + "がありません";
  const int whole = kit::loadGraph(path);
  int w = 0;
  int h = 0;
  const bool read = kit::getGraphSize(whole, w, h);
  // The whole image is deleted before any return, so a failed size read still frees its handle.
  kit::deleteGraph(whole);
  if (!read) return where + "は画像として読めません";
  if (w < kSheetWidth || h < kSheetHeight) {
    return where + formatStr("の大きさは%dx%dです。", w, h) +
           formatStr("横%d、縦%dの画像にしてください", kSheetWidth, kSheetHeight) +
           formatStr("（%dx%dの絵が横に%d、縦に%d）", kTile, kTile, kFrames, kDirections);
  }
  return std::string();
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
