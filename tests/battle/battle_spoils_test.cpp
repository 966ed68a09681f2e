// The closing phases: the victory with its experience and gold, level-ups
// with their growth, sounds and learned spells, the treasure chest with the
// choice of something to throw away, and the ends of a battle (victory,
// wipe-out, flight, the warp) with the outcome a "FightDiv" script gets back.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "battle/battle_frame.h"
#include "battle/battle_scene.h"
#include "battle_fixture.h"
#include "data/character.h"
#include "data/item.h"
#include "data/job.h"
#include "data/job_files.h"
#include "data/job_list.h"
#include "data/meta_status.h"
#include "kit/random.h"
#include "data/player_party.h"
#include "field/encount_pattern.h"

namespace {

using Lines = std::vector<std::string>;
using test::utf8;
using test::utf8All;
using test::TranscriptOutput;

// Party of three against two slimes; the monsters are down and the
// messages go to the transcript.
class BattleSpoilsTest : public test::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    readyBattle(kTwoSlimes);
    useTranscript();
  }
  Character& c(int n) { return *scene().getCombatant(n); }
  // The phases run one call each from the victory up to the result window.
  void winUpToTheResult() {
    scene().setMode(BattleScene::kVictory);
    for (int i = 0; i < 10 && world().getMode() != BattleScene::kCloseBattle; ++i)
      scene().runPhase();
    ASSERT_EQ(world().getMode(), BattleScene::kCloseBattle);
  }
  int count(const std::string& text) {
    const Lines& lines = transcript().lines;
    return static_cast<int>(std::count(lines.begin(), lines.end(), utf8(text)));
  }
  // One frame in which the key is just pressed, then the phase once.
  void frameWith(int key) {
    press(key);
    scene().runPhase();
  }
};

TEST_F(BattleSpoilsTest, TheVictoryPaysTheExperienceShareAndTheGold) {
  struct Case {
    const char* what;
    int members;
    bool shared;
    int exp, gold;
    Lines shown;
    int memberExp;  // what member 0 has afterwards
  };
  const Case cases[] = {
      {"shared among three", 3, true, 10, 30,
       {"スライムのむれを　やっつけた！", "[wait]", "４のけいけんちを　かくとく！",
        "３０ゴールドを　てにいれた！"},
       4},
      {"not shared: the whole pool", 3, false, 10, 0,
       {"スライムのむれを　やっつけた！", "[wait]", "１０のけいけんちを　かくとく！"},
       10},
      // Eight digits: sixteen bytes of full-width digits.
      {"a pool of eight digits", 1, false, 12345678, 0,
       {"スライムのむれを　やっつけた！", "[wait]",
        "１２３４５６７８のけいけんちを　かくとく！"},
       9999999},  // the most a member holds
      {"nothing to share", 3, true, 0, 0, {"スライムのむれは　いなくなった！", "[wait]"}, 0},
  };
  for (const Case& k : cases) {
    useBattleParty(k.members);
    readyBattle(kTwoSlimes);
    TranscriptOutput& out = useTranscript();
    // No level-up gets in the way: the members' jobs are put aside.
    for (int i = 0; i < k.members; ++i) member(i).getJob() = Job();
    world().getInsideSettings().setExpShared(k.shared);
    world().setGold(100);
    c(k.members).setHp(0);
    c(k.members + 1).setHp(0);
    monsters().addExp(k.exp);
    monsters().addGold(k.gold);
    winUpToTheResult();
    EXPECT_EQ(out.lines, utf8All(k.shown)) << k.what;
    EXPECT_EQ(world().getGold(), 100 + k.gold) << k.what;
    EXPECT_EQ(member(0).getExp(), k.memberExp) << k.what;
  }
}

TEST_F(BattleSpoilsTest, TheShareIsCountedOverReachableMembersAndPaidToEveryLivingOne) {
  useBattleParty(5);  // four outside, one in the carriage
  readyBattle(kTwoSlimes);
  useTranscript();
  for (int i = 0; i < 5; ++i) member(i).getJob() = Job();
  member(1).setHp(0);
  world().getInsideSettings().setExpShared(true);
  c(4).setHp(0);
  c(5).setHp(0);
  monsters().addExp(10);
  winUpToTheResult();
  const int share = (10 + world().getLivingFollowingCount() - 1) / world().getLivingFollowingCount();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(member(i).getExp(), i == 1 ? 0 : share) << i;
}

TEST_F(BattleSpoilsTest, LevelUpsOneAfterAnotherWithGrowthSoundsAndLearnedSpells) {
  // Member 2 (a warrior at level 1) gets enough for level 4 at once; the
  // warrior learns the fire spell at level 2 and the heal spell at level 3.
  PC& m = member(2);
  m.getJob().setExpLevel(3);
  const int need = m.getJob().getNextExp();
  ASSERT_GT(need, 0);
  for (int i : {0, 1}) member(i).getJob() = Job();
  c(3).setHp(0);
  c(4).setHp(0);
  monsters().addExp(need);
  const int levelUps = plays("LevelUP.wav");
  winUpToTheResult();
  EXPECT_EQ(m.getLv(), 4);
  EXPECT_EQ(count("ポロンは　レベルがあがった！"), 3);
  EXPECT_EQ(count("じゅもんを　１つ　おぼえた！"), 2);
  EXPECT_EQ(count("ちからが　１ポイントあがった！"), 3);
  EXPECT_TRUE(m.getSkillFlags().isLearned(kFire));
  EXPECT_TRUE(m.getSkillFlags().isLearned(kHealSpell));
  // Each level-up waits for its sound to end.
  EXPECT_EQ(plays("LevelUP.wav"), levelUps + 3);
  EXPECT_EQ(lastPlayMode("LevelUP.wav"), kit::PlayMode::Wait);
  // A member without a job never levels up, whatever it holds.
  EXPECT_EQ(member(0).getLv(), 1);
  EXPECT_TRUE(rec().boxes().empty());
}

// The job's curve holds a member's values: a stat that stands above it falls
// back onto it at the next level-up, told in the words of a lowered stat, and
// the next level-up raises it again with the curve. A constitution pulled
// back gives no HP gain, and no HP or MP is ever lost.
TEST_F(BattleSpoilsTest, ALevelUpPullsAStatAboveTheJobsCurveBackAndSaysItFell) {
  // Per level: strength, agility and luck 1; constitution and wisdom 0.
  dir().write(std::string(JobList::kFolderRoot) + "Warrior/GrowthParam.csv",
              test::growthCsv({{99, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0}}));
  PC& m = member(2);  // a warrior at level 1
  MetaStatus& grown = m.getGrowthStatus();
  grown.setStr(50);
  grown.setCon(7);
  grown.setDex(0);
  grown.setInt(0);
  grown.setLuc(2);  // on the curve of level 2
  m.calcStatus();
  const int maxHp = m.getMaxHp(), maxMp = m.getMaxMp();
  kit::crtSrand(7);
  scene().levelUp(m);
  EXPECT_EQ(grown.getStr(), 2);
  EXPECT_EQ(grown.getCon(), 0);
  EXPECT_EQ(grown.getDex(), 1);
  EXPECT_EQ(grown.getLuc(), 2);
  EXPECT_EQ(m.getBaseStatus().getStr(), m.getBonusStatus().getStr() + 2);
  EXPECT_EQ(count("ちからが　４８さがった！"), 1);
  EXPECT_EQ(count("たいりょくが　７さがった！"), 1);
  EXPECT_EQ(count("すばやさが　１ポイントあがった！"), 1);
  const auto said = [this](const std::string& opening) {
    const Lines& lines = transcript().lines;
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.rfind(utf8(opening), 0) == 0; });
  };
  EXPECT_EQ(said("うんのよさが"), 0);
  EXPECT_EQ(said("さいだいＨＰが"), 0);
  EXPECT_EQ(m.getMaxHp(), maxHp);
  EXPECT_GE(m.getMaxMp(), maxMp);

  // Level 3: back on the curve, strength and luck rise with it.
  transcript().lines.clear();
  scene().levelUp(m);
  EXPECT_EQ(grown.getStr(), 3);
  EXPECT_EQ(grown.getLuc(), 3);
  EXPECT_EQ(count("ちからが　１ポイントあがった！"), 1);
  EXPECT_EQ(count("うんのよさが　１ポイントあがった！"), 1);
  EXPECT_EQ(said("たいりょくが"), 0);
}

// Growth tables at the ends of int: the gains are summed wide, and what a
// level-up says is what it did: with a growth of INT_MAX every stat climbs
// to 255 and the maximum HP and MP to 999, told by what each gained; with
// INT_MIN every stat is pulled down to 0 and nothing is gained.
TEST_F(BattleSpoilsTest, LevelUpsWithGrowthAtTheEndsOfInt) {
  struct Case {
    int growth;
    int str;  // the growth block's strength afterwards
    int maxHp;
    Lines shown;
  };
  const Case cases[] = {
      {INT_MAX,
       255,
       999,
       {"[wait]", "ポロンは　レベルがあがった！", "[wait]", "ちからが　２５０ポイントあがった！",
        "[wait]", "たいりょくが　２５０ポイントあがった！", "[wait]",
        "すばやさが　２５０ポイントあがった！", "[wait]", "かしこさが　２５０ポイントあがった！",
        "[wait]", "うんのよさが　２５０ポイントあがった！", "[wait]",
        "さいだいＨＰが　９５９ポイントあがった！", "[wait]",
        "さいだいＭＰが　９８９ポイントあがった！", "[wait]", "じゅもんを　１つ　おぼえた！",
        "[wait]"}},
      {INT_MIN,
       0,
       40,
       {"[wait]", "ポロンは　レベルがあがった！", "[wait]", "ちからが　５さがった！", "[wait]",
        "たいりょくが　５さがった！", "[wait]", "すばやさが　５さがった！", "[wait]",
        "かしこさが　５さがった！", "[wait]", "うんのよさが　５さがった！", "[wait]",
        "じゅもんを　１つ　おぼえた！", "[wait]"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.growth);
    const int g = k.growth;
    dir().write(std::string(JobList::kFolderRoot) + "Warrior/GrowthParam.csv",
                test::growthCsv({{99, g, g, g, g, g, g, g, g, g, g}}));
    PC& m = member(2);  // a warrior at level 1, who learns the fire spell at 2
    m.setLv(1);
    m.getSkillFlags().setLearned(kFire, false);
    for (int code : {status_code::kStr, status_code::kCon, status_code::kDex, status_code::kInt,
                     status_code::kLuc})
      m.getGrowthStatus().setParam(code, 5);
    m.setMaxHp(40);
    m.setMaxMp(10);
    m.calcStatus();
    transcript().lines.clear();
    scene().levelUp(m);
    EXPECT_EQ(transcript().lines, utf8All(k.shown));
    EXPECT_EQ(m.getGrowthStatus().getStr(), k.str);
    EXPECT_EQ(m.getMaxHp(), k.maxHp);
  }
}

TEST_F(BattleSpoilsTest, TheLastTreasureCarrierFelledOffersItsChest) {
  struct Case {
    const char* what;
    bool bagsFull;
    std::vector<int> keys;  // per frame after the chest is offered
    int herbHolder;         // member holding the found herb, -1 none
    Lines tail;
    int gained;  // items the whole party holds more afterwards
  };
  const Case cases[] = {
      {"room in a bag", false, {}, 0, {}, 1},
      {"given up", true, {kCancel}, -1, {"ゆうは　やくそうを", "あきらめた。"}, 0},
      {"something thrown away", true, {kDecide, kDecide, kDecide}, 0,
       {"だれが　もちものを　すてますか？", "ゆうは　やくそうをすて", "やくそうを　てにいれた。"}, 0},
  };
  auto partyItems = [this] {
    int n = 0;
    for (int i = 0; i < 3; ++i) n += member(i).getItemCount();
    return n;
  };
  for (const Case& k : cases) {
    useBattleParty(3);
    readyBattle(kSlimeAndTough);  // the tough one carries a herb, always offered
    TranscriptOutput& out = useTranscript();
    for (int i = 0; i < 3; ++i) member(i).getJob() = Job();
    if (k.bagsFull) {
      for (int i = 0; i < 3; ++i)
        while (member(i).getItemCount() < 8) member(i).addItem(kWing);
    }
    const int herbs = member(0).getItemCount();
    const int held = partyItems();
    play("Damage 3 99\nDamage 4 999\n");
    ASSERT_EQ(monsters().getChestMonster(), &monster(1)) << k.what;
    scene().setMode(BattleScene::kVictory);
    scene().runPhase();
    scene().runPhase();  // the chest
    EXPECT_NE(std::find(out.lines.begin(), out.lines.end(), utf8("なんと　やくそうを　みつけた！")),
              out.lines.end())
        << k.what;
    const size_t before = out.lines.size();
    for (int key : k.keys) frameWith(key);
    for (int i = 0; i < 3 && world().getMode() != BattleScene::kSpoils; ++i) scene().runPhase();
    EXPECT_EQ(world().getMode(), BattleScene::kSpoils) << k.what;
    const Lines tail(out.lines.begin() + static_cast<long>(before), out.lines.end());
    if (k.bagsFull) {
      EXPECT_EQ(tail, utf8All(k.tail)) << k.what;
    }
    if (k.herbHolder == 0) {
      EXPECT_EQ(member(0).getItem(member(0).getItemCount() - 1)->getID(), kHerb) << k.what;
    } else {
      EXPECT_EQ(member(0).getItemCount(), herbs) << k.what;
    }
    // The chest's one item reaches one member once.
    EXPECT_EQ(partyItems(), held + k.gained) << k.what;
  }
}

TEST_F(BattleSpoilsTest, AnItemThatMayNotBeThrownAwayIsRefused) {
  for (int i = 0; i < 3; ++i) {
    member(i).getJob() = Job();
    while (member(i).getItemCount() < 8) member(i).addItem(kWing);
  }
  readyBattle(kSlimeAndTough);
  TranscriptOutput& out = useTranscript();
  play("Damage 3 99\nDamage 4 999\n");
  scene().setMode(BattleScene::kVictory);
  scene().runPhase();
  scene().runPhase();
  ASSERT_EQ(world().getMode(), BattleScene::kSelectDiscarder);
  frameWith(kDecide);  // yes
  frameWith(kDecide);  // member 0
  // The tonic, in bag slot 3, may not be thrown away.
  for (int i = 0; i < 3; ++i) frameWith(kit::key::Down);
  out.lines.clear();
  frameWith(kDecide);
  EXPECT_EQ(out.lines, utf8All(Lines{"おや　それをあきらめるなんて", "とんでもない！", "[wait]",
                                "なにか　すてますか？"}));
  EXPECT_EQ(world().getMode(), BattleScene::kSelectDiscarder);
  EXPECT_EQ(commands().getActCmd(), BattleCommands::kYesNoWindow);
}

TEST_F(BattleSpoilsTest, EveryEndGivesItsModeAndAFightDivBattleItsOutcome) {
  enum End { kWon, kWiped, kFled };
  struct Case {
    const char* what;
    End end;
    bool scripted, fightDiv;
    int mode;
    std::vector<int> stack;
  };
  const Case cases[] = {
      {"won, FightDiv", kWon, true, true, BattleScene::kCloseBattle, {1}},
      {"won, Fight", kWon, true, false, BattleScene::kCloseBattle, {}},
      {"wiped, FightDiv", kWiped, true, true, BattleScene::kBackToScript, {2}},
      {"wiped, Fight", kWiped, true, false, BattleScene::kWipedOut, {}},
      {"fled, FightDiv", kFled, true, true, BattleScene::kBackToScript, {3}},
      {"fled, random", kFled, false, false, BattleScene::kWalkOn, {}},
      // A flag left set does not make a random battle a "FightDiv" one.
      {"fled, random with the flag set", kFled, false, true, BattleScene::kWalkOn, {}},
      {"wiped, random with the flag set", kWiped, false, true, BattleScene::kWipedOut, {}},
  };
  for (const Case& k : cases) {
    useBattleParty(3);
    for (int i = 0; i < 3; ++i) member(i).getJob() = Job();
    if (k.scripted) {
      startEvent(kTwoSlimes);
    } else {
      EncountPattern pattern;
      pattern.setMonster(kSlime, 12);
      pattern.updateTimeFlags();
      scene().startRandomBattle(pattern, false, false);
    }
    eventScript().setFightDiv(k.fightDiv);
    useTranscript();
    member(0).setSleep(kBase, 5);
    switch (k.end) {
      case kWon:
        for (int n = 3; n < scene().getCombatantCount(); ++n) c(n).setHp(0);
        scene().setMode(BattleScene::kVictory);
        break;
      case kWiped:
        for (int i = 0; i < 3; ++i) member(i).setHp(0);
        scene().setMode(BattleScene::kAnnihilated);
        break;
      case kFled:
        scene().setMode(BattleScene::kEscaped);
        break;
    }
    for (int i = 0; i < 6 && isBattleMode(world().getMode()) &&
                    world().getMode() != BattleScene::kCloseBattle;
         ++i)
      scene().runPhase();
    EXPECT_EQ(world().getMode(), k.mode) << k.what;
    EXPECT_EQ(eventScript().getDivStack(), k.stack) << k.what;
    EXPECT_FALSE(eventScript().isFightDiv()) << k.what;
    EXPECT_EQ(eventScript().getEventBattleId(), -1) << k.what;
    EXPECT_FALSE(member(0).isSleep()) << k.what;  // the battle's conditions end with it
    if (k.end == kWon) {
      // The result window closes on a key and the party walks on.
      frameWith(kDecide);
      EXPECT_EQ(world().getMode(), BattleScene::kWalkOn) << k.what;
    }
    eventScript().getDivStack().clear();
  }
}

TEST_F(BattleSpoilsTest, TheFlightMessageCountsTheWholeParty) {
  useBattleParty(5);
  readyBattle(kTwoSlimes);
  TranscriptOutput& out = useTranscript();
  scene().setMode(BattleScene::kEscaped);
  scene().runPhase();
  EXPECT_EQ(out.lines, utf8All(Lines{"ゆうたちは　にげだした！", "[wait]"}));
  useBattleParty(1);
  readyBattle(kTwoSlimes);
  TranscriptOutput& one = useTranscript();
  scene().setMode(BattleScene::kEscaped);
  scene().runPhase();
  EXPECT_EQ(one.lines, utf8All(Lines{"ゆうは　にげだした！", "[wait]"}));
}

TEST_F(BattleSpoilsTest, AWarpOutOfTheBattleCleansUpWithoutAnOutcome) {
  // A random battle where teleporting is allowed; the wing warps.
  EncountPattern pattern;
  pattern.setMonster(kSlime, 12);
  pattern.updateTimeFlags();
  scene().startRandomBattle(pattern, false, true);
  useTranscript();
  eventScript().setFightDiv(true);
  member(1).setSleep(kBase, 5);
  for (int i = 0; i < scene().getCombatantCount(); ++i) c(i).getEffStatus().setDex(0);
  scene().sortOrder();
  order(0, 6, kWing, 3);
  world().setMode(BattleScene::kAction);
  setActor(0);
  scene().action();
  EXPECT_EQ(world().getMode(), BattleScene::kWarpOut);
  EXPECT_EQ(world().getWarpTo(), 1);
  EXPECT_TRUE(eventScript().getDivStack().empty());
  EXPECT_FALSE(eventScript().isFightDiv());
  EXPECT_FALSE(member(1).isSleep());
  // No end test followed: the turn did not move on.
  EXPECT_EQ(scene().getActorIndex(), 0);
}

}  // namespace
