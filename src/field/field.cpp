// Field: construction, map changes, the sub-modes with the walking handler
// and its keys, the menu handler, and what the interpreter and the battle
// read of the field.
#include "field/field.h"

#include <algorithm>

#include "battle/damage_source.h"
#include "data/data_names.h"
#include "data/item_list.h"
#include "data/pc.h"
#include "data/player_party.h"
#include "data/teleport_list.h"
#include "kit/input.h"
#include "kit/message_box.h"
#include "kit/system.h"
#include "menus/field_commands.h"
#include "menus/meta_cmd.h"
#include "shell/expression.h"
#include "shell/macro.h"
#include "shell/message_boxes.h"
#include "shell/screen_effect.h"
#include "shell/sound_effect.h"
#include "shell/text_format.h"

namespace {

// Development switch of the movement kind: on foot, ship, carpet, bird,
// everywhere, and round again.
struct MoveKindStep {
  int from;
  int to;
  const char* text;
};
constexpr MoveKindStep kMoveKindSteps[] = {
    {-1, 1, "徒歩に切り替えました"},
    {1, 2, "船に切り替えました"},
    {2, 4, "魔法のじゅうたんに切り替えました"},
    {4, 8, "ソルヴェか気球に切り替えました"},
    {8, -1, "ウルトラ歩行に切り替えました"},
};

// The walking speeds key R steps through: 2, 4, 6, 8, 16, then 2 again.
int nextSpeed(int speed) {
  if (speed < 4) return 4;
  if (speed < 6) return 6;
  if (speed < 8) return 8;
  if (speed < 16) return 16;
  return 2;
}

// The development keys' notices tell what was switched: they are news, in a
// box of their own title, not errors.
constexpr char kNoticeTitle[] = "お知らせ";
void notice(std::string_view text) { kit::showOkBox(kNoticeTitle, text); }

constexpr int kPressed = 3;
constexpr int kHeld = 2;
constexpr int kReleased = -1;

}  // namespace

Field::Field(PlayerParty* party, std::string mapName)
    : map_(std::make_unique<FieldMap>()),
      script_(party),
      commands_(std::make_unique<FieldCommands>(script_)),
      party_(party),
      items_(ItemList::getInstance()),
      screen_(&ScreenEffect::getInstance()),
      sound_(&SoundEffect::getInstance()) {
  registerScriptFamilies(tables_);
  map_->setMapData(mapName, party_->getTime());
  showOpenedTreasures();
  party_->setCarriageLevel(map_->getCarriageLevel());
  party_->loadMapBGM(map_->getBGM());
  party_->playFieldBGM();
}

Field::~Field() { forgetDoubled(); }

void Field::showOpenedTreasures() {
  for (int i = 0; i < map_->getMapObjectCount(); ++i) {
    MapObject* o = map_->getMapObject(i);
    if (o->getId() != -1 && o->isTreasure() && !o->isTreasureIDPastFlags() &&
        party_->getMOFlag(o->getTreasureID()))
      o->setOpenImage();
  }
}

void Field::refuseMapChange(const std::string& problem, std::string_view origin) {
  std::string text = problem;
  if (!origin.empty()) text += "\nマスの出どころ：" + std::string(origin);
  errorBox(text + "\nパーティーは今いる場所にとどまります。");
}

std::optional<MapDestination> Field::checkDestination(std::string_view mapName, int x, int y,
                                                      std::string_view origin) {
  MapDestination to{std::string(mapName), x, y, {}};
  MapShape shape;
  std::string problem = readMapShape(to.mapName, shape);
  if (problem.empty() && !placeOnMap(shape, to.x, to.y))
    problem = cellRefusedText(to.mapName, shape, x, y);
  if (problem.empty()) return to;
  refuseMapChange(problem, origin);
  return std::nullopt;
}

std::optional<MapDestination> Field::checkTeleport(int destination) {
  const PlayerParty& p = *party_;
  if (destination == -1) {
    const LocatePoint& back = p.getOutdoorPoint();
    return checkDestination(back.getMapName(), back.getX(), back.getY(), kReturnPointOrigin);
  }
  const TeleportList& list = p.getTeleportList();
  const TeleportDest* dest = list.getEntry(destination);
  if (!dest) {
    errorBoxF(kBadDestination, destination);
    return std::nullopt;
  }
  const std::string origin =
      formatStr("%s の%d行目（テレポート先%d）", TeleportList::kPath, destination + 3, destination);
  std::optional<MapDestination> to =
      checkDestination(dest->getMapName(), dest->getX(), dest->getY(), origin);
  if (!to) return std::nullopt;
  const VehicleList& vehicles = p.getVehicleList();
  const int count = std::min(vehicles.getCount(), dest->getVehicleCount());
  for (int i = 0; i < count; ++i) {
    const Vehicle& v = *vehicles.getVehicle(i);
    ParkedVehicle parked{i, dest->getVehicleX(i), dest->getVehicleY(i)};
    std::string problem;
    // Only a vehicle the party owns is ever drawn or boarded where it stands.
    if (v.isAvailable() &&
        !placeVehicleOnMap(v.getName(), v.getMapName(), parked.x, parked.y, problem)) {
      refuseMapChange("テレポート先「" + dest->getName() + "」に行けません。\n" + problem + "。",
                      origin);
      return std::nullopt;
    }
    to->vehicles.push_back(parked);
  }
  return to;
}

bool Field::changeMap(std::string_view mapName, int x, int y, bool recordCrossing) {
  const std::optional<MapDestination> to = checkDestination(mapName, x, y);
  if (!to) return false;
  changeMap(*to, recordCrossing);
  return true;
}

void Field::changeMap(const MapDestination& to, bool recordCrossing) {
  // A scripted walk does not go on among the objects of another map, and
  // the images of the old map are gone.
  walkingObject_ = nullptr;
  forgetDoubled();
  keepEventOffMap();
  // The exit of a walk off the edge leaves from the last cell inside (the
  // leader has stepped beyond it): that is the place a crossing keeps.
  if (edgeLeft_ && edgeLeft_->getMapName() == map_->getMapName()) {
    party_->setX(edgeLeft_->getX());
    party_->setY(edgeLeft_->getY());
  }
  edgeLeft_.reset();
  loadMap(to.mapName);
  VehicleList& vehicles = party_->getVehicleList();
  for (const ParkedVehicle& parked : to.vehicles) {
    Vehicle* v = vehicles.getVehicle(parked.vehicle);
    v->setParkX(parked.x);
    v->setParkY(parked.y);
    v->setDirection(2);
  }
  party_->setLocation(to.mapName, map_->getID(), to.x, to.y, recordCrossing);
  party_->setCarriageLevel(map_->getCarriageLevel());
  party_->loadMapBGM(map_->getBGM());
  party_->playFieldBGM();
}

void Field::loadMap(const std::string& mapName) {
  mayLeaveMap(mapName == map_->getMapName() ? MapLeave::Reload : MapLeave::Move);
  // Read afresh: the objects a script switched off or on are as the files
  // place them again, on the same map as on another.
  map_->setMapData(mapName, party_->getTime());
  showOpenedTreasures();
}

void Field::setMode(int mode) {
  party_->setMode(mode);
  // Taps made on the way to a menu, a script or a battle do not walk after it.
  if (mode != kModeWalk && mode != kModeEventEnd) {
    tapCount_ = 0;
    keptDecide_ = keptCancel_ = false;
  }
  switch (mode) {
    case kModeWalk:
      // The exit of a walk off the edge has moved the party, or never will.
      edgeLeft_.reset();
      party_->setVisible(true);
      modeHandler_ = &Field::modeWalk;
      break;
    case kModeMenu:
      commands_->open();
      modeHandler_ = &Field::modeCommand;
      break;
    case kModeSetup:
      modeHandler_ = &Field::modeCommand;
      break;
    case kModeScript:
      modeHandler_ = &Field::modeIdle;
      break;
    case kModeChoice:
      modeHandler_ = &Field::modeCommand;
      party_->setScriptWait(true);
      break;
    case kModeEventEnd:
      // Never left standing: the next step-on event, or walking again.
      if (!party_->isSkipStepEvent() && checkStepOnEvent()) break;
      commands_->close();
      setMode(kModeWalk);
      break;
    default:
      // Only the game mode changes (a battle is entered this way).
      break;
  }
}

void Field::update(bool active) {
  if (!active) {
    // A scripted walk goes on under an open window (a message before
    // "Walk"): its script waits for the last step.
    if (party_->getAutoWalk() > 0) party_->updateStep();
    return;
  }
  if (!party_->isEditMode()) map_->updateMapObjects();
  party_->updateStep();
}

int Field::runEvent(bool stop) { return (this->*eventRunner_)(stop); }

int Field::runModeHandler() { return (this->*modeHandler_)(); }

int Field::modeWalk() {
  if (party_->getMoveState() != -1) {
    keepTapsDuringStep();
    return 0;
  }
  if (stayedRead_ == kit::keyReadCount()) return 0;
  if (party_->getMode() == kModeBattle) return 0;
  if (developmentKeys()) return 0;
  return walkKeys();
}

bool Field::developmentKeys() {
  PlayerParty& p = *party_;
  if (p.getKeyState(kit::key::W) == kPressed) {
    for (const MoveKindStep& s : kMoveKindSteps) {
      if (s.from != p.getMoveType()) continue;
      p.setMoveType(s.to);
      notice(s.text);
      return true;
    }
    // Any other movement kind: nothing changes and the movement keys follow.
  } else if (p.getKeyState(kit::key::E) == kPressed) {
    notice(p.isEncountersOff() ? "エンカウントを有効にします" : "エンカウントを無効にします");
    p.setEncountersOff(!p.isEncountersOff());
  } else if (p.getKeyState(kit::key::R) == kPressed) {
    VehicleList& vehicles = p.getVehicleList();
    vehicles.setSpeed(nextSpeed(vehicles.getSpeed()));
  } else if (p.getKeyState(kit::key::T) == kPressed) {
    MetaCmd* world = commands_->getCmd(kWorldMapWindow);
    world->setValuable("Map", WindowValue(static_cast<void*>(map_.get())));
    world->open();
  } else if (p.getKeyState(kit::key::T) == kHeld) {
    commands_->getCmd(kWorldMapWindow)->Draw(true);
  } else if (p.getKeyState(kit::key::T) == kReleased) {
    commands_->getCmd(kWorldMapWindow)->close();
  } else if (p.getKeyState(kit::key::M) == kPressed) {
    p.setEditMode(!p.isEditMode());
  } else if (p.getKeyState(kit::key::N) == kPressed) {
    p.setDebugInfo(!p.isDebugInfo());
    kit::consoleClear();
    debugShown_.reset();
  }
  return false;
}

namespace {
// Directions in the order their keys are tested: up, left, right, down.
constexpr int kArrowDirs[4] = {0, 1, 3, 2};
}  // namespace

void Field::keepTapsDuringStep() {
  const PlayerParty& p = *party_;
  // A vehicle that flies on by itself spends most frames inside a step, so
  // a tap of the key that lands it (or opens the menu) is kept for the
  // step's end rather than lost.
  if (p.isAutoMove()) {
    if (p.getKeyState(p.getDecideKey()) == kPressed) keptDecide_ = true;
    if (p.getKeyState(p.getCancelKey()) == kPressed) keptCancel_ = true;
  }
  const int keys[4] = {p.getUpKey(), p.getLeftKey(), p.getRightKey(), p.getDownKey()};
  for (int i = 0; i < 4; ++i) {
    if (p.getKeyState(keys[i]) != kPressed) continue;
    if (tapCount_ < kMaxTaps) tapDirs_[static_cast<size_t>(tapCount_++)] = kArrowDirs[i];
    return;
  }
}

void Field::spendArrowsAfterStaying() {
  const PlayerParty& p = *party_;
  for (int key : {p.getUpKey(), p.getLeftKey(), p.getRightKey(), p.getDownKey()})
    if (p.getKeyState(key) > 0) kit::spendKey(key);
  stayedRead_ = kit::keyReadCount();
}

void Field::stepOrTurn(int dir) {
  PlayerParty& p = *party_;
  if (p.isAllDownOutside()) {
    blockedMove();
  } else if (canMove(dir, p.getMoveType())) {
    p.startMove(dir, isSideFree(2), isSideFree(3), true);
  } else {
    p.setLeaderDir(dir);
  }
}

int Field::walkKeys() {
  PlayerParty& p = *party_;
  // Aboard a vehicle that moves by itself, a decide or cancel press kept
  // from the step that just ended, or made in this frame (the one frame
  // between two steps), acts now, at the end of the step it was made in,
  // before the arrows: an arrow held on would otherwise take every frame
  // between two steps, and the press would wait until it is let go. A kept
  // press that would do nothing here is dropped; none outlives this frame.
  const bool autoMove = p.isAutoMove();
  const bool keptDecide =
      keptDecide_ || (autoMove && p.getKeyState(p.getDecideKey()) == kPressed);
  const bool keptCancel =
      keptCancel_ || (autoMove && p.getKeyState(p.getCancelKey()) == kPressed);
  keptDecide_ = keptCancel_ = false;
  if (keptDecide) {
    decidePressed();
    return 0;
  }
  if (keptCancel && p.getRideIndex() != -1 && p.getRideKind() == 1) {
    leaveVehicle();
    return 0;
  }
  if (tapCount_ > 0) {
    // An arrow tapped while the last step was animating: one step of its
    // own now, whatever arrow is down. An arrow held on walks after it (its
    // own press, kept too, is this step); one pressed since the last read
    // is kept as the next tap. Kept first: a step refused because the party
    // is down starts a script, and that drops the taps.
    const int dir = tapDirs_[0];
    std::copy(tapDirs_.begin() + 1, tapDirs_.begin() + tapCount_, tapDirs_.begin());
    --tapCount_;
    keepTapsDuringStep();
    stepOrTurn(dir);
    return 0;
  }
  const int keys[4] = {p.getUpKey(), p.getLeftKey(), p.getRightKey(), p.getDownKey()};
  for (int i = 0; i < 4; ++i) {
    if (p.getKeyState(keys[i]) <= 0) continue;
    stepOrTurn(kArrowDirs[i]);
    return 0;
  }
  const int decide = p.getKeyState(p.getDecideKey());
  const int cancel = p.getKeyState(p.getCancelKey());
  const bool kindOne = p.getRideIndex() != -1 && p.getRideKind() == 1;
  if (decide == kPressed) {
    decidePressed();
  } else if (decide > 0 && p.isAutoMove()) {
    setMode(kModeMenu);
    p.setVehicleChanged(true);
  } else if (cancel == kPressed) {
    if (kindOne) leaveVehicle();
  } else if (cancel > 0) {
    if (kindOne && p.isAutoMove()) leaveVehicle();
  } else if (p.getKeyState(p.getCheckKey()) == kPressed) {
    // The press is used up here: held on, it does not also end the words
    // the door, the talk or the search put up.
    kit::spendKey(p.getCheckKey());
    if (openDoor(false) == 1) return 0;
    if (talk(false, 0, 0) == 1) return 0;
    search(true);
  } else if (p.getKeyState(p.getSetupKey()) == kPressed) {
    commands_->setActCmd(kSetupWindow);
    setMode(kModeSetup);
    p.setVehicleChanged(true);
    sound_->playClick();
  } else if (p.isAutoMove()) {
    const int dir = p.getLeaderDir();
    if (canMove(dir, p.getMoveType())) p.startMove(dir, isSideFree(2), isSideFree(3), true);
  }
  return 0;
}

void Field::decidePressed() {
  if (boardByDecide()) return;
  setMode(kModeMenu);
  party_->setVehicleChanged(true);
  sound_->playClick();
}

int Field::modeCommand() {
  const int r = commands_->runActCmd();
  switch (r) {
    case 0:
    case 500:
      return 0;
    case 1:
    case -1:
      commands_->close();
      setMode(kModeWalk);
      return 1;
    case 2:
      talk(true, 0, 0);
      return 0;
    case 3:
      search(true);
      return 0;
    case 4:
      useSpell();
      return 0;
    case 6:
      openDoor(true);
      return 0;
    case 7:
    case 8:
      useItem();
      return 0;
    default:
      break;
  }
  // Choices 1 to 9: the option list answers up to its eight options, and
  // cancel one past its count.
  if (r >= FieldCommands::kChoice && r <= FieldCommands::kChoice + FieldCommands::kDivOptions) {
    commands_->closeActCmd();
    pushChoice(r - 100);
  } else {
    errorBox(kUnknownResult);
  }
  return 0;
}

int Field::pushChoice(int value) {
  script_.getDivStack().push_back(value);
  setMode(kModeScript);
  party_->setScriptWait(false);
  return 0;
}

bool Field::hasEventBattle() const { return script_.getEventBattleId() != -1; }

bool Field::isSpellSealed() const { return map_->isSpellSealed(); }

bool Field::canTeleport() const { return map_->canTeleport(); }

const EncountPattern& Field::getEncountPattern() const {
  return map_->getEncountPattern(party_->getX(), party_->getY());
}

PC* Field::getMember(int index) const { return party_->getMember(index); }

int Field::evalArg(std::string_view text) {
  if (PC* user = party_->getPC(script_.getUserID())) return user->getDs().calcFormula(text);
  // A user id outside the roster: the plain expression, without placeholders.
  std::string copy(text);
  expandMacro(copy);
  return evalExpression(copy);
}

void Field::setCmdVisible(std::string_view windowName, bool visible) {
  if (MetaCmd* window = getCmdByName(windowName)) window->setVisible(visible);
}
