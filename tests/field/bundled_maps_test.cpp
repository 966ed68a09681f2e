// A data check of the bundled maps: the town and the field load from the
// source tree without a single box, fit the teleport list and the vehicles,
// lead into each other, and hold only what their readers and scripts expect.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/teleport_list.h"
#include "data/vehicle.h"
#include "data/vehicle_list.h"
#include "field/field_map.h"
#include "kit/files.h"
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
    test::KitTest::TearDown();
  }
  // Every object of the loaded map: a kind with an image, an event text of
  // script lines ending with "EOF", treasures facing up (their sheet has one row).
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
      String lines(event);
      while (!lines.isEnd()) {
        const std::string line = lines.getLine();
        if (line == "EOF") break;
        EXPECT_TRUE(line.rfind("Msg ", 0) == 0 || line.rfind("MoveTo ", 0) == 0) << utf8(line);
        if (line.rfind("Msg ", 0) == 0) {
          EXPECT_TRUE(drawable(line.substr(4))) << utf8(line);
        }
      }
      EXPECT_TRUE(o.exists(-1));
    }
  }
  std::unique_ptr<FieldMap> map_;
};

TEST_F(BundledMaps, TheTownIsABoundedOutdoorMapWithMasksAndANightList) {
  map_->setMapData("Town", kDay);
  EXPECT_EQ(map_->getWidth(), 20);
  EXPECT_EQ(map_->getHeight(), 15);
  EXPECT_TRUE(map_->isOutdoors());
  EXPECT_FALSE(map_->isLoopMap());
  EXPECT_TRUE(map_->getOutsideCell().canEnter(1));  // the gate leads out
  EXPECT_FALSE(map_->isEncount());
  EXPECT_TRUE(map_->hasOwnKinds());
  EXPECT_TRUE(map_->isMaskUsed());
  for (int i = 0; i < FieldMap::kMaskImages; ++i) EXPECT_NE(map_->getMaskGraph(i), -1) << i;
  EXPECT_EQ(map_->getBGM(), "field.ogg");
  EXPECT_TRUE(kit::fileExists("GameData/EffectData/BGM/" + map_->getBGM()));
  EXPECT_EQ(map_->getExitPoint().getMapName(), "Field");
  EXPECT_EQ(map_->getMapEvent(), "EOF\n");
  // The edge is a wall except at the gate.
  for (int x = 0; x < 20; ++x) {
    const bool gate = x == 9 || x == 10;
    EXPECT_EQ(map_->canEnterCell(x, 14, 1), gate) << x;
    EXPECT_FALSE(map_->canEnterCell(x, 0, 1)) << x;
  }
  checkObjects();
  const int dayCount = map_->getMapObjectCount();
  std::vector<int> treasures;
  for (int i = 0; i < dayCount; ++i)
    if (map_->getMapObject(i)->isTreasure())
      treasures.push_back(map_->getMapObject(i)->getTreasureID());
  EXPECT_EQ(treasures.size(), 2u);

  map_->setMapData("Town", kNight);
  checkObjects();
  EXPECT_EQ(map_->getMapObjectCount(), dayCount);  // ids stay the same by night
  std::vector<int> nightTreasures;
  for (int i = 0; i < dayCount; ++i)
    if (map_->getMapObject(i)->isTreasure())
      nightTreasures.push_back(map_->getMapObject(i)->getTreasureID());
  EXPECT_EQ(nightTreasures, treasures);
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
  EXPECT_EQ(used.size(), static_cast<size_t>(map_->getEncountPatternCount()));
  // Monster rows 0..5 only.
  for (const EncountPattern& p : readEncountPatterns())
    for (int s = 0; s < EncountPattern::kSlots; ++s)
      EXPECT_TRUE(p.getMonster(s) >= -1 && p.getMonster(s) <= 5) << p.getId() << " " << s;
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
  // Town -> Field over the edge.
  map_->setMapData("Town", kDay);
  const LocatePoint exit = map_->getExitPoint();
  ASSERT_TRUE(FieldMap::isValidMapName(exit.getMapName()));
  map_->setMapData(exit.getMapName(), kDay);
  EXPECT_TRUE(map_->canEnter(exit.getX(), exit.getY(), kDay, 1));
  // Field -> Town through the step-on object on the town tile.
  const MapObject* entrance = nullptr;
  for (int i = 0; i < map_->getMapObjectCount(); ++i) {
    const MapObject* o = map_->getMapObject(i);
    if (o->isStepOnBy(-1) && o->getEvent().rfind("MoveTo Town,", 0) == 0) entrance = o;
  }
  ASSERT_NE(entrance, nullptr);
  EXPECT_TRUE(map_->canEnter(entrance->getX(), entrance->getY(), kDay, 1));
  String words(entrance->getEvent());
  EXPECT_EQ(words.getToken(), "MoveTo");
  EXPECT_EQ(words.getToken(), "Town");
  const int x = words.getInt();
  const int y = words.getInt();
  map_->setMapData("Town", kDay);
  EXPECT_TRUE(map_->canEnter(x, y, kDay, 1));
  // Walking down from the arrival cell reaches the gate and leaves the town.
  EXPECT_TRUE(map_->canEnter(x, y + 1, kDay, 1));
  EXPECT_TRUE(map_->getOutsideCell().canEnter(1));
}

TEST_F(BundledMaps, TreasureIndexesAreOneFlagEachAcrossTheMaps) {
  // The party keeps one opened flag per treasure index (0..255) for all maps.
  std::set<int> seen;
  for (const char* name : {"Town", "Field"}) {
    map_->setMapData(name, kDay);
    for (int i = 0; i < map_->getMapObjectCount(); ++i) {
      const MapObject* o = map_->getMapObject(i);
      if (!o->isTreasure()) continue;
      EXPECT_LT(o->getTreasureID(), 256);
      EXPECT_TRUE(seen.insert(o->getTreasureID()).second) << name << " " << o->getTreasureID();
    }
  }
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(BundledMaps, TeleportDestinationsAndParkedVehiclesFitTheMaps) {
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
}

}  // namespace
