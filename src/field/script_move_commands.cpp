// Event-script commands that walk the party and the event's own map object
// ("Walk", "WalkGather", "Face", "WalkMO", "FaceMO", "FlipHeads",
// "FlipTails"), set the walking speed and the vehicle ("Speed",
// "SpeedBack", "RideVeh"), and hold the view, the mask layer, the monster
// repel and the floor protection ("ViewConst", "MaskConst", "HolyWalk",
// "ResistBarrier").
#include "data/player_party.h"
#include "field/field.h"
#include "field/field_script_table.h"
#include "field/map_destination.h"
#include "shell/message_boxes.h"

namespace {

constexpr char kBadVehicle[] = "RideVehで指定された乗り物【%d】はありません";
constexpr char kBadCell[] = "RideVehで指定された";
// "HolyWalk" 0 keeps the monsters away for this many steps.
constexpr int kDefaultRepelSteps = 64;

bool isDirection(int dir) { return dir >= 0 && dir <= 3; }

// Walk / WalkGather dir steps [face]: the party walks steps cells (at least
// one); the script waits until the last one is taken. The leader turns to
// dir unless the third word is exactly "0".
void walkParty(Field& field, const ScriptWords& w, bool sideChecks) {
  PlayerParty& party = field.getParty();
  const int dir = field.evalArg(w[1]);
  // A direction that is none would leave the script waiting for a step that
  // never starts.
  if (!isDirection(dir)) return;
  const int steps = field.evalArg(w[2]);
  const bool side1 = sideChecks && field.isSideFree(2);
  const bool side2 = sideChecks && field.isSideFree(3);
  party.startMove(dir, side1, side2, w[3] != "0");
  if (party.getMoveState() != dir) return;
  party.setAutoWalk(steps < 1 ? 1 : steps);
  party.setScriptWait(true);
}

void cmdWalk(Field& field, const ScriptWords& w) { walkParty(field, w, true); }

void cmdWalkGather(Field& field, const ScriptWords& w) { walkParty(field, w, false); }

// Face m dir: walking member m (0 the leader, up to 3) faces dir.
void cmdFace(Field& field, const ScriptWords& w) {
  const int member = field.evalArg(w[1]);
  const int dir = field.evalArg(w[2]);
  if (member < 0 || member > 3 || !isDirection(dir)) return;
  field.getParty().setDir(member, dir);
}

// WalkMO dir steps speed [face]: the event's own object walks max(steps, 1)
// cells; it turns to dir first only when the fourth word evaluates to 0.
void cmdWalkMO(Field& field, const ScriptWords& w) {
  MapObject* object = field.getEventScript()->getEventObject();
  const int dir = field.evalArg(w[1]);
  if (!object || !isDirection(dir)) return;
  if (field.evalArg(w[4]) == 0) object->setDir(dir);
  object->setMoveDir(dir);
  object->setWalkCount(field.evalArg(w[2]));
  object->setSpeed(field.evalArg(w[3]));
  object->setMoveState(-2);
  field.getParty().setScriptWait(true);
}

// The object a word names: the event's own when it is empty, else the map
// object of that index (null when there is none).
MapObject* objectOf(Field& field, const std::string& word) {
  if (word.empty()) return field.getEventScript()->getEventObject();
  return field.getFieldMap()->getMapObject(field.evalArg(word));
}

// FaceMO dir [id]
void cmdFaceMO(Field& field, const ScriptWords& w) {
  const int dir = field.evalArg(w[1]);
  MapObject* object = objectOf(field, w[2]);
  if (object && isDirection(dir)) object->setDir(dir);
}

// FlipHeads [id] / FlipTails [id]: the first or the second image.
void cmdFlipHeads(Field& field, const ScriptWords& w) {
  if (MapObject* object = objectOf(field, w[1])) object->setClosedImage();
}

void cmdFlipTails(Field& field, const ScriptWords& w) {
  if (MapObject* object = objectOf(field, w[1])) object->setOpenImage();
}

void cmdSpeed(Field& field, const ScriptWords& w) {
  field.getParty().getVehicleList().setSpeed(field.evalArg(w[1]));
}

void cmdSpeedBack(Field& field, const ScriptWords&) {
  field.getParty().getVehicleList().restoreSpeed();
}

// RideVeh v [x] [y]: v boards vehicle v, -1 parks the one ridden where the
// party stands; then the party moves to (x, y) on the map (an empty word
// keeps that coordinate; wrapped round a looping map). A cell outside a
// bounded map is refused in a box before anything changes.
void cmdRideVeh(Field& field, const ScriptWords& w) {
  PlayerParty& party = field.getParty();
  const int v = field.evalArg(w[1]);
  if (v >= party.getVehicleList().getCount()) {
    errorBoxF(kBadVehicle, v);
    return;
  }
  int x = w[2].empty() ? party.getX() : field.evalArg(w[2]);
  int y = w[3].empty() ? party.getY() : field.evalArg(w[3]);
  const FieldMap& map = *field.getFieldMap();
  const MapShape shape = shapeOf(map);
  if ((x != party.getX() || y != party.getY()) && !placeOnMap(shape, x, y)) {
    errorBox(std::string(kBadCell) + cellOutsideText(map.getMapName(), shape, x, y));
    return;
  }
  if (v >= 0) {
    party.setRide(v);
  } else if (party.getRideIndex() != -1) {
    party.setRide(-1);
  } else {
    party.gatherMembers();
  }
  if (x != party.getX() || y != party.getY()) party.placeAt(x, y, party.isViewConst());
}

void cmdViewConst(Field& field, const ScriptWords& w) {
  field.getParty().setViewConst(field.evalArg(w[1]) != 0);
}

// MaskConst [b]: the mask layer stays that of the party's cell (b not 0).
void cmdMaskConst(Field& field, const ScriptWords& w) {
  PlayerParty& party = field.getParty();
  const int held =
      field.evalArg(w[1]) != 0 ? field.getFieldMap()->getMask(party.getX(), party.getY()) : -1;
  party.setMaskConst(held);
}

// HolyWalk n: n repel steps, 64 for 0, none for a negative (or empty) n.
void cmdHolyWalk(Field& field, const ScriptWords& w) {
  const int n = field.evalArg(w[1]);
  field.getParty().setHolyWalk(n == 0 ? kDefaultRepelSteps : n);
}

void cmdResistBarrier(Field& field, const ScriptWords&) { field.getParty().setResistBarrier(true); }

}  // namespace

void registerMoveCommands(ScriptTables& tables) {
  ScriptTable<ScriptCommand>& t = tables.commands;
  t.add("WalkMO", cmdWalkMO);
  t.add("FaceMO", cmdFaceMO);
  t.add("FlipHeads", cmdFlipHeads);
  t.add("FlipTails", cmdFlipTails);
  t.add("Walk", cmdWalk);
  t.add("WalkGather", cmdWalkGather);
  t.add("Face", cmdFace);
  t.add("Speed", cmdSpeed);
  t.add("SpeedBack", cmdSpeedBack);
  t.add("ViewConst", cmdViewConst);
  t.add("MaskConst", cmdMaskConst);
  t.add("RideVeh", cmdRideVeh);
  t.add("HolyWalk", cmdHolyWalk);
  t.add("ResistBarrier", cmdResistBarrier);
}
