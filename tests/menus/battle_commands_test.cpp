// The battle command set: a round of orders taken member by member, the main
// window's contents by member and input mode, members who cannot act passed
// over both ways, stepping back with the defend flag, the party menu, fleeing,
// confused members, the refusals of the main window, the carriage swap, and
// the picture of the main window beside the monster list and the status strip.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle_commands_fixture.h"
#include "data/player_party.h"

namespace {

using test::utf8;
using BC = BattleCommands;

class BattleCommandsRoundTest : public test::BattleCommandsTest {};

TEST_F(BattleCommandsRoundTest, ARoundOfOrdersGoesMemberByMemberIntoTheRecords) {
  BattleCommands& bc = startBattle();
  ASSERT_EQ(bc.getMemberIndex(), 0);
  ASSERT_EQ(bc.getActCmd(), BC::kMainWindow);

  // Member 0 fights the second group: combatant 3 members + group 1.
  EXPECT_EQ(chooseMain(BC::kFight), 0);
  EXPECT_EQ(bc.getActCmd(), BC::kMonsterWindow);
  EXPECT_EQ(choose(1), 0);
  EXPECT_EQ(orderOf(0), (Order{0, 0, 4}));

  // Member 1 heals member 2.
  ASSERT_EQ(bc.getMemberIndex(), 1);
  EXPECT_EQ(chooseMain(BC::kSpell), 0);
  EXPECT_EQ(bc.getActCmd(), BC::kSpellWindow);
  EXPECT_EQ(chooseSpell(kHeal), 0);
  EXPECT_EQ(bc.getActCmd(), BC::kMemberWindow);
  EXPECT_EQ(choose(2), 0);
  EXPECT_EQ(orderOf(1), (Order{1, kHeal, 2}));
  EXPECT_EQ(member(1).getLastSkill(), kHeal);

  // Member 2 gives its herb (bag slot 0) to member 0; that ends the orders.
  ASSERT_EQ(bc.getMemberIndex(), 2);
  EXPECT_EQ(chooseMain(BC::kItem), 0);
  EXPECT_EQ(bc.getActCmd(), BC::kItemWindow);
  EXPECT_EQ(chooseItem(0), 0);
  EXPECT_EQ(bc.getActCmd(), BC::kMemberWindow);
  EXPECT_EQ(choose(0), BC::kOrdersComplete);
  EXPECT_EQ(orderOf(2), (Order{6, 0, 0}));
  EXPECT_EQ(world().getEscapeChosen(), 0);
  // The message view: the message window current and shown, the menus gone.
  EXPECT_EQ(bc.getActCmd(), AggregateCommand::kMsgAct);
  EXPECT_TRUE(bc.getMsgCmd().isVisible());
  EXPECT_FALSE(slot(BC::kMainWindow).isVisible());
  EXPECT_FALSE(slot(BC::kMonsterWindow).isVisible());
  EXPECT_TRUE(slot(BC::kStatusWindow).isVisible());
  for (int s : {BC::kMemberWindow, BC::kItemWindow, BC::kSpellWindow})
    EXPECT_FALSE(slot(s).isVisible()) << s;

  // The next round: defending takes effect at once and needs no target.
  ASSERT_TRUE(bc.startTurn());
  EXPECT_EQ(chooseMain(BC::kDefend), 0);
  EXPECT_TRUE(member(0).isDefend());
  EXPECT_EQ(orderOf(0).cmd, 5);
  EXPECT_EQ(chooseMain(BC::kFight), 0);
  EXPECT_EQ(choose(0), 0);
  EXPECT_EQ(orderOf(1), (Order{0, 0, 3}));
  EXPECT_EQ(chooseMain(BC::kDefend), BC::kOrdersComplete);
  EXPECT_FALSE(member(1).isDefend());
  // The round start after it clears the flags.
  ASSERT_TRUE(bc.startTurn());
  EXPECT_FALSE(member(0).isDefend());
  EXPECT_FALSE(member(2).isDefend());
}

TEST_F(BattleCommandsRoundTest, TheMainWindowFollowsTheMemberAndTheInputMode) {
  struct Case {
    const char* name;
    std::function<void()> setup;
    int inputMode;
    int member;  // -2: whoever startTurn opens
    std::string title;
    std::vector<int> items;
    std::string topEdge;  // the window's top row on the screen
  };
  const std::vector<Case> cases = {
      {"first member, no spell", [] {}, 0, -2, "ゆう", {0, 4, 5, 6}, "＆＝ゆう＃＃＃’"},
      {"first member with a battle spell", [&] { member(0).getSkillFlags().setLearned(kFireball, true); },
       0, -2, "ゆう", {0, 1, 4, 6}, ""},
      {"a field spell does not count", [&] { member(0).getSkillFlags().setLearned(kReturn, true); },
       0, -2, "ゆう", {0, 4, 5, 6}, ""},
      {"a later member with spells", [] {}, 0, 1, "ミレイユ", {0, 1, 5, 6}, ""},
      {"a later member without spells", [] {}, 0, 2, "ポロン", {0, 5, 6}, ""},
      {"the first who can take a command is member 1", [&] { member(0).setSleep(500, 3); }, 0, -2,
       "ミレイユ", {0, 1, 4, 6}, ""},
      {"input mode 4: the party menu under a plain top edge", [] {}, 4, -2, "＃＃＃＃＃",
       {0, 2, 3, 4}, "＆＃＃＃＃＃＃’"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    useBattleParty(3);
    world().getInsideSettings().setBattleInputMode(c.inputMode);
    c.setup();
    BattleCommands& bc = startBattle();
    if (c.member != -2) {
      bc.setMemberIndex(c.member);
      bc.beginMemberCmd();
    }
    EXPECT_EQ(bc.getActCmd(), BC::kMainWindow);
    EXPECT_EQ(mainTitle(), utf8(c.title));
    EXPECT_EQ(mainItems(), c.items);
    // The window is as tall as its rows need.
    EXPECT_EQ(slot(BC::kMainWindow).getHeight(), 2 * static_cast<int>(c.items.size()) + 2);
    if (!c.topEdge.empty()) {
      clearScreen();
      bc.Draw();
      EXPECT_TRUE(shows(64, 288, c.topEdge));
    }
  }
}

TEST_F(BattleCommandsRoundTest, MembersWhoCannotActArePassedOverBothWays) {
  struct Case {
    const char* name;
    std::function<void(PC&)> disable;
    int commandAtStart;  // what the round start leaves member 1 with
  };
  const Case cases[] = {
      {"asleep", [](PC& pc) { pc.setSleep(500, 3); }, -4},
      {"paralysed", [](PC& pc) { pc.setParalysis(2, 3); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    useBattleParty(3);
    c.disable(member(1));
    BattleCommands& bc = startBattle();
    ASSERT_EQ(bc.getMemberIndex(), 0);
    EXPECT_EQ(chooseMain(BC::kDefend), 0);
    EXPECT_EQ(bc.getMemberIndex(), 2);
    EXPECT_EQ(orderOf(1).cmd, c.commandAtStart);

    // Cancel in member 2's menu goes back to member 0 and leaves member 1
    // without an action.
    EXPECT_EQ(input(kCancel), 0);
    EXPECT_EQ(bc.getMemberIndex(), 0);
    EXPECT_EQ(bc.getActCmd(), BC::kMainWindow);
    EXPECT_EQ(mainTitle(), utf8("ゆう"));
    EXPECT_EQ(orderOf(1).cmd, -4);

    // Member 0 chooses again; member 1 is passed over once more.
    EXPECT_EQ(chooseMain(BC::kFight), 0);
    EXPECT_EQ(choose(0), 0);
    EXPECT_EQ(bc.getMemberIndex(), 2);
    EXPECT_EQ(chooseMain(BC::kDefend), BC::kOrdersComplete);
    EXPECT_EQ(orderOf(0), (Order{0, 0, 3}));
  }
}

TEST_F(BattleCommandsRoundTest, NobodyAbleToActOpensNoMenu) {
  for (int i = 0; i < 3; ++i) member(i).setSleep(500, 3);
  BattleCommands& bc = startBattle();
  EXPECT_FALSE(bc.startTurn());
  EXPECT_EQ(bc.getActCmd(), AggregateCommand::kMsgAct);
  EXPECT_EQ(bc.getMemberIndex(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(orderOf(i).cmd, -4) << i;

  // In input mode 4 the party menu still opens; "たたかう" then finds nobody
  // and the orders are complete at once.
  world().getInsideSettings().setBattleInputMode(BC::kPartyMenuMode);
  EXPECT_TRUE(bc.startTurn());
  EXPECT_EQ(bc.getMemberIndex(), -1);
  EXPECT_EQ(chooseMain(BC::kFight), BC::kOrdersComplete);
  EXPECT_EQ(bc.getActCmd(), AggregateCommand::kMsgAct);
}

TEST_F(BattleCommandsRoundTest, DefendStaysUntilTheMemberItselfIsSteppedBackFrom) {
  // Defending member 0, then back from member 1 and a fight: both stay.
  BattleCommands& bc = startBattle();
  EXPECT_EQ(chooseMain(BC::kDefend), 0);
  EXPECT_EQ(input(kCancel), 0);
  EXPECT_EQ(bc.getMemberIndex(), 0);
  EXPECT_TRUE(member(0).isDefend());
  EXPECT_EQ(chooseMain(BC::kFight), 0);
  EXPECT_EQ(choose(0), 0);
  EXPECT_EQ(orderOf(0), (Order{0, 0, 3}));
  EXPECT_TRUE(member(0).isDefend());

  // Member 1 defends; stepping back from member 2 keeps it; stepping back
  // from member 1's own menu clears it unless a setting keeps it.
  struct Case {
    const char* name;
    bool keepSetting;
    bool turnFlag0;
    bool kept;
  };
  const Case cases[] = {
      {"cleared", false, false, false},
      {"the settings keep it", true, false, true},
      {"the member's first turn flag keeps it", false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world().getInsideSettings().setKeepDefendOnBack(c.keepSetting);
    ASSERT_TRUE(bc.startTurn());
    member(1).setTurnFlag0(c.turnFlag0);
    EXPECT_EQ(chooseMain(BC::kFight), 0);
    EXPECT_EQ(choose(0), 0);
    EXPECT_EQ(chooseMain(BC::kDefend), 0);
    member(1).setTurnFlag2(true);
    ASSERT_EQ(bc.getMemberIndex(), 2);
    EXPECT_EQ(input(kCancel), 0);
    ASSERT_EQ(bc.getMemberIndex(), 1);
    EXPECT_TRUE(member(1).isDefend());
    EXPECT_EQ(input(kCancel), 0);
    ASSERT_EQ(bc.getMemberIndex(), 0);
    EXPECT_EQ(member(1).isDefend(), c.kept);
    EXPECT_FALSE(member(1).getTurnFlag2());
    member(1).setTurnFlag0(false);
  }
}

TEST_F(BattleCommandsRoundTest, TheExtraKeyLeadsToThePartyMenu) {
  BattleCommands& bc = startBattle();
  EXPECT_EQ(chooseMain(BC::kFight), 0);
  EXPECT_EQ(choose(0), 0);
  EXPECT_EQ(chooseMain(BC::kDefend), 0);
  ASSERT_EQ(bc.getMemberIndex(), 2);

  EXPECT_EQ(input(kExtra), 0);
  EXPECT_EQ(bc.getMemberIndex(), -1);
  EXPECT_EQ(orderOf(0).cmd, -4);
  EXPECT_EQ(orderOf(1).cmd, -4);
  EXPECT_EQ(mainTitle(), utf8("＃＃＃＃＃"));
  EXPECT_EQ(mainItems(), (std::vector<int>{0, 2, 3, 4}));

  // "たたかう" starts again with member 0, whose command is chosen anew.
  EXPECT_EQ(chooseMain(BC::kFight), 0);
  EXPECT_EQ(bc.getMemberIndex(), 0);
  EXPECT_EQ(mainTitle(), utf8("ゆう"));
  EXPECT_EQ(chooseMain(BC::kFight), 0);
  EXPECT_EQ(choose(1), 0);
  EXPECT_EQ(orderOf(0), (Order{0, 0, 4}));

  // Cancel in the party menu starts the input over: in input mode 4 with
  // the party menu again.
  world().getInsideSettings().setBattleInputMode(BC::kPartyMenuMode);
  ASSERT_TRUE(bc.startTurn());
  ASSERT_EQ(bc.getMemberIndex(), -1);
  member(0).setBattleCmd(5);
  EXPECT_EQ(input(kCancel), 0);
  EXPECT_EQ(bc.getMemberIndex(), -1);
  EXPECT_EQ(bc.getActCmd(), BC::kMainWindow);
  EXPECT_EQ(orderOf(0).cmd, 5);
}

TEST_F(BattleCommandsRoundTest, FleeingEndsTheOrdersAtOnce) {
  for (int mode : {0, BC::kPartyMenuMode}) {
    SCOPED_TRACE(mode);
    world().getInsideSettings().setBattleInputMode(mode);
    BattleCommands& bc = startBattle();
    for (int i = 0; i < 3; ++i) member(i).setBattleCmd(9);
    EXPECT_EQ(chooseMain(BC::kFlee), BC::kOrdersComplete);
    EXPECT_EQ(world().getEscapeChosen(), 1);
    EXPECT_EQ(bc.getActCmd(), AggregateCommand::kMsgAct);
    // The set gives nobody a command; the flight decides.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(orderOf(i).cmd, 9) << i;
    // The next round start clears the choice.
    bc.startTurn();
    EXPECT_EQ(world().getEscapeChosen(), 0);
  }
}

TEST_F(BattleCommandsRoundTest, TacticsAndAnEmptyBagAreRefusedInPlace) {
  world().getInsideSettings().setBattleInputMode(BC::kPartyMenuMode);
  BattleCommands& bc = startBattle();
  EXPECT_EQ(chooseMain(BC::kTactics), 0);
  ASSERT_EQ(rec().boxes().size(), 1u);
  EXPECT_EQ(utf8(rec().boxes()[0].title), utf8("エラー"));
  EXPECT_EQ(utf8(rec().boxes()[0].text), utf8("さくせんはたてられない！"));
  EXPECT_EQ(bc.getActCmd(), BC::kMainWindow);
  EXPECT_EQ(bc.getMemberIndex(), -1);

  // Member 2 carries nothing: the message waits for a key, then the same
  // main window goes on.
  member(2).delItem(0);
  EXPECT_EQ(chooseMain(BC::kFight), 0);
  EXPECT_EQ(chooseMain(BC::kDefend), 0);
  EXPECT_EQ(chooseMain(BC::kDefend), 0);
  ASSERT_EQ(bc.getMemberIndex(), 2);
  EXPECT_EQ(chooseMain(BC::kItem, thenPress(kDecide)), 0);
  EXPECT_EQ(rec().pendingInput(), 0u);
  EXPECT_TRUE(messageShows(0, "ポロンは　どうぐを　もっていない。"));
  EXPECT_FALSE(bc.getMsgCmd().isVisible());
  EXPECT_EQ(bc.getActCmd(), BC::kMainWindow);
  EXPECT_EQ(bc.getMemberIndex(), 2);
  EXPECT_EQ(chooseMain(BC::kDefend), BC::kOrdersComplete);
}

TEST_F(BattleCommandsRoundTest, AConfusedMemberDoesNothingWhileAnotherLives) {
  struct Case {
    const char* name;
    bool othersDead;
    Order order;
  };
  const Case cases[] = {
      {"another member lives", false, {-4, 0, 0}},
      {"the only living member keeps its choice", true, {0, 0, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    useBattleParty(3);
    member(0).setPanic(500, 3);
    if (c.othersDead) {
      member(1).setHp(0);
      member(2).setHp(0);
    }
    startBattle();
    EXPECT_EQ(chooseMain(BC::kFight), 0);
    EXPECT_EQ(choose(1), c.othersDead ? BC::kOrdersComplete : 0);
    EXPECT_EQ(orderOf(0), c.order);
  }
}

TEST_F(BattleCommandsRoundTest, FightersDownAtTheRoundStartMakeWayForTheCarriage) {
  useBattleParty(6);
  for (int i = 0; i < 4; ++i) member(i).setHp(0);
  // open prepares a round too: the swap happens there, with its key wait.
  for (const auto& keys : thenPress(kDecide)) rec().queueKeys(keys);
  BattleCommands& bc = startBattle();
  EXPECT_EQ(rec().pendingInput(), 0u);
  EXPECT_EQ(order(world()), "45|2301");
  EXPECT_TRUE(messageShows(0, "ミレイユが　ばしゃから　とびだした！"));
  EXPECT_TRUE(messageShows(1, "ポロンが　ばしゃから　とびだした！"));
  EXPECT_FALSE(bc.getMsgCmd().isVisible());
  // The round goes on with the newcomers.
  EXPECT_EQ(bc.getMemberIndex(), 0);
  EXPECT_EQ(mainTitle(), utf8("ミレイユ"));
}

TEST_F(BattleCommandsRoundTest, TheMainWindowStandsBesideTheMonsterListUnderTheStatusStrip) {
  BattleCommands& bc = startBattle();
  clearScreen();
  monsters().Draw();
  bc.Draw();
  saveShot("battle_main_menu");

  // The status strip: the members' names in its top edge, their hit points.
  EXPECT_TRUE(showsTitle(64, 32, "＆ゆう　　＝ミレイユ＝ポロン　"));
  EXPECT_TRUE(shows(80, 64, "Ｈ　１０　Ｈ　１０　Ｈ　１０　"));
  // The main window of member 0 with its cursor on "たたかう".
  EXPECT_TRUE(shows(64, 288, "＆＝ゆう＃＃＃’"));
  EXPECT_TRUE(shows(96, 320, "たたかう"));
  EXPECT_TRUE(shows(96, 352, "にげる"));
  EXPECT_TRUE(shows(96, 384, "ぼうぎょ"));
  EXPECT_TRUE(shows(96, 416, "どうぐ"));
  EXPECT_TRUE(shows(80, 320, "｝"));
  // The monster list beside it, with its "→" and no cursor.
  EXPECT_TRUE(shows(224, 288, "→"));
  EXPECT_TRUE(shows(224, 320, "ドラキーマ　　　ー　３ひき"));
  EXPECT_TRUE(shows(224, 352, "スライム　　　　ー　２ひき"));
  EXPECT_TRUE(isBlack(208, 320));
  EXPECT_FALSE(bc.getMsgCmd().isVisible());
}

}  // namespace
