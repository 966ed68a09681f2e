// Battles in the running game: the entry function on the headless backend
// with a copy of the bundled GameData, a book that stands the party on the
// field's plains, and scripted key presses. A step on the grass meets
// monsters; the battle is fought with the keys to a victory with level-ups
// and a learned spell, to a wipe-out that ends in the revival, or left by a
// flight that succeeds or fails; and a scripted battle started as the
// script's "FightDiv" does it hands each outcome back on the Div stack.
#include <gtest/gtest.h>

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
#include "field/event_script.h"
#include "field/field.h"
#include "kit/sound.h"
#include "game/entry.h"
#include "game/game_run_fixture.h"
#include "shell/game_fixture.h"

namespace {

using test::utf8;

class BattleGame : public test::GameRunTest {
 protected:
  enum Stage { kLoading, kWalking, kFighting, kAfter };

  void SetUp() override {
    BundledGameTest::SetUp();
    prepare();
  }
  // The game's files and the keys up to the book, with the driver below.
  void prepare() {
    writeFieldBook();
    // Every step on the grass meets monsters.
    std::string kinds = dir().read("GameData/Map/Field/MetaData.csv");
    const std::string grass = "grass.bmp,73,40,60,";
    if (const size_t at = kinds.find(grass); at != std::string::npos) {
      kinds.replace(at, grass.size(), "grass.bmp,73,1000,1000,");
      dir().write("GameData/Map/Field/MetaData.csv", kinds);
    }
    rec().setIdleReadLimit(3000);
    queuePresses({kDecide, kDecide, kDecide});  // play the first book
    rec().onKeyRead = [this] { step(); };
  }
  // The next case runs the game anew.
  void restart() {
    releaseGameScenes();
    resetProcess();
    installRecorder();
    prepare();
    stage = kLoading;
    modes.clear();
    scripts.clear();
    endMode = -1;
    stackAtEnd.clear();
  }

  // Book 0: the new-game template with the party on the field's plains at
  // (8, 15), which is also where a wiped-out party wakes, and no start-up
  // script.
  void writeFieldBook() { writeBookOn("Field", 0, 8, 15, {}, 2); }

  PC& hero() { return *gParty->getMember(0); }
  // How many times a sound file of the bank was played.
  int plays(std::string_view file) {
    int handle = -1;
    int count = 0;
    for (const kit::SoundEvent& e : rec().sounds().events()) {
      if (e.op == kit::SoundOp::Load && e.path.ends_with(file)) handle = e.handle;
      if (e.op == kit::SoundOp::Play && handle != -1 && e.handle == handle) ++count;
    }
    return count;
  }
  BattleScene& battle() { return *gameBattle(); }

  // Called after every key read: notes the modes passed, sets the battle up
  // when the party first walks, feeds the battle its keys and ends the run
  // once the battle is over.
  void step() {
    if (!gParty) return;
    const int mode = gParty->getMode();
    modes.insert(mode);
    switch (stage) {
      case kLoading:
        if (mode != Field::kModeWalk || !gameBattle()) return;
        stage = kWalking;
        fieldMusic = gParty->getCurrentBgm();
        battle().setScriptObserver([this](const std::string& s) { scripts.push_back(s); });
        if (onWalk) onWalk();
        if (gParty->getMode() == BattleScene::kStart) return;
        queuePress(kit::key::Right);  // one step on the grass
        return;
      case kWalking:
        if (isBattleMode(mode)) stage = kFighting;
        return;
      case kFighting:
        if (!isBattleMode(mode) && mode != BattleScene::kWarpOut) {
          stage = kAfter;
          stackAtEnd = gameField()->getEventScript()->getDivStack();
          endMode = mode;
          return;
        }
        // A round start reads its keys and moves on to the command input in
        // the same frame: a key queued now would reach the menus unasked.
        if (mode == BattleScene::kRoundStart || rec().pendingInput() != 0) return;
        if (mode == BattleScene::kInputCommand && onCommands && onCommands()) return;
        queuePress(kDecide);
        return;
      case kAfter:
        if (rec().pendingInput() == 0 && (!afterBattle || afterBattle())) queueClose();
        return;
    }
  }
  // The party menu's "にげる" (the bundled settings open every round with it).
  void queueFlight() {
    queuePresses({kit::key::Down, kit::key::Down, kit::key::Down, kDecide});
  }
  // A hero that cannot lose or cannot win.
  void strongHero() {
    hero().getBonusStatus().setStr(300);
    hero().calcStatus();
    hero().setMaxHp(999);
    hero().setHp(999);
  }
  void weakHero() {
    hero().getEffStatus().setAtk(0);
    hero().setHp(1);
  }
  // A scripted battle of that row as the script's "FightDiv" starts it.
  void fightDiv(int row) {
    EventScript& script = *gameField()->getEventScript();
    script.setEventBattleId(row);
    script.setFightDiv(true);
    gParty->setMode(BattleScene::kStart);
  }

  Stage stage = kLoading;
  std::function<void()> onWalk;
  // At each command input of the battle: true when it queued keys itself.
  std::function<bool()> onCommands;
  // After the battle, before the run ends: false to wait on.
  std::function<bool()> afterBattle;
  std::set<int> modes;
  std::vector<std::string> scripts;
  std::vector<int> stackAtEnd;
  int endMode = -1;
  int fieldMusic = -1;  // the piece playing on the field before the battle
};

TEST_F(BattleGame, AStepOnTheGrassMeetsMonstersAndAWonBattleLevelsTheHeroUp) {
  int levelBefore = 0;
  onWalk = [&] {
    strongHero();
    // Experience enough for level 4 but one point: any victory raises three
    // levels, and the hero's job teaches the heal spell by level 4.
    hero().getJob().setExpLevel(3);
    hero().setExp(hero().getJob().getNextExp() - 1);
    levelBefore = hero().getLv();
  };
  EXPECT_EQ(run().code, 0);
  EXPECT_EQ(stage, kAfter);
  EXPECT_TRUE(modes.count(BattleScene::kStart) && modes.count(BattleScene::kVictory) &&
              modes.count(BattleScene::kCloseBattle));
  EXPECT_EQ(endMode, BattleScene::kWalkOn);
  EXPECT_FALSE(scripts.empty());
  EXPECT_GE(hero().getLv(), levelBefore + 3);
  EXPECT_TRUE(hero().getSkillFlags().isLearned(0));
  EXPECT_EQ(plays("LevelUP.wav"), hero().getLv() - levelBefore);
  EXPECT_TRUE(stackAtEnd.empty());  // a random battle hands nothing back
  EXPECT_EQ(gParty->getMode(), Field::kModeWalk);
  EXPECT_EQ(utf8(gParty->getMapName()), "Field");
  EXPECT_EQ(gParty->getCurrentBgm(), fieldMusic);
  EXPECT_TRUE(rec().boxes().empty());
}

TEST_F(BattleGame, AWipedOutPartyWakesInTheRevival) {
  onWalk = [&] { weakHero(); };
  afterBattle = [&] { return gParty->getMode() == Field::kModeWalk; };
  EXPECT_EQ(run().code, 0);
  EXPECT_TRUE(modes.count(BattleScene::kAnnihilated));
  EXPECT_EQ(endMode, BattleScene::kWipedOut);
  EXPECT_TRUE(stackAtEnd.empty());
  // Revived where the book was opened.
  EXPECT_GT(hero().getHp(), 0);
  EXPECT_EQ(utf8(gParty->getMapName()), "Field");
  EXPECT_EQ(gParty->getX(), 8);
  EXPECT_EQ(gParty->getY(), 15);
}

TEST_F(BattleGame, AFlightThatSucceedsWalksOnAndOneThatFailsLetsTheMonstersAct) {
  struct Case {
    int escapeLevel;
    bool flees;
  };
  for (const Case k : {Case{-1, true}, Case{0, false}}) {
    SCOPED_TRACE(k.escapeLevel);
    bool asked = false;
    onCommands = [&] {
      if (asked) {
        // A second round: the failed flight's round is over.
        queueClose();
        return true;
      }
      asked = true;
      battle().getMonsterParty().setEscapeLevel(k.escapeLevel);
      scripts.clear();
      queueFlight();
      return true;
    };
    EXPECT_EQ(run().code, 0);
    if (k.flees) {
      EXPECT_TRUE(modes.count(BattleScene::kEscaped));
      EXPECT_EQ(endMode, BattleScene::kWalkOn);
      EXPECT_TRUE(scripts.empty());
      // The field's music plays again.
      EXPECT_NE(fieldMusic, -1);
      EXPECT_EQ(gParty->getCurrentBgm(), fieldMusic);
    } else {
      EXPECT_FALSE(modes.count(BattleScene::kEscaped));
      EXPECT_EQ(stage, kFighting);
      // The hero's turn came, and did nothing.
      ASSERT_FALSE(scripts.empty());
      int idle = 0;
      for (const std::string& s : scripts) idle += s == "WaitKey\n";
      EXPECT_EQ(idle, 1);
      EXPECT_EQ(static_cast<int>(scripts.size()), 1 + battle().getMonsterParty().getMonsterCount());
    }
    restart();
  }
}

TEST_F(BattleGame, EachOutcomeOfAFightDivBattleGoesBackToTheScript) {
  struct Case {
    const char* what;
    int row;
    bool strong, flee;
    int outcome, endMode;
  };
  const Case cases[] = {
      {"won", 4, true, false, 1, BattleScene::kWalkOn},
      {"wiped out", 0, false, false, 2, BattleScene::kBackToScript},
      {"fled", 1, true, true, 3, BattleScene::kBackToScript},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    onWalk = [&] {
      if (k.strong) {
        strongHero();
      } else {
        weakHero();
      }
      fightDiv(k.row);
    };
    // A scripted battle cannot be fled; the test opens the way.
    bool asked = false;
    onCommands = [&] {
      if (!k.flee || asked) return false;
      asked = true;
      battle().getMonsterParty().setEscapeLevel(-1);
      queueFlight();
      return true;
    };
    EXPECT_EQ(run().code, 0);
    EXPECT_EQ(stackAtEnd, std::vector<int>{k.outcome});
    EXPECT_EQ(endMode, k.endMode);
    EXPECT_FALSE(gameField()->getEventScript()->isFightDiv());
    EXPECT_EQ(gameField()->getEventScript()->getEventBattleId(), -1);
    EXPECT_TRUE(rec().boxes().empty());
    restart();
  }
}

}  // namespace
