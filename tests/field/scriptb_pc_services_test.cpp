// What the job-change and tavern scripts ask of a roster character: the reset
// after a change of job, taking off the equipment, whether the entry may be
// deleted, and the experience left to the next level.
#include <string>

#include <gtest/gtest.h>

#include "data/item_list.h"
#include "scriptb_fixture.h"

namespace {

using test::ScriptCommandTest;

class PcServicesTest : public ScriptCommandTest {};

// Growth 21, 9, 15, 1, 0 halves to 10, 4, 7, 0, 0, with odd values rounded down. Max HP 81 becomes
// 40 and max MP 9 becomes 4, and HP and MP are refilled to those maximums.
TEST_F(PcServicesTest, ResetForJobChangeHalvesTheGrownValuesAndKeepsTheRates) {
  PC& gantz = pc(1);
  gantz.setLv(12);
  gantz.setExp(3000);
  MetaStatus& growth = gantz.getGrowthStatus();
  growth.setStr(21);
  growth.setDex(9);
  growth.setCon(15);
  growth.setInt(1);
  growth.setLuc(0);
  gantz.setMaxHp(81);
  gantz.setMaxMp(9);
  gantz.setHp(70);
  gantz.setMp(9);
  gantz.calcStatus();
  // The hit rate must come through both the reset and a fresh calcStatus unchanged.
  const int hitRate = gantz.getBaseStatus().getTa();
  ASSERT_GT(hitRate, 0);
  gantz.resetForJobChange();
  EXPECT_EQ(gantz.getLv(), 1);
  EXPECT_EQ(gantz.getExp(), 0);
  const MetaStatus& grown = gantz.getGrowthStatus();
  EXPECT_EQ((std::vector<int>{grown.getStr(), grown.getDex(), grown.getCon(), grown.getInt(),
                              grown.getLuc()}),
            (std::vector<int>{10, 4, 7, 0, 0}));
  EXPECT_EQ(gantz.getMaxHp(), 40);
  EXPECT_EQ(gantz.getHp(), 40);
  EXPECT_EQ(gantz.getMaxMp(), 4);
  EXPECT_EQ(gantz.getMp(), 4);
  EXPECT_EQ(gantz.getBaseStatus().getTa(), hitRate);
  gantz.calcStatus();
  EXPECT_EQ(gantz.getBaseStatus().getTa(), hitRate);
  EXPECT_EQ(gantz.getStatusLabel(), intToWide(1, 2));
  EXPECT_GT(gantz.getNextExpLeft(), 0) << "the next level is that of level 1";
}

// Halving a maximum HP of 1 would give 0, but it stays at 1. HP 0 stays 0, so the reset does not
// revive a dead member.
TEST_F(PcServicesTest, ResetForJobChangeLeavesTheDeadDeadAndTheLowestMaximumAtOne) {
  PC& mirei = pc(2);
  mirei.setMaxHp(1);
  mirei.setHp(0);
  mirei.resetForJobChange();
  EXPECT_EQ(mirei.getHp(), 0);
  EXPECT_EQ(mirei.getMaxHp(), 1);
  EXPECT_EQ(mirei.getStatusLabel(), "しに");
}

TEST_F(PcServicesTest, UnequipJobKindsTakesOffEveryPart) {
  PC& gantz = pc(1);
  for (int id : {24, 26, 38}) gantz.addItem(id);  // shield, helmet and a tool
  for (int slot = 0; slot < gantz.getItemCount(); ++slot) gantz.equip(slot);
  // With everything taken off, attack is expected to equal bare strength.
  const int bareAtk = gantz.getBaseStatus().getStr();
  gantz.unequipJobKinds();
  for (int slot = 0; slot < gantz.getItemCount(); ++slot) {
    const bool isEquipment = gantz.getItem(slot)->isEquipment();
    // Weapon and armour slots end off, while slots holding anything else keep the mark that equip
    // gave them.
    EXPECT_EQ(gantz.getItemBox().isEquipped(slot), !isEquipment) << slot;
  }
  EXPECT_EQ(gantz.getBaseStatus().getAtk(), bareAtk);
}

// canDelete holds only when the bag is empty, the character is at the tavern and the entry is
// deletable; each case fails exactly one of these.
TEST_F(PcServicesTest, CanDeleteAnEmptyHandedDeletableCharacterAtTheTavern) {
  struct Case {
    const char* name;
    bool items;
    bool inPub;
    bool deletable;
    bool result;
  };
  PC& poron = pc(3);
  for (const Case& c : {Case{"all three", false, true, true, true},
                        Case{"carries something", true, true, true, false},
                        Case{"not at the tavern", false, false, true, false},
                        Case{"may not be remade", false, true, false, false}}) {
    SCOPED_TRACE(c.name);
    while (poron.getItemCount() > 0) poron.delItem(0);
    if (c.items) poron.addItem(0);
    poron.setInPub(c.inPub);
    poron.setDeletable(c.deletable);
    EXPECT_EQ(poron.canDelete(), c.result);
  }
}

TEST_F(PcServicesTest, NextExpLeftIsWhatThePlaceholderShows) {
  PC& hero = pc(0);
  const int need = hero.getJob().getNextExp();
  ASSERT_GT(need, 10);
  // need - 7 leaves 7. At need + 5 the result is -5: overshooting is not clamped to 0.
  hero.setExp(need - 7);
  EXPECT_EQ(hero.getNextExpLeft(), 7);
  std::string line = "[NextExpDW:0]";
  script().substituteLine(line);
  EXPECT_EQ(line, intToWide(7, 0));
  hero.setExp(need + 5);
  EXPECT_EQ(hero.getNextExpLeft(), -5);
  // From the top level on there is no next level.
  hero.setLv(Job::kTopLevel);
  // At the top level the value is -1, the same as an overshoot of one point.
  EXPECT_EQ(hero.getNextExpLeft(), -1);
  // In this top-level state, the If line must take branch 2.
  start("If NextExp 0\n" + branches() + "EOF");
  EXPECT_EQ(x(0), 2);
}

}  // namespace
