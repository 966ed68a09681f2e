// Files that another file points into: the trigger texts a chest names, the
// user event file a script splices, the start-up and revival scripts a book
// names, the encounter patterns a map's cells name and the scripted battle
// patterns a script or an encounter slot names. Missing, empty, or short of
// what is named, each gives the same: a box naming the file and what points
// into it, shown once (a refused Fight line says so at each run, as every
// refused line does), nothing opened or started, and the game goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "battle/battle_frame.h"
#include "battle/battle_scene.h"
#include "battle/monster_party.h"
#include "data/item_box.h"
#include "data/pc.h"
#include "field/event_script.h"
#include "kit/system.h"
#include "field_fixture.h"
#include "shell/data_warnings.h"

namespace {

using test::utf8;

constexpr char kTrgEvent[] = "GameData/Map/TrgEvent.txt";
constexpr char kGreeting[] = "GameData/System/UserEvent/Greeting.txt";
constexpr char kStart[] = "GameData/System/InitEvent/Start.txt";
constexpr char kRevive[] = "GameData/System/DeadResEvent/Revive.txt";
constexpr char kPatterns[] = "GameData/MonsterData/encountpattern.csv";
constexpr char kEventPatterns[] = "GameData/MonsterData/EventBattlePattern.csv";

// What a try came to, in a word the rows compare.
constexpr char kOpened[] = "opened";
constexpr char kClosed[] = "closed";
constexpr char kWentOn[] = "went on";
constexpr char kRuns[] = "runs";
constexpr char kWalks[] = "walks";
constexpr char kBattle[] = "battle";
constexpr char kNoBattle[] = "no battle";
constexpr char kSkipped[] = "outcome skipped";

class PointedFiles : public test::FieldTest {
 protected:
  enum class Probe { Chest, Splice, StartUp, Revival, Encounter, Fight, EventSlot };

  // The chest of Box (object 4, flag 3) holding block 3 of the trigger
  // texts; and, for the event slot, patterns whose pattern 3 (the right
  // half of Wild) holds only slot 13, the scripted battle of row 1.
  void prepare(Probe probe) {
    if (probe == Probe::Chest) {
      const std::string path = "GameData/Map/Box/MapObjectMap.txt";
      std::string placed = dir().read(path);
      const std::string item = "," + std::to_string(3 << 3 | 2 << 12) + ",";
      const std::string text = "," + std::to_string(3 << 3 | 3 << 12 | 2) + ",";
      const size_t at = placed.find(item);
      if (at == std::string::npos) {
        ASSERT_NE(placed.find(text), std::string::npos);
        return;
      }
      placed.replace(at, item.size(), text);
      dir().write(path, placed);
    }
    if (probe == Probe::EventSlot) {
      std::string rows = "7\nID,slots,\\n\n";
      for (int p = 0; p < 7; ++p) {
        rows += std::to_string(p);
        for (int s = 0; s < 16; ++s) rows += s == 13 && p == 3 ? ",1" : ",-1";
        rows += ",\\n\n";
      }
      dir().write(kPatterns, rows);
    }
  }

  // One try: the map entered afresh and the pointed file used, as a player
  // would (the chest searched, the event run, the book started or revived,
  // a step taken on Wild by day, the boss talked to). Returns what came of
  // it.
  std::string attempt(Probe probe) {
    party().setTime(10);
    switch (probe) {
      case Probe::Chest: {
        open("Box", 1, 7);
        if (field().search(true) != 1 || !runScript()) return "stuck";
        const bool lid = map().getMapObject(kChest)->getAnimCounter() != 0;
        return party().getMOFlag(3) || lid ? kOpened : kClosed;
      }
      case Probe::Splice:
        open("Box", 4, 4);
        if (!run("SubstituteX 0,1\n[EventFile Greeting.txt]\nSubstituteX 0,5\nEOF")) return "stuck";
        return script().getX(0) == 5 ? kWentOn : "stopped";
      case Probe::StartUp:
      case Probe::Revival:
        open("Box", 4, 4);
        if (probe == Probe::StartUp) {
          field().runInitEvent("");
        } else {
          field().runDeadResEvent("");
        }
        return party().getMode() == Field::kModeScript && field().isScriptRunning() ? kRuns
                                                                                     : kWalks;
      case Probe::Encounter:
        open("Wild", 14, 4);
        step(kDown);
        return party().getMode() == Field::kModeBattle ? kBattle : kNoBattle;
      case Probe::Fight: {
        open("Box", 4, 4);
        field().runScriptText(
            "FightDiv 1\nDiv 1\nSubstituteX 0,1\nDiv 2\nSubstituteX 0,2\nDiv -1\n"
            "SubstituteX 1,9\nEOF",
            Field::kBeginStep, 0);
        field().setMode(Field::kModeScript);
        for (int i = 0; i < 50 && field().isScriptRunning(); ++i) {
          if (party().getMode() == Field::kModeBattle) return kBattle;
          frame();
        }
        return script().getX(0) == 0 && script().getX(1) == 9 ? kSkipped : "ran";
      }
      case Probe::EventSlot: {
        open("Wild", 14, 4);
        step(kDown);
        if (party().getMode() != Field::kModeBattle) return "no encounter";
        BattleScene battle(party(), script());
        // A battle that starts waits for a key under its appearance text.
        rec().queueKeys({kDecide});
        rec().queueIdle(1);
        runBattleFrame(battle, field(), ScreenEffect::getInstance());
        while (rec().pendingInput() > 0) party().updateKeys();  // the key not waited for
        return party().getMode() == BattleScene::kWalkOn ? kNoBattle : kBattle;
      }
    }
    return "?";
  }
};

std::string chestNamed(const std::string& what) {
  return "GameData/MAP/Box/MapObjectMap.txt\n5番目の配置（EventID 4）の宝箱の中身のテキスト3は"
         "GameData/Map/TrgEvent.txtにありません" +
         what + "。閉じたまま、調べても何も見つかりません。";
}

const std::string kEventPlace = "\n場所：マップ Box のイベント、";

std::string spliceNamed(const std::string& what) {
  return what + "2行目の[EventFile Greeting.txt]は何も差し込みません。" + kEventPlace +
         "マクロの展開中";
}

std::string scriptNamed(const char* path, const char* what, const char* cell,
                        const char* name) {
  return std::string(path) + what +
         "ぼうけんのしょ（新しいゲームではGameData/System/DefaultSave.csv）の2行目の" + cell +
         "が「" + name + "」です。このイベントはおこりません。";
}

std::string encounterNamed(const std::string& first, const std::string& patterns, int more,
                           const char* outcome) {
  return "GameData/MAP/Wild/MonsterMap.txt\nの" + first + "はGameData/MonsterData/"
         "encountpattern.csvにありません" + patterns + "。ほかに" + std::to_string(more) +
         "マスもあります。" + outcome;
}

std::vector<std::string> utf8Each(const std::vector<std::string>& texts) {
  std::vector<std::string> out;
  for (const std::string& t : texts) out.push_back(utf8(t));
  return out;
}

const std::string kFightRefused = "FightDivで指定されたせんとう【1】はありません\n";
const std::string kNoRowOne =
    "GameData/MonsterData/EventBattlePattern.csv の4行目（パターン1）に出せるモンスターがいません";
const std::string kNoEventFile = "GameData/MonsterData/EventBattlePattern.csvが開けませんでした。";
const std::string kSlot13 =
    "\nGameData/MonsterData/encountpattern.csv の6行目（出現パターン3）の枠13\n"
    "このせんとうは はじまりません。";

TEST_F(PointedFiles, MissingEmptyOrShortEachNamedOnceNothingTakenAndTheGameGoesOn) {
  using P = Probe;
  const std::string fourBlocks =
      "たからの　テキスト\n4\nMsg a\nEOF\nMsg b\nEOF\nMsg c\nEOF\nMsg ふるい　てがみ\nEOF\n";
  std::string threePatterns;
  {
    const std::string all = dir().read(kPatterns);
    size_t at = 0;
    for (int line = 0; line < 5; ++line) at = all.find('\n', at) + 1;
    threePatterns = "7" + all.substr(all.find('\n'), at - all.find('\n'));
  }
  struct Row {
    Probe probe;
    const char* path;
    const char* state;
    std::optional<std::string> content;  // none: the file removed
    const char* outcome;
    std::vector<std::string> firstTry;
    std::vector<std::string> secondTry;
  };
  const Row rows[] = {
      // The storeroom's chest of the trigger texts' block 3.
      {P::Chest, kTrgEvent, "present", fourBlocks, kOpened, {}, {}},
      {P::Chest, kTrgEvent, "missing", std::nullopt, kClosed,
       {chestNamed("（ファイルがありません）")}, {}},
      {P::Chest, kTrgEvent, "empty", "", kClosed, {chestNamed("（数は0、ブロックは0個）")}, {}},
      {P::Chest, kTrgEvent, "short", "h\n2\nMsg a\nEOF\nMsg b\nEOF\n", kClosed,
       {chestNamed("（数は2、ブロックは2個）")}, {}},
      // A splice of a user event file; the script goes on after it.
      {P::Splice, kGreeting, "present", "SubstituteX 1,3\n", kWentOn, {}, {}},
      {P::Splice, kGreeting, "missing", std::nullopt, kWentOn,
       {spliceNamed("ファイルが見つかりませんでした\nGameData/System/UserEvent/Greeting.txt\n")},
       {}},
      {P::Splice, kGreeting, "empty", "", kWentOn,
       {spliceNamed("GameData/System/UserEvent/Greeting.txt\nには差し込む行がありません"
                    "（最初の行から空の行までを差し込みます）。\n")},
       {}},
      // An empty first line adds nothing, not even an empty line.
      {P::Splice, kGreeting, "an empty first line", "\nSubstituteX 1,3\n", kWentOn, {}, {}},
      {P::Splice, kGreeting, "short of its Div -1", "If Treasure 9\nDiv 1\nSubstituteX 1,3\n",
       kWentOn,
       {"GameData/System/UserEvent/Greeting.txt の1行目のIfのブロックを閉じる Div -1 の行が"
        "ありません\nファイルの終わりで閉じます。" +
        kEventPlace + "マクロの展開中"},
       {}},
      // The book's start-up and revival scripts.
      {P::StartUp, kStart, "present", "SubstituteX 1,3\nEOF\n", kRuns, {}, {}},
      {P::StartUp, kStart, "missing", std::nullopt, kWalks,
       {scriptNamed(kStart, "\nがありません。\n", "開E（はじまりのイベント）", "Start")}, {}},
      {P::StartUp, kStart, "empty", "\n\n", kWalks,
       {scriptNamed(kStart, "\nにはなにも書かれていません。\n", "開E（はじまりのイベント）",
                    "Start")},
       {}},
      {P::Revival, kRevive, "present", "SubstituteX 1,3\nEOF\n", kRuns, {}, {}},
      {P::Revival, kRevive, "missing", std::nullopt, kWalks,
       {scriptNamed(kRevive, "\nがありません。\n", "死E（全滅したあとのイベント）", "Revive")},
       {}},
      {P::Revival, kRevive, "empty", "", kWalks,
       {scriptNamed(kRevive, "\nにはなにも書かれていません。\n", "死E（全滅したあとのイベント）",
                    "Revive")},
       {}},
      // The encounter patterns the cells of Wild name (1 on the left, 3 on
      // the right, 5 and 6 below).
      {P::Encounter, kPatterns, "present", std::nullopt, kBattle, {}, {}},
      {P::Encounter, kPatterns, "missing", std::nullopt, kNoBattle,
       {encounterNamed("(0,0)の出現パターン1", "（ファイルがありません）", 440,
                       "そのマスではモンスターが出ません。")},
       {}},
      {P::Encounter, kPatterns, "empty", "", kNoBattle,
       {encounterNamed("(0,0)の出現パターン1", "（パターンは0個）", 440,
                       "そのマスではモンスターが出ません。")},
       {}},
      {P::Encounter, kPatterns, "short", threePatterns, kNoBattle,
       {"GameData/MonsterData/encountpattern.csv\nの出現パターンは7個のはずですが、3個しかありません",
        encounterNamed("(10,0)の出現パターン3", "（パターンは0から2まで）", 290,
                       "そのマスでは出現パターン0のモンスターが出ます。")},
       {}},
      // The boss's FightDiv 1.
      {P::Fight, kEventPatterns, "present", std::nullopt, kBattle, {}, {}},
      {P::Fight, kEventPatterns, "missing", std::nullopt, kSkipped,
       {kFightRefused + kNoEventFile + kEventPlace + "1行目"},
       {kFightRefused + kNoEventFile + kEventPlace + "1行目"}},
      {P::Fight, kEventPatterns, "empty", "", kSkipped,
       {kFightRefused + kNoRowOne + kEventPlace + "1行目"},
       {kFightRefused + kNoRowOne + kEventPlace + "1行目"}},
      {P::Fight, kEventPatterns, "short", "h\nh\n0,1,\n", kSkipped,
       {kFightRefused + kNoRowOne + kEventPlace + "1行目"},
       {kFightRefused + kNoRowOne + kEventPlace + "1行目"}},
      // Slot 13 of an encounter pattern naming row 1.
      {P::EventSlot, kEventPatterns, "present", std::nullopt, kBattle, {}, {}},
      {P::EventSlot, kEventPatterns, "missing", std::nullopt, kNoBattle,
       {kNoEventFile + kSlot13}, {}},
      {P::EventSlot, kEventPatterns, "empty", "", kNoBattle, {kNoRowOne + kSlot13}, {}},
      {P::EventSlot, kEventPatterns, "short", "h\nh\n0,1,\n", kNoBattle,
       {kNoRowOne + kSlot13}, {}},
  };
  const std::filesystem::path root = dir().path();
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.path) + ", " + row.state);
    const std::optional<std::string> kept =
        dir().exists(row.path) ? std::optional(dir().read(row.path)) : std::nullopt;
    prepare(row.probe);
    const bool keep = std::string_view(row.state) == "present" && !row.content;
    if (row.content) {
      dir().write(row.path, *row.content);
    } else if (!keep) {
      std::filesystem::remove(root / row.path);
    }
    forgetFileWarnings();
    std::vector<std::vector<std::string>> boxes;
    for (int i = 0; i < 2; ++i) {
      rec().clearBoxes();
      try {
        EXPECT_EQ(attempt(row.probe), row.outcome) << "try " << i + 1;
      } catch (const kit::FatalExit& e) {
        ADD_FAILURE() << "ended the game: " << utf8(e.reason);
        return;
      }
      boxes.push_back(boxTexts());
    }
    EXPECT_EQ(boxes[0], utf8Each(row.firstTry));
    EXPECT_EQ(boxes[1], utf8Each(row.secondTry));
    // The next row starts from the world as the fixture made it.
    party().setMOFlag(3, false);
    if (kept) {
      dir().write(row.path, *kept);
    } else {
      std::filesystem::remove(root / row.path);
    }
  }
}

// Nothing is lost to a missing trigger text file: once it is back, the
// chest gives its block and opens.
TEST_F(PointedFiles, AChestFoundEmptyWithoutTheTriggerTextsGivesItsBlockOnceTheyAreBack) {
  prepare(Probe::Chest);
  const std::string texts = dir().read(kTrgEvent);
  std::filesystem::remove(dir().path() / kTrgEvent);
  EXPECT_EQ(attempt(Probe::Chest), kClosed);
  dir().write(kTrgEvent, texts);
  EXPECT_EQ(attempt(Probe::Chest), kOpened);
  EXPECT_TRUE(party().getMOFlag(3));
}

// A chest whose content the party cannot take (the purse full for its gold,
// every bag full for its item, the item left) has it put back: the lid that
// opened on the search closes again, as the flag stays off, so the chest
// looks as it is: unopened.
TEST_F(PointedFiles, AChestWhoseContentIsPutBackClosesItsLid) {
  const auto search = [this] {
    open("Box", 1, 7);
    EXPECT_EQ(field().search(true), 1);
    // The item chest asks whether to throw something away: no.
    for (int i = 0; i < 300 && field().isScriptRunning(); ++i) {
      if (party().getMode() == Field::kModeChoice && rec().pendingInput() == 0) {
        rec().queueKeys({kCancel});
        rec().queueIdle(1);
      }
      frame();
    }
    EXPECT_FALSE(field().isScriptRunning());
    return map().getMapObject(kChest)->getAnimCounter();
  };
  // The item chest, every bag full.
  for (int i = 0; i < party().getAvailableMemberCount(); ++i) {
    PC& pc = *party().getMember(i);
    while (pc.getItemCount() < ItemBox::kCapacity) pc.addItem(0);
  }
  EXPECT_EQ(search(), 0);
  EXPECT_FALSE(party().getMOFlag(3));
  // The storeroom's gold, the purse a coin short of holding it.
  prepare(Probe::Chest);
  party().setGold(PlayerParty::kGoldMax - 49);
  EXPECT_EQ(search(), 0);
  EXPECT_FALSE(party().getMOFlag(3));
  EXPECT_EQ(party().getGold(), PlayerParty::kGoldMax - 49);
  // With room, the same chest opens for good.
  party().setGold(0);
  EXPECT_NE(search(), 0);
  EXPECT_TRUE(party().getMOFlag(3));
  EXPECT_EQ(party().getGold(), 50);
}

}  // namespace
