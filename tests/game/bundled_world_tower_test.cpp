// The bundled tower's chest, once the dragon is beaten: searched from below,
// it gives ほのおのつるぎ without an error box and shows its open picture
// from then on, also after the tower is entered again.
#include <gtest/gtest.h>

#include <string>

#include "data/item_box.h"
#include "data/party_pointers.h"
#include "data/pc.h"
#include "data/player_party.h"
#include "field/field.h"
#include "field/field_map.h"
#include "field/map_object.h"
#include "game/entry.h"
#include "game/game_run_fixture.h"
#include "kit/input.h"

namespace {

constexpr int kDragonBeatenFlag = 3;
constexpr int kFlameSword = 42;  // ほのおのつるぎ
constexpr int kChestX = 6, kChestY = 1;

class BundledWorldTower : public test::GameRunTest {
 protected:
  // Book 0 with the party below the chest facing it, the dragon beaten.
  void writeTowerBook() { writeBookOn("Tower", 2, kChestX, kChestY + 1, {kDragonBeatenFlag}); }
  static const MapObject* chest() {
    const FieldMap& map = *gameField()->getFieldMap();
    for (int i = 0; i < map.getMapObjectCount(); ++i) {
      const MapObject* o = map.getMapObject(i);
      if (o->getId() != -1 && o->getX() == kChestX && o->getY() == kChestY) return o;
    }
    return nullptr;
  }
};

TEST_F(BundledWorldTower, TheChestGivesTheFlameSwordAndStaysOpen) {
  writeTowerBook();
  rec().setIdleReadLimit(3000);
  queuePresses({kDecide, kDecide, kDecide});  // title, adventure, book 0
  int stage = 0;
  int closedBefore = -1, openAfter = -1, openAgain = -1;
  rec().onKeyRead = [&] {
    if (!gParty || !gameField() || rec().pendingInput() != 0) return;
    const int mode = gParty->getMode();
    if (rec().reads > 30000) {
      ADD_FAILURE() << "stuck at stage " << stage;
      queueClose();
      return;
    }
    if (mode != Field::kModeWalk) {  // the chest's words
      queuePress(kDecide);
      rec().queueIdle(30);
      return;
    }
    const MapObject* c = chest();
    if (!c) return;
    if (stage == 0) {
      closedBefore = c->getAnimCounter();
      queuePress(kit::key::S);  // search the chest ahead
      rec().queueIdle(60);
      stage = 1;
    } else if (stage == 1) {
      openAfter = c->getAnimCounter();
      // The tower entered again: its map and objects are loaded anew.
      gameField()->changeMap("Tower", kChestX, kChestY + 1, false);
      stage = 2;
    } else if (stage == 2) {
      openAgain = c->getAnimCounter();
      stage = 3;
      queueClose();
    }
  };
  run();
  EXPECT_EQ(stage, 3);
  EXPECT_EQ(closedBefore / 16, 0);
  EXPECT_EQ(openAfter / 16, 1);
  EXPECT_EQ(openAgain / 16, 1);
  const PC& hero = *gParty->getMember(0);
  const ItemBox& bag = hero.getItemBox();
  EXPECT_EQ(bag.getItemID(bag.getCount() - 1), kFlameSword);
  EXPECT_TRUE(rec().boxes().empty());
}

}  // namespace
