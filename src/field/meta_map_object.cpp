/*
 * Keeps the eight graphic slots of a kind, indexed direction × 2 + frame, with -1 meaning empty.
 * Each slot owns its handle: a handle is deleted when it is replaced or cleared, and a handle
 * shared by several slots is deleted only once. loadImage checks the name and sizes, then cuts the
 * image into a temporary array. The old slots are cleared and filled only after the cut succeeds,
 * so a failed load keeps the old graphics. Draw and getGraph read through the same slots.
 */
#include "field/meta_map_object.h"

#include <algorithm>

#include "data/data_names.h"
#include "kit/graphics.h"
#include "shell/draw_helpers.h"
#include "shell/message_boxes.h"

// Filling with -1 leaves the destructor's clearGraphs nothing to delete when no image was ever
// loaded.
MetaMapObject::MetaMapObject() { graphs_.fill(-1); }

MetaMapObject::~MetaMapObject() { clearGraphs(); }

void MetaMapObject::Draw(int x, int y, int direction, int frame) const {
  const int handle = getGraphAt(direction, frame);
  if (handle != -1) drawGraph2x(x, y, handle, true);
}

int MetaMapObject::getGraph(int i) const {
  return (i >= 0 && i < kGraphs) ? graphs_[static_cast<size_t>(i)] : -1;
}

int MetaMapObject::getGraphAt(int direction, int frame) const {
  if (direction < 0 || direction > 3 || frame < 0 || frame > 1) return -1;
  // For example, direction 3 and frame 1 read slot 7.
  return graphs_[static_cast<size_t>(direction * 2 + frame)];
}

void MetaMapObject::setGraph(int i, int handle) {
  if (i < 0 || i >= kGraphs) return;
  const int old = graphs_[static_cast<size_t>(i)];
  graphs_[static_cast<size_t>(i)] = handle;
  // The search runs after the store. For example, if slots 0 and 1 hold handle 5 and setGraph(0,
  // 9) runs, slot 1 still holds 5, so 5 is not deleted.
  if (old != -1 && old != handle && std::find(graphs_.begin(), graphs_.end(), old) == graphs_.end())
    kit::deleteGraph(old);
}

void MetaMapObject::clearGraphs() {
  for (size_t i = 0; i < graphs_.size(); ++i) {
    const int handle = graphs_[i];
    if (handle == -1) continue;
    // A tile image may sit in several slots: delete it once.
    for (size_t j = i; j < graphs_.size(); ++j)
      if (graphs_[j] == handle) graphs_[j] = -1;
    kit::deleteGraph(handle);
  }
}

int MetaMapObject::loadImage(std::string_view imageName, int columns, int rows, int width,
                             int height) {
  // The name is stored before it is checked, so a rejected or failed name is still the one
  // getImageName returns.
  setImageName(imageName);
  if (!isSafeFileName(imageName, kImageNameMax)) {
    // An empty name fails without a box.
    if (!imageName.empty())
      errorBox(std::string(kObjectImageFolder) + std::string(imageName) +
               "\nは使えない画像の名前です");
    return -1;
  }
  // The slot stride is 2, so at most 2 columns fit, and 4 rows fill all 8 slots.
  if (columns < 1 || columns > 2 || rows < 1 || rows > 4) return -1;
  if (width < 1 || width > 256 || height < 1 || height > 256) return -1;
  std::array<int, kGraphs> tiles;
  tiles.fill(-1);
  const std::string path = std::string(kObjectImageFolder) + std::string(imageName);
  // The sizes are in 16-pixel cells: columns 2, rows 4, width 1, height 2 give 8 tiles of 16 × 32
  // pixels.
  if (kit::loadDivGraph(path, columns * rows, columns, rows, width * 16, height * 16,
                        tiles.data()) != 0)
    return -1;
  clearGraphs();
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      graphs_[static_cast<size_t>(r * 2 + c)] = tiles[static_cast<size_t>(r * columns + c)];
  return 0;
}
