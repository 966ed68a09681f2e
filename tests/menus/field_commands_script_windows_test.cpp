// The windows through which event scripts ask the player: their answers (the
// script's choice 1 to 7, as 101 and up) and the values they hand to the
// script, and the option list the script fills.
#include <gtest/gtest.h>

#include "field_commands_fixture.h"
#include "menus/number_cmd.h"

namespace test {
namespace {

class FieldMenuScriptWindowsTest : public FieldMenuTest {};

TEST_F(FieldMenuScriptWindowsTest, YesNo) {
  const struct {
    int key;
    int cursor;
    int answer;
  } rows[] = {{kDecide, 0, 101}, {kDecide, 1, 102}, {kCancel, 0, 102}, {0, 0, 0}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.cursor * 1000 + r.key);
    cmds().setActCmd(27);
    window(27).setCursor(r.cursor);
    EXPECT_EQ(run(r.key), r.answer);
  }
}

TEST_F(FieldMenuScriptWindowsTest, OptionListsAnswerByPlaceAndCancelAfterTheLast) {
  cmds().resetDivSelect();
  EXPECT_EQ(window(26).countEnable(), 0);
  cmds().addDivSelect(0, "あずけにきた");
  cmds().addDivSelect(1, "ひきとりにきた");
  cmds().addDivSelect(2, "やめる");
  EXPECT_EQ(cmds().getDivCount(), 3);
  cmds().setActCmd(26);
  // The longest label has 7 characters: 7 + 3 cells.
  EXPECT_EQ(window(26).getWidth(), 10);
  EXPECT_EQ(pick(1), 102);
  EXPECT_EQ(cmds().getEntry(), 1);
  cmds().setActCmd(26);
  EXPECT_EQ(run(kCancel), 104);

  // Options at 0 and 5 only: the one at 5 answers as the last of two.
  cmds().resetDivSelect();
  cmds().addDivSelect(0, "おかね");
  cmds().addDivSelect(5, "どうぐいっぱい");
  cmds().setActCmd(26);
  EXPECT_EQ(window(26).getWidth(), 10);
  EXPECT_EQ(pick(1), 102);
  EXPECT_EQ(cmds().getEntry(), 5);
  cmds().setActCmd(26);
  EXPECT_EQ(pick(0), 101);
  cmds().setActCmd(26);
  EXPECT_EQ(run(kCancel), 103);

  // An option added again at its index is relabelled, not counted twice:
  // cancel still answers right after the last option.
  cmds().resetDivSelect();
  cmds().addDivSelect(0, "はい");
  cmds().addDivSelect(1, "いいえ");
  cmds().addDivSelect(1, "やめる");
  EXPECT_EQ(cmds().getDivCount(), 2);
  cmds().setActCmd(26);
  EXPECT_EQ(window(26).countEnable(), 2);
  EXPECT_EQ(window(26).getLabel(1), "やめる");
  EXPECT_EQ(run(kCancel), 103);
  cmds().setActCmd(26);
  EXPECT_EQ(pick(1), 102);

  // Six characters at most: 9 cells.
  cmds().resetDivSelect();
  cmds().addDivSelect(0, "おとこ");
  cmds().addDivSelect(1, "おんなのこ　");
  cmds().setActCmd(26);
  EXPECT_EQ(window(26).getWidth(), 9);
}

TEST_F(FieldMenuScriptWindowsTest, AnOptionOutsideTheListIsRefused) {
  cmds().resetDivSelect();
  cmds().addDivSelect(0, "はい");
  cmds().addDivSelect(8, "そと");
  cmds().addDivSelect(-1, "そと");
  EXPECT_EQ(cmds().getDivCount(), 1);
  EXPECT_EQ(errorBoxes(), texts({"AddDivSelectの番号【8】は0から7までにしてください",
                                 "AddDivSelectの番号【-1】は0から7までにしてください"}));
  cmds().setActCmd(26);
  EXPECT_EQ(window(26).countEnable(), 1);
  EXPECT_EQ(run(kCancel), 102);
}

TEST_F(FieldMenuScriptWindowsTest, MemberSelectHandsThePCIdOrZero) {
  cmds().setActCmd(23);
  EXPECT_EQ(idle(), 0);
  EXPECT_EQ(script().getSelectMember(), -1);
  EXPECT_EQ(pick(2), 101);
  EXPECT_EQ(script().getSelectMember(), 2);
  cmds().setActCmd(23);
  EXPECT_EQ(run(kCancel), 102);
  EXPECT_EQ(script().getSelectMember(), 0);
}

TEST_F(FieldMenuScriptWindowsTest, ItemSelectHandsTheBagSlot) {
  giveItems(1, {kHerb, kSword, kHat});
  // The field binds the window to the bag of the character the script names.
  window(24).setObject(&member(1).getItemBox());
  cmds().setActCmd(24);
  EXPECT_EQ(window(24).countEnable(), 3);
  EXPECT_EQ(pick(2), 101);
  EXPECT_EQ(script().getSelectItem(), 2);
  cmds().setActCmd(24);
  EXPECT_EQ(run(kCancel), 102);
  EXPECT_EQ(script().getSelectItem(), 2);
}

TEST_F(FieldMenuScriptWindowsTest, NumberEntryHandsTheNumber) {
  auto& number = static_cast<NumberCmd&>(window(3));
  cmds().setActCmd(3);
  number.setValuable("Figure", 4);
  number.setValuable("Max", 99000);
  number.setValuable("Val", 4000);
  EXPECT_EQ(idle(), 0);
  EXPECT_EQ(run(kUp), 0);  // the ones turn up
  EXPECT_EQ(run(kDecide), 101);
  EXPECT_EQ(script().getInputNumber(), 4001);
  cmds().setActCmd(3);
  script().setInputNumber(-9);
  EXPECT_EQ(run(kCancel), 102);
  EXPECT_EQ(script().getInputNumber(), -9);
}

TEST_F(FieldMenuScriptWindowsTest, WordEntryHandsTheWordOrAnswersLikeCancel) {
  MetaCmd& keys = window(4);
  cmds().setActCmd(4);
  keys.setValuable("Current", 0);
  keys.setValuable("reset", 0);
  // The end key with nothing typed answers like cancel.
  keys.setCursor(58);
  EXPECT_EQ(run(kDecide), 102);
  EXPECT_EQ(script().getInputWord(), "");
  // "か", "え", "る", then the end key.
  for (int key : {5, 3, 42}) {
    keys.setCursor(key);
    EXPECT_EQ(run(kDecide), 0);
  }
  keys.setCursor(58);
  EXPECT_EQ(run(kDecide), 101);
  EXPECT_EQ(utf8(script().getInputWord()), utf8("かえる"));
  // A fourth character ends the typing by itself.
  keys.setCursor(0);
  EXPECT_EQ(run(kDecide), 101);
  EXPECT_EQ(utf8(script().getInputWord()), utf8("かえるあ"));
}

TEST_F(FieldMenuScriptWindowsTest, DiscardingChoosesAMemberThenTakesTheItemAway) {
  giveItems(2, {kHerb, kKeepsake, kSword});
  cmds().setActCmd(36);
  EXPECT_EQ(pick(2), 101);
  EXPECT_EQ(window(37).getObject(), &member(2).getItemBox());
  cmds().setActCmd(37);
  EXPECT_EQ(pick(1), 103);
  EXPECT_EQ(bag(2), (std::vector<int>{kHerb, kKeepsake, kSword}));
  cmds().setActCmd(37);
  EXPECT_EQ(pick(2), 101);
  EXPECT_EQ(script().getTargetPCID(), 2);
  EXPECT_EQ(script().getTargetItemID(), kSword);
  EXPECT_EQ(bag(2), (std::vector<int>{kHerb, kKeepsake}));
  cmds().setActCmd(37);
  EXPECT_EQ(run(kCancel), 102);
  cmds().setActCmd(36);
  EXPECT_EQ(run(kCancel), 102);
}

TEST_F(FieldMenuScriptWindowsTest, TheMapClosesOnAnyKey) {
  for (int key : {kDecide, kCancel, kCheck}) {
    SCOPED_TRACE(key);
    cmds().setActCmd(42);
    EXPECT_EQ(idle(), 0);
    EXPECT_EQ(run(key), 101);
  }
}

}  // namespace
}  // namespace test
