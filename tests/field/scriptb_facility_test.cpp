// The shop, tavern, church and job-change commands: each opens its window of
// the field menus, the script waits, and the answer given with keys comes
// back as the branch the window's rules give.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/item.h"
#include "data/item_list.h"
#include "scriptb_fixture.h"
#include "support/screen_text.h"

namespace {

using test::ScriptCommandTest;

// Cases in one run() call share a single fixture, so what a setup or check leaves behind (gold,
// bag contents, members, HP, levels, the hero id) carries into the cases after it; the order of
// each case table matters.
class FacilityScriptTest : public ScriptCommandTest {
 protected:
  // Short key names, so that each case's key list fits on its line.
  static constexpr int X = kDecide;
  static constexpr int Z = kCancel;
  static constexpr int D = kit::key::Down;

  // One script run: setup runs first, then lines run with branches() appended, keys answer the
  // windows, the window and branch are compared, and check runs last.
  struct Case {
    const char* name;
    std::function<void()> setup;
    std::string lines;
    std::vector<int> keys;
    int window;  // current while the script first waits
    // The value X0 holds after the run: the selector of the branch that ran, or 0 when no branch
    // ran.
    int branch;
    std::function<void()> check;
  };

  // Nothing is reset between cases; a case that needs clean state must rely on an earlier check to
  // restore it.
  void run(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      if (c.setup) c.setup();
      // branchOf writes shownWindow, so this comparison must come before the next one reads it.
      EXPECT_EQ(branchOf(c.lines, c.keys), c.branch);
      EXPECT_EQ(shownWindow, c.window);
      // The keys must carry the script to its EOF; a key list that leaves a window waiting fails
      // here.
      EXPECT_FALSE(field().isScriptRunning());
      if (c.check) c.check();
    }
  }

  // Pads the bag with item 0 until it is full; a bag that is already full is left unchanged.
  void fillBag(int id) {
    while (pc(id).getItemCount() < ItemBox::kCapacity) pc(id).addItem(0);
  }
  // Keeps the first n items.
  void cutBag(int id, int n) {
    while (pc(id).getItemCount() > n) pc(id).delItem(pc(id).getItemCount() - 1);
  }
};

// Each case's shop state comes from the cases before it. "Receiver's bag full" cuts PC 0's bag
// back to two items, so the later sell cases still find something for PC 0 to sell.
TEST_F(FacilityScriptTest, ShopWindowsAnswerBuySellAndTheirChecks) {
  // A shop list with the single item 16, then the goods window; decide picks that item.
  const std::string buy = "ClearShopList\nAddShopList 16\nShop Buy";
  const std::string buyWho = "Div 1\nShop BuyWho";
  const std::string sellWhat = "Shop SellWho\nDiv 1\nShop SellWhat";
  // Returns a setup that sets the gold. The 100 and 99 cases differ by one gold yet take branches
  // 1 and 2, which puts the affordability test right at its edge.
  auto gold = [this](int g) { return [this, g] { party().setGold(g); }; };
  run({
      {"menu: buy", nullptr, "Shop How", {X}, FieldCommands::kShopHow, 1, nullptr},
      {"menu: sell", nullptr, "Shop How", {D, X}, FieldCommands::kShopHow, 2, nullptr},
      {"menu: cancel", nullptr, "Shop How", {Z}, FieldCommands::kShopHow, 3, nullptr},
      {"goods affordable", gold(100), buy, {X}, FieldCommands::kShopList, 1,
       [this] { EXPECT_EQ(script().getTargetItemID(), 16); }},
      {"goods too dear", gold(99), buy, {X}, FieldCommands::kShopList, 2, nullptr},
      {"goods cancelled", nullptr, buy, {Z}, FieldCommands::kShopList, 3, nullptr},
      {"receiver takes them", gold(999), buy + "\n" + buyWho, {X, X}, FieldCommands::kShopList, 1,
       [this] { EXPECT_EQ(script().getTargetPCID(), 0); }},
      {"receiver's bag full", [this] { fillBag(0); }, buy + "\n" + buyWho, {X, X},
       FieldCommands::kShopList, 2, [this] { cutBag(0, 2); }},
      {"receiver cancelled", nullptr, buy + "\n" + buyWho, {X, Z}, FieldCommands::kShopList, 3,
       nullptr},
      // はがねのおの is for men only: ミレイ may not equip it.
      {"receiver may not equip", nullptr,
       "ClearShopList\nAddShopList 18\nShop Buy\n" + buyWho, {X, D, D, X},
       FieldCommands::kShopList, 4, [this] { EXPECT_EQ(script().getTargetPCID(), 2); }},
      {"seller carries something", nullptr, "Shop SellWho", {X}, FieldCommands::kShopWho, 1,
       nullptr},
      {"seller carries nothing", [this] { cutBag(1, 0); }, "Shop SellWho", {D, X},
       FieldCommands::kShopWho, 2, nullptr},
      {"seller cancelled", nullptr, "Shop SellWho", {Z}, FieldCommands::kShopWho, 3, nullptr},
      {"item sellable", nullptr, sellWhat, {X, X}, FieldCommands::kShopWho, 1,
       [this] { EXPECT_EQ(script().getTargetItemID(), pc(0).getItem(0)->getID()); }},
      {"item not for sale",
       [this] { ItemList::getInstance()->getItem(pc(0).getItem(0)->getID())->setSellPrice(-1); },
       sellWhat, {X, X}, FieldCommands::kShopWho, 2, nullptr},
      {"item cancelled", nullptr, sellWhat, {X, Z}, FieldCommands::kShopWho, 3, nullptr},
  });
}

// Five idle frames leave X1 at 0 with the gold window up; only the decide key lets branch 1 run
// and set X1 to 5.
TEST_F(FacilityScriptTest, ShopBuyHoldsTheScriptUntilTheGoodsAreChosen) {
  start("ClearShopList\nAddShopList 16\nShop Buy\nDiv 1\nSubstituteX 1 5\nDiv -1\nEOF");
  ASSERT_TRUE(waiting());
  // Idle frames alone must not move the script past the waiting window.
  frames(5);
  EXPECT_EQ(x(1), 0);
  EXPECT_TRUE(commands().getCmd(FieldCommands::kGoldWnd)->isVisible());
  answer({kDecide});
  EXPECT_EQ(x(1), 5);
}

// The gold window drawn after the script took the price shows what is
// left, not the gold it showed when the goods were chosen.
TEST_F(FacilityScriptTest, TheGoldWindowShowsTheGoldTheScriptLeft) {
  // 100 gold, so the first goods window must draw Ｇ１００.
  party().setGold(100);
  // After the first choice, DecGold takes 30 and the goods window opens again. The second wait
  // must then show 100 - 30 = 70.
  start("ClearShopList\nAddShopList 16\nShop Buy\nDiv 1\nDecGold 30\nShop Buy\nDiv -1\nEOF");
  const MetaCmd& gold = *commands().getCmd(FieldCommands::kGoldWnd);
  // Both reads check the same spot: the gold window's first column, 32 pixels below its top.
  const int x = gold.getColumnPixelX(0), y = gold.getY() + 32;
  const kit::Surface& screen = *kit::graphSurface(kit::kBackBuffer);
  frames(2);
  EXPECT_TRUE(test::showsText(screen, x, y, "Ｇ　　１００", party().getFrameColor()));
  answer({kDecide});
  ASSERT_TRUE(waiting());
  // Stops the test here if the script did not take the gold, so the screen check below can only
  // fail on drawing.
  ASSERT_EQ(party().getGold(), 70);
  frames(2);
  EXPECT_TRUE(gold.isVisible());
  EXPECT_TRUE(test::showsText(screen, x, y, "Ｇ　　　７０", party().getFrameColor()));
}

// Setups build on one another: PC 1 leaves the tavern roster, PC 3 stops waiting and then joins,
// and members are removed.
TEST_F(FacilityScriptTest, TavernWindowsAnswerByRoomWaitingCharactersAndWhoLeaves) {
  run({
      {"add: someone waits", nullptr, "Pub Menu", {X}, FieldCommands::kPubMenu, 1, nullptr},
      {"part", nullptr, "Pub Menu", {D, X}, FieldCommands::kPubMenu, 2, nullptr},
      {"roster", nullptr, "Pub Menu", {D, D, X}, FieldCommands::kPubMenu, 3, nullptr},
      {"cancel", nullptr, "Pub Menu", {Z}, FieldCommands::kPubMenu, 4, nullptr},
      {"list: chosen", nullptr, "Pub List 1", {X}, FieldCommands::kPubList, 1,
       [this] { EXPECT_EQ(script().getTargetPCID(), 3); }},
      {"list: cancel", nullptr, "Pub List", {Z}, FieldCommands::kPubList, 2, nullptr},
      {"leave: the hero", nullptr, "Pub Dis", {X}, FieldCommands::kPubParty, 3, nullptr},
      {"leave: from the tavern", nullptr, "Pub Dis", {D, X}, FieldCommands::kPubParty, 1, nullptr},
      {"leave: cancel", nullptr, "Pub Dis", {Z}, FieldCommands::kPubParty, 2, nullptr},
      {"leave: not from the tavern", [this] { pc(1).setInPub(false); }, "Pub Dis", {D, X},
       FieldCommands::kPubParty, 5, nullptr},
      {"leave: the last one alive",
       [this] {
         // Moving the hero id to 9 keeps the hero rule (branch 3) from answering for PC 0. With
         // PCs 1 and 2 at 0 HP, choosing PC 0 then reaches the last-alive rule (branch 4).
         party().setHeroID(9);
         pc(1).setHp(0);
         pc(2).setHp(0);
       },
       "Pub Dis", {X}, FieldCommands::kPubParty, 4, nullptr},
      {"add: nobody waits", [this] { pc(3).setInPub(false); }, "Pub Menu", {X},
       FieldCommands::kPubMenu, 7, nullptr},
      {"add: no room", [this] { party().addMember(3); }, "Pub Menu", {X}, FieldCommands::kPubMenu,
       5, nullptr},
      {"part: one walker",
       [this] {
         // PC 3 joined in the case before. Removing 3, 2 and 1 leaves PC 0 as the only walker, so
         // the part entry answers 6.
         party().deleteMember(3);
         party().deleteMember(2);
         party().deleteMember(1);
       },
       "Pub Menu", {D, X}, FieldCommands::kPubMenu, 6, nullptr},
  });
}

// PC 1 stays dead after the revive case; the cure and curse cases choose PC 0 and PC 2, so this
// does not affect them.
TEST_F(FacilityScriptTest, ChurchWindowsAnswerTheMenuAndWhoNeedsTheService) {
  run({
      // "Menu3" takes the first two entries off: the cursor starts on the third.
      {"menu: first listed", nullptr, "Church Menu3", {X}, FieldCommands::kChurchMenu, 3, nullptr},
      {"menu: next", nullptr, "Church Menu3", {D, X}, FieldCommands::kChurchMenu, 4, nullptr},
      {"menu: cancel", nullptr, "Church Menu3", {Z}, FieldCommands::kChurchMenu, 6, nullptr},
      {"revive: alive", nullptr, "Church Res", {X}, FieldCommands::kChurchWho, 2, nullptr},
      {"revive: dead at level 12",
       [this] {
         // The fee read after the choice (120) is checked against this level-12 dead member,
         // reached with one Down key.
         pc(1).setLv(12);
         pc(1).setHp(0);
       },
       "Church Res", {D, X}, FieldCommands::kChurchWho, 1,
       [this] { EXPECT_EQ(script().getHowPoint(), 120); }},
      {"revive: cancel", nullptr, "Church Res", {Z}, FieldCommands::kChurchWho, 3, nullptr},
      {"cure: not poisoned", nullptr, "Church CurePoison", {X}, FieldCommands::kChurchWho, 2,
       nullptr},
      {"cure: poisoned", [this] { pc(0).setPoison(3, 0); }, "Church CurePoison", {X},
       FieldCommands::kChurchWho, 1, [this] { EXPECT_EQ(script().getHowPoint(), 5); }},
      {"curse: cursed", [this] { pc(2).setCurse(0); }, "Church Discurse", {D, D, X},
       FieldCommands::kChurchWho, 1, [this] { EXPECT_EQ(script().getHowPoint(), 500); }},
  });
}

// PC 1 keeps level 20 from "may change". The what cases enter the What window only through branch
// 1 of Who, so they depend on that case running first. Their first wait is the Who window, which
// is why they expect kChangeJobWho.
TEST_F(FacilityScriptTest, JobChangeWindowsAnswerWhoMayChangeAndToWhat) {
  const std::string what = "ChangeJobDiv Who\nDiv 1\nChangeJobDiv What";
  run({
      {"the hero's job may not be left", nullptr, "ChangeJobDiv Who", {X},
       FieldCommands::kChangeJobWho, 3, nullptr},
      {"below the mastery level", nullptr, "ChangeJobDiv Who", {D, X},
       FieldCommands::kChangeJobWho, 2, nullptr},
      {"cancel", nullptr, "ChangeJobDiv Who", {Z}, FieldCommands::kChangeJobWho, 5, nullptr},
      {"may change", [this] { pc(1).setLv(20); }, "ChangeJobDiv Who", {D, X},
       FieldCommands::kChangeJobWho, 1, nullptr},
      // せんし itself is the first job listed for ガンツ, then そうりょ.
      {"the present job", nullptr, what, {D, X, X}, FieldCommands::kChangeJobWho, 3, nullptr},
      {"a job chosen", nullptr, what, {D, X, D, X}, FieldCommands::kChangeJobWho, 1,
       [this] { EXPECT_EQ(script().getSelectJobID(), 2); }},
      {"job cancelled", nullptr, what, {D, X, Z}, FieldCommands::kChangeJobWho, 2, nullptr},
  });
}

TEST_F(FacilityScriptTest, TheTavernListStaysOnScreenUnlessItsSecondWordIsZero) {
  // Each pair is the tavern line and whether its list should still be visible while the YesNo
  // window waits.
  for (const auto& [line, stays] : {std::pair{"Pub List 1", true}, {"Pub List 0", false}}) {
    SCOPED_TRACE(line);
    // The next window holds the script, so the tavern list is looked at
    // before the end of the event closes every window; it stands below the
    // list (column 20, row 20), where it cuts none of the list's words.
    start(std::string(line) + "\nDiv 1\nYesNo 2020\nDiv -1\nEOF");
    // Decide picks the first listed character, branch 1 runs, and the YesNo window makes the
    // script wait.
    answer({kDecide});
    ASSERT_TRUE(waiting());
    EXPECT_EQ(commands().getCmd(FieldCommands::kPubList)->isVisible(), stays);
  }
}

// A word naming none of the command's windows is named in a box and opens
// nothing; with no answer, the block after it is skipped and the script goes
// on after the block.
TEST_F(FacilityScriptTest, AWordNamingNoWindowOpensNothingAndTheScriptGoesOnAfterItsBlock) {
  // None of these words names a window of its command; "Pub list" differs from "Pub List" only by
  // letter case.
  for (const char* line : {"Shop Sell", "Pub list", "Church Menu4", "ChangeJobDiv"}) {
    SCOPED_TRACE(line);
    // Cleared so the one box this line brings is the only one counted.
    rec().clearBoxes();
    // Runs the text directly rather than through start(), so exactly one frame passes before the
    // checks.
    field().runScriptText(
        std::string(line) + "\nDiv 1\nSubstituteX 1 9\nDiv -1\nSubstituteX 1 7\nEOF",
        Field::kBeginStep, 0);
    field().setMode(Field::kModeScript);
    frame();
    // Still in script mode: no window took the game into choice mode.
    EXPECT_EQ(party().getMode(), Field::kModeScript);
    EXPECT_EQ(commands().getActCmd(), AggregateCommand::kNoAct);
    ASSERT_EQ(rec().boxes().size(), 1u);
    const std::string word = ScriptWords(line)[1];
    EXPECT_EQ(test::withoutPlace(rec().boxes()[0].text),
              ScriptWords(line).command() + "で指定されたウィンドウ【" + word + "】はありません");
    // Runs the rest: the skipped block leaves X1 at 0, then the line after the block sets it to 7.
    settle();
    // The skipped block must have been closed, not left open on the Div stack.
    EXPECT_TRUE(script().getDivStack().empty());
    EXPECT_EQ(x(1), 7);
    // Resets X1 so the next word starts from 0.
    script().setX(1, 0);
  }
}

TEST_F(FacilityScriptTest, TheShopListHoldsEightGoodsAndRefusesUnknownItems) {
  std::string lines = "ClearShopList\n";
  // Nine items, ids 0 to 8; the ninth is dropped without a box, since the single box counted comes
  // from 999.
  for (int id = 0; id < 9; ++id) lines += "AddShopList " + std::to_string(id) + "\n";
  start(lines + "AddShopList 999\nEOF");
  const ItemBox& goods = commands().getShopList();
  ASSERT_EQ(goods.getCount(), 8);
  // The eighth entry is id 7, so the item left out was the last one added.
  EXPECT_EQ(goods.getItemID(7), 7);
  ASSERT_EQ(rec().boxes().size(), 1u);
  EXPECT_EQ(test::withoutPlace(rec().boxes()[0].text), "AddShopListで指定されたアイテム【999】はありません");
  // goods refers to the live list, so it shows the cleared count.
  start("ClearShopList\nEOF");
  EXPECT_EQ(goods.getCount(), 0);
}

}  // namespace
