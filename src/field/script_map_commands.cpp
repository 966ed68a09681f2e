// Event-script commands that move the party between maps ("MoveTo",
// "WarpTo", "ShiftTo", "TeleportTo", "Escape", "RvsDayNight"), change the
// time of day ("SetTime"), tell the player where the party is and what the
// chests hold ("FloorCheck", "X_Ray"), and play the screen effects and
// sounds ("SpellFlash", "Flash", "BlackOut", "ClearEffect", "ChurchSound",
// "FallDownSound", "Wait").
#include <algorithm>
#include <string>
#include <vector>

#include "data/player_party.h"
#include "field/field.h"
#include "field/field_script_table.h"
#include "kit/system.h"
#include "menus/field_commands.h"
#include "menus/msg_cmd.h"
#include "shell/message_boxes.h"
#include "shell/screen_effect.h"
#include "shell/sound_effect.h"

namespace {

constexpr char kNothingHappened[] = "しかし　なにもおこらなかった！";
constexpr char kXRayNothing[] = "しかし　なにも　おこらなかった！";
constexpr char kXRayRed[] = "たからばこの　なかは　あかく\nひかっている。";
constexpr char kXRayBlue[] = "たからばこの　なかは　あおく\nひかっている。";
constexpr char kFloorHead[] = "げんざい\n";
constexpr char kFloorTail[] = "に\nいるようだ。";
// The time of day runs from 0 to 223; night from 128.
constexpr int kLastTime = 223;
constexpr int kNight = 128;
// The longest "Wait": a script cannot freeze the game for longer.
constexpr int kMaxWaitMs = 60000;

// A facing a script gives: 0 up, 1 left, 2 down, 3 right; other values are
// no direction and leave the leader as it stands.
void faceLeader(PlayerParty& party, int dir) {
  if (dir >= 0 && dir <= 3) party.setLeaderDir(dir);
}

// A message of the place left is read there, over that place, before the
// move's sound and transition, and closed: it does not come back over the
// new place, and the event's end has nothing left to wait for.
void readMessageBeforeLeaving(Field& field) {
  EventScript& script = *field.getEventScript();
  MsgCmd& msg = field.getFieldCommands()->getMsgCmd();
  if (!script.isMessageShown() || !msg.isVisible()) return;
  field.waitForKey();
  msg.close();
  script.setMessageShown(false);
}

// The map change of the scripts: the map's music starts (or, when it is the
// piece that was stopped before the move, starts again).
void moveParty(Field& field, const MapDestination& to, bool record) {
  PlayerParty& party = field.getParty();
  const int music = party.getCurrentBgm();
  field.changeMap(to, record);
  if (party.getCurrentBgm() == music) party.resumeBgm();
}

// The message that a spell had no effect: the message window waits for the
// decide or check key, then the text is typed without a sound; the end of
// the event waits again.
void showFailure(Field& field, std::string_view text) {
  field.getEventScript()->setMessageShown(true);
  FieldCommands& commands = *field.getFieldCommands();
  commands.showMsgCmd();
  MsgCmd& msg = commands.getMsgCmd();
  msg.DrawMsg(-1);
  field.waitForKey();
  msg.addMsg(text);
  msg.DrawMsg(-1);
}

// Before a spell's transition: no message, no window.
void clearWindows(Field& field) {
  field.getEventScript()->setMessageShown(false);
  FieldCommands& commands = *field.getFieldCommands();
  commands.getMsgCmd().close();
  commands.closeAll();
}

// The party gets off its vehicle where it stands and gathers.
void leaveVehicle(PlayerParty& party) {
  if (party.getRideIndex() != -1) {
    party.setRide(-1);
  } else {
    party.gatherMembers();
  }
}

// x (or y) of a map change: the party's own when the word is empty.
int coordinate(Field& field, const std::string& word, int current) {
  return word.empty() ? current : field.evalArg(word);
}

// Every move is checked whole (the map and the cell) before any of its
// sound, music, transition or turn: a move refused leaves everything as it
// was, and the script goes on.

// MoveTo map [x] [y] [dir]
void cmdMoveTo(Field& field, const ScriptWords& w) {
  PlayerParty& party = field.getParty();
  const auto to = field.checkDestination(w[1], coordinate(field, w[2], party.getX()),
                                         coordinate(field, w[3], party.getY()));
  if (!to) return;
  readMessageBeforeLeaving(field);
  field.getSound().playFootfall();
  party.stopBgm();
  field.getScreen().blendWipe();
  moveParty(field, *to, true);
  if (!w[4].empty()) faceLeader(party, field.evalArg(w[4]));
}

// WarpTo map [x] [y] [dir]
void cmdWarpTo(Field& field, const ScriptWords& w) {
  PlayerParty& party = field.getParty();
  const auto to = field.checkDestination(w[1], coordinate(field, w[2], party.getX()),
                                         coordinate(field, w[3], party.getY()));
  if (!to) return;
  readMessageBeforeLeaving(field);
  party.stopBgm();
  field.getSound().playWarpIn();
  field.getScreen().warpOut();
  moveParty(field, *to, true);
  if (!w[4].empty()) faceLeader(party, field.evalArg(w[4]));
  field.drawMap(field.getFieldMap()->getMask(party.getX(), party.getY()));
  field.getSound().playWarpOut();
  field.getScreen().warpIn();
}

// ShiftTo map x y [dir]: no sound, music or transition.
void cmdShiftTo(Field& field, const ScriptWords& w) {
  const auto to = field.checkDestination(w[1], field.evalArg(w[2]), field.evalArg(w[3]));
  if (!to) return;
  field.changeMap(*to, true);
  if (!w[4].empty()) faceLeader(field.getParty(), field.evalArg(w[4]));
}

// TeleportTo n: entry n of the teleport list, or -1 the last outside point.
void cmdTeleportTo(Field& field, const ScriptWords& w) {
  if (!field.getFieldMap()->canTeleport()) {
    showFailure(field, kNothingHappened);
    return;
  }
  PlayerParty& party = field.getParty();
  const int n = field.evalArg(w[1]);
  const auto to = field.checkTeleport(n);
  if (!to) return;
  clearWindows(field);
  field.getScreen().blendWipe();
  leaveVehicle(party);
  // Back to the outside point, every vehicle goes back to its home (an
  // entry of the list parks them where it says, through the destination).
  if (n == -1) party.getVehicleList().returnHome();
  moveParty(field, *to, n != -1);
  faceLeader(party, 2);
}

// Escape: back to the last outside point.
void cmdEscape(Field& field, const ScriptWords&) {
  if (!field.getFieldMap()->canEscape()) {
    showFailure(field, kNothingHappened);
    return;
  }
  const auto to = field.checkTeleport(-1);
  if (!to) return;
  clearWindows(field);
  field.getScreen().blendWipe();
  moveParty(field, *to, false);
}

int reversedTime(int time) { return time >= kNight ? 0 : kNight; }

// RvsDayNight: day becomes night and night day; where time stands still the
// party leaves for the last inside point, so the map shows the new time.
void cmdRvsDayNight(Field& field, const ScriptWords&) {
  PlayerParty& party = field.getParty();
  if (field.getFieldMap()->isTimeFlow()) {
    party.setTime(reversedTime(party.getTime()));
    return;
  }
  if (!field.getFieldMap()->canEscape()) {
    showFailure(field, kNothingHappened);
    return;
  }
  const LocatePoint& inside = party.getIndoorPoint();
  const auto to = field.checkDestination(inside.getMapName(), inside.getX(), inside.getY(),
                                         Field::kInsidePointOrigin);
  if (!to) return;
  clearWindows(field);
  field.getScreen().blendWipe();
  party.setTime(reversedTime(party.getTime()));
  moveParty(field, *to, false);
  faceLeader(party, 2);
}

// SetTime t (kept within the day's 0 to 223); where time stands still the
// map is read again for the new time, the party staying where it is.
void cmdSetTime(Field& field, const ScriptWords& w) {
  PlayerParty& party = field.getParty();
  party.setTime(std::clamp(field.evalArg(w[1]), 0, kLastTime));
  FieldMap& map = *field.getFieldMap();
  if (map.isTimeFlow()) return;
  field.keepEventOffMap();
  // The chests already taken stay open in the objects read anew.
  field.loadMap(party.getMapName());
}

void cmdFloorCheck(Field& field, const ScriptWords&) {
  const std::string& floor = field.getFieldMap()->getFloorName();
  showFailure(field, floor.empty() ? std::string(kNothingHappened)
                                   : std::string(kFloorHead) + floor + kFloorTail);
}

// X_Ray: the glow of the chest at the party's cell, else of the one ahead.
void cmdXRay(Field& field, const ScriptWords&) {
  std::vector<MapObject*> chests;
  if (!field.findTreasure(chests) || chests.empty()) {
    showFailure(field, kXRayNothing);
    return;
  }
  const int kind = chests[0]->getTreasureKind();
  showFailure(field, kind == 1 || kind == 3 ? kXRayRed : kXRayBlue);
}

void cmdSpellFlash(Field& field, const ScriptWords&) {
  field.getSound().playSpell();
  field.getScreen().doubleFlash();
}

void cmdFlash(Field& field, const ScriptWords&) { field.getScreen().flash(); }

// BlackOut [b]: the map goes dark; the windows are drawn only when b is 0.
void cmdBlackOut(Field& field, const ScriptWords& w) {
  field.getScreen().blendWipe();
  field.getParty().setBlackOut(true);
  field.getFieldCommands()->setDrawEnabled(field.evalArg(w[1]) == 0);
}

void cmdClearEffect(Field& field, const ScriptWords&) {
  field.getParty().setBlackOut(false);
  field.getFieldCommands()->setDrawEnabled(true);
}

void cmdChurchSound(Field& field, const ScriptWords&) { field.getSound().playChurch(); }

void cmdFallDownSound(Field& field, const ScriptWords&) { field.getSound().playFalldown(); }

// Wait ms (at most a minute).
void cmdWait(Field& field, const ScriptWords& w) {
  const int ms = field.evalArg(w[1]);
  if (ms > 0) kit::waitMs(std::min(ms, kMaxWaitMs));
}

}  // namespace

void registerMapCommands(ScriptTables& tables) {
  ScriptTable<ScriptCommand>& t = tables.commands;
  t.add("MoveTo", cmdMoveTo);
  t.add("WarpTo", cmdWarpTo);
  t.add("ShiftTo", cmdShiftTo);
  t.add("SetTime", cmdSetTime);
  t.add("TeleportTo", cmdTeleportTo);
  t.add("Escape", cmdEscape);
  t.add("RvsDayNight", cmdRvsDayNight);
  t.add("FloorCheck", cmdFloorCheck);
  t.add("X_Ray", cmdXRay);
  t.add("SpellFlash", cmdSpellFlash);
  t.add("BlackOut", cmdBlackOut);
  t.add("ClearEffect", cmdClearEffect);
  t.add("Flash", cmdFlash);
  t.add("ChurchSound", cmdChurchSound);
  t.add("FallDownSound", cmdFallDownSound);
  t.add("Wait", cmdWait);
}
