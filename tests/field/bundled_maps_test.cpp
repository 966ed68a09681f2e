// A data check of the bundled maps: the town, the field and the cave load
// from the source tree without a single box, fit the teleport list and the
// vehicles, lead into each other, hold only words of the event-script
// language, and give every facility template the arguments it takes.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_tables.h"
#include "data/party_pointers.h"
#include "data/player_party.h"
#include "data/teleport_list.h"
#include "data/vehicle.h"
#include "data/vehicle_list.h"
#include "field/event_script.h"
#include "field/field_map.h"
#include "kit/files.h"
#include "shell/inside_settings.h"
#include "shell/text_format.h"
#include "shell/text_string.h"
#include "support/kit_fixture.h"

namespace {

using test::utf8;

// Only two-byte characters of the rows the glyph sheets hold (symbols,
// digits, letters, kana): what a message window can show.
bool drawable(std::string_view text) {
  if (text.empty() || text.size() % 2 != 0) return false;
  for (size_t i = 0; i < text.size(); i += 2) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x81 || lead > 0x83) return false;
  }
  return true;
}

// The command words of the event-script language, and the macro calls an
// event may hold in their place.
const std::set<std::string> kWords = {
    "Heal", "HealMP", "HealAll", "DecHPAll", "HealMPAll", "Rest", "ResAll", "Res", "AddStr",
    "AddCon", "AddDex", "AddInt", "AddLuc", "AddMaxHP", "AddMaxMP", "Poison", "CurePoison",
    "CureParalysis", "CureCurse", "PoisonAll", "ParalysisAll", "Paralysis", "DeleteMember", "RemakeMember",
    "ChangeJob", "SpendJobItem", "AddGold", "DecGold", "Deposit", "DrawDeposit", "CheckItem",
    "DrawCloak", "Invisible", "AddTeleport", "MoveTo", "WarpTo", "ShiftTo", "SetTime", "WalkMO",
    "FaceMO", "FlipHeads", "FlipTails", "Walk", "WalkGather", "Face", "Speed", "SpeedBack",
    "NextEventOn", "ResistBarrier", "Escape", "RvsDayNight", "FloorCheck", "X_Ray", "ViewConst",
    "MaskConst", "RideVeh", "TeleportTo", "HolyWalk", "Map", "GetItem", "AddItem", "Equip",
    "DelItem", "AddMember", "DecMember", "AddPubList", "DecPubList", "Msg", "LiteMsg", "WaitKey",
    "EventFlag_ON", "EventFlag_OFF", "MOFlag_ON", "MOFlag_OFF", "OpenTreasure", "CloseTreasure",
    "ThisFlag_ON", "ThisFlag_OFF", "GetCarriage", "DropCarriage", "GetMonsDic", "DropMonsDic",
    "GetAdvNote", "DropAdvNote", "SpellFlash", "Flash", "ClearEffect", "ChurchSound",
    "FallDownSound", "BlackOut", "CmdNonDisp", "CmdDisp", "CmdZOrder", "ClearWindowAll", "Wait",
    "Goto", "Label", "Div", "YesNo", "DivSelect", "MemberSelect1", "ItemSelect1", "SelectJob",
    "Cloak", "InputNumber", "InputWord", "ResetDivSelect", "AddDivSelect", "Select", "Throw",
    "Cmd", "Shop", "ClearShopList", "AddShopList", "Pub", "Church", "ChangeJobDiv", "SubstituteX",
    "Switch", "If", "ElseIf", "For", "Next", "EventOver", "Init", "Exit", "EOF",
    "BlackOut_ForTitle", "GotoTitle", "SetDS", "SetTarget", "Save", "Fight", "FightDiv"};
const std::vector<std::string> kMacros = {"[EventFile ", "[Inn3 ", "[Shop3I ", "[Shop3W ", "[Pub]",
                                          "[Resister", "[Cloak3]", "[Church3]", "[ChangeJob3]",
                                          "[King3Keldain]"};

// Every line of a script text up to "EOF" starts with a word of the language
// or a macro call, and every message can be drawn.
void checkScript(std::string_view text, std::string_view where) {
  String lines{std::string(text)};
  while (!lines.isEnd()) {
    const std::string line = lines.getLine();
    SCOPED_TRACE(std::string(where) + ": " + utf8(line));
    if (line == "EOF") break;
    const std::string word = line.substr(0, line.find(' '));
    bool macro = false;
    for (const std::string& m : kMacros) macro = macro || line.rfind(m, 0) == 0;
    EXPECT_TRUE(kWords.count(word) == 1 || macro);
    if (word == "Msg") {
      // Placeholders ("[PartyName]") are filled in when the line runs; a
      // bracket byte may also be the second byte of a character ("ー").
      std::string message;
      for (size_t i = 4; i < line.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (c == '[') {
          i = line.find(']', i);
          if (i == std::string::npos) break;
          continue;
        }
        message += line[i];
        if (((c >= 0x81 && c <= 0x9F) || c >= 0xE0) && i + 1 < line.size()) message += line[++i];
      }
      EXPECT_TRUE(drawable(message));
    }
  }
}

constexpr int kDay = 40;
constexpr int kNight = 200;

class BundledMaps : public test::KitTest {
 protected:
  void SetUp() override {
    test::KitTest::SetUp();
    kit::setFileRoot(HAKONIWA_SOURCE_DIR);  // read only: nothing here writes
    map_ = std::make_unique<FieldMap>();
  }
  void TearDown() override {
    for (const auto& box : hb().boxes()) ADD_FAILURE() << utf8(box.title) << ": " << utf8(box.text);
    map_.reset();
    setPartyPointers(nullptr);
    resetDataTables();
    test::KitTest::TearDown();
  }
  // Every object of the loaded map: a kind with an image, an event text of
  // script lines ending with "EOF", treasures facing up (their sheet has one
  // row) with a treasure index.
  void checkObjects() {
    for (int i = 0; i < map_->getMapObjectCount(); ++i) {
      const MapObject& o = *map_->getMapObject(i);
      if (o.getId() == -1) continue;
      SCOPED_TRACE(utf8(map_->getMapName()) + " object " + std::to_string(i));
      EXPECT_EQ(o.getId(), i);
      ASSERT_NE(o.getMOD(), nullptr);
      EXPECT_TRUE(o.getX() >= 0 && o.getX() < map_->getWidth() && o.getY() >= 0 &&
                  o.getY() < map_->getHeight());
      if (!o.getMOD()->getImageName().empty()) {
        const int dir = o.isPerson() ? o.getDir() : 0;
        EXPECT_NE(o.getMOD()->getGraphAt(dir, 0), -1);
      }
      if (o.isTreasure()) {
        EXPECT_EQ(o.getDir(), 0);
        EXPECT_NE(o.getTreasureID(), -1);
        EXPECT_TRUE(o.hasStart(StartMethod::kSearch));
      }
      const std::string& event = o.getEvent();
      ASSERT_GE(event.size(), 3u);
      EXPECT_EQ(event.substr(event.size() - 3), "EOF");
      checkScript(event, map_->getMapName());
      EXPECT_TRUE(o.exists(-1));
    }
  }
  // The treasures of the loaded map by index: content kind.
  std::map<int, int> treasures() {
    std::map<int, int> out;
    for (int i = 0; i < map_->getMapObjectCount(); ++i) {
      const MapObject* o = map_->getMapObject(i);
      if (o->getId() != -1 && o->isTreasure()) out[o->getTreasureID()] = o->getTreasureKind();
    }
    return out;
  }
  std::unique_ptr<FieldMap> map_;
};

TEST_F(BundledMaps, TheTownIsABoundedOutdoorMapWithRoofsAndANightList) {
  map_->setMapData("Town", kDay);
  EXPECT_EQ(map_->getWidth(), 30);
  EXPECT_EQ(map_->getHeight(), 20);
  EXPECT_TRUE(map_->isOutdoors());
  EXPECT_FALSE(map_->isLoopMap());
  EXPECT_TRUE(map_->getOutsideCell().canEnter(1));  // the gate leads out
  EXPECT_FALSE(map_->isEncount());
  EXPECT_TRUE(map_->hasOwnKinds());
  EXPECT_TRUE(map_->isMaskUsed());
  // The roofs of areas 1 to 4; the outdoors (0) has no image, so the town
  // stays in view from inside a building.
  EXPECT_EQ(map_->getMaskGraph(0), -1);
  for (int i = 1; i < FieldMap::kMaskImages; ++i) EXPECT_NE(map_->getMaskGraph(i), -1) << i;
  std::set<int> masks;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) masks.insert(map_->getMask(x, y));
  EXPECT_EQ(masks, (std::set<int>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(kit::fileExists("GameData/EffectData/BGM/" + map_->getBGM()));
  EXPECT_EQ(map_->getExitPoint().getMapName(), "Field");
  EXPECT_EQ(map_->getMapEvent(), "EOF\n");
  // The edge is a wall except at the gate.
  for (int x = 0; x < 30; ++x) {
    const bool gate = x == 14 || x == 15;
    EXPECT_EQ(map_->canEnterCell(x, 19, 1), gate) << x;
    EXPECT_FALSE(map_->canEnterCell(x, 0, 1)) << x;
  }
  checkObjects();
  const int dayCount = map_->getMapObjectCount();
  const std::map<int, int> day = treasures();
  EXPECT_EQ(day.size(), 3u);  // the key, the pot and the storeroom's gold

  map_->setMapData("Town", kNight);
  checkObjects();
  EXPECT_EQ(map_->getMapObjectCount(), dayCount);  // ids stay the same by night
  EXPECT_EQ(treasures(), day);
}

TEST_F(BundledMaps, TheCaveIsABoundedMapInsideWithDarkRoomsAndEveryKindOfTreasure) {
  map_->setMapData("Cave", kDay);
  EXPECT_EQ(map_->getWidth(), 24);
  EXPECT_EQ(map_->getHeight(), 16);
  EXPECT_FALSE(map_->isOutdoors());
  EXPECT_FALSE(map_->isLoopMap());
  EXPECT_TRUE(map_->isEncount());
  EXPECT_TRUE(map_->canEscape());
  EXPECT_TRUE(map_->isMaskUsed());
  std::set<int> masks;
  std::set<int> encounters;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 24; ++x) {
      masks.insert(map_->getMask(x, y));
      encounters.insert(map_->getEncountIndex(x, y));
    }
  // The passages meet the cave's own pattern, the last; the rooms none.
  EXPECT_EQ(encounters, (std::set<int>{0, map_->getEncountPatternCount() - 1}));
  EXPECT_EQ(masks, (std::set<int>{0, 1, 2, 3}));
  for (int m : masks) EXPECT_NE(map_->getMaskGraph(m), -1) << m;
  // Only the bottom edge leads out, to the field.
  EXPECT_TRUE(map_->getOutsideCell().canEnter(1));
  EXPECT_EQ(map_->getExitPoint().getMapName(), "Field");
  for (int x = 0; x < 24; ++x) EXPECT_FALSE(map_->canEnterCell(x, 0, 1)) << x;
  checkObjects();
  std::multiset<int> kinds;
  for (const auto& [index, kind] : treasures()) kinds.insert(kind);
  EXPECT_EQ(kinds, (std::multiset<int>{1, 2, 2}));  // a monster, the trap and the gold
}

TEST_F(BundledMaps, TheFieldWrapsAroundAndHasEncounterAreas) {
  map_->setMapData("Field", kDay);
  EXPECT_EQ(map_->getWidth(), 48);
  EXPECT_EQ(map_->getHeight(), 32);
  EXPECT_TRUE(map_->isLoopMap());
  EXPECT_TRUE(map_->isOutdoors());
  EXPECT_TRUE(map_->isEncount());
  EXPECT_TRUE(map_->isTimeFlow());
  EXPECT_FALSE(map_->hasOwnKinds());
  EXPECT_TRUE(kit::fileExists("GameData/EffectData/BGM/" + map_->getBGM()));
  std::set<int> used;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 48; ++x) {
      const int index = map_->getEncountIndex(x, y);
      ASSERT_GE(index, 0);
      ASSERT_LT(index, map_->getEncountPatternCount());
      used.insert(index);
      const EncountPattern& p = map_->getEncountPattern(x, y);
      // Walkable ground that meets monsters by day also meets them by night.
      if (map_->getCell(x, y).getEncountRate(true) > 0 && index != 0) {
        EXPECT_TRUE(p.isActiveAt(true)) << x << "," << y;
        EXPECT_TRUE(p.isActiveAt(false)) << x << "," << y;
      }
    }
  }
  // Every pattern but the last, the cave's.
  const int patterns = map_->getEncountPatternCount();
  EXPECT_EQ(used.size(), static_cast<size_t>(patterns - 1));
  EXPECT_EQ(used.count(patterns - 1), 0u);
  // The day and night slots name scripted battle rows, the others monster
  // kinds; both within their tables (the count leads each file).
  auto leadingCount = [](const char* path) {
    std::optional<String> file = String::fromFile(path);
    EXPECT_TRUE(file.has_value()) << path;
    return file ? strToInt(file->getLine()) : 0;
  };
  const int kinds = leadingCount("GameData/MonsterData/MonsterParam.csv");
  const int rows = leadingCount("GameData/MonsterData/EventBattlePattern.csv");
  for (const EncountPattern& p : readEncountPatterns())
    for (int s = 0; s < EncountPattern::kSlots; ++s)
      EXPECT_TRUE(p.getMonster(s) >= -1 && p.getMonster(s) < (s == 13 || s == 14 ? rows : kinds))
          << p.getId() << " " << s;
  // A cell with floor damage exists, and no tile kind is left without an image.
  bool damage = false;
  for (int k = 0; k < map_->getTileKindCount(); ++k) {
    EXPECT_NE(map_->getTileKind(k)->getGraph(0), -1) << k;
    damage = damage || map_->getTileKind(k)->getFloorDamage() > 0;
  }
  EXPECT_TRUE(damage);
  checkObjects();
  map_->setMapData("Field", kNight);
  checkObjects();
}

TEST_F(BundledMaps, TheMapsLeadIntoEachOther) {
  // Over the edge of a bounded map, then back through the field's step-on
  // entrance that names it; arriving on walkable ground each time.
  for (const char* name : {"Town", "Cave", "Tower"}) {
    SCOPED_TRACE(name);
    map_->setMapData(name, kDay);
    const LocatePoint exit = map_->getExitPoint();
    ASSERT_TRUE(FieldMap::isValidMapName(exit.getMapName()));
    map_->setMapData(exit.getMapName(), kDay);
    EXPECT_TRUE(map_->canEnter(exit.getX(), exit.getY(), kDay, 1));
    const MapObject* entrance = nullptr;
    const std::string move = std::string("MoveTo ") + name + ",";
    for (int i = 0; i < map_->getMapObjectCount(); ++i) {
      const MapObject* o = map_->getMapObject(i);
      if (o->isStepOnBy(-1) && o->getEvent().rfind(move, 0) == 0) entrance = o;
    }
    ASSERT_NE(entrance, nullptr);
    EXPECT_TRUE(map_->canEnter(entrance->getX(), entrance->getY(), kDay, 1));
    // The exit comes out next to the entrance.
    EXPECT_EQ(std::abs(entrance->getX() - exit.getX()) + std::abs(entrance->getY() - exit.getY()),
              1);
    String words(entrance->getEvent());
    EXPECT_EQ(words.getToken(), "MoveTo");
    EXPECT_EQ(words.getToken(), name);
    const int x = words.getInt();
    const int y = words.getInt();
    map_->setMapData(name, kDay);
    EXPECT_TRUE(map_->canEnter(x, y, kDay, 1));
  }
}

TEST_F(BundledMaps, TreasureIndexesAreOneFlagEachAcrossTheMaps) {
  // The party keeps one opened flag per treasure index (0..255) for all maps.
  std::set<int> seen;
  for (const char* name : {"Town", "Field", "Cave", "Tower"}) {
    map_->setMapData(name, kDay);
    for (const auto& [index, kind] : treasures()) {
      EXPECT_LT(index, 256);
      EXPECT_TRUE(seen.insert(index).second) << name << " " << index;
    }
  }
  EXPECT_EQ(seen.size(), 8u);
}

TEST_F(BundledMaps, TheTownsFacilitiesTakeTheirArgumentsAndTheScriptsUseLanguageWords) {
  PlayerParty party;
  setPartyPointers(&party);
  readInsideSettings(party.getInsideSettings());
  buildDataTables();
  EventScript script(&party);
  map_->setMapData("Town", kDay);
  // Each template is called by one event, and expands there: its bare
  // placeholder is not left behind. (The inn comes from a user event.)
  const std::pair<std::string, std::string> facilities[] = {
      {"Inn.txt", "[Inn3]"},         {"[Shop3I ", "[Shop3I]"},      {"[Shop3W ", "[Shop3W]"},
      {"[Pub]", "[Pub]"},            {"[Resister ", "[Resister]"}, {"[Cloak3]", "[Cloak3]"},
      {"[Church3]", "[Church3]"},    {"[ChangeJob3]", "[ChangeJob3]"},
      {"[King3Keldain]", "[King3Keldain]"}};
  for (const auto& [call, bare] : facilities) {
    SCOPED_TRACE(call);
    MapObject* caller = nullptr;
    for (int i = 0; i < map_->getMapObjectCount(); ++i) {
      MapObject* o = map_->getMapObject(i);
      if (o->getId() != -1 && o->getEvent().find(call) != std::string::npos) caller = o;
    }
    ASSERT_NE(caller, nullptr);
    script.start(caller, 1, 0);
    EXPECT_EQ(script.getText().find(bare), std::string::npos);
    EXPECT_GT(script.getText().size(), 300u);
  }

  // The field's own scripts: start-up, revival, the user events, the
  // treasure texts.
  for (const char* file : {"GameData/System/InitEvent/Start.txt",
                           "GameData/System/DeadResEvent/Revive.txt",
                           "GameData/System/InitEvent/King3Keldain.txt",
                           "GameData/System/DeadResEvent/King3Keldain.txt",
                           "GameData/System/UserEvent/Greeting.txt",
                           "GameData/System/UserEvent/Inn.txt"}) {
    std::string text;
    ASSERT_TRUE(kit::readTextFile(file, text)) << file;
    checkScript(text, file);
  }
  std::string triggers;
  ASSERT_TRUE(kit::readTextFile("GameData/Map/TrgEvent.txt", triggers));
  checkScript(triggers.substr(triggers.find('\n', triggers.find('\n') + 1) + 1), "TrgEvent.txt");
}

TEST_F(BundledMaps, TeleportDestinationsParkedVehiclesAndHomesFitTheMaps) {
  const TeleportList teleports;
  const VehicleList vehicles;
  ASSERT_GT(teleports.getNum(), 0);
  for (int d = 0; d < teleports.getNum(); ++d) {
    SCOPED_TRACE(utf8(teleports.getName(d)));
    map_->setMapData(teleports.getMapName(d), kDay);
    EXPECT_TRUE(map_->canEnter(teleports.getX(d), teleports.getY(d), kDay, 1));
    for (int v = 0; v < vehicles.getCount(); ++v) {
      const Vehicle* vehicle = vehicles.getVehicle(v);
      SCOPED_TRACE(vehicle->getName());
      const TeleportDest* dest = teleports.getEntry(d);
      auto home = std::make_unique<FieldMap>();
      home->setMapData(vehicle->getMapName(), kDay);
      const int vx = dest->getVehicleX(v);
      const int vy = dest->getVehicleY(v);
      EXPECT_TRUE(home->canEnter(vx, vy, kDay, vehicle->getMoveType())) << vx << "," << vy;
      EXPECT_EQ(home->getMapObjectHit(vx, vy), nullptr);
    }
  }
  // Every vehicle has its home from the new-game template, where the first
  // destination parks it.
  for (int v = 0; v < vehicles.getCount(); ++v) {
    const Vehicle* vehicle = vehicles.getVehicle(v);
    SCOPED_TRACE(vehicle->getName());
    ASSERT_TRUE(vehicle->hasHome());
    EXPECT_EQ(vehicle->getHomeX(), teleports.getEntry(0)->getVehicleX(v));
    EXPECT_EQ(vehicle->getHomeY(), teleports.getEntry(0)->getVehicleY(v));
  }
}

}  // namespace
