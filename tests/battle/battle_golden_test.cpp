// Golden battles: fixed battles of the bundled game, fought under a seeded
// random source with the same orders every round, each turn's battle-action
// script (the text handed to playback) compared with the file kept under
// tests/battle/golden. A change that moves one random draw, one line or one
// number shows up here. HAKONIWA_UPDATE_GOLDEN=1 writes the files afresh.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "battle/battle_frame.h"
#include "battle/battle_scene.h"
#include "battle/monster_party.h"
#include "battle_fixture.h"
#include "data/character.h"
#include "data/pc.h"
#include "data/player_party.h"
#include "data/skill_flags.h"
#include "data/skill_list.h"
#include "field/encount_pattern.h"
#include "field/event_script.h"
#include "kit/encoding.h"
#include "kit/random.h"
#include "shell/game_fixture.h"

namespace {

// Skill ids of the bundled tables.
constexpr int kHealSkill = 0;
constexpr int kFireBall = 3;

class BattleGolden : public test::BundledGameTest {
 protected:
  void SetUp() override {
    BundledGameTest::SetUp();
    startUp();
    writeBook(0, "ゆう", 0);
    ASSERT_TRUE(party().load(0));
    // The whole roster of the new-game book walks: four members of level 1
    // with enough HP for a long fight.
    for (int id = 1; id < 4; ++id) party().addMember(id);
    for (int i = 0; i < party().getMemberCount(); ++i) {
      PC& m = *party().getMember(i);
      m.setMaxHp(200);
      m.setHp(200);
    }
    script_ = std::make_unique<EventScript>(&party());
    scene_ = std::make_unique<BattleScene>(party(), *script_);
    scene_->setOutput(&out_);
    scene_->setScriptObserver([this](const std::string& s) { played_ += s; });
  }
  void TearDown() override {
    scene_.reset();
    script_.reset();
    BundledGameTest::TearDown();
  }

  // The orders of every round: a member who knows the heal spell heals the
  // most hurt member below half its HP; one who knows the fire ball and can
  // pay for it casts it on the first group with a living monster; anyone
  // else fights that group.
  void giveOrders() {
    const int outside = party().getMemberCountOutside();
    int group = 0;
    while (group < 3 && scene_->getMonsterParty().getLivingCountInGroup(group) == 0) ++group;
    int hurt = -1;
    for (int i = 0; i < outside; ++i) {
      const PC& m = *party().getMember(i);
      if (m.getHp() > 0 && m.getHp() * 2 < m.getMaxHp() &&
          (hurt == -1 || m.getHp() < party().getMember(hurt)->getHp()))
        hurt = i;
    }
    for (int i = 0; i < outside; ++i) {
      PC& m = *party().getMember(i);
      if (m.getBattleCmd() == -4) continue;
      const SkillFlags& known = m.getSkillFlags();
      if (hurt != -1 && known.isLearned(kHealSkill) && m.getMp() >= 3) {
        order(m, 1, kHealSkill, hurt);
      } else if (known.isLearned(kFireBall) && m.getMp() >= 2) {
        order(m, 1, kFireBall, outside + group);
      } else {
        order(m, 0, 0, outside + group);
      }
    }
  }
  static void order(PC& m, int cmd, int index, int target) {
    m.setBattleCmd(cmd);
    m.setCmdIndex(index);
    m.setTarget(target);
  }

  // Plays the battle mode 101 starts, phase by phase as the main loop would
  // (the orders given instead of the menus), up to its end or maxTurns
  // turns; returns every turn's script with a closing summary.
  std::string fight(int seed, int maxTurns) {
    kit::crtSrand(static_cast<uint32_t>(seed));
    kit::seedKitRandom(static_cast<uint64_t>(seed));
    party().setMode(BattleScene::kStart);
    int turns = 0;
    std::string text;
    // What the closing phases show, from the victory on.
    size_t closing = std::string::npos;
    for (int step = 0; step < 5000 && turns < maxTurns; ++step) {
      const int mode = party().getMode();
      if (mode == BattleScene::kInputCommand) {
        giveOrders();
        scene_->getBattleCommands().showMsg();
        scene_->setMode(BattleScene::kMonsterSelect);
        continue;
      }
      if (!isBattleMode(mode) || mode == BattleScene::kCloseBattle) break;
      if (mode == BattleScene::kStart) {
        start_();
        scene_->announce();
        text += "== " + test::utf8(scene_->getMonsterParty().getAppearText()) + "\n";
        continue;
      }
      played_.clear();
      const int actor = scene_->getActor();
      if (mode == BattleScene::kVictory) closing = out_.lines.size();
      scene_->runPhase();
      if (mode == BattleScene::kAction) {
        ++turns;
        const Character* who = scene_->getCombatant(actor);
        text += "-- turn " + std::to_string(turns) + ": " +
                (who ? test::utf8(who->getName()) : std::string("?")) + "\n" +
                test::utf8(played_);
      }
    }
    if (closing != std::string::npos) {
      text += "== after the battle\n";
      for (size_t i = closing; i < out_.lines.size(); ++i) text += out_.lines[i] + "\n";
    }
    text += "== mode " + std::to_string(party().getMode()) + ", HP";
    for (int i = 0; i < party().getMemberCount(); ++i)
      text += " " + std::to_string(party().getMember(i)->getHp());
    text += ", exp pool " + std::to_string(scene_->getMonsterParty().getExp());
    text += ", gold " + std::to_string(party().getGold()) + "\n";
    return text;
  }

  void expectGolden(const std::string& name, const std::string& text) {
    const std::string path = std::string(HAKONIWA_SOURCE_DIR) + "/tests/battle/golden/" + name;
    if (std::getenv("HAKONIWA_UPDATE_GOLDEN")) {
      std::ofstream(path, std::ios::binary) << text;
      return;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream want;
    want << in.rdbuf();
    ASSERT_FALSE(want.str().empty()) << "no golden file " << path;
    EXPECT_EQ(text, want.str()) << name;
  }

  std::function<void()> start_;
  std::unique_ptr<EventScript> script_;
  std::unique_ptr<BattleScene> scene_;
  test::TranscriptOutput out_;
  std::string played_;
};

// Scripted battles of EventBattlePattern.csv: row 3 slimes, bats that sing
// to sleep and wasps whose bite may poison; row 2 a golem raising a
// reflecting wall and ghosts that confuse, fog and take the dragon form;
// row 0 the dragon with its breath, lightning and curse.
TEST_F(BattleGolden, ScriptedBattles) {
  struct Case {
    const char* file;
    int row, seed, turns;
  };
  const Case cases[] = {{"row3.txt", 3, 1, 150}, {"row2.txt", 2, 8, 80}, {"row0.txt", 0, 4, 40}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.file);
    script_->setEventBattleId(k.row);
    start_ = [this] { scene_->startEventBattle(false, false); };
    expectGolden(k.file, fight(k.seed, k.turns));
    EXPECT_TRUE(rec().boxes().empty());
    // Every member stands up again for the next battle.
    for (int i = 0; i < party().getMemberCount(); ++i) {
      PC& m = *party().getMember(i);
      m.revive(200);
      m.setHp(200);
      m.setMp(m.getMaxMp());
    }
  }
}

// A random battle on the field's plains pattern at night, on a map that
// forbids spells.
TEST_F(BattleGolden, ARandomBattleWhereSpellsAreSealed) {
  EncountPattern pattern;
  pattern.setId(1);
  pattern.setMonster(0, 0);
  pattern.setMonster(1, 1);
  pattern.setMonster(2, 5);
  pattern.updateTimeFlags();
  party().setTime(200);
  start_ = [this, pattern] { scene_->startRandomBattle(pattern, true, false); };
  expectGolden("plains_night.txt", fight(11, 150));
}

}  // namespace
