// The battle command handlers: the monster and member windows and their "→",
// where each spell and item leads by its target kind, the cost check, the
// right to use an item, equipping a weapon, the spell window's cursor memory,
// changing who fights, and the four after-battle windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle_commands_fixture.h"
#include "data/player_party.h"
#include "menus/sort_party_cmd.h"

namespace {

using test::utf8;
using BC = BattleCommands;

class BattleHandlersTest : public test::BattleCommandsTest {
 protected:
  // Member 0 defends, so member 1's menu is open.
  void toMember1() {
    ASSERT_EQ(set().getMemberIndex(), 0);
    ASSERT_EQ(chooseMain(BC::kDefend), 0);
    ASSERT_EQ(set().getMemberIndex(), 1);
  }
  // Kills every monster of the group.
  void killGroup(int group) {
    for (int i = 0; i < monsters().getMonsterCount(); ++i)
      if (monsters().getMonster(i)->getGroup() == group) monsters().getMonster(i)->setHp(0);
  }
};

TEST_F(BattleHandlersTest, MonsterAndMemberWindowsLeadIntoEachOther) {
  BattleCommands& bc = startBattle();
  killGroup(1);
  bc.rebuildMonsSel();
  EXPECT_EQ(chooseMain(BC::kFight), 0);
  EXPECT_EQ(slot(BC::kMonsterWindow).countEnable(), 1);
  EXPECT_EQ(chooseNext(), 0);
  EXPECT_EQ(bc.getActCmd(), BC::kMemberWindow);
  EXPECT_EQ(chooseNext(), 0);
  EXPECT_EQ(bc.getActCmd(), BC::kMonsterWindow);
  EXPECT_EQ(choose(0), 0);
  EXPECT_EQ(orderOf(0), (Order{0, 0, 3}));

  // A fight aimed at a member through "→".
  EXPECT_EQ(chooseMain(BC::kFight), 0);
  EXPECT_EQ(chooseNext(), 0);
  EXPECT_EQ(choose(2), 0);
  EXPECT_EQ(orderOf(1), (Order{0, 0, 2}));

  // Cancel in either window returns to the member's main window.
  for (int window : {BC::kMonsterWindow, BC::kMemberWindow}) {
    EXPECT_EQ(chooseMain(BC::kFight), 0);
    if (window == BC::kMemberWindow) chooseNext();
    ASSERT_EQ(bc.getActCmd(), window);
    EXPECT_EQ(input(kCancel), 0);
    EXPECT_EQ(bc.getActCmd(), BC::kMainWindow);
    EXPECT_EQ(bc.getMemberIndex(), 2);
    EXPECT_EQ(bc.getTargetIndex(), 0);
  }
}

TEST_F(BattleHandlersTest, TheNextItemIsNotMistakenForAGroupWhenSeveralAreDown) {
  // Three groups, the first two down: "→" answers 2, the number of the one
  // group still standing.
  BattleCommands& bc = startBattle(kThreeGroups);
  ASSERT_EQ(monsters().getGroupCount(), 3);
  killGroup(0);
  killGroup(1);
  EXPECT_EQ(chooseMain(BC::kFight), 0);
  EXPECT_EQ(chooseNext(), 0);
  EXPECT_EQ(bc.getActCmd(), BC::kMemberWindow);
  EXPECT_EQ(bc.getMemberIndex(), 0);
  EXPECT_EQ(chooseNext(), 0);
  EXPECT_EQ(choose(0), 0);
  EXPECT_EQ(orderOf(0), (Order{0, 0, 3 + 2}));
}

TEST_F(BattleHandlersTest, ASpellLeadsWhereItsTargetKindSays) {
  struct Case {
    int skill;
    int window;  // the window it opens; -1: the member is finished
    int target;  // when finished
  };
  const Case cases[] = {
      {kFireball, BC::kMonsterWindow, 0}, {kBlaze, BC::kMonsterWindow, 0},
      {kStorm, -1, 3},                    {kHeal, BC::kMemberWindow, 0},
      {kHealAll, -1, 0},                  {kGuard, BC::kMemberWindow, 0},
      {kBarrier, -1, 1},                  {kBribe, -1, 1},
  };
  world().setGold(100);
  BattleCommands& bc = startBattle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skill);
    ASSERT_TRUE(bc.startTurn());
    toMember1();
    member(1).setBattleCmd(9);
    EXPECT_EQ(chooseMain(BC::kSpell), 0);
    EXPECT_EQ(chooseSpell(c.skill), 0);
    if (c.window == -1) {
      EXPECT_EQ(bc.getMemberIndex(), 2);
      EXPECT_EQ(orderOf(1), (Order{1, c.skill, c.target}));
    } else {
      EXPECT_EQ(bc.getActCmd(), c.window);
      EXPECT_EQ(bc.getMemberIndex(), 1);
      EXPECT_EQ(orderOf(1).cmd, 9);
    }
  }
}

TEST_F(BattleHandlersTest, ASpellTheMemberCannotPayForIsRefused) {
  struct Case {
    const char* name;
    int skill;
    int hp, mp, gold;
    std::string text;  // "" when the spell can be paid
  };
  const Case cases[] = {
      {"3 MP for a 4 MP spell", kFireball, 10, 3, 0, "しかし　ＭＰが　たりない！"},
      {"4 MP for a 4 MP spell", kFireball, 10, 4, 0, ""},
      {"HP equal to the cost", kPray, 10, 10, 0, "しかし　ＨＰが　たりない！"},
      {"HP above the cost", kPray, 11, 10, 0, ""},
      {"49 gold for a 50 gold spell", kBribe, 10, 10, 49, "しかし　おかねが　たりない！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    useBattleParty(3, {{}, {.hp = 20, .maxHp = 20}, {}});
    member(1).setHp(c.hp);
    member(1).setMp(c.mp);
    world().setGold(c.gold);
    BattleCommands& bc = startBattle();
    toMember1();
    EXPECT_EQ(chooseMain(BC::kSpell), 0);
    if (c.text.empty()) {
      EXPECT_EQ(chooseSpell(c.skill), 0);
      EXPECT_NE(bc.getActCmd(), BC::kSpellWindow);
      continue;
    }
    EXPECT_EQ(chooseSpell(c.skill, thenPress(kDecide)), 0);
    EXPECT_EQ(rec().pendingInput(), 0u);
    EXPECT_TRUE(messageShows(0, c.text));
    EXPECT_FALSE(bc.getMsgCmd().isVisible());
    // Nothing is stored or paid; the spell window stays current.
    EXPECT_EQ(bc.getActCmd(), BC::kSpellWindow);
    EXPECT_EQ(bc.getMemberIndex(), 1);
    EXPECT_EQ(member(1).getMp(), c.mp);
    EXPECT_EQ(member(1).getHp(), c.hp);
  }
}

TEST_F(BattleHandlersTest, TheSpellWindowOpensWhereTheCursorMemoryKeepsTheLastSpell) {
  // The last spell is the first filler, in place 9 of the list (the field
  // spell before it is not listed).
  const int lastSpell = kReturn + 1;
  struct Case {
    int memory;
    int page, cursor;
  };
  const Case cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.memory);
    world().setBattleMemory(c.memory);
    member(1).setBattleCmd(1);
    member(1).setCmdIndex(lastSpell);
    BattleCommands& bc = startBattle();
    toMember1();
    EXPECT_EQ(chooseMain(BC::kSpell), 0);
    EXPECT_EQ(slot(BC::kSpellWindow).getPage(), c.page);
    EXPECT_EQ(slot(BC::kSpellWindow).getCursor(), c.cursor);
    if (c.memory == 2) {
      // Deciding there chooses that spell (the list item is the skill id).
      EXPECT_EQ(input(kDecide), 0);
      EXPECT_EQ(bc.getActCmd(), BC::kMonsterWindow);
      EXPECT_EQ(choose(1), 0);
      EXPECT_EQ(orderOf(1), (Order{1, lastSpell, 4}));
    }
  }
}

TEST_F(BattleHandlersTest, AnItemLeadsWhereItsTargetKindSays) {
  // Member 0's bag: 0 blade, 1 herb, 2 heirloom, 3 bomb, 4 map, 5 tome,
  // 6 spear, 7 staff; member 1's: 0 tome, 1 charm, 2 holy water, 3 herb.
  // Member 0 is made a priest, who may use the tome.
  struct Case {
    const char* name;
    int who;
    int bagSlot;
    int window;  // -1: finished
    int target;
  };
  const Case cases[] = {
      {"one ally: the member window", 0, 1, BC::kMemberWindow, 0},
      {"all foes", 0, 3, -1, 3},
      {"not usable in battle", 0, 4, -1, 0},
      {"no target", 0, 2, -1, 0},
      {"one foe: the monster window", 0, 5, BC::kMonsterWindow, 0},
      {"an ally group finishes at once", 1, 2, -1, 0},
  };
  member(0).setJob(2);
  BattleCommands& bc = startBattle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(bc.startTurn());
    if (c.who == 1) toMember1();
    EXPECT_EQ(chooseMain(BC::kItem), 0);
    EXPECT_EQ(chooseItem(c.bagSlot), 0);
    if (c.window == -1) {
      EXPECT_EQ(bc.getMemberIndex(), c.who + 1);
      EXPECT_EQ(orderOf(c.who), (Order{6, c.bagSlot, c.target}));
    } else {
      EXPECT_EQ(bc.getActCmd(), c.window);
    }
  }
  // The member window after an item: the chosen member is the target.
  ASSERT_TRUE(bc.startTurn());
  EXPECT_EQ(chooseMain(BC::kItem), 0);
  EXPECT_EQ(chooseItem(1), 0);
  EXPECT_EQ(choose(2), 0);
  EXPECT_EQ(orderOf(0), (Order{6, 1, 2}));
  // Cancel in the item window returns to the main window.
  EXPECT_EQ(chooseMain(BC::kItem), 0);
  EXPECT_EQ(input(kCancel), 0);
  EXPECT_EQ(bc.getActCmd(), BC::kMainWindow);
  EXPECT_EQ(bc.getMemberIndex(), 1);
}

TEST_F(BattleHandlersTest, AnItemTheMemberMayNotUseIsRefused) {
  // Member 1 is a mage (the tome is for priests) and a woman (the charm is
  // for men).
  struct Case {
    int bagSlot;
    std::string first;
  };
  const Case cases[] = {{0, "ミレイユは　まどうしょを"}, {1, "ミレイユは　おまもりを"}};
  BattleCommands& bc = startBattle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bagSlot);
    ASSERT_TRUE(bc.startTurn());
    toMember1();
    member(1).setBattleCmd(9);
    EXPECT_EQ(chooseMain(BC::kItem), 0);
    EXPECT_EQ(chooseItem(c.bagSlot, thenPress(kCancel)), 0);
    EXPECT_EQ(rec().pendingInput(), 0u);
    EXPECT_TRUE(messageShows(0, c.first));
    EXPECT_TRUE(messageShows(1, "つかえない。"));
    EXPECT_FALSE(bc.getMsgCmd().isVisible());
    EXPECT_EQ(bc.getActCmd(), BC::kItemWindow);
    EXPECT_EQ(orderOf(1).cmd, 9);
  }
  // The tome is fine for a priest.
  member(0).setJob(2);
  ASSERT_TRUE(bc.startTurn());
  EXPECT_EQ(chooseMain(BC::kItem), 0);
  EXPECT_EQ(chooseItem(5), 0);
  EXPECT_EQ(bc.getActCmd(), BC::kMonsterWindow);
}

TEST_F(BattleHandlersTest, AWeaponCanBeUsedOrTakenInHand) {
  BattleCommands& bc = startBattle();
  // "そうび" and a group: command 7 with the bag slot, aimed like a fight.
  EXPECT_EQ(chooseMain(BC::kItem), 0);
  EXPECT_EQ(chooseItem(0), 0);
  EXPECT_EQ(bc.getActCmd(), BC::kUseEquipWindow);
  EXPECT_TRUE(slot(BC::kUseEquipWindow).isVisible());
  EXPECT_EQ(choose(1), 0);
  EXPECT_EQ(bc.getActCmd(), BC::kMonsterWindow);
  EXPECT_EQ(choose(1), 0);
  EXPECT_EQ(orderOf(0), (Order{7, 0, 4}));

  // "つかう" goes by the weapon's own target kind; cancel returns to the bag.
  struct Case {
    const char* name;
    int bagSlot;
    int window;  // -1: finished
  };
  const Case cases[] = {
      {"a foe group", 0, BC::kMonsterWindow},
      {"all allies: finished with target 0", 6, -1},
      {"the user: the member window", 7, BC::kMemberWindow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(bc.startTurn());
    EXPECT_EQ(chooseMain(BC::kItem), 0);
    EXPECT_EQ(chooseItem(c.bagSlot), 0);
    ASSERT_EQ(bc.getActCmd(), BC::kUseEquipWindow);
    EXPECT_EQ(input(kCancel), 0);
    EXPECT_EQ(bc.getActCmd(), BC::kItemWindow);
    EXPECT_EQ(chooseItem(c.bagSlot), 0);
    EXPECT_EQ(choose(0), 0);
    if (c.window == -1) {
      EXPECT_EQ(bc.getMemberIndex(), 1);
      EXPECT_EQ(orderOf(0), (Order{6, c.bagSlot, 0}));
    } else {
      EXPECT_EQ(bc.getActCmd(), c.window);
      EXPECT_EQ(bc.getMainCmd(), BC::kItem);
    }
  }
}

TEST_F(BattleHandlersTest, ReplacingWithTheCarriageFollowing) {
  struct Case {
    const char* name;
    std::vector<int> places;  // list places decided, "おわり" included
    std::string order;
    int result;
    std::string strip;  // the status strip's top edge afterwards
  };
  // Six members, four outside; each pick leaves the list, so later places
  // shift: places 4, 4, then "おわり" at 4 pick members 4 and 5.
  const Case cases[] = {
      {"two members, then おわり", {4, 4, 4}, "45|0123", 0, "＆ミレイユ＝ポロン　"},
      {"four members finish at once", {5, 4, 3, 2}, "5432|01", 0,
       "＆ポロン　＝ミレイユ＝ゆう　　＝ポロン　"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    useBattleParty(6);
    world().setCarriageLevel(2);
    world().getInsideSettings().setBattleInputMode(BC::kPartyMenuMode);
    BattleCommands& bc = startBattle();
    EXPECT_EQ(chooseMain(BC::kReplace), 0);
    ASSERT_EQ(bc.getActCmd(), BC::kReplaceWindow);
    EXPECT_EQ(slot(BC::kReplaceWindow).countEnable(), 6);  // "おわり" not yet
    int result = 0;
    for (size_t i = 0; i < c.places.size(); ++i) {
      result = choose(c.places[i]);
      if (i + 1 < c.places.size()) {
        EXPECT_EQ(result, 0);
      }
      if (i == 0) {
        EXPECT_TRUE(slot(BC::kReplaceWindow).isEnable(8));
      }
    }
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(order(world()), c.order);
    EXPECT_FALSE(slot(BC::kReplaceWindow).isVisible());
    // The first new fighter's menu follows, not the party menu.
    EXPECT_EQ(bc.getActCmd(), BC::kMainWindow);
    EXPECT_EQ(bc.getMemberIndex(), 0);
    EXPECT_EQ(mainTitle(), utf8(member(0).getName()));
    // The status strip is rebuilt for the new fighters.
    clearScreen();
    bc.Draw();
    EXPECT_TRUE(showsTitle(64, 32, c.strip));
  }
}

TEST_F(BattleHandlersTest, ReplacingWithoutTheCarriageReordersTheFighters) {
  world().getInsideSettings().setBattleInputMode(BC::kPartyMenuMode);
  BattleCommands& bc = startBattle();
  EXPECT_EQ(chooseMain(BC::kReplace), 0);
  // "おわり" is never listed: the three fighters only.
  EXPECT_EQ(slot(BC::kReplaceWindow).countEnable(), 3);
  EXPECT_FALSE(slot(BC::kReplaceWindow).isEnable(8));
  EXPECT_EQ(choose(2), 0);
  EXPECT_EQ(choose(0), 0);
  EXPECT_EQ(slot(BC::kReplaceWindow).countEnable(), 1);
  EXPECT_EQ(choose(0), 0);
  EXPECT_EQ(order(world()), "201|");
  EXPECT_EQ(bc.getMemberIndex(), 0);
  EXPECT_EQ(mainTitle(), utf8("ポロン"));
}

TEST_F(BattleHandlersTest, CancellingAReplacementTakesPicksBackThenLeaves) {
  useBattleParty(6);
  world().setCarriageLevel(2);
  world().getInsideSettings().setBattleInputMode(BC::kPartyMenuMode);
  BattleCommands& bc = startBattle();
  EXPECT_EQ(chooseMain(BC::kReplace), 0);
  auto& window = static_cast<SortPartyCmd&>(slot(BC::kReplaceWindow));
  EXPECT_EQ(choose(1), 0);
  EXPECT_EQ(choose(1), 0);
  EXPECT_EQ(window.getChangeCnt(), 2);
  EXPECT_FALSE(window.isEnable(1));
  EXPECT_FALSE(window.isEnable(2));

  EXPECT_EQ(input(kCancel), 0);
  EXPECT_EQ(window.getChangeCnt(), 1);
  EXPECT_TRUE(window.isEnable(2));
  EXPECT_TRUE(window.isEnable(8));
  EXPECT_EQ(input(kCancel), 0);
  EXPECT_EQ(window.getChangeCnt(), 0);
  EXPECT_TRUE(window.isEnable(1));
  EXPECT_FALSE(window.isEnable(8));
  EXPECT_EQ(bc.getActCmd(), BC::kReplaceWindow);

  // With nothing picked, cancel leaves for the party menu; the order stands.
  EXPECT_EQ(input(kCancel), BC::kCancelled);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(bc.getActCmd(), BC::kMainWindow);
  EXPECT_EQ(bc.getMemberIndex(), -1);
  EXPECT_EQ(mainTitle(), utf8("＃＃＃＃＃"));
  EXPECT_EQ(order(world()), "0123|45");
}

TEST_F(BattleHandlersTest, AReplacementLeavingNobodyAbleToActEndsTheOrders) {
  useBattleParty(6);
  world().setCarriageLevel(2);
  world().getInsideSettings().setBattleInputMode(BC::kPartyMenuMode);
  member(4).setSleep(500, 3);
  BattleCommands& bc = startBattle();
  EXPECT_EQ(chooseMain(BC::kReplace), 0);
  EXPECT_EQ(choose(4), 0);
  EXPECT_EQ(choose(5), BC::kOrdersComplete);  // "おわり"
  EXPECT_EQ(order(world()), "4|01235");
  EXPECT_EQ(bc.getActCmd(), AggregateCommand::kMsgAct);
  EXPECT_EQ(orderOf(0).cmd, -4);
}

TEST_F(BattleHandlersTest, TheYesNoWindowAnswersAfterAVictory) {
  struct Case {
    std::vector<int> keys;
    int result;
  };
  const Case cases[] = {
      {{kDecide}, BC::kYes},
      {{kit::key::Down, kDecide}, BC::kNo},
      {{kCancel}, BC::kNo},
      {{0}, BC::kGoingOn},
  };
  BattleCommands& bc = startBattle();
  for (const Case& c : cases) {
    bc.selectYesNo();
    EXPECT_EQ(bc.getActCmd(), BC::kYesNoWindow);
    EXPECT_TRUE(bc.getMetaCmd("YesNo").isVisible());
    int result = 0;
    for (int key : c.keys) result = input(key);
    EXPECT_EQ(result, c.result) << c.keys.size();
  }
}

TEST_F(BattleHandlersTest, TheDiscardWindowsChooseAMemberAndAnItem) {
  BattleCommands& bc = startBattle();
  bc.selectDiscardMember();
  EXPECT_EQ(bc.getActCmd(), BC::kMemberWindow);
  MetaCmd& members = slot(BC::kMemberWindow);
  EXPECT_EQ(members.getX(), 320);
  EXPECT_EQ(members.getY(), 96);
  EXPECT_FALSE(members.hasNextPage());
  EXPECT_EQ(input(0), BC::kGoingOn);
  EXPECT_EQ(input(kCancel), BC::kCancelled);
  EXPECT_EQ(choose(1), BC::kMemberChosen);
  EXPECT_EQ(bc.getMemberIndex(), 1);

  // Which item of member 0's bag: the heirloom may not be thrown away.
  bc.setMemberIndex(0);
  struct Case {
    std::vector<int> keys;
    int result;
    int itemIndex;
  };
  const Case cases[] = {
      {{kit::key::Down, kDecide}, BC::kMayDiscard, 1},
      {{kit::key::Down, kit::key::Down, kDecide}, BC::kMayNotDiscard, 2},
      {{kCancel}, BC::kCancelled, -2},
  };
  for (const Case& c : cases) {
    bc.selectDiscardItem();
    EXPECT_EQ(bc.getActCmd(), BC::kDiscardItemWindow);
    EXPECT_EQ(slot(BC::kDiscardItemWindow).countEnable(), 8);
    int result = 0;
    for (int key : c.keys) result = input(key);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(bc.getItemIndex(), c.itemIndex);
  }

  // The next battle puts the member window back, with its "→".
  bc.open();
  EXPECT_EQ(members.getX(), 320);
  EXPECT_EQ(members.getY(), 288);
  EXPECT_TRUE(members.hasNextPage());
  EXPECT_FALSE(slot(BC::kYesNoWindow).isVisible());
  EXPECT_FALSE(slot(BC::kDiscardItemWindow).isVisible());
}

TEST_F(BattleHandlersTest, TheResultWindowHasNoCursorAndClosesOnDecideOrCheck) {
  world().setGold(1234);
  member(0).setExp(56);
  BattleCommands& bc = startBattle();
  bc.showResult();
  EXPECT_EQ(bc.getActCmd(), BC::kResultWindow);
  EXPECT_EQ(slot(BC::kResultWindow).getCursor(), -1);
  EXPECT_EQ(input(0), BC::kGoingOn);
  EXPECT_EQ(input(kCancel), BC::kGoingOn);
  EXPECT_EQ(input(kit::key::Down), BC::kGoingOn);
  EXPECT_TRUE(shows(160, 192, "　　　Ｇ：　　　１２３４"));
  EXPECT_TRUE(shows(160, 224, "ゆう　　：　　　　　５６"));
  EXPECT_EQ(input(kDecide), BC::kResultClosed);
  EXPECT_EQ(input(kCheck), BC::kResultClosed);
}

}  // namespace
