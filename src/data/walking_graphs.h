// The walking images of a job or a vehicle: a sheet of 16 x 16 tiles, two
// walking frames across and the four directions down (0 up, 1 left, 2 down,
// 3 right), cut into one graphic handle per tile. The object owns its
// handles: loading again replaces them and the destructor deletes them.
#pragma once

#include <string_view>

#include "shell/draw_helpers.h"

class WalkingGraphs {
 public:
  static constexpr int kDirections = 4;
  static constexpr int kFrames = 2;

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
