// The map status window: the map parameters of the edited map (the values of
// MapParam.csv and the map's size) in edits, check boxes and two combo
// boxes. OK writes every control back into the map in memory and closes;
// Cancel says "キャンセルします" and closes without a change. The close box
// and Escape close without a change too, after asking whether to drop what
// was typed when anything was. Nothing is written to a file here: the
// save-all does that.
//
// Entry point: MapStatusEditer editer(instance, &map); editer.doModal();
// then isApplied() tells whether the map changed.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "editors/editer_common.h"
#include "editors/frame_wnd.h"

class FieldMap;
struct MapShape;

class MapStatusEditer : public FWKZR {
 public:
  // Control ids.
  enum : int {
    kMapIdId = 0,
    kWidthId = 1,
    kHeightId = 2,
    kOkId = 3,
    kCancelId = 4,
    kEncountId = 5,
    kTeleportId = 6,
    kEscapeId = 7,
    kOutsideId = 8,
    kExitMapId = 9,
    kExitXId = 10,
    kExitYId = 11,
    kExitTypeId = 12,
    kMaskUsedId = 13,
    kMaskNameId = 14,  // to 18
    kSpellSealedId = 19,
    kCarriageId = 20,
    kVehicleId = 21,
    kFloorId = 22,
    kCoordId = 23,
    kTimeFlowId = 24,
    kFixedTimeId = 25,
    kDayEventId = 26,
    kNightEventId = 27,
    kBgmId = 29,
    kForbiddenId = 30,
  };

  MapStatusEditer(kit::ui::Instance instance, FieldMap* map);

  int onCommand(WParam wParam, LParam lParam) override;
  int onClose(WParam wParam, LParam lParam) override;
  // Remembers where the window stood (moved by the person or not): the next
  // map status window of the run opens there.
  int onDestroy(WParam wParam, LParam lParam) override;

  // Writes every control back into the map, in this order: map id; width and
  // height, then the map is resized; encounters, teleport, escape; the
  // outside kind; the exit (its map name cut to 67 bytes on a character
  // boundary) and its type; the mask flag and names; spells sealed, carriage
  // level, vehicles, floor name, coordinates, time flow, fixed time, BGM, day
  // and night events; the forbidden numbers. Refused with a box naming the
  // field, and nothing changed, when a number box holds no whole number or
  // one outside its range (width and height 1..256, exit x and y 0..255,
  // fixed time 0..223, forbidden numbers 0 and up), when a name could not be
  // stored (a comma, a blank or a line end in it; a file or map name that is
  // not one plain path component) or the outside kind names no tile kind;
  // when the new size, or the end of the loop, would leave outside the map
  // what stands on it now (the party's cell or places, a vehicle it owns, a
  // place the title would then refuse in the new-book template or a save
  // book, a placed object; see shapeChangeProblem); and when the exit's cell
  // lies outside its target map, a map that exists and can be read.
  bool apply();
  bool isApplied() const { return applied; }

  // Why the forbidden edit's text cannot be taken ("" when it can): each
  // field (fields are separated by commas and blanks) must be a number, 0 or
  // more (-1 would end the file's list).
  static std::string forbiddenProblem(const std::string& text);
  // The forbidden numbers of a text forbiddenProblem took: every field in
  // order, empty fields (two commas in a row) skipped.
  static std::vector<int> parseForbidden(const std::string& text);
  // The window's width: the widest row (the floor name's edit) and its margins.
  static constexpr int kWidth = 340;

 private:
  void createTopControls();
  void createControls();
  void createButtons();
  // What cannot be stored (naming the field and its box), none when everything can.
  editer::Problem problem() const;
  // Why the exit's cell cannot be taken, the map in its new shape.
  editer::Problem exitProblem(const MapShape& shape) const;
  Handle addCheck(int y, int id, const char* text, bool ticked, int x = 10, int width = 132,
                  uint32_t extraStyle = 0);
  Handle addEditAt(int x, int y, int width, int id, const std::string& text);
  std::string text(Handle edit) const;

  // Where the last map status window of the run stood when it closed.
  static inline std::optional<kit::ui::Rect> lastPlace;

  FieldMap* map;
  int rowY = 0;
  int rowHeight = 22;
  bool applied = false;
  editer::ControlSnapshot shown;
  Handle mapIdEdit, widthEdit, heightEdit;
  Handle encountCheck, teleportCheck, escapeCheck;
  Handle outsideEdit, exitTypeCombo, exitMapEdit, exitXEdit, exitYEdit;
  Handle maskUsedCheck;
  std::array<Handle, 5> maskNameEdits{};
  Handle spellSealedCheck, carriageCombo, vehicleCheck, floorEdit, coordCheck, timeFlowCheck;
  Handle fixedTimeEdit, dayEventCheck, nightEventCheck, bgmEdit, forbiddenEdit;
};
