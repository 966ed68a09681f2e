// The shop's windows: the shop list and its two hooks, the goods window that
// lists every item of the list, and the answers of the five shop states
// (gold, bag space, equipment permission, sell price) with what they hand to
// the script.
#include <gtest/gtest.h>

#include "field_commands_fixture.h"
#include "menus/window_text.h"

namespace test {
namespace {

class FieldMenuShopTest : public FieldMenuTest {
 protected:
  void stockShop(std::vector<int> ids) {
    cmds().clearShopList();
    for (int id : ids) cmds().addShopList(id);
  }
  std::vector<int> goods() {
    std::vector<int> ids;
    const ItemBox& list = cmds().getShopList();
    for (int i = 0; i < list.getCount(); ++i) ids.push_back(list.getItemID(i));
    return ids;
  }
};

TEST_F(FieldMenuShopTest, TheShopListHoldsEightGoods) {
  cmds().clearShopList();
  EXPECT_TRUE(goods().empty());
  for (int id : {kHerb, kSword, kArmour, kHat, kShield, kRing, kWing, kWater})
    EXPECT_EQ(cmds().addShopList(id), 0);
  EXPECT_EQ(cmds().addShopList(kHolyWater), -1);
  EXPECT_EQ(goods(),
            (std::vector<int>{kHerb, kSword, kArmour, kHat, kShield, kRing, kWing, kWater}));
  cmds().clearShopList();
  EXPECT_TRUE(goods().empty());
  EXPECT_EQ(cmds().addShopList(-1), -1);
  EXPECT_EQ(cmds().addShopList(999), -1);
  EXPECT_TRUE(goods().empty());
}

TEST_F(FieldMenuShopTest, ShopMenuAnswers) {
  const struct {
    int item;
    int answer;
  } rows[] = {{0, 101}, {1, 102}, {2, 103}};
  for (const auto& r : rows) {
    cmds().setActCmd(28);
    EXPECT_EQ(pick(r.item), r.answer);
    EXPECT_EQ(cmds().getSecondChoice(), r.item);
  }
  cmds().setActCmd(28);
  EXPECT_EQ(idle(), 0);
  EXPECT_EQ(run(kCancel), 103);
}

TEST_F(FieldMenuShopTest, TheGoodsWindowListsEveryItemAndTestsTheGold) {
  stockShop({kHerb, kSword, kArmour});
  world().setGold(100);
  window(2).setVisible(false);
  cmds().setActCmd(29);
  EXPECT_TRUE(window(2).isVisible());
  ASSERT_EQ(window(29).countEnable(), 3);
  EXPECT_EQ(utf8(window(29).getLabel(2)), utf8(window::padWide("よろい", 10) + intToWide(200, 5)));

  clearScreen();
  cmds().Draw();
  saveShot("field_shop");
  EXPECT_TRUE(shows(64, 64, window::padWide("やくそう", 10) + "　　　１０"));
  EXPECT_TRUE(shows(64, 96, window::padWide("つるぎ", 10) + "　　１００"));
  EXPECT_TRUE(shows(64, 128, window::padWide("よろい", 10) + "　　２００"));

  // Gold equal to the price buys; the item goes to the script.
  EXPECT_EQ(pick(1), 101);
  EXPECT_EQ(script().getTargetItemID(), kSword);
  EXPECT_EQ(cmds().getEntry(), 1);
  // Too dear: the item still goes to the script, so the refusal names it.
  EXPECT_EQ(pick(2), 102);
  EXPECT_EQ(script().getTargetItemID(), kArmour);
  EXPECT_EQ(run(kCancel), 103);
  // Nothing in the party changes.
  EXPECT_EQ(world().getGold(), 100);
}

TEST_F(FieldMenuShopTest, WhoTakesTheGoods) {
  stockShop({kHerb, kSword});
  giveItems(2, {kHat, kHat, kHat, kHat, kHat, kHat, kHat, kHat});
  struct Row {
    int good;
    int member;
    int answer;
  };
  const Row rows[] = {
      {1, 0, 101},  // a warrior takes the sword
      {1, 1, 104},  // a mage may not wield it: the script asks
      {0, 1, 101},  // a tool is never refused so
      {1, 2, 102},  // a full bag
      {0, 2, 102},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.member);
    cmds().setActCmd(29);
    ASSERT_EQ(pick(r.good), 101);
    cmds().setActCmd(30);
    EXPECT_EQ(pick(r.member), r.answer);
    // The target holds the customer's PC id.
    EXPECT_EQ(cmds().getTarget(), r.member);
    EXPECT_EQ(script().getTargetPCID(), r.member);
  }
  cmds().setActCmd(30);
  EXPECT_EQ(run(kCancel), 103);
}

TEST_F(FieldMenuShopTest, SellingAsksWhoThenWhat) {
  giveItems(1, {kKeepsake, kHerb});
  cmds().setActCmd(31);
  EXPECT_EQ(cmds().getActCmd(), 30);
  EXPECT_EQ(pick(0), 102);  // nothing to sell
  cmds().setActCmd(31);
  EXPECT_EQ(pick(1), 101);
  EXPECT_EQ(cmds().getTarget(), 1);
  EXPECT_EQ(script().getTargetPCID(), 1);
  EXPECT_EQ(window(32).getObject(), &member(1).getItemBox());

  // Not for sale: the sell window stays on screen behind the messages.
  cmds().setActCmd(32);
  EXPECT_EQ(pick(0), 102);
  EXPECT_EQ(script().getTargetItemID(), kKeepsake);
  EXPECT_EQ(cmds().getActCmd(), -1);
  EXPECT_TRUE(window(32).isVisible());
  cmds().setActCmd(32);
  EXPECT_EQ(pick(1), 101);
  EXPECT_EQ(script().getTargetItemID(), kHerb);
  // The script sells: the bag is untouched here.
  EXPECT_EQ(bag(1), (std::vector<int>{kKeepsake, kHerb}));
  cmds().setActCmd(32);
  EXPECT_EQ(run(kCancel), 103);
  cmds().setActCmd(31);
  EXPECT_EQ(run(kCancel), 103);

  // A seller with nothing to sell after a sale: the refusal names that
  // seller, not the one before.
  cmds().setActCmd(31);
  ASSERT_EQ(pick(1), 101);
  cmds().setActCmd(31);
  EXPECT_EQ(pick(0), 102);
  EXPECT_EQ(script().getTargetPCID(), 0);
}

// A script may sell, then buy, then sell again. The windows of the one
// before go when the next opens: the goods list opens without the member
// window (of a sale, or of a purchase a script kept open) and the sale's
// bag; a new sale opens without the earlier sale's bag.
TEST_F(FieldMenuShopTest, ANewPurchaseOrSaleOpensWithoutTheWindowsOfTheOneBefore) {
  stockShop({kHerb, kSword});
  giveItems(1, {kHerb});
  cmds().setActCmd(31);
  ASSERT_EQ(pick(1), 101);
  cmds().setActCmd(32);
  ASSERT_GE(pick(0), 101);
  ASSERT_TRUE(window(30).isVisible());
  ASSERT_TRUE(window(32).isVisible());
  cmds().setActCmd(29);
  EXPECT_FALSE(window(30).isVisible());
  EXPECT_FALSE(window(32).isVisible());

  ASSERT_EQ(pick(0), 101);
  cmds().setActCmd(30);
  ASSERT_EQ(pick(0), 101);
  ASSERT_TRUE(window(30).isVisible());
  cmds().setActCmd(29);
  EXPECT_FALSE(window(30).isVisible());

  cmds().setActCmd(31);
  ASSERT_EQ(pick(1), 101);
  cmds().setActCmd(32);
  ASSERT_GE(pick(0), 101);
  ASSERT_TRUE(window(32).isVisible());
  cmds().setActCmd(31);
  EXPECT_FALSE(window(32).isVisible());
  EXPECT_TRUE(window(30).isVisible());
}

}  // namespace
}  // namespace test
