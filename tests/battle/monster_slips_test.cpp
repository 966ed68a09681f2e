// An author's slips in the monster files, met in the running game: the
// entry function on the headless backend with a copy of the bundled
// GameData, the party on the field's plains, where every step meets
// monsters. A monster whose picture cannot be read fights as an outlined box;
// a pattern naming a monster the table lacks leaves it out, and a pattern
// left with none (or a scripted battle whose pattern file or row gives
// none) brings no battle. Each is named in one box and the game goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "battle/battle_frame.h"
#include "battle/battle_scene.h"
#include "battle/monster_party.h"
#include "data/party_pointers.h"
#include "data/pc.h"
#include "data/player_party.h"
#include "field/field.h"
#include "game/entry.h"
#include "game/game_run_fixture.h"
#include "shell/data_warnings.h"
#include "shell/game_fixture.h"
#include "support/bundled_assets.h"

namespace {

using test::utf8;

constexpr char kPatterns[] = "GameData/MonsterData/encountpattern.csv";
constexpr char kEventPatterns[] = "GameData/MonsterData/EventBattlePattern.csv";
// The plains' encounter pattern as bundled, and as a slip leaves it.
constexpr char kPlains[] = "1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,0,6,7,-1,";

// The plains' pattern (row 1 of the file, on its line 4) with its level
// cell and slot 12 given.
std::string plainsWith(const std::string& slot12, const std::string& level = "1") {
  return level + ",-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1," + slot12 + ",-1,-1,-1,";
}

class MonsterSlips : public test::GameRunTest {
 public:
  void SetUp() override {
    BundledGameTest::SetUp();
    prepare();
  }
  void prepare() {
    // Open plains east of the town's gate, clear of the balloonist at (8, 15).
    writeBookOn("Field", 0, 11, 15, {}, 2);
    std::string kinds = dir().read("GameData/Map/Field/MetaData.csv");
    const std::string grass = "grass.bmp,73,40,60,";
    const size_t at = kinds.find(grass);
    ASSERT_NE(at, std::string::npos);
    kinds.replace(at, grass.size(), "grass.bmp,73,1000,1000,");
    dir().write("GameData/Map/Field/MetaData.csv", kinds);
    rec().setIdleReadLimit(3000);
    queuePresses({kDecide, kDecide, kDecide});  // play the first book
    rec().onKeyRead = [this] { step(); };
  }

  void replaceIn(const std::string& path, const std::string& from, const std::string& to) {
    std::string text = dir().read(path);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    dir().write(path, text);
  }
  // The book starts with a script of these lines (CP932).
  void startWithScript(const std::string& lines) {
    replaceIn(bookPath(0), ",,150,", ",Slip,150,");
    dir().write("GameData/System/InitEvent/Slip.txt", lines + "EOF\n");
  }

  // After every key read: fights any battle with the decide key; on the
  // field, takes two steps on the grass (right, then back), each when the
  // one before has been walked, then ends the run.
  void step() {
    if (!gParty || !gameBattle() || rec().pendingInput() != 0) return;
    const int mode = gParty->getMode();
    modes.insert(mode);
    if (isBattleMode(mode)) {
      // Mode 101 alone is a battle that did not start.
      inBattle = inBattle || mode != BattleScene::kStart;
      if (mode != BattleScene::kRoundStart) queuePress(kDecide);
      return;
    }
    if (inBattle) {
      inBattle = false;
      ++battles;
    }
    if (mode != Field::kModeWalk || done) return;
    if (!strong) {
      strong = true;
      PC& hero = *gParty->getMember(0);
      hero.getBonusStatus().setStr(300);
      hero.calcStatus();
      hero.setMaxHp(999);
      hero.setHp(999);
    }
    const bool moved = gParty->getX() != xAtPress;
    if (steps == 2 && moved) {
      done = true;
      queueClose();
    } else if (steps == 0 || (moved && steps < 2)) {
      xAtPress = gParty->getX();
      queuePress(steps++ == 0 ? kit::key::Right : kit::key::Left);
    }
  }
  std::filesystem::path root() { return dir().path(); }
  std::vector<std::string> boxes() {
    std::vector<std::string> out;
    for (const auto& box : rec().boxes()) out.push_back(utf8(box.title + ": " + box.text));
    return out;
  }

  std::set<int> modes;
  bool inBattle = false;
  bool strong = false;
  bool done = false;
  int xAtPress = -1;
  int steps = 0;
  int battles = 0;
};

TEST_F(MonsterSlips, EachSlipIsNamedOnceAndTheGameGoesOn) {
  struct Case {
    const char* what;
    std::function<void(MonsterSlips&)> slip;
    int battles;  // fought to their end
    std::string box;
  };
  // A box raised by a script line names the line.
  const std::string kPlace = "\n場所：GameData/System/InitEvent/Slip.txt、1行目";
  const std::string lacks =
      "エラー: GameData/MonsterData/MonsterParam.csvにモンスター20の行（22行目）がありません\n";
  // A pattern is named by its row, whatever its first cell (its level) says.
  const std::string plains = "GameData/MonsterData/encountpattern.csv の4行目（出現パターン1）";
  const Case cases[] = {
      {"the slime's picture missing",
       [](MonsterSlips& t) {
         t.replaceIn(kPatterns, kPlains, plainsWith("0"));
         std::filesystem::remove(t.root() / "GameData/MonsterData/Slime.bmp");
       },
       2,
       "エラー: GameData/MonsterData/Slime.bmp\nモンスターのグラフィックの読み込みに失敗しました\n"
       "GameData/MonsterData/MonsterParam.csv 2行目（モンスター0）\n" +
           plains + "\nかわりに四角をえがきます。"},
      {"the slime's treasure an item the table lacks",
       [](MonsterSlips& t) {
         t.replaceIn(kPatterns, kPlains, plainsWith("0"));
         t.replaceIn("GameData/MonsterData/MonsterParam.csv", ",6,4,0,125,S,", ",6,4,60,125,S,");
       },
       2,
       "エラー: GameData/MonsterData/MonsterParam.csv 2行目（モンスター0）の宝のアイテム60は"
       "GameData/Useable/ItemList.csvにありません。\nこのモンスターは宝をおとしません。"},
      // Each of several slimes in two battles is built from the row: one box.
      {"the slime's second action naming no skill",
       [](MonsterSlips& t) {
         t.replaceIn(kPatterns, kPlains, plainsWith("0"));
         t.replaceIn("GameData/MonsterData/MonsterParam.csv", ",0,0,0,-1,7,-2,1,",
                     ",0,0,0,-1,7,999,1,");
       },
       2,
       "エラー: GameData/MonsterData/MonsterParam.csv 2行目（モンスター0）の行動1の値999は"
       "つかえません。こうげきにします"},
      {"the slime's action weights summing to 0",
       [](MonsterSlips& t) {
         t.replaceIn(kPatterns, kPlains, plainsWith("0"));
         t.replaceIn("GameData/MonsterData/MonsterParam.csv", ",0,0,0,-1,7,-2,1,",
                     ",0,0,0,-1,0,-2,0,");
       },
       2,
       "エラー: GameData/MonsterData/MonsterParam.csv 2行目（モンスター0）の行動の重みの合計が"
       "0以下です。はじめの行動だけにします"},
      {"an encounter pattern of level 8 naming a monster the table lacks",
       [](MonsterSlips& t) { t.replaceIn(kPatterns, kPlains, plainsWith("20", "8")); }, 0,
       lacks + plains + "\nこのモンスターは出しません。"},
      {"Fight of a row naming a monster the table lacks and the slime",
       [](MonsterSlips& t) {
         t.replaceIn(kPatterns, kPlains, plainsWith("-1"));
         t.replaceIn(kEventPatterns, "8,1,\\n", "20,2,0,1,\\n");
         t.startWithScript("Fight 0\n");
       },
       1,
       lacks +
           "GameData/MonsterData/EventBattlePattern.csv のパターン0\nこのモンスターは出しません。" +
           kPlace},
      {"Fight of a row naming nothing",
       [](MonsterSlips& t) {
         t.replaceIn(kPatterns, kPlains, plainsWith("-1"));
         t.startWithScript("Fight 40\n");
       },
       0,
       "エラー: Fightで指定されたせんとう【40】はありません\nGameData/MonsterData/"
       "EventBattlePattern.csv の43行目（パターン40）に出せるモンスターがいません" +
           kPlace},
      {"FightDiv of an empty row, with its outcomes' block and a save after it",
       [](MonsterSlips& t) {
         t.replaceIn(kPatterns, kPlains, plainsWith("-1"));
         t.startWithScript(
             "FightDiv 40\nDiv 1\nEventFlag_ON 3\nMsg won\nDiv 2\nEventFlag_ON 4\nDiv 3\n"
             "EventFlag_ON 5\nDiv -1\nSave ,,0\n");
       },
       0,
       "エラー: FightDivで指定されたせんとう【40】はありません\nGameData/MonsterData/"
       "EventBattlePattern.csv の43行目（パターン40）に出せるモンスターがいません" +
           kPlace},
      {"FightDiv with EventBattlePattern.csv missing",
       [](MonsterSlips& t) {
         t.replaceIn(kPatterns, kPlains, plainsWith("-1"));
         std::filesystem::remove(t.root() / kEventPatterns);
         t.startWithScript("FightDiv 0\n");
       },
       0,
       "エラー: FightDivで指定されたせんとう【0】はありません\n"
       "GameData/MonsterData/EventBattlePattern.csvが開けませんでした。" +
           kPlace},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    k.slip(*this);
    const kit::FatalExit end = run();
    EXPECT_EQ(end.code, 0) << utf8(end.reason);
    EXPECT_EQ(boxes(), std::vector<std::string>{utf8(k.box)});
    EXPECT_EQ(battles, k.battles);
    EXPECT_EQ(modes.count(BattleScene::kRoundStart) > 0, k.battles > 0);
    // The game went on: the party walked its steps on the field.
    EXPECT_TRUE(done);
    ASSERT_NE(gParty, nullptr);
    EXPECT_EQ(utf8(gParty->getMapName()), "Field");
    EXPECT_GT(gParty->getMember(0)->getHp(), 0);
    // The scripted battles leave nothing pending, and no outcome ran: not in
    // the game, not in the book a save wrote after it.
    EXPECT_EQ(gameField()->getEventScript()->getEventBattleId(), -1);
    EXPECT_FALSE(gameField()->getEventScript()->isFightDiv());
    PlayerParty book;
    ASSERT_TRUE(book.load(0));
    for (int flag : {3, 4, 5}) {
      EXPECT_FALSE(gParty->getEventFlag(flag)) << flag;
      EXPECT_FALSE(book.getEventFlag(flag)) << flag;
    }

    // The next case on a fresh copy of the game.
    releaseGameScenes();
    resetProcess();
    installRecorder();
    forgetFileWarnings();
    std::filesystem::remove_all(dir().path() / "GameData");
    test::copyBundledGame(dir().path());
    prepare();
    modes.clear();
    inBattle = strong = done = false;
    xAtPress = -1;
    steps = battles = 0;
  }
}

}  // namespace
