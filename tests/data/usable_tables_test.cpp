// The skill, item-type and item tables: their readers, the records' rules
// (sell prices, kinds, sub-effects, breaking) and their failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/data_tables.h"
#include "data/effect_scripts.h"
#include "data/elements.h"
#include "data/item_list.h"
#include "data/item_type_list.h"
#include "data/skill_list.h"
#include "kit/headless/headless_backend.h"
#include "kit/random.h"
#include "kit/system.h"
#include "shell/shared_values.h"
#include "support/data_fixture.h"

namespace {

using test::ItemRow;
using test::SkillRow;
using test::utf8;

class UsableTables : public test::DataTest {
 protected:
  void SetUp() override {
    test::DataTest::SetUp();
    dir().write(test::kElementsPath, test::allElementsCsv());
  }
  // The text of the fatal box that building a table ended with.
  template <class Build>
  std::string fatalText(Build build) {
    try {
      build();
    } catch (const kit::FatalExit&) {
      if (!hb().boxes().empty()) return utf8(hb().boxes().back().text);
      return "(no box)";
    }
    return "(no fatal box)";
  }
  void writeTypes() {
    dir().write(test::kItemTypeListPath, test::itemTypeListCsv({1, 2, 3, 4, 5, 6}));
  }
};

TEST_F(UsableTables, MissingFilesAreFatalWithTheirTexts) {
  EXPECT_EQ(fatalText([] { SkillList::getInstance(); }),
            utf8("GameData/Useable/SkillList.csvが開けませんでした。"));
  EXPECT_EQ(fatalText([] { ItemTypeList::getInstance(); }),
            utf8("GameData/Useable/ItemTypeList.csvが開けませんでした。"));
  writeTypes();
  EXPECT_EQ(fatalText([] { ItemList::getInstance(); }),
            utf8("GameData/Useable/ItemList.csvが開けませんでした。"));
  EXPECT_EQ(hb().boxes().back().title, "デバッグ");
  // A failed build leaves nothing behind: the next call reads the file again.
  dir().write(test::kSkillListPath, test::skillListCsv({SkillRow{}}));
  EXPECT_EQ(SkillList::getInstance()->getSize(), 0);
}

TEST_F(UsableTables, SkillRowsCellByCell) {
  SkillRow a;
  a.id = "0";
  a.name = "ねむれ　ねむれ";
  a.costKeyword = "HP";
  a.cost = "[lv]*2 + 1";  // blanks stay inside a cell
  a.flags = "3";
  a.actType = "[sing]";
  a.element = "10";
  a.effect = "cond";
  a.target = "1";
  a.param1 = "[sleep]";
  a.param2 = "-percent[50]";
  a.param3 = "3";
  a.success = "percent[70]";
  a.useMsg = "Msg うた\\nMsg うた２\\n";
  a.effectMsg = "Msg ねた\\n";
  a.noEffectMsg = "";
  a.subEffect = "2";
  a.subChance = "percent[30]";
  a.aimAtFirst = "TRUE";
  a.chainOnNoEffect = "f";
  a.chainAfterLast = "t";
  a.repeatPerTarget = "0";
  a.stored = "1";
  SkillRow b;
  b.id = "7";
  b.costKeyword = "Gold";
  b.actType = "walk";
  b.effect = "Heal";
  SkillRow c;
  c.costKeyword = "12";
  c.subEffect = "";
  SkillRow d;
  d.costKeyword = "";
  dir().write(test::kSkillListPath, test::skillListCsv({a, b, c, d}));
  const SkillList* list = SkillList::getInstance();
  ASSERT_EQ(list->getSize(), 3);
  const Skill* s = list->getSkill(0);
  EXPECT_EQ(s->getID(), 0);
  EXPECT_EQ(utf8(s->getName()), utf8("ねむれ　ねむれ"));
  EXPECT_EQ(s->getKind(), 7);
  EXPECT_TRUE(s->isSkill());
  EXPECT_EQ(s->getCostType(), 6);
  EXPECT_EQ(s->getCost(), "[lv]*2 + 1");
  EXPECT_EQ(s->getFlags(), 3);
  EXPECT_EQ(s->getActType(), 6);
  EXPECT_EQ(s->getElement(), 10);
  EXPECT_EQ(s->getEffectKind(), 33);
  EXPECT_EQ(s->getTargetType(), 1);
  EXPECT_EQ(s->getEffectParam(0), "[sleep]");
  EXPECT_EQ(s->getEffectParam(1), "-percent[50]");
  EXPECT_EQ(s->getEffectParam(2), "3");
  EXPECT_EQ(s->getEffectParam(3), "");
  EXPECT_EQ(s->getSuccessFormula(), "percent[70]");
  EXPECT_EQ(utf8(s->getUseMsg()), utf8("Msg うた\nMsg うた２\n"));
  EXPECT_EQ(utf8(s->getBattleUseMsg()), utf8("Msg うた\nMsg うた２\n"));
  EXPECT_EQ(utf8(s->getEffectMsg()), utf8("Msg ねた\n"));
  EXPECT_FALSE(s->hasNoEffectMsg());
  EXPECT_EQ(s->getSubEffect(), 2);
  EXPECT_EQ(s->getSubEffectChance(), "percent[30]");
  EXPECT_TRUE(s->isAimAtFirstTarget());
  EXPECT_FALSE(s->isChainOnNoEffect());
  EXPECT_TRUE(s->isChainAfterLastTarget());
  EXPECT_FALSE(s->isRepeatPerTarget());
  EXPECT_TRUE(s->getStoredFlag());
  // Cost keywords, an unknown action type and a capitalised effect keyword.
  EXPECT_EQ(list->getSkill(1)->getID(), 1);  // its row, whatever its ID cell says
  EXPECT_EQ(list->getSkill(1)->getCostType(), 40);
  EXPECT_EQ(list->getSkill(1)->getActType(), -1);
  EXPECT_EQ(list->getSkill(1)->getEffectKind(), 0);
  EXPECT_EQ(list->getSkill(2)->getCostType(), 12);
  EXPECT_EQ(list->getSkill(2)->getSubEffect(), -1);  // empty cell
  EXPECT_EQ(list->getSkill(3)->getCostType(), 0);
  EXPECT_TRUE(hb().boxes().empty());
}

TEST_F(UsableTables, SkillCountAndThePlainAttack) {
  // First line 3: four skills are read, the size reports 3; a missing line
  // gives an empty skill; negative ids give the plain attack, past N null.
  dir().write(test::kSkillListPath, "3\n" + SkillRow{}.csv() + SkillRow{}.csv());
  SkillList* list = SkillList::getInstance();
  EXPECT_EQ(list->getSize(), 3);
  ASSERT_NE(list->getSkill(3), nullptr);
  EXPECT_EQ(list->getSkill(3)->getName(), "");
  EXPECT_EQ(list->getSkill(3)->getKind(), 7);
  EXPECT_EQ(list->getSkill(4), nullptr);
  const Skill* attack = list->getSkill(-5);
  EXPECT_EQ(attack, list->getSkill(-1));
  EXPECT_EQ(utf8(attack->getName()), utf8("たたかう"));
  EXPECT_EQ(attack->getKind(), 0);
  EXPECT_EQ(attack->getActType(), 0);
  EXPECT_EQ(attack->getEffectKind(), 6);
  EXPECT_EQ(attack->getFlags(), 1);
  EXPECT_EQ(attack->getTargetType(), -1);
  EXPECT_EQ(attack->getEffectParam(0), "[atk]/2");
  EXPECT_EQ(attack->getSuccessFormula(), "percent[100]");
  EXPECT_EQ(attack->getCostType(), -1);
  EXPECT_EQ(attack->getSubEffect(), -2);
  EXPECT_EQ(utf8(attack->getBattleUseMsg()), utf8("Msg [UserName]の　こうげき！\nTakeBackSound\n"));
  EXPECT_EQ(utf8(attack->getNoEffectMsg()), utf8("AliveMsg [tarID] ミス！\nAliveMsg [tarID] "
                                                 "[TargetName][NoDmgWord]　ダメージ[NoDmgMsg]\n"));
}

TEST_F(UsableTables, SelfInheritingSkillLosesItsSubEffect) {
  SkillRow a, b, c;
  a.subEffect = "1";
  b.subEffect = "1";  // row 1 names itself
  c.id = "2";
  c.subEffect = "0";  // the id cell does not matter, the row does
  dir().write(test::kSkillListPath, test::skillListCsv({a, b, c}));
  const SkillList* list = SkillList::getInstance();
  EXPECT_EQ(list->getSkill(0)->getSubEffect(), 1);
  EXPECT_EQ(list->getSkill(1)->getSubEffect(), -1);
  EXPECT_EQ(list->getSkill(2)->getSubEffect(), 0);
  ASSERT_EQ(hb().boxes().size(), 1u);
  EXPECT_EQ(utf8(hb().boxes()[0].title), utf8("エラー"));
  EXPECT_EQ(utf8(hb().boxes()[0].text), utf8("1のスキルは自分を引き継ごうとしました"));
}

TEST_F(UsableTables, SkillCountOutOfRangeIsCutWithABox) {
  dir().write(test::kSkillListPath, "-4\n" + SkillRow{}.csv());
  EXPECT_EQ(SkillList::getInstance()->getSize(), 0);
  EXPECT_NE(SkillList::getInstance()->getSkill(0), nullptr);
  ASSERT_EQ(hb().boxes().size(), 1u);
  EXPECT_NE(utf8(hb().boxes()[0].text).find("-4"), std::string::npos);
  SkillList::resetInstance();
  hb().clearBoxes();
  dir().write(test::kSkillListPath, "2000000000\n");
  EXPECT_EQ(SkillList::getInstance()->getSize(), SkillList::kMaxSize);
  EXPECT_EQ(hb().boxes().size(), 1u);
}

TEST_F(UsableTables, ItemTypes) {
  std::string file = "ID,かな,部位,説明,漢字\n";
  file += "0,やくそう,1,きずをなおす,薬草,\\n\n";
  file += "1,つるぎ,2,ぶき\n";         // no kanji name: the kana name
  file += "2 たて 4 まもる たて盾\n";  // blanks separate cells too
  dir().write(test::kItemTypeListPath, file);
  const ItemTypeList* types = ItemTypeList::getInstance();
  EXPECT_EQ(utf8(types->getType(0)->getKanaName()), utf8("やくそう"));
  EXPECT_EQ(types->getType(0)->getPart(), 1);
  EXPECT_EQ(utf8(types->getType(0)->getDescription()), utf8("きずをなおす"));
  EXPECT_EQ(utf8(types->getType(0)->getKanjiName()), utf8("薬草"));
  EXPECT_EQ(utf8(types->getType(1)->getKanjiName()), utf8("つるぎ"));
  EXPECT_EQ(types->getType(2)->getPart(), 4);
  EXPECT_EQ(utf8(types->getType(2)->getKanjiName()), utf8("たて盾"));
  // Missing lines: empty types of part 0; outside 0..63 no type.
  EXPECT_EQ(types->getType(63)->getPart(), 0);
  EXPECT_EQ(types->getType(63)->getKanaName(), "");
  EXPECT_EQ(types->getType(64), nullptr);
  EXPECT_EQ(types->getType(-1), nullptr);
}

TEST_F(UsableTables, ItemKindComesFromRowTypeMinusOne) {
  writeTypes();  // rows 0..5 have parts 1..6, the other rows part 1
  struct Case {
    int type;
    int kind;
    int row;
    int job;
  } cases[] = {
      {1, 1, 0, -1},
      {2, 2, 1, -1},
      {6, 6, 5, -1},
      {64, 1, 63, -1},
      // Reserved for one job: no row, a tool.
      {0, 1, -1, 0},
      {-3, 1, -1, 3},
      {65, 1, -1, -1},
      {-2147483647 - 1, 1, -1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(itemKindOfType(c.type), c.kind) << c.type;
    EXPECT_EQ(itemTypeRow(c.type), c.row) << c.type;
    EXPECT_EQ(reservedJobOfType(c.type), c.job) << c.type;
    EXPECT_EQ(isReservedItemType(c.type), c.row < 0) << c.type;
  }
  // The editors' setter follows the same rule.
  Item item;
  EXPECT_EQ(item.getKind(), 1);
  EXPECT_EQ(utf8(item.getName()), utf8("てすと"));
  item.setItemType(3);
  EXPECT_EQ(item.getKind(), 3);
  EXPECT_TRUE(item.isArmour());
  EXPECT_TRUE(item.isEquipment());
  item.setItemType(-1);
  EXPECT_EQ(item.getKind(), 1);
  EXPECT_FALSE(item.isEquipment());
}

TEST_F(UsableTables, ItemRowsCellByCell) {
  writeTypes();
  ItemRow a;
  a.id = "0";
  a.name = "まほうのつえ";
  a.type = "2";
  a.sex = "57";
  a.cursed = "1";
  a.vanishRate = "percent[10]";
  a.vanishMsg = "Msg こわれた\\n";
  a.noDiscard = "1";
  a.buy = "400";
  a.sell = "123";
  a.flags = "2";
  a.flagsAgain = "1";  // cell 14 wins
  a.costKeyword = "MP";
  a.cost = "2";
  a.actType = "item";
  a.element = "1";
  a.effect = "dmg";
  a.target = "0";
  a.param1 = "12";
  a.success = "[den]";
  a.useMsg = "Msg ふった\\n";
  a.subEffect = "";
  a.subChance = "[den]";
  a.chainOnNoEffect = "1";
  a.equipValue = "10";
  a.equip[0][0] = "30";
  a.equip[0][1] = "[lv]*2";
  a.equip[2][0] = "18";
  a.equip[2][1] = "1";
  a.equip[2][2] = "[den]/2";
  a.equip[2][3] = "x";
  ItemRow b;
  b.id = "1";
  b.effect = "key";
  b.param1 = "6";
  dir().write(test::kItemListPath, test::itemListCsv({a, b}));
  const ItemList* list = ItemList::getInstance();
  ASSERT_EQ(list->getCount(), 2);
  const Item* it = list->getItem(0);
  EXPECT_EQ(it->getID(), 0);
  EXPECT_EQ(static_cast<const Useable*>(it)->getID(), -1);  // items keep their id apart
  EXPECT_EQ(utf8(it->getName()), utf8("まほうのつえ"));
  EXPECT_EQ(it->getItemType(), 2);
  EXPECT_EQ(it->getKind(), 2);
  EXPECT_EQ(it->getEquipSex(), 1);
  EXPECT_EQ(it->getUseSex(), 7);
  EXPECT_TRUE(it->isCursed());
  EXPECT_EQ(it->getVanishRate(), 100);
  EXPECT_EQ(utf8(it->getVanishMsg()), utf8("Msg こわれた\n"));
  EXPECT_TRUE(it->isNoDiscard());
  EXPECT_EQ(it->getBuyPrice(), 400);
  EXPECT_EQ(it->getSellPrice(), 123);
  EXPECT_EQ(it->getFlags(), 1);
  EXPECT_EQ(it->getCostType(), 9);
  EXPECT_EQ(it->getCost(), "2");
  EXPECT_EQ(it->getActType(), 2);
  EXPECT_EQ(it->getElement(), 1);
  EXPECT_EQ(it->getEffectKind(), 6);
  EXPECT_EQ(it->getEffectParam(0), "12");
  EXPECT_EQ(it->getSuccessFormula(), "[den]");
  EXPECT_EQ(utf8(it->getUseMsg()), utf8("Msg ふった\n"));
  EXPECT_EQ(it->getSubEffect(), -1);
  EXPECT_EQ(it->getSubEffectChance(), "[den]");
  EXPECT_TRUE(it->isChainOnNoEffect());
  EXPECT_EQ(it->getEquipValue(), 10);
  EXPECT_EQ(it->getEquipEffect(0), 30);
  EXPECT_EQ(it->getEquipEffectArg(0, 0), "[lv]*2");
  EXPECT_EQ(it->getEquipEffect(1), -1);
  EXPECT_EQ(it->getEquipEffect(2), 18);
  EXPECT_EQ(it->getEquipEffectArg(2, 0), "1");
  EXPECT_EQ(it->getEquipEffectArg(2, 1), "[den]/2");
  EXPECT_EQ(it->getEquipEffectArg(2, 2), "x");
  EXPECT_EQ(it->getEquipEffect(3), -1);
  EXPECT_EQ(it->getEquipEffectArg(3, 0), "");
  EXPECT_FALSE(it->isKey());
  EXPECT_TRUE(list->getItem(1)->isKey());
  EXPECT_EQ(list->getItem(2), nullptr);
  EXPECT_EQ(list->getItem(-1), nullptr);
  EXPECT_TRUE(hb().boxes().empty());
}

TEST_F(UsableTables, SellPrices) {
  writeTypes();
  struct Case {
    const char* buy;
    const char* sell;
    int price;
  } cases[] = {{"100", "0", 75}, {"0", "0", -1},  {"10", "3", 3},
               {"1", "0", 0},    {"7", "-1", -1}, {"2000000000", "0", 1500000000},
               {"0", "5", 5}};
  std::vector<ItemRow> rows;
  for (const Case& c : cases) {
    ItemRow r;
    r.buy = c.buy;
    r.sell = c.sell;
    rows.push_back(r);
  }
  dir().write(test::kItemListPath, test::itemListCsv(rows));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(ItemList::getInstance()->getItem(static_cast<int>(i))->getSellPrice(), cases[i].price)
        << cases[i].buy << "/" << cases[i].sell;
  }
}

TEST_F(UsableTables, MalformedItemRowsReadAsEmptyValues) {
  writeTypes();
  // A count above the rows, a row cut short, a row of garbage, an empty line.
  dir().write(test::kItemListPath,
              "4\nheader\n"
              "0,みじかい,2\n"
              "x,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,\n"
              "\n");
  const ItemList* list = ItemList::getInstance();
  ASSERT_EQ(list->getCount(), 4);
  EXPECT_EQ(utf8(list->getItem(0)->getName()), utf8("みじかい"));
  EXPECT_EQ(list->getItem(0)->getKind(), 2);
  EXPECT_EQ(list->getItem(0)->getSellPrice(), -1);
  EXPECT_EQ(list->getItem(0)->getEffectKind(), 40);  // a missing keyword cell reads "": row 40
  EXPECT_EQ(list->getItem(0)->getEquipEffect(0), 0);
  EXPECT_EQ(list->getItem(1)->getID(), 1);
  EXPECT_EQ(list->getItem(1)->getEffectKind(), 40);  // an empty keyword cell names row 40
  EXPECT_EQ(list->getItem(3)->getName(), "");
  EXPECT_EQ(list->getItem(3)->getKind(), 1);  // type 0: reserved for job 0
  // One box names the file, the first short row and the count above the rows.
  ASSERT_EQ(hb().boxes().size(), 1u);
  EXPECT_EQ(utf8(hb().boxes()[0].text),
            utf8("GameData/Useable/ItemList.csv\n3行目のセルが足りません（45個のところ3個）。"
                 "ほかに1行も足りません。足りないセルは空や0として読みます。\n"
                 "1行目のアイテム数が4ですが、3行目から後ろの行は3行しかありません。"
                 "ない1行は空や0として読みます。"));
}

// Items and skills are looked up by their row, so the row is the id: an ID
// cell that says otherwise (a number box's INT_MAX, a row copied from
// elsewhere) does not give an item that a book could not name again.
TEST_F(UsableTables, TheRowIsTheIdWhateverTheIdCellSays) {
  writeTypes();
  ItemRow herb, sword;
  herb.id = "2147483647";
  sword.id = "0";
  dir().write(test::kItemListPath, test::itemListCsv({herb, sword}));
  SkillRow fire, ice;
  fire.id = "-2147483648";
  ice.id = "7";
  dir().write(test::kSkillListPath, test::skillListCsv({fire, ice}));
  EXPECT_EQ(ItemList::getInstance()->getItem(0)->getID(), 0);
  EXPECT_EQ(ItemList::getInstance()->getItem(1)->getID(), 1);
  EXPECT_EQ(SkillList::getInstance()->getSkill(0)->getID(), 0);
  EXPECT_EQ(SkillList::getInstance()->getSkill(1)->getID(), 1);
}

// A count that is out of range or no number at all (the file replaced by
// some other text) is said in a box naming the table, which then reads as
// empty; a count with blanks around it is a count.
TEST_F(UsableTables, ItemCountsThatCannotBeUsedAreSaidWithABox) {
  writeTypes();
  dir().write("GameData/notes.txt", "# My game\nitems to add,later\n");
  struct Case {
    const char* what;
    std::string file;
    bool link;
    int count;
    const char* box;
  };
  const std::string rows = "header\n" + ItemRow{}.csv() + ItemRow{}.csv();
  const std::vector<Case> cases = {
      {"minus one", "-1\n" + rows, false, 0,
       "GameData/Useable/ItemList.csv\nアイテムの数-1は使えません。0として読みます。"},
      {"a word", "many,←,アイテム数\n" + rows, false, 0,
       "GameData/Useable/ItemList.csv\nアイテムの数「many」は使えません。0として読みます。"},
      {"a link to other text", "", true, 0,
       "GameData/Useable/ItemList.csv\nアイテムの数「# My game」は使えません。0として読みます。"},
      {"blanks around", " 2 ,←,アイテム数\n" + rows, false, 2, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path table = dir().path() / test::kItemListPath;
    std::filesystem::remove(table);
    if (c.link) {
      std::filesystem::create_symlink("../notes.txt", table);
    } else {
      dir().write(test::kItemListPath, c.file);
    }
    ItemList::resetInstance();
    hb().clearBoxes();
    EXPECT_EQ(ItemList::getInstance()->getCount(), c.count);
    if (!c.box) {
      EXPECT_TRUE(hb().boxes().empty());
      continue;
    }
    // The count's box; the rows it leaves unread (the notes have none past
    // their second line) have one of their own.
    ASSERT_EQ(hb().boxes().size(), c.link ? 1u : 2u);
    EXPECT_EQ(utf8(hb().boxes()[0].title), utf8("エラー"));
    EXPECT_EQ(utf8(hb().boxes()[0].text), utf8(c.box));
    if (!c.link) {
      EXPECT_NE(utf8(hb().boxes()[1].text)
                    .find(utf8("1行目のアイテム数が0なので、3行目から後ろの行は読みません")),
                std::string::npos);
    }
  }
}

TEST_F(UsableTables, ItemListWaitsForTheProbabilityBase) {
  test::writeMinimalTables(dir());
  resetSharedValues();  // the internal settings not read yet
  EXPECT_EQ(fatalText([] { ItemList::getInstance(); }),
            utf8("ItemList::ItemList()\n確率の基準値を読み込む前にアイテム表を読もうとしました"));
  // In the right order "[den]" reads as the base the settings gave.
  setDen(250);
  EXPECT_EQ(ItemList::getInstance()->getItem(0)->getVanishRate(), 250);
  // A base of 0 (the settings never give one) is a value like any other.
  ItemList::resetInstance();
  setDen(0);
  EXPECT_EQ(ItemList::getInstance()->getItem(0)->getVanishRate(), 0);
}

TEST_F(UsableTables, BuildDataTablesInOrderFromAFixtureAndReset) {
  test::writeMinimalTables(dir());
  buildDataTables();
  EXPECT_TRUE(hb().boxes().empty());
  EXPECT_EQ(SkillList::getInstance()->getSize(), 1);
  EXPECT_EQ(ItemList::getInstance()->getCount(), 3);
  EXPECT_TRUE(ItemList::getInstance()->getItem(1)->isWeapon());
  EXPECT_EQ(utf8(getElementName(1)), utf8("ほのお"));
  // A reset drops the tables: the next use reads the (changed) files again.
  sharedEffectScript() = "x";
  ItemRow only;
  only.name = "あたらしい";
  dir().write(test::kItemListPath, test::itemListCsv({only}));
  resetDataTables();
  EXPECT_EQ(sharedEffectScript(), "");
  EXPECT_EQ(ItemList::getInstance()->getCount(), 1);
  EXPECT_EQ(utf8(ItemList::getInstance()->getItem(0)->getName()), utf8("あたらしい"));
}

TEST_F(UsableTables, CheckSubEffect) {
  // Chance "[den]" always passes, "0" never does.
  struct Case {
    int sub;
    bool chainOnNoEffect, chainAfterLast;
    const char* chance;
    bool noEffect, lastTarget;
    bool result;
  } cases[] = {
      {2, false, false, "[den]", false, false, true},
      {0, false, false, "[den]", false, true, true},
      {-1, false, false, "[den]", false, true, false},
      {-2, true, false, "[den]", false, true, false},
      {2, false, false, "[den]", true, true, false},  // no effect, no chaining on it
      {2, true, false, "[den]", true, true, true},
      {2, false, true, "[den]", false, false, false},  // only after the last target
      {2, false, true, "[den]", false, true, true},
      {2, false, false, "0", false, true, false},
      {2, false, false, "percent[100]", false, true, true},
  };
  for (const Case& c : cases) {
    Skill s;
    s.setSubEffect(c.sub);
    s.setChainOnNoEffect(c.chainOnNoEffect);
    s.setChainAfterLastTarget(c.chainAfterLast);
    s.setSubEffectChance(c.chance);
    EXPECT_EQ(s.checkSubEffect(c.noEffect, c.lastTarget), c.result)
        << c.sub << " " << c.chance << " " << c.noEffect << c.lastTarget;
  }
  // The chance is drawn only when the rest holds.
  Skill s;
  s.setSubEffect(1);
  s.setSubEffectChance("percent[50]");
  kit::crtSrand(3);
  s.checkSubEffect(true, true);  // stops before the draw
  kit::CrtRandom replay;
  replay.seed(3);
  const int first = replay.next();
  EXPECT_EQ(s.checkSubEffect(false, true), first % 1000 < 500);
}

TEST_F(UsableTables, VanishMessage) {
  Item item;
  item.setVanishRate(0);
  EXPECT_EQ(utf8(item.getVanishMsg()), utf8("Msg [ItemName]は　なくなってしまった…\n"));
  item.setVanishRate(999);
  EXPECT_EQ(utf8(item.getVanishMsg()), utf8("Msg [ItemName]は　なくなってしまった…\n"));
  item.setVanishRate(1000);  // always used up: silently
  EXPECT_EQ(item.getVanishMsg(), "");
  item.setVanishMsg("Msg われた\n");
  EXPECT_EQ(utf8(item.getVanishMsg()), utf8("Msg われた\n"));
}

TEST_F(UsableTables, ConsumeOnTheFieldAndInBattle) {
  struct Case {
    int flags;
    int rate;
    bool inBattle;
    bool gone;
    const char* appended;
  } cases[] = {
      {2, 1000, false, true, "DelItem [TargetItemID] [UserID]\nEOF"},
      {2, 5000, false, true, "DelItem [TargetItemID] [UserID]\nEOF"},
      {2, 0, false, false, "EOF"},
      {1, 1000, false, false, "EOF"},  // not usable on the field
      {1, 1000, true, true, "DelItem -1 12\n"},
      {1, 0, true, false, ""},
      {2, 1000, true, false, ""},  // not usable in battle
  };
  for (const Case& c : cases) {
    Item item;
    item.setID(12);
    item.setName("やくそう");
    item.setFlags(c.flags);
    item.setVanishRate(c.rate);
    sharedEffectScript() = "before\n";
    EXPECT_EQ(item.consume(c.inBattle), c.gone) << c.flags << " " << c.rate << " " << c.inBattle;
    EXPECT_EQ(utf8(sharedEffectScript()), utf8(std::string("before\n") + c.appended))
        << c.flags << " " << c.rate << " " << c.inBattle;
  }
}

TEST_F(UsableTables, ConsumeBreaksByChance) {
  Item item;
  item.setID(3);
  item.setName("まもりのすず");
  item.setFlags(3);
  item.setVanishRate(500);
  // Find a seed whose first draw breaks the item and one whose draw does not.
  for (int inBattle = 0; inBattle < 2; ++inBattle) {
    for (uint32_t seed = 1; seed < 40; ++seed) {
      kit::CrtRandom replay;
      replay.seed(seed);
      const bool breaks = replay.next() % 1000 < 500;
      kit::crtSrand(seed);
      sharedEffectScript().clear();
      EXPECT_EQ(item.consume(inBattle != 0), breaks);
      std::string expected;
      if (breaks) {
        expected = "Msg まもりのすずは\nMsg なくなって　しまった…\n";
        expected += inBattle ? "DelItem -1 3\n" : "DelItem [TargetItemID] [UserID]\n";
      }
      if (!inBattle) expected += "EOF";
      EXPECT_EQ(utf8(sharedEffectScript()), utf8(expected)) << seed;
    }
  }
}

}  // namespace
