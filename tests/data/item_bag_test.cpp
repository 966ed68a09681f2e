// The item bag (adding, removing with the equipped flags moving along, one
// equipped item per kind, keys, the field use) and the known-skill flags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/effect_scripts.h"
#include "data/item.h"
#include "data/item_box.h"
#include "data/skill_flags.h"
#include "data/skill_list.h"
#include "support/data_fixture.h"

namespace {

using test::ItemRow;
using test::SkillRow;

// Item ids of the fixture.
enum { kHerb, kAntidote, kSword, kAxe, kArmour, kKey1, kKey2, kStone, kItemCount };

class ItemBagTest : public test::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    test::writeMinimalTables(dir());
    // Types 1 to 6: tool, weapon, armour, shield, helmet, accessory.
    dir().write(test::kItemTypeListPath, test::itemTypeListCsv({1, 2, 3, 4, 5, 6}));
    const struct {
      const char* name;
      const char* type;
      const char* effect;
      const char* param;
    } rows[] = {{"やくそう", "1", "heal", "30"}, {"どくけし", "1", "cond", "[poison]"},
                {"つるぎ", "2", "none", ""},     {"おの", "2", "none", ""},
                {"よろい", "3", "none", ""},     {"かぎ", "1", "key", "1"},
                {"かぎ", "1", "key", "2"},       {"いし", "1", "none", ""}};
    std::vector<ItemRow> items;
    for (int i = 0; i < kItemCount; ++i) {
      ItemRow r;
      r.id = std::to_string(i);
      r.name = rows[i].name;
      r.type = rows[i].type;
      r.effect = rows[i].effect;
      r.param1 = rows[i].param;
      if (i == kStone) r.noDiscard = "1";
      items.push_back(r);
    }
    dir().write(test::kItemListPath, test::itemListCsv(items));
  }
  static ItemBox bagOf(std::initializer_list<int> ids) {
    ItemBox bag;
    for (int id : ids) EXPECT_EQ(bag.addItem(id), 0);
    return bag;
  }
  static std::string contents(const ItemBox& bag) {
    std::string s;
    for (int i = 0; i < bag.getCount(); ++i) {
      s += std::to_string(bag.getItemID(i)) + (bag.isEquipped(i) ? "E " : " ");
    }
    return s;
  }
};

TEST_F(ItemBagTest, AddsUpToEightItems) {
  ItemBox bag = bagOf({kHerb, kHerb, kSword, kAxe, kArmour, kKey1, kKey2, kStone});
  EXPECT_EQ(bag.getCount(), 8);
  EXPECT_EQ(bag.addItem(kHerb), -1);
  EXPECT_EQ(bag.getCount(), 8);
  ItemBox other;
  EXPECT_EQ(other.addItem(-1), -1);
  EXPECT_EQ(other.addItem(kItemCount), -1);  // no such item
  EXPECT_EQ(other.getCount(), 0);
  EXPECT_EQ(bag.getItemName(2), "つるぎ");
  EXPECT_EQ(bag.getItem(8), nullptr);
  EXPECT_EQ(bag.getItemID(-1), -1);
  EXPECT_EQ(bag.getItemName(8), "");
  EXPECT_EQ(bag.findItem(kArmour), 4);
  EXPECT_EQ(bag.findItem(kAntidote), -1);
}

TEST_F(ItemBagTest, RemovingMovesTheEquippedFlagsAlong) {
  ItemBox bag = bagOf({kHerb, kAntidote, kSword, kAxe, kArmour});
  bag.equip(4);
  bag.delItem(2);
  EXPECT_EQ(contents(bag), "0 1 3 4E ");
  EXPECT_FALSE(bag.isEquipped(4));  // the freed slot is unequipped
  // Slots outside the bag change nothing.
  bag.delItem(-1);
  bag.delItem(4);
  bag.delItem(9);
  EXPECT_EQ(contents(bag), "0 1 3 4E ");
  // Refill the freed slot: it comes in unequipped.
  bag.addItem(kSword);
  EXPECT_EQ(contents(bag), "0 1 3 4E 2 ");
}

TEST_F(ItemBagTest, OneEquippedItemPerKind) {
  ItemBox bag = bagOf({kSword, kHerb, kAxe, kAntidote, kArmour});
  bag.equip(0);
  bag.equip(4);
  bag.equip(2);  // the second weapon unequips the first
  EXPECT_EQ(contents(bag), "2 0 3E 1 4E ");
  bag.equip(1);
  bag.equip(3);  // tools too: one at a time
  EXPECT_EQ(contents(bag), "2 0 3E 1E 4E ");
  EXPECT_EQ(bag.findEquipped(2), 2);
  EXPECT_EQ(bag.getEquippedByPart(2), bag.getItem(2));
  EXPECT_EQ(bag.getEquippedByPart(3), bag.getItem(4));
  EXPECT_EQ(bag.getEquippedByPart(4), nullptr);
  EXPECT_EQ(bag.getEquippedByPart(1), nullptr);  // tools are not a part
  bag.unequipKind(2);
  bag.unequip(3);
  EXPECT_EQ(contents(bag), "2 0 3 1 4E ");
  EXPECT_EQ(bag.findEquipped(2), -1);
  bag.equip(-1);
  bag.equip(5);
  EXPECT_EQ(contents(bag), "2 0 3 1 4E ");
}

TEST_F(ItemBagTest, KeysMatchTheirLockBits) {
  ItemBox bag = bagOf({kHerb, kKey1, kKey2});
  EXPECT_EQ(bag.findKey(6), bag.getItem(2));  // "2" shares a bit with 6, "1" does not
  EXPECT_EQ(bag.findKey(3), bag.getItem(1));  // the first in slot order
  EXPECT_EQ(bag.findKey(8), nullptr);
  EXPECT_EQ(bagOf({kHerb}).findKey(-1), nullptr);  // only keys
}

TEST_F(ItemBagTest, RemovableUnlessHeldFast) {
  ItemBox bag = bagOf({kHerb, kStone});
  EXPECT_TRUE(bag.canRemove(0));
  EXPECT_FALSE(bag.canRemove(1));
  EXPECT_FALSE(bag.canRemove(2));
}

TEST_F(ItemBagTest, FieldUseWritesTheScriptAndLeavesTheBag) {
  ItemBox bag = bagOf({kSword, kHerb});
  sharedEffectScript() = "old";
  const std::string script = bag.useItem(1);
  EXPECT_EQ(script, sharedEffectScript());
  EXPECT_EQ(script.find("old"), std::string::npos);
  const std::vector<std::string> lines = test::scriptLines(script);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0].substr(0, 4), "Msg ");
  EXPECT_NE(script.find("Heal [TargetIndex] 30\n"), std::string::npos);
  EXPECT_EQ(lines[lines.size() - 2], "DelItem [TargetItemID] [UserID]");
  EXPECT_EQ(lines.back(), "EOF");
  EXPECT_EQ(bag.getCount(), 2);
  EXPECT_EQ(bag.useItem(2), "");
}

TEST_F(ItemBagTest, SkillFlagsCountByUse) {
  // Skill 0 field only, 1 battle only, 2 both, 3 battle only; the last row
  // (index 4) lies past getSize and has no flag.
  std::vector<SkillRow> rows;
  for (const char* flags : {"2", "1", "3", "1", "3"}) {
    SkillRow r;
    r.id = std::to_string(rows.size());
    r.flags = flags;
    rows.push_back(r);
  }
  dir().write(test::kSkillListPath, test::skillListCsv(rows));
  SkillFlags known;
  ASSERT_EQ(known.getSize(), 4);
  EXPECT_EQ(known.count(-1), 0);
  known.setLearned(1, true);
  known.setLearned(3, true);
  EXPECT_EQ(known.count(0), 0);  // only battle skills: nothing for the field
  EXPECT_EQ(known.count(1), 2);
  known.setLearned(0, true);
  known.setLearned(2, true);
  known.setLearned(3, false);
  EXPECT_EQ(known.count(-1), 3);
  EXPECT_EQ(known.count(0), 2);
  EXPECT_EQ(known.count(1), 2);
  EXPECT_EQ(known.count(7), 2);  // any mode other than -1 and 0 counts battle use
  // Indexes outside the table: ignored, never learned.
  known.setLearned(4, true);
  known.setLearned(-1, true);
  EXPECT_FALSE(known.isLearned(4));
  EXPECT_FALSE(known.isLearned(-1));
  EXPECT_EQ(known.count(-1), 3);
}

}  // namespace
