// Field: the move test with pushing and vehicles, the side test, the moves
// of map objects, the work after each step (map exits, time, damage floors,
// poison, the repel count, step-on events, boarding, random encounters and
// the map's step script) and the scripted walk of the event's object.
#include <algorithm>
#include <array>

#include "data/pc.h"
#include "data/player_party.h"
#include "field/field.h"
#include "menus/field_commands.h"
#include "menus/msg_cmd.h"
#include "shell/game_terms.h"
#include "shell/message_boxes.h"
#include "shell/screen_effect.h"
#include "shell/shared_values.h"
#include "shell/text_format.h"

namespace {

bool isDirection(int dir) { return dir >= 0 && dir <= 3; }

// Cells and steps are added wide: a cell at the end of int plus a step is
// outside the map, not round at the other end of int.
bool insideMap(const FieldMap& map, long long x, long long y) {
  return x >= 0 && y >= 0 && x < map.getWidth() && y < map.getHeight();
}

// A cell one step (or steps) on in a direction, wide.
long long stepped(int v, int delta, int steps = 1) { return static_cast<long long>(v) + delta * steps; }

// The last object of the list with collision (entry bits not -1); null when none.
MapObject* lastColliding(const std::vector<MapObject*>& objects) {
  for (auto it = objects.rbegin(); it != objects.rend(); ++it)
    if ((*it)->getEnterMask() != -1) return *it;
  return nullptr;
}

// A script with no line but "EOF" and empty ones.
bool isEmptyScript(std::string_view text) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    if (line == "EOF") return true;
    if (!line.empty()) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

int Field::nextX(int x, int dir) const { return map_->loopX(stepped(x, getDx(dir))); }

int Field::nextY(int y, int dir) const { return map_->loopY(stepped(y, getDy(dir))); }

bool Field::canMove(int dir, int mask) {
  PlayerParty& p = *party_;
  const int x = p.getX();
  const int y = p.getY();
  // Over the edge of a bounded map only to its exit map: a map that names
  // none keeps the party in, whatever its outside kind lets pass.
  if (!map_->isLoopMap() && !insideMap(*map_, stepped(x, getDx(dir)), stepped(y, getDy(dir))))
    return !map_->getExitPoint().getMapName().empty() && map_->getOutsideCell().canEnter(mask);
  const int nx = nextX(x, dir);
  const int ny = nextY(y, dir);
  std::vector<MapObject*>& found = aheadFound_;
  getObjectsAt(nx, ny, found, -1, -1);
  bool decided = false;
  bool answer = false;
  for (auto it = found.rbegin(); it != found.rend() && !decided; ++it) {
    MapObject* o = *it;
    if (o->getEnterMask() == -1) continue;
    if (o->isPushable() && p.getPushedObject() == -1) {
      if (!canPushTo(dir, kMaskObject)) {
        p.setPushedObject(-1);
        return false;
      }
      p.setPushedObject(o->getId());
      continue;
    }
    decided = true;
    const bool boardedKindZero = p.getRideIndex() != -1 && p.getRideKind() == 0;
    if (p.getVehicleList().findParked(nx, ny, 0) != -1) {
      answer = true;
    } else if (boardedKindZero && o->canEnter(kMaskFoot)) {
      p.setRide(-1);
      answer = true;
    } else {
      answer = o->canEnter(mask);
    }
  }
  if (!decided) answer = vehicleOrCell(nx, ny, mask);
  // A pushed object moves one cell ahead of the party and animates the step;
  // a refused move pushes nothing.
  if (MapObject* pushed = map_->getMapObject(p.getPushedObject()); pushed && answer) {
    pushed->setMoveDir(dir);
    pushed->moveStep(map_->getWidth(), map_->getHeight());
    pushed->setMoveState(dir);
    pushed->update();
  } else if (!answer) {
    p.setPushedObject(-1);
  }
  return answer;
}

bool Field::vehicleOrCell(int x, int y, int mask) {
  PlayerParty& p = *party_;
  // A vehicle boarded by walking onto it admits the party on foot too (on
  // the water where it lies): that step is how it is boarded.
  if (p.getVehicleList().findParked(x, y, 0) != -1) return true;
  if (p.getRideIndex() != -1 && p.getRideKind() == 0 && map_->canEnterCell(x, y, kMaskFoot)) {
    p.setRide(-1);
    return true;
  }
  return map_->canEnterCell(x, y, mask);
}

bool Field::isSideFree(int side) {
  PlayerParty& p = *party_;
  const int d = p.getDir(1);
  const int turned = side == 2 ? (d + 1) % 4 : (d + 3) % 4;
  const int x = map_->loopX(stepped(p.getFormationX(1), getDx(d)) + getDx(turned));
  const int y = map_->loopY(stepped(p.getFormationY(1), getDy(d)) + getDy(turned));
  std::vector<MapObject*>& found = sideFound_;
  getObjectsAt(x, y, found, -1, -1);
  if (MapObject* o = lastColliding(found)) return o->canEnter(kMaskFoot);
  return map_->canEnterCell(x, y, kMaskFoot);
}

bool Field::canPushTo(int dir, int mask) {
  const long long tx = stepped(party_->getX(), getDx(dir), 2);
  const long long ty = stepped(party_->getY(), getDy(dir), 2);
  // Nothing is pushed off the edge of a bounded map.
  if (!map_->isLoopMap() && !insideMap(*map_, tx, ty)) return false;
  const int x = map_->loopX(tx);
  const int y = map_->loopY(ty);
  std::vector<MapObject*>& found = pushFound_;
  getObjectsAt(x, y, found, -1, -1);
  if (MapObject* o = lastColliding(found)) return o->canEnter(mask);
  return vehicleOrCell(x, y, mask);
}

bool Field::canObjectMove(int x, int y, int dir, int mask) const {
  const PlayerParty& p = *party_;
  if (!map_->isLoopMap() && !insideMap(*map_, stepped(x, getDx(dir)), stepped(y, getDy(dir))))
    return false;
  const int tx = nextX(x, dir);
  const int ty = nextY(y, dir);
  const int walkers = std::min(p.getMemberCountOutside(), PlayerParty::kWalkers);
  for (int i = 0; i < walkers; ++i)
    if (p.getMemberX(i) == tx && p.getMemberY(i) == ty) return false;
  const int step = p.getMoveState();
  if (isDirection(step) && nextX(p.getX(), step) == tx && nextY(p.getY(), step) == ty)
    return false;
  return map_->canEnter(tx, ty, p.getTime(), mask);
}

int Field::checkStepOnEvent() {
  std::vector<MapObject*>& found = stepFound_;
  getObjectsAt(party_->getX(), party_->getY(), found, StartMethod::kRide, -1);
  const int ride = party_->getRideIndex();
  for (MapObject* o : found) {
    if (!o->isStepOnBy(ride)) continue;
    startEvent(o, kBeginStep, 0);
    setMode(kModeScript);
    return 1;
  }
  return 0;
}

void Field::checkStep() {
  PlayerParty& p = *party_;
  if (p.getMoveState() != -2) {
    checkObjectMoves();
    return;
  }
  const int oldMask = map_->getMask(p.getX(), p.getY());
  if (p.getAutoWalk() > 0) {
    // A scripted walk: no exit, no time, no floors, poison or repel count.
    p.moveParty(map_->getWidth(), map_->getHeight());
    p.setAutoWalk(p.getAutoWalk() - 1);
    p.setMoveState(-1);
    if (p.getAutoWalk() == 0) {
      p.setScriptWait(false);
    } else {
      p.startMove(p.getLeaderDir(), true, true, true);
    }
  } else {
    p.setMoveState(-1);
    const int dir = p.getLeaderDir();
    if (!map_->isLoopMap() &&
        !insideMap(*map_, stepped(p.getX(), getDx(dir)), stepped(p.getY(), getDy(dir)))) {
      // Called off: the party stays on the edge cell, facing out. Taps made
      // during the step toward the edge, and the arrows held down, belong to
      // the walk just called off. So it is when the exit map cannot be
      // entered (said in a box naming the exit's line): the party does not
      // step off the map, and a held arrow does not raise the box again.
      if (!mayEnterExitMap() || !mayLeaveMap(MapLeave::WalkOff)) {
        tapCount_ = 0;
        spendArrowsAfterStaying();
        return;
      }
      edgeLeft_.emplace(map_->getMapName(), map_->getID(), p.getX(), p.getY());
      p.stepForward();
      startMapExit();
      return;
    }
    p.moveParty(map_->getWidth(), map_->getHeight());
    if (map_->isTimeFlow()) p.advanceTime();
    p.setPushedObject(-1);
    stepFloorDamage();
    if (checkAnnihilation(true)) return;
    stepPoison();
    if (checkAnnihilation(true)) return;
    stepRepel();
  }
  const int newMask = map_->getMask(p.getX(), p.getY());
  if (p.getMaskConst() == -1 && newMask != oldMask) {
    if (map_->isLoopMap()) {
      maskTransitionLoop(oldMask, newMask);
    } else {
      maskTransitionBounded(oldMask, newMask);
    }
    // The keys are read again after the opening: an arrow pressed in this
    // frame's read is kept first, so a tap let go meanwhile still walks.
    if (p.getMode() == kModeWalk) keepTapsDuringStep();
    p.updateKeys();
  }
  if (script_.getEventObject()) return;
  if (!p.isSkipStepEvent() && checkStepOnEvent()) return;
  if (checkVehicleStep() == 1) {
    setMode(kModeScript);
    return;
  }
  if (isEncounter()) {
    setMode(kModeBattle);
    return;
  }
  // The map's step script runs while the party keeps walking. A map without
  // one (no text, or a text that only ends) starts nothing: an empty script
  // would still end one frame later and close a menu opened meanwhile.
  const std::string& stepScript = map_->getMapEvent();
  if (!isEmptyScript(stepScript))
    runScriptText(stepScript, kBeginStep, 0, map_->getFolder() + "MapEvent.txt");
}

std::string Field::exitLinePlace() const {
  return map_->getFolder() + "MapParam.csv の" + intToStr(FieldMap::kExitParamLine) +
         "行目（出口）";
}

bool Field::mayEnterExitMap() {
  const BoxNote place([this] { return "場所：" + exitLinePlace(); });
  const LocatePoint& exit = map_->getExitPoint();
  return checkDestination(exit.getMapName(), exit.getX(), exit.getY()).has_value();
}

void Field::startMapExit() {
  const LocatePoint& exit = map_->getExitPoint();
  const char* format = "MoveTo %s,%d,%d\nEOF";
  if (map_->getExitType() == 1) format = "[FallDown %s,%d,%d]\nEOF";
  if (map_->getExitType() == 2) format = "WarpTo %s,%d,%d\nEOF";
  runScriptText(formatStr(format, exit.getMapName(), exit.getX(), exit.getY()), kBeginStep, 0,
                exitLinePlace(), ScriptSource::OneLine);
  setMode(kModeScript);
}

bool Field::isEncounter() const {
  const PlayerParty& p = *party_;
  const int x = p.getX();
  const int y = p.getY();
  const bool day = p.isDaytime();
  const EncountPattern& pattern = map_->getEncountPattern(x, y);
  return map_->isEncount() && p.canEncounter(pattern.getId()) && pattern.isActiveAt(day) &&
         checkProb(map_->getCell(x, y).getEncountRate(day));
}

void Field::checkObjectMoves() {
  if (MapObject* object = script_.getEventObject()) {
    if (stepScriptObject(object)) party_->setScriptWait(false);
    return;
  }
  for (int i = 0; i < map_->getMapObjectCount(); ++i) {
    MapObject* o = map_->getMapObject(i);
    if (o->getMoveState() != -3) continue;
    if (canObjectMove(o->getX(), o->getY(), o->getMoveDir(), kMaskObject)) {
      o->moveStep(map_->getWidth(), map_->getHeight());
      o->setMoveState(o->getDir());
    } else {
      o->setMoveDir(-1);
      o->setMoveState(-1);
    }
  }
}

bool Field::stepScriptObject(MapObject* object) {
  if (!object) return false;
  const int state = object->getMoveState();
  if (state == -2) {
    // The scripting command asked for a walk: its first step.
    walkingObject_ = object;
    walkingDir_ = object->getMoveDir();
    scriptedStep(object);
    return false;
  }
  if (object != walkingObject_) {
    if (isDirection(state)) object->update();
    return false;
  }
  if (isDirection(state)) {
    object->update();
    if (object->getMoveState() != -1) return false;
  }
  // A step of the walk has been animated: the next one, or the walk is over.
  if (object->getWalkCount() > 0) {
    scriptedStep(object);
    return false;
  }
  walkingObject_ = nullptr;
  object->setSpeed(2);
  return true;
}

void Field::scriptedStep(MapObject* object) {
  // The object's own update forgets the direction at the end of each step.
  object->setMoveDir(walkingDir_);
  object->moveStep(map_->getWidth(), map_->getHeight());
  object->decWalkCount();
  object->setMoveState(walkingDir_);
}

void Field::stepFloorDamage() {
  PlayerParty& p = *party_;
  if (p.getRideIndex() != -1) return;
  // The living members are listed first, so that one dying on the way does
  // not move the next one's place. At most four walk outside; a fixed list
  // keeps the step free of allocations.
  std::array<int, 4> living{};
  const size_t count =
      static_cast<size_t>(std::clamp(p.getLivingCountOutside(), 0, static_cast<int>(living.size())));
  for (size_t i = 0; i < count; ++i) living[i] = p.getLivingMemberIndex(static_cast<int>(i));
  const bool guard = p.isResistBarrier();
  bool hit = false;
  std::string message;
  for (size_t i = 0; i < count; ++i) {
    const int walker = static_cast<int>(i);
    const int damage =
        map_->getCell(p.getMemberX(walker), p.getMemberY(walker)).getFloorDamage();
    if (damage == 0) continue;
    hit = true;
    if (guard) continue;
    PC* member = p.getMember(living[i]);
    if (!member) continue;
    if (member->damage(damage) == 0) message += member->getName() + kDeathText;
  }
  if (!hit) {
    p.setResistBarrier(false);
    return;
  }
  if (guard) return;
  screen_->flash();
  if (!message.empty()) showMessage(message);
}

void Field::stepPoison() {
  PlayerParty& p = *party_;
  if (!p.isPoisoned() || !p.getVehicleList().getRideFlag()) return;
  std::string message;
  if (!p.stepPoison(message)) return;
  screen_->damageFlash();
  if (!message.empty()) showMessage(message);
}

void Field::stepRepel() {
  if (!party_->stepHolyWalk()) return;
  screen_->capture();
  screen_->drawCapture();
  showMessage(kRepelOver);
}

void Field::showMessage(std::string_view text) {
  MsgCmd& msg = commands_->getMsgCmd();
  msg.addMsg(text);
  msg.DrawMsg(-1);
  msg.waitKeyState(1);
  msg.close();
  commands_->close();
  // The key that closed the message is not a new press for the walking
  // handler of this frame (it would open the menu).
  party_->updateKeys();
}

int Field::checkVehicleStep() {
  PlayerParty& p = *party_;
  const int x = p.getX();
  const int y = p.getY();
  if (p.getRideIndex() == -1) {
    const int vehicle = p.getVehicleList().findParked(x, y, 0);
    if (vehicle == -1) return 0;
    boardVehicle(vehicle);
    return 1;
  }
  if (p.getRideKind() == 0 && map_->canEnter(x, y, p.getTime(), kMaskFoot)) {
    p.setRide(-1);
    return -1;
  }
  return 0;
}

bool Field::boardByDecide() {
  PlayerParty& p = *party_;
  if (p.getRideIndex() != -1) return false;
  const int vehicle = p.getVehicleList().findParked(p.getX(), p.getY(), 1);
  if (vehicle == -1) return false;
  boardVehicle(vehicle);
  return true;
}

void Field::boardVehicle(int vehicle) {
  PlayerParty& p = *party_;
  const Vehicle* v = p.getVehicleList().getVehicle(vehicle);
  if (!v) return;
  // The members walk one step into the vehicle, one after the other; the
  // loop runs four times whatever the number of members. The leader stands
  // on the vehicle's cell meanwhile: the party is there, and no step of the
  // walk may reach the cells beyond (their mask areas, the map's wrap).
  p.holdLeader(true);
  std::string text = "ViewConst 1\n";
  for (int i = 0; i < PlayerParty::kWalkers; ++i) {
    text += formatStr("Invisible %d 1\n", i);
    text += formatStr("%s %d 1\n", i == 1 ? "WalkGather" : "Walk", p.getLeaderDir());
  }
  text += "ViewConst 0\n";
  text += formatStr("Face 0 %d\n", v->getParkDir());
  text += formatStr("RideVeh %d %d %d\n", vehicle, p.getX(), p.getY());
  for (int i = 0; i < PlayerParty::kWalkers; ++i) text += formatStr("Invisible %d 0\n", i);
  text += "EOF";
  runScriptText(text, kBeginStep, 0);
  setMode(kModeScript);
}

bool Field::leaveVehicle() {
  PlayerParty& p = *party_;
  if (p.getRideIndex() == -1 || p.getRideKind() != 1) return false;
  const int x = p.getX();
  const int y = p.getY();
  if (map_->canEnter(x, y, p.getTime(), kMaskFoot) && !map_->getRideObjectHit(x, y)) {
    p.setRide(-1);
    return true;
  }
  errorBox(kCannotLeave);
  return false;
}

void Field::blockedMove() {
  runScriptText(kBlockedMove, kBeginStep, 0);
  setMode(kModeScript);
}
