#include "editors/map_shape_change.h"

#include <optional>
#include <vector>

#include "data/player_party.h"
#include "data/vehicle_list.h"
#include "field/field.h"
#include "field/field_map.h"
#include "field/map_object.h"
#include "shell/text_format.h"

namespace {

class ShapeChange {
 public:
  ShapeChange(const FieldMap& map, const MapShape& to)
      : map_(map), name_(map.getMapName()), from_(shapeOf(map)), to_(to) {}

  // A place on some map that the game takes (the cell brought onto the map
  // as it brings it): said with what stands there when it lies on this map
  // now and would not with the new shape.
  std::optional<std::string> place(const std::string& what, std::string_view mapName, int x,
                                   int y) const {
    if (!isSameMap(mapName, name_)) return std::nullopt;
    int nowX = x, nowY = y, thenX = x, thenY = y;
    if (!placeOnMap(from_, nowX, nowY) || placeOnMap(to_, thenX, thenY)) return std::nullopt;
    return what + cellOutsideText(name_, to_, x, y);
  }

  std::optional<std::string> party(const PlayerParty& p) const {
    const struct {
      std::string what;
      std::string map;
      int x, y;
    } places[] = {
        {"パーティーのいる", p.getMapName(), p.getX(), p.getY()},
        {std::string(Field::kRestartOrigin) + "の", p.getRestartMap(), p.getRestartX(),
         p.getRestartY()},
        {std::string(Field::kReturnPointOrigin) + "の", p.getOutdoorPoint().getMapName(),
         p.getOutdoorPoint().getX(), p.getOutdoorPoint().getY()},
        {std::string(Field::kInsidePointOrigin) + "の", p.getIndoorPoint().getMapName(),
         p.getIndoorPoint().getX(), p.getIndoorPoint().getY()},
    };
    for (const auto& at : places)
      if (auto problem = place(at.what, at.map, at.x, at.y)) return problem;
    // The vehicle aboard goes with the party; only an owned one is ever drawn
    // or boarded where it is parked.
    const VehicleList& vehicles = p.getVehicleList();
    for (int i = 0; i < vehicles.getCount(); ++i) {
      const Vehicle& v = *vehicles.getVehicle(i);
      if (!v.isAvailable() || i == p.getRideIndex()) continue;
      if (auto problem = place("乗り物「" + v.getName() + "」の", v.getMapName(), v.getParkX(),
                               v.getParkY()))
        return problem;
    }
    return std::nullopt;
  }

  // The template and the save books, each read as the title reads it, now
  // and with the map saved in its new shape.
  std::optional<std::string> books(const PlayerParty& p) const {
    std::vector<std::string> now;
    now.push_back(p.templateProblem());
    for (int b = 0; b < PlayerParty::kBookCount; ++b) now.push_back(p.savedBookProblem(b));
    const PlannedMapShape saved(name_, to_);
    if (now[0].empty()) {
      if (std::string then = p.templateProblem(); !then.empty())
        return then + "\n新しいぼうけんのしょが作れなくなります";
    }
    for (int b = 0; b < PlayerParty::kBookCount; ++b) {
      if (!now[static_cast<size_t>(b) + 1].empty()) continue;
      if (std::string then = p.savedBookProblem(b); !then.empty())
        return then + formatStr("\nぼうけんのしょ%dが開けなくなります", b + 1);
    }
    return std::nullopt;
  }

  // A placed object's first cell (where the editor shows it and the file
  // keeps it).
  std::optional<std::string> objects() const {
    std::optional<std::string> first;
    int more = 0;
    for (int i = 0; i < map_.getMapObjectCount(); ++i) {
      const MapObject& o = *map_.getMapObject(i);
      if (o.getId() == -1) continue;
      const int x = o.getInitX(), y = o.getInitY();
      if (!liesOn(from_, x, y) || liesOn(to_, x, y)) continue;
      if (first) {
        ++more;
      } else {
        first = FieldMap::describeObject(i) + "の" + cellOutsideText(name_, to_, x, y);
      }
    }
    if (first && more > 0) *first += formatStr("\nほかに%d個の配置もマップの外になります", more);
    return first;
  }

 private:
  const FieldMap& map_;
  std::string name_;
  MapShape from_;
  MapShape to_;
};

}  // namespace

std::string shapeChangeProblem(const FieldMap& map, const MapShape& to, const PlayerParty* party) {
  const ShapeChange change(map, to);
  std::optional<std::string> problem;
  if (party) problem = change.party(*party);
  if (!problem && party) problem = change.books(*party);
  if (!problem) problem = change.objects();
  return problem ? *problem + "。" : std::string();
}
