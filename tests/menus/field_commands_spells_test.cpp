// The "じゅもん" and "つよさ" menus: casting a spell on the field (the code, the
// shared effect-script text, the event script's values and the cost), the
// refusals, the spell list's page and cursor memory, the status pages and the
// party order with and without the carriage.
#include <gtest/gtest.h>

#include "field_commands_fixture.h"
#include "menus/detail_status.h"
#include "menus/sort_party_cmd.h"

namespace test {
namespace {

class FieldMenuSpellsTest : public FieldMenuTest {
 protected:
  // "じゅもん", member m: the spell list is current.
  void chooseCaster(int m) {
    cmds().open();
    ASSERT_EQ(pick(1), 0);
    ASSERT_EQ(pick(m), 0);
    ASSERT_EQ(cmds().getActCmd(), 6);
  }
  // The spell list's cursor on the listed spell of that id, then decide.
  int castSpell(int skill) {
    MetaCmd& list = window(6);
    const int place = list.countEnable(skill);
    list.setPage(place / list.getPageSize());
    list.setCursor(place % list.getPageSize());
    return run(kDecide);
  }
  std::string readMessage(int expectedResult) {
    EXPECT_EQ(cmds().getActCmd(), -1);
    EXPECT_EQ(readMsg(), expectedResult);
    return utf8(shownMsg);
  }
  // "つよさ" → "ならびかた": the order window is current.
  void openOrder() {
    cmds().open();
    ASSERT_EQ(pick(2), 0);
    ASSERT_EQ(pick(2), 0);
  }
  // The first place of the order window's list holding member m.
  int place(int slot, int m) { return window(slot).countEnable(m); }
  int pickMember(int slot, int m) { return pick(place(slot, m)); }
};

TEST_F(FieldMenuSpellsTest, CastingOnAMemberWritesTheScriptSetsTheValuesAndPays) {
  learn(0, {kHeal, kReturn});
  chooseCaster(0);
  EXPECT_EQ(castSpell(kHeal), 0);
  EXPECT_EQ(cmds().getActCmd(), 21);
  EXPECT_EQ(member(0).getFieldSkillCursor(), kHeal);
  EXPECT_EQ(pick(1), 4);
  EXPECT_EQ(script().getSkillID(), kHeal);
  EXPECT_EQ(script().getUserID(), 0);
  EXPECT_EQ(script().getTargetPCID(), 1);
  EXPECT_EQ(script().getWhere(), 0);
  EXPECT_EQ(member(0).getMp(), 17);
  const std::string text = sharedEffectScript();
  EXPECT_TRUE(text.starts_with("Msg [UserName]は　ホイミを　となえた！\nSpellFlash\n"))
      << utf8(text);
  EXPECT_NE(text.find("Heal [TargetIndex] 30\n"), std::string::npos);
  EXPECT_TRUE(text.ends_with("EOF"));
}

TEST_F(FieldMenuSpellsTest, SpellsWithoutATargetAndTeleports) {
  learn(2, {kEscape, kReturn});
  chooseCaster(2);
  // Out of a building: cast at once.
  EXPECT_EQ(castSpell(kEscape), 4);
  EXPECT_NE(sharedEffectScript().find("Escape\n"), std::string::npos);
  EXPECT_EQ(member(2).getMp(), 19);

  // A chosen place: none registered yet, so a message and the list again.
  chooseCaster(2);
  EXPECT_EQ(castSpell(kReturn), 0);
  EXPECT_EQ(readMessage(0), utf8("まだ　いけるばしょが　ない！"));
  EXPECT_EQ(cmds().getActCmd(), 6);
  world().getTeleportList().setRegistered(1, true);
  EXPECT_EQ(castSpell(kReturn), 0);
  EXPECT_EQ(cmds().getActCmd(), 22);
  EXPECT_EQ(pick(0), 4);
  EXPECT_EQ(script().getWhere(), 1);
  EXPECT_NE(sharedEffectScript().find("TeleportTo [Where]\n"), std::string::npos);
  EXPECT_EQ(member(2).getMp(), 18);
}

TEST_F(FieldMenuSpellsTest, CostsThatCannotBePaidAndDeadCasters) {
  learn(0, {kHealAll, kGoldHeal, kLifeHeal, kHeal});
  struct Row {
    int skill;
    const char* text;
  };
  const Row rows[] = {
      {kHealAll, "しかし　ＭＰが　たりない！"},
      {kGoldHeal, "しかし　おかねが　たりない！"},
      {kLifeHeal, "しかし　ＨＰが　たりない！"},
  };
  chooseCaster(0);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(castSpell(r.skill), 0);
    EXPECT_EQ(readMessage(0), utf8(r.text));
    EXPECT_EQ(cmds().getActCmd(), 6);
  }
  EXPECT_EQ(member(0).getMp(), 20);
  EXPECT_EQ(world().getGold(), 1000);
  // A dead caster is refused before the cost is looked at.
  member(0).setHp(0);
  EXPECT_EQ(castSpell(kHealAll), 0);
  EXPECT_EQ(readMessage(0), utf8("ゆうは　しんでいるので\nじゅもんを　となえられない。"));
  EXPECT_EQ(run(kCancel), -1);
}

TEST_F(FieldMenuSpellsTest, TheListFollowsTheCursorAndAMemberWithoutSpellsSaysSo) {
  learn(0, {kHeal});
  learn(2, {kEscape, kFire});
  cmds().open();
  pick(1);
  // ゆう and ポロン list one spell each (ポロン's fire is for battles): up
  // from ゆう wraps to ポロン, and the list beside shows his spell, not the
  // one that stood in its row before.
  const MetaCmd& list = window(6);
  const int x = list.getColumnPixelX(0), y = list.getY() + 32;
  clearScreen();
  cmds().Draw();
  EXPECT_TRUE(shows(x, y, "ホイミ"));
  EXPECT_EQ(run(kUp), 0);
  clearScreen();
  cmds().Draw();
  EXPECT_TRUE(shows(x, y, "リレミト"));
  EXPECT_FALSE(shows(x, y, "ホイミ"));
  EXPECT_EQ(run(kDown), 0);
  EXPECT_EQ(run(kDown), 0);
  EXPECT_EQ(cmds().getPreview(), 1);
  EXPECT_EQ(window(6).getObject(), &member(1).getSkillFlags());
  EXPECT_EQ(window(6).countEnable(), 0);
  EXPECT_EQ(run(kDown), 0);
  EXPECT_EQ(window(6).countEnable(), 1);
  // ミレイユ knows no spell usable while walking; ポロン's battle spell does
  // not count either.
  EXPECT_EQ(run(kUp), 0);
  EXPECT_EQ(run(kDecide), 0);
  EXPECT_EQ(readMessage(0), utf8("ミレイユは　いどうちゅうの\nじゅもんを　おぼえていない！"));
  EXPECT_EQ(cmds().getActCmd(), 5);
  EXPECT_EQ(run(kCancel), -1);
}

TEST_F(FieldMenuSpellsTest, TheSpellListOpensWhereTheCasterLastChoseByTheCursorMemory) {
  std::vector<int> fillers;
  for (int s = kFirstFiller; s < kSkillCount; ++s) fillers.push_back(s);
  learn(1, fillers);  // 13 field spells: 8 on the first page
  member(1).setFieldSkillCursor(kFirstFiller + 10);
  struct Row {
    int memory;
    int page;
    int cursor;
  };
  for (const Row& r : {Row{2, 1, 2}, Row{1, 1, 0}, Row{0, 0, 0}}) {
    SCOPED_TRACE(r.memory);
    world().setFieldMemory(r.memory);
    chooseCaster(1);
    EXPECT_EQ(window(6).getPage(), r.page);
    EXPECT_EQ(window(6).getCursor(), r.cursor);
    EXPECT_EQ(cmds().getEntry(), 10);
  }
  // A message comes back to the list with page and cursor restored from the
  // spell just chosen, not where the cursor was.
  world().setFieldMemory(2);
  chooseCaster(1);
  member(1).setHp(0);
  EXPECT_EQ(castSpell(kFirstFiller + 9), 0);
  window(6).setPage(0);
  window(6).setCursor(5);
  readMessage(0);
  EXPECT_EQ(cmds().getActCmd(), 6);
  EXPECT_EQ(window(6).getPage(), 1);
  EXPECT_EQ(window(6).getCursor(), 1);
}

TEST_F(FieldMenuSpellsTest, StatusPagesAndTheUnbuiltEntries) {
  cmds().open();
  pick(2);
  EXPECT_EQ(pick(0), 0);
  EXPECT_EQ(cmds().getActCmd(), 8);
  EXPECT_EQ(pick(2), 0);
  EXPECT_EQ(cmds().getActCmd(), 9);
  EXPECT_EQ(static_cast<DetailStatus&>(window(9)).getTargetPCID(), 2);
  EXPECT_EQ(run(kCancel), -1);

  cmds().open();
  pick(2);
  EXPECT_EQ(pick(1), 0);
  EXPECT_EQ(cmds().getActCmd(), 10);
  EXPECT_EQ(idle(), 0);
  EXPECT_EQ(run(kDecide), 1);

  cmds().open();
  pick(2);
  EXPECT_EQ(pick(3), 0);
  EXPECT_EQ(cmds().getActCmd(), 7);
  EXPECT_EQ(errorBoxes(), texts({"まだ実装していない!"}));

  world().setMonsDic(true);
  cmds().open();
  pick(2);
  EXPECT_EQ(pick(4), 0);
  EXPECT_EQ(cmds().getActCmd(), 45);
}

TEST_F(FieldMenuSpellsTest, PartyOrderWithoutTheCarriage) {
  openOrder();
  ASSERT_EQ(cmds().getActCmd(), 11);
  EXPECT_EQ(pickMember(11, 2), 0);
  EXPECT_EQ(pickMember(11, 0), 0);
  EXPECT_EQ(window(11).countEnable(), 1);
  // Cancel takes the second pick back.
  EXPECT_EQ(run(kCancel), 0);
  EXPECT_EQ(cmds().getTarget(), 1);
  EXPECT_EQ(window(11).countEnable(), 2);
  EXPECT_EQ(pickMember(11, 1), 0);
  EXPECT_EQ(pickMember(11, 0), 1);
  EXPECT_EQ(order(world()), "210|");

  // Cancel with nothing picked closes the menu.
  openOrder();
  EXPECT_EQ(run(kCancel), -1);
}

TEST_F(FieldMenuSpellsTest, PartyOrderWithTheCarriage) {
  makeParty(6);
  ASSERT_EQ(order(world()), "0123|45");
  openOrder();
  ASSERT_EQ(cmds().getActCmd(), 12);
  // After the fourth pick the order completes by itself.
  EXPECT_EQ(pickMember(12, 5), 0);
  EXPECT_EQ(pickMember(12, 3), 0);
  EXPECT_EQ(pickMember(12, 1), 0);
  EXPECT_EQ(pickMember(12, 0), 1);
  EXPECT_EQ(order(world()), "5310|24");

  // "おわり" after two picks: those two walk, the others ride in their order.
  makeParty(6);
  openOrder();
  EXPECT_EQ(pickMember(12, 4), 0);
  EXPECT_EQ(pickMember(12, 2), 0);
  EXPECT_TRUE(window(12).isEnable(8));
  EXPECT_EQ(pick(window(12).countEnable() - 1), 1);
  EXPECT_EQ(order(world()), "42|0135");
}

TEST_F(FieldMenuSpellsTest, PartyOrderOfOnlyFallenWalkersStartsOver) {
  makeParty(6);
  member(3).setHp(0);
  member(4).setHp(0);
  openOrder();
  EXPECT_EQ(pickMember(12, 3), 0);
  // Cancelling the only pick takes "おわり" off the list again.
  EXPECT_TRUE(window(12).isEnable(8));
  EXPECT_EQ(run(kCancel), 0);
  EXPECT_EQ(cmds().getTarget(), 0);
  EXPECT_FALSE(window(12).isEnable(8));
  EXPECT_EQ(pickMember(12, 3), 0);
  EXPECT_EQ(pickMember(12, 4), 0);
  EXPECT_EQ(pick(window(12).countEnable() - 1), 0);
  EXPECT_EQ(readMessage(0), utf8("このままでは　うごけない！\nいれかえを　しなおしてください！"));
  EXPECT_EQ(cmds().getActCmd(), 12);
  EXPECT_EQ(cmds().getTarget(), 0);
  EXPECT_EQ(static_cast<SortPartyCmd&>(window(12)).getChangeCnt(), 0);
  EXPECT_EQ(window(12).countEnable(), 6);
  EXPECT_EQ(order(world()), "0123|45");
}

}  // namespace
}  // namespace test
