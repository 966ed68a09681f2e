// One combatant's turn: the checks before acting in their order, defending,
// seals and a spell-sealed map, running away, the targets a command reaches
// (by target kind, chosen side and user side, with fallen targets passed
// over), barriers that block and reflect, the used-up test of items, the
// escape spell and item, the end test and the step to the next actor.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "battle/battle_scene.h"
#include "battle_fixture.h"
#include "data/character.h"
#include "data/player_party.h"
#include "data/skill_list.h"
#include "field/encount_pattern.h"

namespace {

using test::utf8;

// Party of three (combatants 0-2) against two slimes (3, 4) of group 0.
class BattleTurnTest : public test::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    readyBattle(kTwoSlimes);
  }
  // The script of combatant n's turn (presses queued for its key waits).
  std::string turn(int n, int presses = 1) {
    setActor(n);
    queuePresses(presses);
    clearPlayed();
    scene().action();
    return played().empty() ? std::string() : played().front();
  }
  Character& c(int n) { return *scene().getCombatant(n); }

  // A usable thing of the test's own as combatant n's action: a spell (no
  // hit test, no critical hit) of the effect, target kind and strength.
  void ownAction(int n, const std::string& effectKeyword, int effectKind, int targetType,
                 const std::string& value, int target) {
    DamageSource& ds = c(n).getDs();
    ds.reset();
    ds.setOwnAction(true);
    Useable& u = ds.getOwnUseable();
    u = Useable();
    u.setName(effectKeyword);
    u.setEffectKind(effectKind);
    u.setActType(3);
    u.setElement(0);
    u.setTargetType(targetType);
    u.setEffectParam(0, value);
    u.setSuccessFormula("[den]");
    c(n).setTarget(target);
  }
  // The combatant numbers that runCommand's lines name after the given
  // command words ("Damage", "HealHP", ...), in order.
  std::vector<int> reached(int user, const std::string& word) {
    setActor(user);
    const size_t before = scene().getScript().size();
    scene().runCommand();
    const std::string added = scene().getScript().substr(before);
    std::vector<int> out;
    for (const std::string& line : test::scriptLines(added)) {
      if (line.rfind(word + " ", 0) == 0) out.push_back(strToInt(line.substr(word.size() + 1)));
    }
    return out;
  }
};

TEST_F(BattleTurnTest, ChecksBeforeActingStopTheActorInTheirOrder) {
  struct Case {
    const char* what;
    std::function<void(PC&)> set;
    const char* script;
  };
  const Case cases[] = {
      {"fallen", [](PC& m) { m.setHp(0); }, "WaitKey\n"},
      {"no action after a failed flight", [](PC& m) { m.setBattleCmd(-4); }, "WaitKey\n"},
      // Sleep and paralysis write nothing of their own; the ticks tell of them.
      {"asleep", [](PC& m) { m.setSleep(1000, 3); },
       "AliveMsg 0 ゆうは　ねむっている。\nWaitKey\n"},
      {"paralysed", [](PC& m) { m.setParalysis(15, 3); },
       "AliveMsg 0 ゆうは　からだがしびれて　うごけない！\nWaitKey\n"},
      {"stunned", [](PC& m) { m.setStun(0); }, "Msg ゆうは　うごけない！\nStun 0 -1\nWaitKey\n"},
      {"defending", [](PC& m) { m.setBattleCmd(5); }, "Msg ゆうは　みをまもっている！\nWaitKey\n"},
      // A curse whose formula is negative stops the actor after its text.
      {"cursed to stop", [](PC& m) { m.setCurse(0); }, "Msg のろいが　からだを　しばる！\nWaitKey\n"},
      // A cursed actor that is also asleep: the curse comes first.
      {"cursed and asleep",
       [](PC& m) {
         m.setCurse(0);
         m.setSleep(1000, 3);
       },
       "Msg のろいが　からだを　しばる！\nAliveMsg 0 ゆうは　ねむっている。\nWaitKey\n"},
  };
  for (const Case& k : cases) {
    useBattleParty(3);
    readyBattle(kTwoSlimes);
    k.set(member(0));
    EXPECT_EQ(utf8(turn(0)), utf8(k.script)) << k.what;
  }
  // The stun lasts one turn: its line ends it.
  EXPECT_EQ(member(0).getStun(), -1);
}

TEST_F(BattleTurnTest, ACursedConfusedOrTransformedActorStillActs) {
  // A positive curse formula shows its text and the actor goes on.
  member(0).setCurse(1);
  std::string s = turn(0);
  EXPECT_EQ(s.rfind("Msg のろいの　ちから！\nMsg ゆうの　こうげき！\n", 0), 0u) << utf8(s);

  // After a failed flight a confused member is announced and acts.
  useBattleParty(3);
  readyBattle(kTwoSlimes);
  member(0).setBattleCmd(-4);
  member(0).setPanic(1000, 3);
  s = turn(0);
  EXPECT_EQ(s.rfind("Msg ゆうは　こんらんしている！\nMsg ゆうの　こうげき！\n", 0), 0u) << utf8(s);

  // ... and so does a transformed one, with its transformation's action
  // (the fire spell of kind 0's only slot), which has no use message.
  useBattleParty(3);
  readyBattle(kTwoSlimes);
  member(0).setBattleCmd(-4);
  member(0).setTrans(0, 3);
  s = turn(0);
  EXPECT_EQ(s.rfind("HitSound 3\n", 0), 0u) << utf8(s);
  EXPECT_NE(s.find("Damage 3 12\n"), std::string::npos) << utf8(s);
}

// A confused member's act from its job's list that is words only (gazing at
// the sky) plays its words and touches no one, without a box.
TEST_F(BattleTurnTest, AConfusedMembersWordsOnlyActTouchesNoOne) {
  dir().write(member(0).getJob().getFolderPath() + "/PanicActList.csv",
              "Msg [UserName]は　ぼんやりと　そらを　みている！,\n");
  ASSERT_TRUE(member(0).setJob(member(0).getJob().getID()));
  ASSERT_TRUE(member(0).getJob().hasPanicAct());
  member(0).setBattleCmd(-4);
  member(0).setPanic(1000, 3);
  const int hp = c(3).getHp();
  turn(0, 3);
  std::string s;  // the announcement, then the act
  for (const std::string& part : played()) s += utf8(part);
  EXPECT_NE(s.find(utf8("ぼんやりと")), std::string::npos) << s;
  EXPECT_EQ(s.find("Damage"), std::string::npos) << s;
  EXPECT_EQ(c(3).getHp(), hp);
  EXPECT_TRUE(boxTexts().empty()) << (boxTexts().empty() ? "" : boxTexts()[0]) << utf8(scene().getScript());
}

TEST_F(BattleTurnTest, ASealedActionPaysNothingAndASpellOnASealedMapPaysItsCost) {
  order(0, 1, kFire, 3);
  member(0).setSeal(3, true);
  EXPECT_EQ(utf8(turn(0)), utf8("Msg ゆうは　メラを　となえた！\nSpellEffect\n"
                                "Msg しかし　じゅもんは　ふうじこめられている！\nWaitKey\n"));
  EXPECT_EQ(member(0).getMp(), 20);

  member(0).setSeal(3, false);
  startEvent(kTwoSlimes, true, false);
  commands().showMsg();
  order(0, 1, kFire, 3);
  EXPECT_EQ(utf8(turn(0)), utf8("Msg ゆうは　メラを　となえた！\nSpellEffect\nMpDamage 0 2\n"
                                "Msg しかし　じゅもんは　かきけされた！\nWaitKey\n"));
  EXPECT_EQ(member(0).getMp(), 18);
  EXPECT_EQ(c(3).getHp(), 20);
}

TEST_F(BattleTurnTest, AMonsterThatDrawsNothingRunsAwayWithoutSpoils) {
  readyBattle(kOneRunner);  // the runner is combatant 3
  monsters().selectActs(world());
  world().setMode(BattleScene::kAction);
  EXPECT_EQ(utf8(turn(3)), utf8("Msg にげるこは　にげだした！\nWaitKey\n"));
  EXPECT_EQ(c(3).getHp(), 0);
  EXPECT_EQ(monsters().getExp(), 0);
  EXPECT_EQ(monsters().getGold(), 0);
  EXPECT_EQ(world().getMonsDic(kRunner), 0);
  // It was the last monster: the battle is won.
  EXPECT_EQ(world().getMode(), BattleScene::kVictory);
}

TEST_F(BattleTurnTest, TargetsByKindChosenSideAndUserSide) {
  struct Case {
    const char* what;
    int user, targetType, target;
    std::vector<int> fallen;
    std::vector<int> reached;
  };
  const Case cases[] = {
      {"one foe of a group", 0, 0, 3, {4}, {3}},  // the living one of the group
      {"a foe group", 0, 1, 3, {}, {3, 4}},
      {"a foe group passes over its fallen", 0, 1, 3, {3}, {4}},
      {"a foe group with nobody left", 0, 1, 3, {3, 4}, {}},
      {"all foes", 0, 2, 3, {}, {3, 4}},
      {"a member's group attack on a member hits that member", 0, 1, 1, {}, {1}},
      {"a monster's group attack on members hits them all", 3, 1, 1, {}, {0, 1, 2}},
      {"a monster's all-out attack", 3, 2, 0, {}, {0, 1, 2}},
      {"one member", 3, 0, 2, {}, {2}},
      {"a fallen member is passed over", 3, 2, 0, {1}, {0, 2}},
      {"the user", 0, 6, 3, {}, {0}},
  };
  for (const Case& k : cases) {
    useBattleParty(3);
    readyBattle(kTwoSlimes);
    for (int n : k.fallen) c(n).setHp(0);
    ownAction(k.user, "dmg", 6, k.targetType, "5", k.target);
    EXPECT_EQ(reached(k.user, "Damage"), k.reached) << k.what;
  }
}

TEST_F(BattleTurnTest, OnlyRevivalReachesTheFallen) {
  member(1).setHp(0);
  ownAction(0, "heal", 7, 3, "10", 1);
  EXPECT_TRUE(reached(0, "HealHP").empty());
  ownAction(0, "life", 35, 3, "10", 1);
  EXPECT_EQ(reached(0, "Res"), std::vector<int>{1});
}

TEST_F(BattleTurnTest, ThePlainAttackComesFirstAndTheAdditionalEffectFollows) {
  member(0).getEffStatus().setTa(100 * kBase);
  member(0).getEffStatus().setCrt(0);
  c(4).setHp(0);  // slime 3 is the group's target
  // Both extras (the plain attack and the heal) go to the target, or both
  // to the user when the thing aims its extras at its user. The member's
  // plain attack does 6 to a slime, 6 - 4 / 4 to the member itself.
  struct Case {
    bool onUser;
    const char* attack;
    const char* heal;
  };
  for (const Case k : {Case{false, "Damage 3 6\n", "HealHP 3 "},
                       Case{true, "Damage 0 5\n", "HealHP 0 "}}) {
    ownAction(0, "dmg", 6, 0, "5", 3);
    Useable& u = c(0).getDs().getOwnUseable();
    u.setRepeatPerTarget(true);
    u.setSubEffect(kHealSpell);
    u.setSubEffectChance("[den]");
    u.setAimAtFirstTarget(k.onUser);
    setActor(0);
    const size_t from = scene().getScript().size();
    scene().runCommand();
    const std::string s = scene().getScript().substr(from);
    const size_t attack = s.find(k.attack);
    const size_t effect = s.find("Damage 3 5\n");
    const size_t heal = s.find(k.heal);
    ASSERT_NE(attack, std::string::npos) << utf8(s);
    ASSERT_NE(effect, std::string::npos) << utf8(s);
    ASSERT_NE(heal, std::string::npos) << utf8(s);
    EXPECT_LT(attack, effect) << utf8(s);
    EXPECT_LT(effect, heal) << utf8(s);
  }
}

TEST_F(BattleTurnTest, ABarrierBlocksTheEffectAndItsReflectionTurnsItOnTheUser) {
  // Slime 3 holds barrier 0: attacks are cut by the whole base and turned
  // back whole. The member's plain attack (12 / 2 = 6) never misses here.
  member(0).getEffStatus().setTa(100 * kBase);
  member(0).getEffStatus().setCrt(0);
  c(3).setBarrior(0, true, 5);
  order(0, 0, 0, 3);
  monsters().getTargetInGroup(0);
  // Group 0's target is drawn; make it slime 3 by felling slime 4 first.
  c(4).setHp(0);
  const std::string s = turn(0);
  EXPECT_NE(s.find("Msg スライムＡの　かべが　ふせいだ！\n"), std::string::npos) << utf8(s);
  EXPECT_NE(s.find("Msg こうげきが　はねかえった！\n"), std::string::npos) << utf8(s);
  EXPECT_EQ(s.find("Damage 3 "), std::string::npos) << utf8(s);
  // The reflected attack is scaled by the reflect rate alone (the whole
  // base) and lessened by the user's own defence: 6 - 4 / 4.
  EXPECT_NE(s.find("Damage 0 5\n"), std::string::npos) << utf8(s);
  EXPECT_EQ(c(3).getHp(), 20);
  EXPECT_EQ(member(0).getHp(), 25);
}

TEST_F(BattleTurnTest, ABarrierThatCutsAWholeAttackBlocksItsConditionToo) {
  // A technique that puts the target to sleep, against slime 3's barrier 0
  // (attacks and techniques cut and reflected whole): nothing of it reaches
  // the slime; the reflection puts the user to sleep instead.
  c(4).setHp(0);
  c(3).setBarrior(0, true, 5);
  ownAction(0, "cond", 33, 0, "0", 3);
  c(0).getDs().getOwnUseable().setActType(1);
  c(0).getDs().getOwnUseable().setEffectParam(1, "3");
  setActor(0);
  const size_t from = scene().getScript().size();
  scene().runCommand();
  EXPECT_EQ(utf8(scene().getScript().substr(from)),
            utf8("Msg スライムＡの　かべが　ふせいだ！\n"
                 "Msg こうげきが　はねかえった！\n"
                 "Msg しかし　なにもおこらなかった！\n"));
}

TEST_F(BattleTurnTest, AnItemIsTestedForUseOnceAfterItsLastTarget) {
  // The water heals every member; it is used up 999 times in 1000.
  member(0).setHp(10);
  order(0, 6, 1, 0);
  const std::string s = turn(0);
  EXPECT_EQ(s.find("DelItemLoc 0 1\n"), s.rfind("DelItemLoc"));
  EXPECT_NE(s.find("Msg せいすいは　なくなってしまった…\nDelItemLoc 0 1\n"), std::string::npos)
      << utf8(s);
  EXPECT_EQ(member(0).getHp(), 30);
  EXPECT_EQ(member(0).findItem(kWater), -1);
  // An item never used up stays, without a line.
  order(1, 6, 3, 1);
  EXPECT_EQ(turn(1).find("DelItemLoc"), std::string::npos);
  EXPECT_EQ(member(1).findItem(kTonic), 3);
}

TEST_F(BattleTurnTest, AWeaponUsedAsAnItemReachesNoOneAndStays) {
  // The item window offers the whole bag; a weapon, not usable in battle,
  // shows its use message, then that nothing happens, once: no box, no
  // target touched, nothing used up.
  ASSERT_EQ(member(0).addItem(kSword), 0);
  const int slot = member(0).findItem(kSword);
  c(4).setHp(0);
  order(0, 6, slot, 3);
  const std::string s = turn(0);
  const std::string nothing = "Msg しかし　なにもおこらなかった！\n";
  ASSERT_NE(s.find(nothing), std::string::npos) << utf8(s);
  EXPECT_EQ(s.find(nothing), s.rfind(nothing)) << utf8(s);
  EXPECT_LT(s.find("はやぶさのけん"), s.find(nothing)) << utf8(s);
  EXPECT_EQ(s.find("DelItem"), std::string::npos) << utf8(s);
  EXPECT_EQ(s.find("Damage"), std::string::npos) << utf8(s);
  EXPECT_TRUE(boxTexts().empty()) << boxTexts().front();
  EXPECT_EQ(member(0).findItem(kSword), slot);
  EXPECT_EQ(c(3).getHp(), 20);
}

TEST_F(BattleTurnTest, TheEscapeSpellAndItemWarpOnlyOutOfARandomBattleWhereAllowed) {
  struct Case {
    const char* what;
    int kind;  // 0 random, 1 scripted
    bool teleport;
    int cmd, index;
    const char* line;
  };
  const Case cases[] = {
      {"a scripted battle", 1, true, 1, kReturnSpell, "Msg しかし　なにもおこらなかった！\n"},
      {"teleporting not allowed", 0, false, 1, kReturnSpell, "Msg しかし　なにもおこらなかった！\n"},
      {"the return point", 0, true, 1, kReturnSpell, "Escape -1\n"},
      {"a destination", 0, true, 6, kWing, "Escape 1\n"},
  };
  for (const Case& k : cases) {
    useBattleParty(3);
    if (k.kind == 1) {
      startEvent(kTwoSlimes, false, k.teleport);
    } else {
      EncountPattern pattern;
      pattern.setMonster(kSlime, 0);
      pattern.updateTimeFlags();
      scene().startRandomBattle(pattern, false, k.teleport);
    }
    commands().showMsg();
    world().setMode(BattleScene::kAction);
    order(0, k.cmd, k.index, 3);
    for (int i = 0; i < scene().getCombatantCount(); ++i) c(i).getEffStatus().setDex(0);
    scene().sortOrder();
    const std::string s = turn(0);
    EXPECT_NE(s.find(k.line), std::string::npos) << k.what << ": " << utf8(s);
    const bool warped = std::string(k.line).rfind("Escape", 0) == 0;
    EXPECT_EQ(world().getMode() == BattleScene::kWarpOut, warped) << k.what;
  }
  // The wing was used up like any other item (it always breaks).
  EXPECT_EQ(member(0).findItem(kWing), -1);
}

TEST_F(BattleTurnTest, AMonstersOwnSideTargetIsAGroupOfItsParty) {
  // Group 0: two slimes (combatants 3, 4); group 1: the runner (5).
  readyBattle(kTwoGroups);
  ownAction(3, "heal", 7, 3, "5", 3 + 1);
  EXPECT_EQ(reached(3, "HealHP"), std::vector<int>{5});
  // A number past the groups reaches nobody.
  ownAction(3, "heal", 7, 3, "5", 3 + 6);
  EXPECT_TRUE(reached(3, "HealHP").empty());
  ownAction(3, "heal", 7, 4, "5", 3 + 0);
  EXPECT_EQ(reached(3, "HealHP"), (std::vector<int>{3, 4}));
}

TEST_F(BattleTurnTest, TheEndTestAndTheNextActor) {
  world().setMode(BattleScene::kAction);
  // Actors remain: the mode stays and the next one is up.
  member(0).setBattleCmd(5);
  turn(0);
  EXPECT_EQ(world().getMode(), BattleScene::kAction);
  EXPECT_EQ(scene().getActorIndex(), 1);
  // The last actor of the round: a new round.
  monster(1).setBattleCmd(-4);
  setActor(4);
  queuePresses(1);
  scene().action();
  EXPECT_EQ(world().getMode(), BattleScene::kRoundStart);
  // Every member outside down: a new round at once.
  world().setMode(BattleScene::kAction);
  for (int i = 1; i < 3; ++i) member(i).setHp(0);
  member(0).setParalysis(15, 5);
  monster(0).setBattleCmd(-4);
  turn(3);
  EXPECT_EQ(world().getMode(), BattleScene::kAnnihilated);
  // No monster alive: victory.
  useBattleParty(3);
  readyBattle(kTwoSlimes);
  c(3).setHp(0);
  c(4).setHp(0);
  turn(0);
  EXPECT_EQ(world().getMode(), BattleScene::kVictory);
  // Every member outside down with the carriage following: the battle goes
  // on, and a new round starts at once although the second slime has not
  // acted (its round start brings the carriage members out).
  useBattleParty(6);
  world().setCarriageLevel(2);
  readyBattle(kTwoSlimes);
  ASSERT_EQ(scene().getCombatantCount(), 6);
  world().setMode(BattleScene::kAction);
  for (int i = 0; i < 4; ++i) member(i).setHp(0);
  monster(0).setBattleCmd(-4);
  turn(4);
  EXPECT_EQ(world().getMode(), BattleScene::kRoundStart);
}

}  // namespace
