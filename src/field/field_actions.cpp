// Field: what the player does to the map — talking to the one in front
// (across counters), searching the ground, opening treasures and doors,
// using an item on an object and casting a spell. Each action becomes an
// event script with the begin type of its kind.
#include <algorithm>
#include <cstdlib>

#include "data/effect_scripts.h"
#include "data/item.h"
#include "data/item_list.h"
#include "data/pc.h"
#include "data/player_party.h"
#include "field/event_script_text.h"
#include "field/field.h"
#include "menus/field_commands.h"
#include "menus/msg_cmd.h"
#include "shell/game_terms.h"
#include "shell/text_format.h"

namespace {

// The shared script with its "EOF" line made the door's opening.
std::string withDoorOpened(std::string text, int doorId) {
  const std::string opening = formatStr("MOFlag_OFF %d\nEOF", doorId);
  const size_t eof = script_text::findLast(text, "EOF");
  if (eof == std::string::npos) return text + "\n" + opening;
  return text.replace(eof, 3, opening);
}

}  // namespace

void Field::keepShown(std::vector<MapObject*>& objects, int startKind, int type) const {
  const PlayerParty& p = *party_;
  auto hidden = [&](const MapObject* o) {
    if (!o->hasStart(startKind) || !o->isOfType(type)) return true;
    const int vanish = o->getDisappearFlag();
    if (vanish != -1 && p.getEventFlag(vanish) == o->isDisappearOn()) return true;
    const int appear = o->getAppearFlag();
    return appear != -1 && p.getEventFlag(appear) != o->isAppearOn();
  };
  objects.erase(std::remove_if(objects.begin(), objects.end(), hidden), objects.end());
}

int Field::getObjectsAt(int x, int y, std::vector<MapObject*>& out, int startKind, int type) {
  roomForObjects(out);
  map_->getMapObjectsHit(x, y, party_->getTime(), out);
  keepShown(out, startKind, type);
  return static_cast<int>(out.size());
}

bool Field::frontCell(int dx, int dy, int& x, int& y) const {
  const int d = party_->getLeaderDir();
  // Added wide: a cell at the end of int plus a step lies outside the map.
  const long long tx = static_cast<long long>(party_->getX()) + getDx(d) + dx;
  const long long ty = static_cast<long long>(party_->getY()) + getDy(d) + dy;
  // Beyond the edge of a bounded map there is nobody; only a wrap-around map
  // goes on at its other side.
  if (!map_->isLoopMap() &&
      (tx < 0 || ty < 0 || tx >= map_->getWidth() || ty >= map_->getHeight()))
    return false;
  x = map_->loopX(tx);
  y = map_->loopY(ty);
  return true;
}

MapObject* Field::findHereOrFront(int startKind, int type) {
  std::vector<MapObject*> found;
  if (getObjectsAt(party_->getX(), party_->getY(), found, startKind, type) > 0) return found[0];
  int x = 0;
  int y = 0;
  if (frontCell(0, 0, x, y) && getObjectsAt(x, y, found, startKind, type) > 0) return found[0];
  return nullptr;
}

int Field::talk(bool showNobody, int dx, int dy) {
  const int d = party_->getLeaderDir();
  std::vector<MapObject*> found;
  int x = 0;
  int y = 0;
  // A row of counters as long as the map leads round a wrap-around map.
  const bool inReach =
      std::abs(dx) + std::abs(dy) < std::max(map_->getWidth(), map_->getHeight());
  if (inReach && frontCell(dx, dy, x, y)) getObjectsAt(x, y, found, StartMethod::kTalk, -1);
  if (found.empty()) {
    if (showNobody) {
      runScriptText(kNobodyThere, kBeginTalk, 0);
      setMode(kModeScript);
      return 1;
    }
    party_->setMode(kModeWalk);
    return 0;
  }
  MapObject* person = found[0];
  startEvent(person, kBeginTalk, 0);
  // A counter: the one behind it answers (its start replaces the counter's).
  if (person->isTalkThrough()) return talk(showNobody, dx + getDx(d), dy + getDy(d));
  if (person->isFaceChange()) person->setDir((d + 2) % 4);
  setMode(kModeScript);
  return 1;
}

int Field::search(bool showNothing) {
  if (openTreasure(false) == 1) return 1;
  MsgCmd& msg = commands_->getMsgCmd();
  msg.open();
  const PC* first = party_->getMember(0);
  msg.printWaitKey((first ? first->getName() : std::string()) + kSearchedText);
  if (MapObject* found = findHereOrFront(StartMethod::kSearch, -1)) {
    startEvent(found, kBeginSearch, 0);
    setMode(kModeScript);
    return 1;
  }
  if (!showNothing) return 0;
  runScriptText(kNothingFound, kBeginSearch, 0);
  setMode(kModeScript);
  return 1;
}

int Field::openTreasure(bool showNothing) {
  MapObject* chest = findHereOrFront(StartMethod::kAny, MapObjectData::kTreasure);
  if (!chest) {
    if (!showNothing) return 0;
    runScriptText(kNothingFound, kBeginSearch, 0);
    setMode(kModeScript);
    return 1;
  }
  // Whether it was opened already is the trigger's to decide.
  static constexpr const char* kTriggers[] = {"[TrgItem %d %d %d %d %d]",
                                              "[TrgMonster %d %d %d %d %d]",
                                              "[TrgText %d %d %d %d %d]",
                                              "[TrgText %d %d %d %d %d]"};
  const int kind = chest->getTreasureKind();
  if (kind < 0 || kind > 3) return 0;
  runScriptText(formatStr(kTriggers[kind], chest->getId(), chest->getTreasureID(),
                          chest->getTreasureContent(), chest->getTreasureBox(), kind),
                kBeginSearch, 0);
  setMode(kModeScript);
  return 1;
}

bool Field::findTreasure(std::vector<MapObject*>& out) {
  if (getObjectsAt(party_->getX(), party_->getY(), out, -1, MapObjectData::kTreasure) > 0)
    return true;
  int x = 0;
  int y = 0;
  if (!frontCell(0, 0, x, y)) {
    out.clear();
    return false;
  }
  return getObjectsAt(x, y, out, -1, MapObjectData::kTreasure) > 0;
}

int Field::openDoor(bool byItem) {
  std::vector<MapObject*> found;
  int x = 0;
  int y = 0;
  if (frontCell(0, 0, x, y)) getObjectsAt(x, y, found, -1, MapObjectData::kDoor);
  MapObject* door = found.empty() ? nullptr : found[0];
  int result = 1;
  if (byItem) {
    // A key used from the item menu: the script's target item.
    const Item* key = items_->getItem(script_.getTargetItemID());
    if (!key) return 0;
    const std::string useMsg = key->getFieldUseMsg();
    if (door && (door->getAttr() & strToInt(key->getEffectParam(0))) != 0) {
      key->consume(false);
      runScriptText(withDoorOpened(sharedEffectScript(), door->getId()), kBeginDoor, 0);
    } else {
      runScriptText(useMsg + (door ? kKeyMismatch : kNothingHappened), kBeginDoor, 0);
      if (!door) result = 0;
    }
  } else {
    if (!door) return 0;
    const int holder = party_->findKeyHolder(door->getAttr());
    const PC* member = party_->getMember(holder);
    const Item* key = member ? party_->findKey(door->getAttr(), holder) : nullptr;
    if (!key) {
      runScriptText(kNoKey, kBeginDoor, 0);
    } else {
      script_.setUserID(member->getID());
      script_.setTargetItemID(key->getID());
      sharedEffectScript().clear();
      key->consume(false);
      runScriptText(withDoorOpened(sharedEffectScript(), door->getId()), kBeginDoor, 0);
    }
  }
  setMode(kModeScript);
  return result;
}

int Field::useItem() {
  const int itemId = script_.getTargetItemID();
  std::vector<MapObject*> found;
  getObjectsAt(party_->getX(), party_->getY(), found, StartMethod::kItem, -1);
  if (found.empty() || found[0]->getStartItem() != itemId) {
    found.clear();
    int x = 0;
    int y = 0;
    if (frontCell(0, 0, x, y)) getObjectsAt(x, y, found, StartMethod::kItem, -1);
  }
  const Item* item = items_->getItem(itemId);
  if (item && !found.empty() && found[0]->getStartItem() == itemId) {
    // The object's event runs on the field's own scratch object.
    runScriptText(item->getFieldUseMsg() + found[0]->getEvent(), kBeginItem, 0);
  } else {
    runScriptText(sharedEffectScript(), kBeginStep, 0);
  }
  setMode(kModeScript);
  return 1;
}

int Field::useSpell() {
  const bool sealed = map_->isSpellSealed();
  // The spell was paid for; on a sealed map only its words are heard.
  if (sealed) sharedEffectScript() = kSpellSealed;
  runScriptText(sharedEffectScript(), kBeginStep, 0);
  setMode(kModeScript);
  return sealed ? 0 : 1;
}
