// The "どうぐ" and "そうび" menus: using an item on the field (the code, the
// shared effect-script text and the event script's values), the refusals,
// equipping, dropping and giving with their messages, and the equipment
// window's walk through the five parts.
#include <gtest/gtest.h>

#include "field_commands_fixture.h"

namespace test {
namespace {

class FieldMenuItemsTest : public FieldMenuTest {
 protected:
  // "どうぐ", member m, bag slot s: the action window is current.
  void chooseItem(int m, int s) {
    cmds().open();
    ASSERT_EQ(pick(3), 0);
    ASSERT_EQ(pick(m), 0);
    ASSERT_EQ(cmds().getActCmd(), 14);
    ASSERT_EQ(pick(s), 0);
    ASSERT_EQ(cmds().getActCmd(), 15);
  }
  // The message shown now, read; returns the message state's result.
  std::string readMessage(int expectedResult = 1) {
    EXPECT_EQ(cmds().getActCmd(), -1);
    EXPECT_EQ(readMsg(), expectedResult);
    return utf8(shownMsg);
  }
  static bool endsWith(const std::string& s, std::string_view tail) { return s.ends_with(tail); }
};

TEST_F(FieldMenuItemsTest, UsingAHerbOnAMemberWritesItsScriptAndTheScriptValues) {
  giveItems(0, {kSword, kHerb});
  chooseItem(0, 1);
  EXPECT_EQ(cmds().getChosenItem()->getID(), kHerb);
  EXPECT_EQ(pick(0), 0);
  // A single target: the member window answers state 16.
  EXPECT_EQ(cmds().getActCmd(), 21);
  EXPECT_EQ(cmds().getPrevAct(), 16);
  EXPECT_EQ(pick(2), 8);
  EXPECT_EQ(script().getUserID(), 0);
  EXPECT_EQ(script().getTargetItemID(), kHerb);
  EXPECT_EQ(script().getTargetPCID(), 2);
  EXPECT_EQ(script().getWhere(), 0);
  const std::string text = sharedEffectScript();
  EXPECT_TRUE(text.starts_with("Msg [UserName]は　やくそうを\nMsg つかった！\n")) << utf8(text);
  EXPECT_NE(text.find("Heal [TargetIndex] 30\n"), std::string::npos) << utf8(text);
  EXPECT_TRUE(endsWith(text, "EOF")) << utf8(text);
  // The script removes a used-up item when it runs: the bag is untouched.
  EXPECT_EQ(bag(0), (std::vector<int>{kSword, kHerb}));
}

TEST_F(FieldMenuItemsTest, UsesByTargetKind) {
  // item, the code, the script's target PC id (-9: left as it was).
  struct Row {
    int item;
    int code;
    int target;
  };
  const Row rows[] = {
      {kKey, 6, -9},       // a key: user and item only
      {kClub, 8, 1},       // not usable on the field: its script says so; on the user
      {kWater, 8, 1},      // all members: on the user
      {kHolyWater, 8, 0},  // a group: the member at the stored target index (0)
  };
  giveItems(1, {kKey, kClub, kWater, kHolyWater});
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(rows[i].item);
    script().setTargetPCID(-9);
    script().setUserID(-9);
    sharedEffectScript().clear();
    chooseItem(1, i);
    EXPECT_EQ(pick(0), rows[i].code);
    EXPECT_EQ(script().getUserID(), 1);
    EXPECT_EQ(script().getTargetItemID(), rows[i].item);
    EXPECT_EQ(script().getTargetPCID(), rows[i].target);
    EXPECT_TRUE(endsWith(sharedEffectScript(), "EOF"));
  }
  chooseItem(1, 1);
  pick(0);
  EXPECT_NE(sharedEffectScript().find("Msg しかし　なにも　おこらなかった！"), std::string::npos);
  EXPECT_EQ(member(1).getItemCount(), 4);
}

// Of two items alike, the one chosen is the one its script takes when used
// up: the script is told its bag slot and whose bag it is, also when it is
// used on another member.
TEST_F(FieldMenuItemsTest, AUsedItemTellsTheScriptItsSlotInTheUsersBag) {
  giveItems(1, {kHerb, kSword, kHerb});
  chooseItem(1, 2);
  pick(0);
  EXPECT_EQ(pick(0), 8);
  EXPECT_EQ(script().getTargetPCID(), 0);
  EXPECT_EQ(script().getTargetItemSlot(), 2);
  EXPECT_EQ(script().getTargetItemOwner(), 1);
}

TEST_F(FieldMenuItemsTest, AWingAsksForADestinationOnceOneIsRegistered) {
  giveItems(0, {kWing});
  chooseItem(0, 0);
  EXPECT_EQ(pick(0), 0);
  EXPECT_EQ(readMessage(0), utf8("まだ　いけるばしょが　ない！"));
  // Back to the action window.
  EXPECT_EQ(cmds().getActCmd(), 15);

  world().getTeleportList().setRegistered(0, true);
  world().getTeleportList().setRegistered(2, true);
  chooseItem(0, 0);
  EXPECT_EQ(pick(0), 0);
  EXPECT_EQ(cmds().getActCmd(), 22);
  EXPECT_EQ(cmds().getPrevAct(), 17);
  EXPECT_EQ(run(kDown), 0);
  EXPECT_EQ(run(kDecide), 8);
  EXPECT_EQ(script().getWhere(), 2);
  EXPECT_EQ(cmds().getDestination(), 2);
  EXPECT_NE(sharedEffectScript().find("TeleportTo [Where]\n"), std::string::npos);
  EXPECT_TRUE(rec().boxes().empty());
}

TEST_F(FieldMenuItemsTest, UsesThatAreRefusedEndTheMenuWithAMessage) {
  giveItems(0, {kBook, kHerb});
  chooseItem(0, 0);
  pick(0);
  EXPECT_EQ(readMessage(), utf8("ゆうには\nまどうしょを　つかえない。"));
  EXPECT_EQ(cmds().getActCmd(), -2);

  member(0).setHp(0);
  chooseItem(0, 1);
  pick(0);
  EXPECT_EQ(readMessage(), utf8("ゆうは　しんでいるので\nどうぐを　つかえない。"));
  EXPECT_EQ(bag(0), (std::vector<int>{kBook, kHerb}));
}

TEST_F(FieldMenuItemsTest, AnEmptyBagSaysSoAndTheBagBesideFollowsTheCursor) {
  giveItems(0, {kHerb});
  giveItems(2, {kSword, kArmour});
  cmds().open();
  pick(3);
  EXPECT_EQ(run(kDown), 0);
  EXPECT_EQ(cmds().getPreview(), 1);
  EXPECT_EQ(window(14).getObject(), &member(1).getItemBox());
  EXPECT_EQ(run(kDown), 0);
  EXPECT_EQ(window(14).getObject(), &member(2).getItemBox());
  EXPECT_EQ(window(14).countEnable(), 2);
  EXPECT_EQ(run(kUp), 0);
  EXPECT_EQ(run(kDecide), 0);
  EXPECT_EQ(readMessage(0), utf8("ミレイユは\nまだ　どうぐを　もっていない。"));
  EXPECT_EQ(cmds().getActCmd(), 13);
  EXPECT_EQ(run(kCancel), -1);
}

TEST_F(FieldMenuItemsTest, EquippingAndPuttingAway) {
  giveItems(0, {kHerb, kSword, kArmour});
  giveItems(1, {kSword, kDress});
  struct Step {
    int member;
    int slot;
    const char* text;
    bool equipped;
  };
  const Step steps[] = {
      {0, 0, "それは　そうびできない！", false},
      {0, 1, "ゆうは\nつるぎを　みにつけた！", true},
      {0, 1, "ゆうは\nつるぎを　しまった！", false},
      {1, 0, "ミレイユは\nつるぎを\nそうびすることが　できない！", false},
      {1, 1, "ミレイユは\nドレスを　みにつけた！", true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.text);
    chooseItem(s.member, s.slot);
    EXPECT_EQ(pick(1), 0);
    EXPECT_EQ(readMessage(), utf8(s.text));
    EXPECT_EQ(member(s.member).getItemBox().isEquipped(s.slot), s.equipped);
  }
  // A dress only women may wear.
  giveItems(0, {kDress, kArmour});
  chooseItem(0, 3);
  pick(1);
  EXPECT_EQ(readMessage(), utf8("ゆうは\nドレスを\nそうびすることが　できない！"));
  // Equipping puts away what was worn on that part.
  chooseItem(0, 2);
  pick(1);
  readMessage();
  chooseItem(0, 4);
  pick(1);
  readMessage();
  EXPECT_FALSE(member(0).getItemBox().isEquipped(2));
  EXPECT_TRUE(member(0).getItemBox().isEquipped(4));
}

TEST_F(FieldMenuItemsTest, Dropping) {
  giveItems(0, {kKeepsake, kHerb, kSword});
  giveItems(2, {kHat});
  chooseItem(0, 0);
  pick(3);
  EXPECT_EQ(readMessage(), utf8("それをすてるなんて　とんでもない！"));
  EXPECT_EQ(bag(0), (std::vector<int>{kKeepsake, kHerb, kSword}));

  chooseItem(0, 1);
  pick(3);
  EXPECT_EQ(readMessage(), utf8("ゆうは　やくそうを\nなげすてた！"));
  EXPECT_EQ(bag(0), (std::vector<int>{kKeepsake, kSword}));

  // A dead member's item: the first living member takes it from the coffin.
  member(0).setHp(0);
  chooseItem(0, 1);
  pick(3);
  EXPECT_EQ(readMessage(), utf8("ミレイユは　つるぎを\nゆうのひつぎから　とりだし\nなげすてた！"));
  EXPECT_EQ(bag(0), (std::vector<int>{kKeepsake}));
}

TEST_F(FieldMenuItemsTest, GivingByWhoIsAlive) {
  struct Row {
    bool giverAlive;
    bool receiverAlive;
    const char* text;
  };
  const Row rows[] = {
      {true, true, "ゆうは　やくそうを\nミレイユに　てわたした。"},
      {true, false, "ゆうは　やくそうを\nミレイユのひつぎに　いれた。"},
      {false, true, "ミレイユは　やくそうを\nゆうのひつぎから　とりだした。"},
      {false, false,
       "ポロンは　やくそうを\nゆうのひつぎから　とりだし\nミレイユのひつぎに　いれた。"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    makeParty(3);
    giveItems(0, {kSword, kHerb});
    giveItems(1, {kHat});
    member(0).setHp(r.giverAlive ? 30 : 0);
    member(1).setHp(r.receiverAlive ? 30 : 0);
    chooseItem(0, 1);
    EXPECT_EQ(pick(2), 0);
    EXPECT_EQ(cmds().getActCmd(), 21);
    EXPECT_EQ(cmds().getPrevAct(), 18);
    EXPECT_EQ(pick(1), 0);
    EXPECT_EQ(readMessage(), utf8(r.text));
    EXPECT_EQ(bag(0), (std::vector<int>{kSword}));
    EXPECT_EQ(bag(1), (std::vector<int>{kHat, kHerb}));
  }
}

TEST_F(FieldMenuItemsTest, GivingToOneselfOrToAFullBag) {
  giveItems(0, {kSword, kHerb, kArmour});
  member(0).getItemBox().equip(0);
  chooseItem(0, 0);
  pick(2);
  pick(0);
  EXPECT_EQ(readMessage(), utf8("ゆうは　わたすふりをしたが\nけっきょく　じぶんで　もった。"));
  // The item went to the end of the bag, no longer equipped.
  EXPECT_EQ(bag(0), (std::vector<int>{kHerb, kArmour, kSword}));
  EXPECT_FALSE(member(0).getItemBox().isEquipped(2));

  member(0).setHp(0);
  chooseItem(0, 0);
  pick(2);
  pick(0);
  EXPECT_EQ(readMessage(),
            utf8("ミレイユはやくそうを\nゆうのひつぎから　とりだし\nゆうのひつぎに　いれた。"));
  EXPECT_EQ(bag(0), (std::vector<int>{kArmour, kSword, kHerb}));

  giveItems(1, {kHat, kHat, kHat, kHat, kHat, kHat, kHat, kHat});
  chooseItem(0, 0);
  pick(2);
  pick(1);
  EXPECT_EQ(readMessage(), utf8("しかし　ミレイユは　これいじょう\nものを　もてない。"));
  EXPECT_EQ(bag(0), (std::vector<int>{kArmour, kSword, kHerb}));
  EXPECT_EQ(member(1).getItemCount(), 8);
}

TEST_F(FieldMenuItemsTest, AnImpossibleActionIsFatal) {
  giveItems(0, {kHerb});
  chooseItem(0, 0);
  window(15).setEnable(4, true);
  EXPECT_EQ(fatal([&] { pick(4); }),
            utf8("デバッグ: FieldCommands::cmdItemHow()で選択された値【4】がよく分かりません"));
}

TEST_F(FieldMenuItemsTest, TheEquipmentWindowWalksThroughTheFiveParts) {
  giveItems(0, {kHerb, kSword, kArmour, kShield, kHat, kRing});
  member(0).getItemBox().equip(1);
  cmds().open();
  EXPECT_EQ(pick(4), 0);
  EXPECT_EQ(cmds().getActCmd(), 19);
  EXPECT_EQ(pick(0), 0);
  EXPECT_EQ(cmds().getActCmd(), 20);
  EXPECT_EQ(cmds().getTarget(), 0);
  // The weapon: the sword, then "なにももたない"; the cursor on the sword.
  EXPECT_EQ(window(20).countEnable(), 2);
  EXPECT_EQ(window(20).getCursor(), 0);
  // "なにももたない" puts the weapon away and moves on to the armour.
  EXPECT_EQ(pick(1), 0);
  EXPECT_FALSE(member(0).getItemBox().isEquipped(1));
  EXPECT_EQ(cmds().getTarget(), 1);
  // Cancel goes back to the weapon; the sword is worn again.
  EXPECT_EQ(run(kCancel), 0);
  EXPECT_EQ(cmds().getTarget(), 0);
  EXPECT_EQ(pick(0), 0);
  EXPECT_TRUE(member(0).getItemBox().isEquipped(1));
  // Armour, shield, helmet, then the ring ends the menu.
  EXPECT_EQ(pick(0), 0);
  EXPECT_EQ(pick(0), 0);
  EXPECT_EQ(pick(0), 0);
  EXPECT_EQ(cmds().getTarget(), 4);
  EXPECT_EQ(pick(0), 1);
  for (int slot = 1; slot <= 5; ++slot) EXPECT_TRUE(member(0).getItemBox().isEquipped(slot));
  EXPECT_FALSE(member(0).getItemBox().isEquipped(0));
}

TEST_F(FieldMenuItemsTest, TheEquipmentWindowRefusesAndCancels) {
  giveItems(1, {kSword});
  cmds().open();
  pick(4);
  pick(1);
  ASSERT_EQ(cmds().getActCmd(), 20);
  // A mage may not wield the sword: typed at once, and a key pressed in the
  // wait's own key reads goes on.
  window(20).setCursor(0);
  press(kDecide);
  rec().queueKeys({});
  rec().queueKeys({kCancel});
  EXPECT_EQ(cmds().runActCmd(), 0);
  EXPECT_EQ(rec().pendingInput(), 0u);
  EXPECT_TRUE(shows(96, 320, "そうびできない！"));
  EXPECT_FALSE(msg().isVisible());
  EXPECT_EQ(cmds().getTarget(), 0);
  EXPECT_EQ(cmds().getActCmd(), 20);
  EXPECT_FALSE(member(1).getItemBox().isEquipped(0));
  // Cancel at the weapon closes the menu.
  EXPECT_EQ(run(kCancel), -1);

  cmds().open();
  pick(4);
  pick(0);
  EXPECT_EQ(readMessage(), utf8("まだ　どうぐを　もっていない！"));
}

}  // namespace
}  // namespace test
