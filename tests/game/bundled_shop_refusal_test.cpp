// The bundled item shop played through the real main loop: a purchase, then
// an item the gold left does not reach. The refusal names the item chosen,
// not the one bought before, and the member window of the earlier purchase
// is gone from the screen (it goes once it has answered).
#include <gtest/gtest.h>

#include <string>

#include "game/bundled_menus_fixture.h"
#include "menus/meta_cmd.h"

namespace {

using test::utf8;

class BundledShopRefusal : public test::BundledMenusGame {};

TEST_F(BundledShopRefusal, ARefusalAfterAPurchaseNamesTheItemChosenAndLeavesNoWindowOfThePurchase) {
  // In front of the item shop's keeper with 102 gold: だっしゅつのまき (60,
  // the fifth of the goods) leaves 42, short of かわのぼうし (60, the
  // seventh). The three from the tavern walk with the hero: the member
  // window of four rows is more than the yes/no window after it covers.
  writeBookOn("Town", 1, 22, 3, {}, 0, 102);
  std::string book = dir().read(bookPath(0));
  const std::string alone = "\n1,0,-1,NULL,\n22,3,0,\\n\n";
  const size_t at = book.find(alone);
  ASSERT_NE(at, std::string::npos);
  book.replace(at, alone.size(),
               "\n4,0,1,2,3,-1,NULL,\n22,3,0,\\n\n22,3,0,\\n\n22,3,0,\\n\n22,3,0,\\n\n");
  dir().write(bookPath(0), book);
  const int kScroll = 4, kHat = 6;
  bool talked = false, bought = false, refused = false;
  std::string itemLine;
  bool memberWindowShown = true;
  // Whether the member window still stood beside "ほかに なにか" after the
  // purchase, with its cursor: it has done its part once it answered.
  bool memberWindowAtMore = false;
  // Whether the yes/no window that asked for more stood beside the goods
  // list opened again.
  bool yesNoWithGoods = false;
  auto press = [this](int key) {
    rec().queueIdle(3);
    hold(key, 1);
  };
  EXPECT_EQ(play([&] {
              if (refused) return;
              if (line(2) == utf8("　　おかねが　たりませんが……。")) {
                refused = true;
                itemLine = line(1);
                memberWindowShown = menus().getCmd(FieldCommands::kShopWho)->isVisible();
                return;
              }
              if (!talked) {
                if (mode() != Field::kModeWalk) return rec().queueIdle(1);
                talked = true;
                return hold(kit::key::S, 1);
              }
              if (mode() != Field::kModeChoice) return rec().queueIdle(1);
              switch (menus().getActCmd()) {
                case FieldCommands::kYesNo:  // "はい": something more
                  memberWindowAtMore |= menus().getCmd(FieldCommands::kShopWho)->isVisible();
                  return press(kDecide);
                case FieldCommands::kShopHow:  // "かいにきた"
                  return press(kDecide);
                case FieldCommands::kShopWho:  // the hero carries it
                  bought = true;
                  return press(kDecide);
                case FieldCommands::kShopList: {
                  yesNoWithGoods |= menus().getCmd(FieldCommands::kYesNo)->isVisible();
                  const int want = bought ? kHat : kScroll;
                  return press(menus().getCmd(FieldCommands::kShopList)->getCursor() < want
                                   ? kit::key::Down
                                   : kDecide);
                }
                default:
                  return rec().queueIdle(1);
              }
            }).code,
            0);
  ASSERT_TRUE(refused);
  EXPECT_EQ(gParty->getGold(), 42);
  EXPECT_EQ(itemLine, utf8("　　かわのぼうしを　かうには"));
  EXPECT_FALSE(memberWindowShown);
  EXPECT_FALSE(memberWindowAtMore);
  EXPECT_FALSE(yesNoWithGoods);
  EXPECT_TRUE(rec().boxes().empty());
}

}  // namespace
