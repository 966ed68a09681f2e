// The walking images of a job or a vehicle: a sheet of 16 x 16 tiles, two
// walking frames across and the four directions down (0 up, 1 left, 2 down,
// 3 right), cut into one graphic handle per tile. The object owns its
// handles: loading again replaces them and the destructor deletes them.
#pragma once

#include <string>
#include <string_view>

#include "shell/draw_helpers.h"

class WalkingGraphs {
 public:
  static constexpr int kDirections = 4;
  static constexpr int kFrames = 2;
  // A sheet is at least this large: 16 x 16 tiles, two across, four down.
  static constexpr int kTile = 16;
  static constexpr int kSheetWidth = kTile * kFrames;
  static constexpr int kSheetHeight = kTile * kDirections;

  // Why the sheet at the path cannot be cut into the eight tiles: the
  // path and what is wrong (no file, not an image, too small), as a box
  // shows it; "" when load would succeed. A larger sheet is cut from its
  // top-left corner.
  static std::string sheetProblem(std::string_view path);

  WalkingGraphs();
  ~WalkingGraphs();
  WalkingGraphs(const WalkingGraphs&) = delete;
  WalkingGraphs& operator=(const WalkingGraphs&) = delete;
  WalkingGraphs(WalkingGraphs&& other) noexcept;
  WalkingGraphs& operator=(WalkingGraphs&& other) noexcept;

  // Cuts the sheet at the path into the eight tiles, deleting the handles it
  // replaces. False, with the handles left as they were, when the image
  // cannot be loaded.
  bool load(std::string_view path);
  // The handle for a direction and a frame; -1 when nothing is loaded or
  // either index is outside its range.
  int get(int direction, int frame) const;
  bool isLoaded() const { return table_[0][0] != -1; }
  // Deletes every handle; get gives -1 afterwards.
  void clear();

 private:
  CharaGraphTable table_;
};
