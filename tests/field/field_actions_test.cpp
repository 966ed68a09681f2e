// The field's actions and the scripts they start: talking (across a counter,
// turning the one talked to, nobody there), searching and treasures, doors
// with and without a fitting key, an item used on an object that waits for
// it, and a spell on a map that seals spells.
#include <gtest/gtest.h>

#include "data/effect_scripts.h"
#include "data/item.h"
#include "data/item_list.h"
#include "data/pc.h"
#include "field/event_script.h"
#include "field_fixture.h"

namespace {

using test::utf8;

constexpr int kDoorKey = 32;   // lock bits 1: not the Box door's
constexpr int kLastKey = 34;   // lock bits 7: opens it
constexpr int kHerb = 0;

class FieldActions : public test::FieldTest {
 protected:
  // The party at (x, y) facing dir, walking (the map is not loaded again).
  void standAt(int x, int y, int dir) {
    if (field().isScriptRunning()) field().endEvent(false, true);
    party().placeAt(x, y, false);
    party().setLeaderDir(dir);
    field().setMode(Field::kModeWalk);
  }
  MapObject* object(int id) { return map().getMapObject(id); }
  // The event text of the script running now.
  std::string running() { return script().getEventObject()->getEvent(); }
  PC& hero() { return *party().getMember(0); }
};

TEST_F(FieldActions, TalkReachesAcrossACounterTurnsTheOneTalkedToAndFindsNobodyHidden) {
  open("Box", 2, 5);
  EXPECT_EQ(field().talk(true, 0, 0), 1);
  EXPECT_EQ(script().getEventObject(), object(kPerson));
  EXPECT_EQ(script().getBeginType(), Field::kBeginTalk);
  EXPECT_EQ(party().getMode(), Field::kModeScript);
  EXPECT_EQ(object(kPerson)->getDir(), kUp);  // turned to face the party

  standAt(5, 6, kDown);
  EXPECT_EQ(field().talk(true, 0, 0), 1);
  EXPECT_EQ(script().getEventObject(), object(kClerk));
  EXPECT_EQ(object(kClerk)->getDir(), kDown);  // this one does not turn

  // Nobody behind the counter: the counter's own event stays started.
  object(kClerk)->setAppearFlag(11);
  object(kClerk)->setAppearOn(true);
  standAt(5, 6, kDown);
  EXPECT_EQ(field().talk(false, 0, 0), 0);
  EXPECT_EQ(script().getEventObject(), object(kCounter));
  EXPECT_EQ(party().getMode(), Field::kModeWalk);
  EXPECT_EQ(field().talk(true, 0, 0), 1);
  EXPECT_EQ(running(), Field::kNobodyThere);

  // The hidden person at (0, 9) is found only while its flag is on.
  standAt(0, 8, kDown);
  EXPECT_EQ(field().talk(false, 0, 0), 0);
  party().setEventFlag(10, true);
  EXPECT_EQ(field().talk(false, 0, 0), 1);
  EXPECT_EQ(script().getEventObject(), object(kHidden));
  // Talking off the edge of a bounded map finds nobody.
  standAt(0, 0, kLeft);
  EXPECT_EQ(field().talk(false, 0, 0), 0);
}

TEST_F(FieldActions, SearchOpensTheTreasureInFrontByItsTriggerElseReportsTheGround) {
  open("Box", 1, 7);
  EXPECT_EQ(field().search(true), 1);
  EXPECT_EQ(running(), "[TrgItem 4 3 2 0 0]");
  EXPECT_EQ(script().getBeginType(), Field::kBeginSearch);
  EXPECT_NE(script().getText().find("If Treasure 3\n"), std::string::npos);
  EXPECT_EQ(timesShown("ゆうしゃは　あしもとを　しらべた！"), 0);

  // The trigger's content kind picks the macro; an unknown kind starts nothing.
  const std::pair<int, const char*> kinds[] = {{1, "[TrgMonster 4 3 2 0 1]"},
                                               {3, "[TrgText 4 3 2 0 3]"}};
  for (const auto& [kind, text] : kinds) {
    object(kChest)->setAttr(kind | 3 << 3 | 2 << 12);
    standAt(1, 7, kDown);
    EXPECT_EQ(field().openTreasure(false), 1);
    EXPECT_EQ(running(), text);
  }
  object(kChest)->setAttr(5 | 3 << 3);
  standAt(1, 7, kDown);
  EXPECT_EQ(field().openTreasure(false), 0);

  standAt(4, 4, kDown);
  EXPECT_EQ(field().search(false), 0);
  EXPECT_EQ(field().search(true), 1);
  EXPECT_EQ(running(), Field::kNothingFound);
  EXPECT_EQ(timesShown("ゆうしゃは　あしもとを　しらべた！"), 2);
}

TEST_F(FieldActions, AnOpenedTreasureShowsItsOpenImageAfterTheBookIsSavedAndLoaded) {
  open("Box", 4, 4);
  EXPECT_EQ(object(kChest)->getAnimCounter(), 0);
  frame();
  // The chest at (1, 8), its closed half (tile 0) shown.
  const int chestX = cellPixel(1 - 4) + 8;
  const int chestY = cellPixel(8 - 4) + 8;
  EXPECT_EQ(shownAt(chestX, chestY), test::tileColour(0));
  party().setMOFlag(3, true);  // what the treasure script's "OpenTreasure 3" does
  ASSERT_TRUE(party().save(0));
  party().setMOFlag(3, false);
  ASSERT_TRUE(party().load(0));
  EXPECT_TRUE(party().getMOFlag(3));
  open("Box", 4, 4);
  EXPECT_EQ(object(kChest)->getAnimCounter(), 16);
  frame();
  EXPECT_EQ(shownAt(chestX, chestY), test::tileColour(1));
}

// A treasure index names the party's flag that records the opening. One
// past the 256 flags records nothing, and an item the table lacks cannot be
// given: its file names either once, and the chest stands closed and is found
// empty, with no box at each search and its flag left off. The index -1 (no
// index, as the editors write it) reads as opened, also without a box.
TEST_F(FieldActions, AChestWhoseIndexOrItemNamesNothingIsFoundEmptyWithoutABoxAtEachSearch) {
  const std::string path = "GameData/Map/Box/MapObjectMap.txt";
  const std::string placed = dir().read(path);
  const std::string chestWord = "," + std::to_string(3 << 3 | 2 << 12) + ",";
  ASSERT_NE(placed.find(chestWord), std::string::npos);
  const int herbs = hero().getItemCount();
  const struct {
    int index;
    int openImage;  // the chest's animation counter after the map is entered
    std::vector<std::string> boxesOnEntry;
    int item = 2;
  } cases[] = {
      {3, 0,
       {"GameData/MAP/Box/MapObjectMap.txt\n5番目の配置（EventID 4）の宝箱の中身のアイテム500は"
        "GameData/Useable/ItemList.csvにありません。閉じたまま、調べても何も見つかりません。"},
       500},
      {300, 0,
       {"GameData/MAP/Box/MapObjectMap.txt\n5番目の配置（EventID 4）の宝箱の番号300は0から255"
        "までにしてください（-1は番号なし）。開けたことを覚えられないので、閉じたまま、調べても"
        "何も見つかりません。"}},
      {510, 0,
       {"GameData/MAP/Box/MapObjectMap.txt\n5番目の配置（EventID 4）の宝箱の番号510は0から255"
        "までにしてください（-1は番号なし）。開けたことを覚えられないので、閉じたまま、調べても"
        "何も見つかりません。"}},
      {-1, 16, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    std::string text = placed;
    text.replace(text.find(chestWord), chestWord.size(),
                 "," + std::to_string((c.index & 0x1FF) << 3 | c.item << 12) + ",");
    dir().write(path, text);
    rec().clearBoxes();
    open("Box", 1, 7);
    std::vector<std::string> named;
    for (const std::string& box : c.boxesOnEntry) named.push_back(utf8(box));
    EXPECT_EQ(boxTexts(), named);
    EXPECT_EQ(object(kChest)->getAnimCounter(), c.openImage);
    open("Box", 1, 7);  // entered again: named once
    EXPECT_EQ(boxTexts(), named);
    for (int search = 0; search < 2; ++search) {
      rec().clearBoxes();
      ASSERT_EQ(field().search(true), 1);
      EXPECT_EQ(script().getText().find("Treasure"), std::string::npos);
      ASSERT_TRUE(runScript());
      EXPECT_EQ(boxTexts(), std::vector<std::string>{});
      EXPECT_EQ(hero().getItemCount(), herbs);
      EXPECT_FALSE(party().getMOFlag(3));
      standAt(1, 7, kDown);
    }
    EXPECT_EQ(timesShown("たからばこは　からっぽだった……。"), 2 * (&c - cases + 1));
  }
}

// A text treasure names a block of the trigger text file. A block the file
// lacks (past its count, or past the blocks written under a larger count)
// is named once by the object file, and gives nothing: the chest stays
// closed with its flag off and is found empty, so that it gives the block
// once the author has written it.
TEST_F(FieldActions, ATextChestWhoseBlockTheFileLacksStaysClosedUntilTheBlockIsWritten) {
  const std::string path = "GameData/Map/Box/MapObjectMap.txt";
  const std::string placed = dir().read(path);
  const std::string chestWord = "," + std::to_string(3 << 3 | 2 << 12) + ",";
  ASSERT_NE(placed.find(chestWord), std::string::npos);
  const std::string twoBlocks = "たからの　テキスト\n4\nMsg かべの　もじ\nEOF\nMsg ふるい　てがみ\nEOF\n";
  // An empty line at the end starts no block.
  dir().write(EventScript::kTrgEventPath, twoBlocks + "\n");
  const auto named = [](int block) {
    return utf8("GameData/MAP/Box/MapObjectMap.txt\n5番目の配置（EventID 4）の宝箱の中身のテキスト" +
                std::to_string(block) +
                "はGameData/Map/TrgEvent.txtにありません（数は4、ブロックは2個）。閉じたまま、"
                "調べても何も見つかりません。");
  };
  const struct {
    int block;
    std::vector<std::string> boxesOnEntry;
    bool opens;
  } cases[] = {
      {1, {}, true},
      {2, {named(2)}, false},  // the count has it, the file does not
      {9, {named(9)}, false},  // past the count
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.block);
    std::string text = placed;
    text.replace(text.find(chestWord), chestWord.size(),
                 "," + std::to_string(3 << 3 | c.block << 12 | 2) + ",");
    dir().write(path, text);
    party().setMOFlag(3, false);
    rec().clearBoxes();
    open("Box", 1, 7);
    EXPECT_EQ(boxTexts(), c.boxesOnEntry);
    const int letters = timesShown("ふるい　てがみ");
    const int empty = timesShown("たからばこは　からっぽだった……。");
    for (int search = 0; search < 2; ++search) {
      rec().clearBoxes();
      ASSERT_EQ(field().search(true), 1);
      ASSERT_TRUE(runScript());
      EXPECT_EQ(boxTexts(), std::vector<std::string>{});
      EXPECT_EQ(party().getMOFlag(3), c.opens);
      EXPECT_EQ(object(kChest)->getAnimCounter() != 0, c.opens);
      standAt(1, 7, kDown);
    }
    // An opened chest is found empty at the second search; one that gives
    // nothing at both.
    EXPECT_EQ(timesShown("ふるい　てがみ") - letters, c.opens ? 1 : 0);
    EXPECT_EQ(timesShown("たからばこは　からっぽだった……。") - empty, c.opens ? 1 : 2);
  }
  // The block written, the chest of block 2 gives it and opens.
  dir().write(EventScript::kTrgEventPath, twoBlocks + "Msg ちいさな　メダル\nEOF\n");
  party().setMOFlag(3, false);
  std::string text = placed;
  text.replace(text.find(chestWord), chestWord.size(), "," + std::to_string(3 << 3 | 2 << 12 | 2) + ",");
  dir().write(path, text);
  rec().clearBoxes();
  open("Box", 1, 7);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{});
  ASSERT_EQ(field().search(true), 1);
  ASSERT_TRUE(runScript());
  EXPECT_EQ(timesShown("ちいさな　メダル"), 1);
  EXPECT_TRUE(party().getMOFlag(3));
}

TEST_F(FieldActions, ADoorOpensOnlyForAKeyWhoseBitsItShares) {
  addTestCommands();
  open("Box", 8, 4);
  field().getScriptTables().commands.add("MOFlag_OFF", [](Field& f, const ScriptWords& w) {
    f.getFieldMap()->getMapObject(f.evalArg(w[1]))->setEnabled(false);
  });
  // No key: the door stays shut and the party does not pass.
  tap(kit::key::S);
  EXPECT_EQ(started().back().event, Field::kNoKey);
  ASSERT_TRUE(runScript());
  EXPECT_EQ(said().back(), "あけられるカギを　もっていない！");
  hero().addItem(kDoorKey);
  tap(kit::key::S);
  EXPECT_EQ(started().back().event, Field::kNoKey);
  ASSERT_TRUE(runScript());
  step(kDown);
  EXPECT_EQ(party().getY(), 4);

  // A fitting key: its holder and the key go into the script, the door goes.
  hero().addItem(kLastKey);
  tap(kit::key::S);
  const std::string opening = started().back().event;
  EXPECT_EQ(started().back().beginType, Field::kBeginDoor);
  EXPECT_EQ(opening.substr(opening.size() - 16), "MOFlag_OFF 3\nEOF");
  EXPECT_EQ(script().getUserID(), hero().getID());
  EXPECT_EQ(script().getTargetItemID(), kLastKey);
  ASSERT_TRUE(runScript());
  step(kDown);
  EXPECT_EQ(party().getY(), 5);
}

TEST_F(FieldActions, AKeyUsedFromTheMenuFitsOpensOrFindsNoDoor) {
  open("Box", 8, 4);
  const Item* last = ItemList::getInstance()->getItem(kLastKey);
  const Item* wrong = ItemList::getInstance()->getItem(kDoorKey);
  const std::string useMsg = last->getFieldUseMsg();
  script().setTargetItemID(kLastKey);
  EXPECT_EQ(field().openDoor(true), 1);
  EXPECT_EQ(running().rfind(useMsg, 0), 0u);
  EXPECT_EQ(running().substr(running().size() - 16), "MOFlag_OFF 3\nEOF");
  EXPECT_EQ(script().getBeginType(), Field::kBeginDoor);

  standAt(8, 4, kDown);
  script().setTargetItemID(kDoorKey);
  EXPECT_EQ(field().openDoor(true), 1);
  EXPECT_EQ(running(), wrong->getFieldUseMsg() + Field::kKeyMismatch);

  standAt(4, 4, kDown);
  EXPECT_EQ(field().openDoor(true), 0);
  EXPECT_EQ(running(), wrong->getFieldUseMsg() + Field::kNothingHappened);
  EXPECT_EQ(party().getMode(), Field::kModeScript);
}

TEST_F(FieldActions, AnItemGoesToTheObjectWaitingForItElseRunsItsOwnScript) {
  open("Box", 2, 5);
  const Item* herb = ItemList::getInstance()->getItem(kHerb);
  object(kPerson)->getStartMethod().setItem(kHerb);
  script().setTargetItemID(kHerb);
  sharedEffectScript() = "SubstituteX 0,1\nEOF";
  EXPECT_EQ(field().useItem(), 1);
  EXPECT_EQ(running(), herb->getFieldUseMsg() + object(kPerson)->getEvent());
  EXPECT_EQ(script().getBeginType(), Field::kBeginItem);

  standAt(4, 4, kDown);
  sharedEffectScript() = "SubstituteX 0,1\nEOF";
  EXPECT_EQ(field().useItem(), 1);
  EXPECT_EQ(running(), "SubstituteX 0,1\nEOF");
  EXPECT_EQ(script().getBeginType(), Field::kBeginStep);
}

TEST_F(FieldActions, ASpellOnASealedMapIsHeardAndCancelled) {
  open("Box", 4, 4);
  sharedEffectScript() = "SubstituteX 0,1\nEOF";
  EXPECT_EQ(field().useSpell(), 1);
  EXPECT_EQ(running(), "SubstituteX 0,1\nEOF");
  standAt(4, 4, kDown);
  map().setSpellSealed(true);
  EXPECT_EQ(field().useSpell(), 0);
  EXPECT_EQ(running(), Field::kSpellSealed);
  EXPECT_EQ(party().getMode(), Field::kModeScript);
}

}  // namespace
