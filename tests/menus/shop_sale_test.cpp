// A shop's sale as the item shop's dialogue words it, run through the real
// interpreter: the item that leaves the bag is the one whose row the player
// chose (of two swords, the one in hand or the spare), and a sale the
// player turns down leaves the book as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/item.h"
#include "data/item_box.h"
#include "field/scriptb_fixture.h"

namespace {

class ShopSaleTest : public test::ScriptCommandTest {
 protected:
  static constexpr int kSword = 16;  // どうのつるぎ, which ガンツ may wield
  static constexpr int kHerb = 0;

  // ガンツ (PC 1, the second member) carries two swords with a herb between
  // them; the first sword is in hand.
  void twoSwords() {
    PC& gantz = pc(1);
    while (gantz.getItemCount() > 0) gantz.delItem(0);
    for (int id : {kSword, kHerb, kSword}) gantz.addItem(id);
    gantz.equip(0);
    party().setGold(50);
  }
  // The bag as ids, an equipped item marked "E".
  std::string bag(int id) {
    std::string text;
    const ItemBox& box = pc(id).getItemBox();
    for (int s = 0; s < box.getCount(); ++s)
      text += std::to_string(box.getItem(s)->getID()) + (box.isEquipped(s) ? "E " : " ");
    return text;
  }
  std::string book() {
    EXPECT_TRUE(party().save(0));
    return dir().read(PlayerParty::bookPath(0));
  }
  // The item shop's sale: ガンツ chosen, then the bag slot, then yes or no
  // to the price.
  void sell(int slot, bool agree) {
    start(
        "Shop SellWho\nDiv 1\nShop SellWhat\nDiv 1\nYesNo\nDiv 1\n"
        "AddGold [TargetItemSellPrice]\nDelItem [TargetItemID] [TargetPCID]\n"
        "Div -1\nDiv -1\nDiv -1\nEOF");
    answer({kDown, kDecide});
    std::vector<int> keys(static_cast<size_t>(slot), kDown);
    keys.push_back(kDecide);
    answer(keys);
    ASSERT_EQ(commands().getActCmd(), FieldCommands::kYesNo);
    const int row = agree ? 0 : 1;
    answer(commands().getCmd(FieldCommands::kYesNo)->getCursor() == row
               ? std::vector<int>{kDecide}
               : std::vector<int>{kDown, kDecide});
    EXPECT_FALSE(field().isScriptRunning());
  }
};

TEST_F(ShopSaleTest, TheSwordSoldIsTheOneChosen) {
  struct Case {
    const char* name;
    int slot;
    std::string after;
  };
  const Case cases[] = {
      {"the sword in hand", 0, "0 16 "},
      {"the spare sword", 2, "16E 0 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    twoSwords();
    ASSERT_EQ(bag(1), "16E 0 16 ");
    sell(c.slot, true);
    EXPECT_EQ(bag(1), c.after);
    EXPECT_EQ(script().getTargetItemSlot(), -1);
  }
}

// Turned down, the sale changes nothing, and the slot it chose is not
// taken by a later script's "DelItem": that takes the first of the kind.
TEST_F(ShopSaleTest, ASaleTurnedDownLeavesTheBookAsItWas) {
  twoSwords();
  const std::string before = book();
  sell(2, false);
  EXPECT_TRUE(book() == before) << "the book changed";
  start("DelItem 16 1\nEOF");
  EXPECT_EQ(bag(1), "0 16 ");
}

}  // namespace
