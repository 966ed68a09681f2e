// Every shop of the bundled town lists goods that end above the message
// window: after a choice the message window talks over the goods list, and
// an eighth row of goods would lie under it. Both windows keep their set
// places; how many goods a shop lists is the data's to choose.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "field/event_script.h"
#include "field/field_map.h"
#include "field/map_object.h"
#include "menus/field_commands.h"
#include "menus/meta_cmd.h"
#include "menus/msg_cmd.h"
#include "shell/game_fixture.h"

namespace {

class BundledShopWindow : public test::BundledGameTest {
 protected:
  void SetUp() override {
    BundledGameTest::SetUp();
    startUp();
  }
};

TEST_F(BundledShopWindow, EveryShopsGoodsEndAboveTheMessageWindow) {
  EventScript script(&party());
  FieldCommands set(script);
  const MetaCmd& goods = *set.getCmd(FieldCommands::kShopList);
  FieldMap town;
  town.setMapData("Town", 40);
  int shops = 0;
  for (int i = 0; i < town.getMapObjectCount(); ++i) {
    const std::string& event = town.getMapObject(i)->getEvent();
    for (const std::string call : {"[Shop3I ", "[Shop3W "}) {
      const size_t at = event.find(call);
      if (at == std::string::npos) continue;
      ++shops;
      // The goods: the ids between the blank and the closing bracket.
      set.clearShopList();
      const std::string ids = event.substr(at + call.size(), event.find(']', at) - at - call.size());
      for (size_t from = 0; from < ids.size();) {
        const size_t comma = std::min(ids.find(',', from), ids.size());
        if (comma > from) set.addShopList(std::stoi(ids.substr(from, comma - from)));
        from = comma + 1;
      }
      EXPECT_LE(goods.getY() + 16 * goods.getHeight(), set.getMsgCmd().getY()) << ids;
    }
  }
  EXPECT_EQ(shops, 2);
}

}  // namespace
