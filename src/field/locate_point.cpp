/*
 * Builds a LocatePoint and stores its map name, cut to kMaxMapName bytes at a character boundary.
 */
#include "field/locate_point.h"

#include "kit/encoding.h"

LocatePoint::LocatePoint(std::string_view mapName, int mapId, int x, int y)
    : mapId_(mapId), x_(x), y_(y) {
  setMapName(mapName);
}

void LocatePoint::setMapName(std::string_view name) {
  size_t end = 0;
  while (end < name.size()) {
    size_t step = (kit::isLeadByte(static_cast<unsigned char>(name[end])) && end + 1 < name.size()) ? 2 : 1;
    // At end 66, a two-byte character would reach byte 68, so it is dropped whole.
    if (end + step > kMaxMapName) break;
    end += step;
  }
  mapName_.assign(name.substr(0, end));
}
