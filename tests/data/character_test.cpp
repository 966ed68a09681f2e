// The character record: how it is built and reset, the effective block rebuilt
// from base, curse and battle modifiers, the HP, MP and experience clamps with
// death and revival, the turn-order speed, and the timed raises.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/skill_list.h"
#include "kit/random.h"
#include "kit/system.h"
#include "shell/shared_values.h"
#include "support/data_fixture.h"
#include "test_character.h"

namespace {

using test::TestCharacter;

// Each test starts from the minimal tables, since building a character reads the skill table.
class CharacterTest : public test::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    test::writeMinimalTables(dir());
  }
};

// A new character copies the shared sure-hit flag and gets all rates at 1000, act type 1 and
// target type 0. It has no element argument (-1), no stun (-1) and id -1. Its plain attack is
// named たたかう with effect [atk]/2, and its skill flags are sized to the skill list.
TEST_F(CharacterTest, BuiltWithResetRecordPlainAttackAndLinkedActionRecord) {
  // Set before construction so the record built below reads true.
  setCriticalSureHit(true);
  TestCharacter c;
  const BasicInfo& info = c.getBasicInfo();
  EXPECT_TRUE(info.getCritSureHit());
  for (int i = 0; i < BasicInfo::kRateCount; ++i) EXPECT_EQ(info.getRate(i), 1000) << i;
  EXPECT_EQ(info.getActType(), 1);
  EXPECT_EQ(info.getTargetType(), 0);
  EXPECT_EQ(info.getAtkElementArg(), -1);
  EXPECT_EQ(c.getAttack().getName(), "たたかう");
  EXPECT_EQ(c.getAttack().getEffectParam(0), "[atk]/2");
  EXPECT_EQ(c.getSkillFlags().getSize(), SkillList::getInstance()->getSize());
  EXPECT_EQ(c.getStun(), -1);
  EXPECT_FALSE(c.isPanic());
  EXPECT_EQ(c.getID(), -1);
  // The action record plays the character's own attack and reads its values.
  c.setVitals(7, 50, 40, 10, 3);
  c.getBaseStatus().setAtk(30);
  // [atk] reads 30 once calcStatus has rebuilt the effective block from the base.
  c.calcStatus();
  DamageSource& ds = c.getDs();
  ds.setBattleCmd(0);
  EXPECT_EQ(ds.getUseable(), &c.getAttack());
  EXPECT_EQ(ds.calcFormula("[lv]*100+[hp]"), 740);
  EXPECT_EQ(ds.calcFormula("[atk]"), 30);
  // Its target index is the character's.
  ds.setup(5, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(c.getTarget(), 5);
}

// The effective value is base plus curse, clamped at 0, then plus the raise, then clamped to the
// stat's limit. For example 30 - 40 gives 0, and 0 + 20 gives 20. 255 + 500 + 500 = 1255 stops at
// 999; 999 - 1000 gives 0, and 0 + 2000 gives 2000, under attack's 2048. Hit rate reaches 11000.
TEST_F(CharacterTest, EffectiveBlockClampsAtEachStep) {
  struct Case {
    const char* what;
    int code, base, curse, buff, effective;
  };
  const Case cases[] = {
      {"a curse below the base value stops at 0", 28, 30, -40, 0, 0},
      {"the raise then counts from 0, not from -10", 28, 30, -40, 20, 20},
      {"strength past 999", 28, 255, 500, 500, 999},
      {"attack past 2048", 11, 999, 1000, 1000, 2048},
      {"attack: a curse below 0, then a raise", 11, 999, -1000, 2000, 2000},
      {"a cut below 0 stays 0", 12, 50, 0, -80, 0},
      {"hit rate has no upper limit", 14, 5000, 3000, 3000, 11000},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TestCharacter c;
    c.getBaseStatus().setParam(k.code, k.base);
    c.curseToParam(k.code, k.curse);
    // Code 14 falls to the default branch and uses taUp.
    switch (k.code) {
      case 28:
        c.strUp(k.buff, 1);
        break;
      case 11:
        c.atkUp(k.buff, 1);
        break;
      case 12:
        c.defUp(k.buff, 1);
        break;
      default:
        c.taUp(k.buff, 1);
        break;
    }
    EXPECT_EQ(c.getEffStatus().getParam(k.code), k.effective);
  }
}

// Each of the ten raises adds to its own parameter and sets only its own counter.
TEST_F(CharacterTest, RaisesSetTheirCounterAndAddUp) {
  struct Raise {
    void (Character::*up)(int, int);
    int code, index;
  };
  const Raise raises[] = {
      {&Character::atkUp, 11, 0}, {&Character::defUp, 12, 1}, {&Character::strUp, 28, 2},
      {&Character::conUp, 29, 3}, {&Character::dexUp, 30, 4}, {&Character::intUp, 31, 5},
      {&Character::lucUp, 32, 6}, {&Character::taUp, 14, 7},  {&Character::erUp, 15, 8},
      {&Character::crtUp, 16, 9},
  };
  for (const Raise& r : raises) {
    SCOPED_TRACE("index " + std::to_string(r.index));
    TestCharacter c;
    (c.*r.up)(5, 3);
    EXPECT_EQ(c.getEffStatus().getParam(r.code), 5);
    for (int i = 0; i < TurnCounter::kBuffCount; ++i) {
      EXPECT_EQ(c.getCounters().getBuffTurn(i), i == r.index ? 3 : 0);
    }
    // A second raise before the first ends adds to it and restarts the count.
    c.getCounters().countDown();
    (c.*r.up)(4, 2);
    // 5 + 4 = 9. The counter restarts at 2, so one countdown leaves 1 and the next ends it.
    EXPECT_EQ(c.getEffStatus().getParam(r.code), 9);
    EXPECT_EQ(c.getCounters().getBuffTurn(r.index), 2);
    c.getCounters().countDown();
    EXPECT_FALSE(c.getCounters().isBuffOver(r.index));
    c.getCounters().countDown();
    EXPECT_TRUE(c.getCounters().isBuffOver(r.index));
  }
}

// The result column is the call's return. Damage records the whole amount (500) even past 0, and a
// heal records -50 though only 20 is restored. A lower maximum HP leaves HP above it, and maximum
// 0 becomes 1. 120 + 1080 stops at 999. A negative maximum MP becomes 0 but leaves MP at 20.
TEST_F(CharacterTest, HpMpAndExperienceClamps) {
  struct Case {
    const char* what;
    std::function<int(TestCharacter&)> act;
    int result, hp, mp, maxHp, maxMp, lastDamage;
  };
  // Every case starts from max HP 120, HP 100, max MP 30, MP 20, last change 0.
  const std::vector<Case> cases = {
      {"setHp above the maximum", [](TestCharacter& c) { return c.setHp(5000); }, 120, 120, 20, 120,
       30, 0},
      {"damage", [](TestCharacter& c) { return c.damage(30); }, 70, 70, 20, 120, 30, 30},
      {"damage past 0", [](TestCharacter& c) { return c.damage(500); }, 0, 0, 20, 120, 30, 500},
      {"heal", [](TestCharacter& c) { return c.healHp(50); }, 120, 120, 20, 120, 30, -50},
      {"a lower maximum HP leaves HP", [](TestCharacter& c) { return c.setMaxHp(50); }, 50, 100, 20,
       50, 30, 0},
      {"maximum HP 0", [](TestCharacter& c) { return c.setMaxHp(0); }, 1, 100, 20, 1, 30, 0},
      {"maximum HP 1200", [](TestCharacter& c) { return c.addMaxHp(1080); }, 999, 100, 20, 999, 30,
       0},
      {"maximum MP -3", [](TestCharacter& c) { return c.setMaxMp(-3); }, 0, 100, 20, 120, 0, 0},
      {"MP past 0", [](TestCharacter& c) { return c.decMp(25); }, 0, 100, 0, 120, 30, 0},
      {"MP past the maximum", [](TestCharacter& c) { return c.healMp(25); }, 30, 100, 30, 120, 30,
       0},
      {"revive a living character", [](TestCharacter& c) { return c.revive(10); }, 100, 100, 20,
       120, 30, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TestCharacter c;
    c.setVitals(1, 120, 100, 30, 20);
    // Cleared so cases that record no change read 0.
    setLastDamage(0);
    EXPECT_EQ(k.act(c), k.result);
    EXPECT_EQ(c.getHp(), k.hp);
    EXPECT_EQ(c.getMp(), k.mp);
    EXPECT_EQ(c.getMaxHp(), k.maxHp);
    EXPECT_EQ(c.getMaxMp(), k.maxMp);
    EXPECT_EQ(getLastDamage(), k.lastDamage);
  }

  TestCharacter c;
  // Experience is capped at 9999999, while a negative value is returned unchanged. 9999990 + 100
  // is capped too.
  EXPECT_EQ(c.setExp(12000000), 9999999);
  EXPECT_EQ(c.setExp(-5), -5);
  c.setExp(9999990);
  EXPECT_EQ(c.addExp(100), 9999999);
}

// Death clears poison, sleep and the curse, and with the curse the 20 strength it gave.
TEST_F(CharacterTest, DeathClearsConditionsAndRevivalBringsBack) {
  TestCharacter c;
  c.setVitals(1, 120, 100, 30, 20);
  c.setPoison(1, 3);
  c.setSleep(500, 2);
  c.setCurse(0);
  c.curseToParam(28, 20);
  EXPECT_EQ(c.getEffStatus().getStr(), 20);
  EXPECT_EQ(c.setHp(0), 0);
  EXPECT_EQ(c.getPoison(0), 0);
  EXPECT_FALSE(c.isSleep());
  EXPECT_FALSE(c.isCursed());
  EXPECT_EQ(c.getEffStatus().getStr(), 0);  // what the curse gave ends with it

  // A dead character is not healed, but the change is still recorded.
  EXPECT_EQ(c.healHp(30), 0);
  // HP stays 0 while the attempted heal is still recorded as -30.
  EXPECT_EQ(getLastDamage(), -30);
  // MP can still be restored.
  EXPECT_EQ(c.healMp(5), 25);

  c.setPoison(1, 3);
  // Revival sets HP to the amount and clears poison. 500 stops at max HP 120, and 0 leaves the
  // character dead.
  EXPECT_EQ(c.revive(10), 10);
  EXPECT_EQ(c.getPoison(0), 0);
  c.setHp(0);
  EXPECT_EQ(c.revive(500), 120);
  c.setHp(0);
  EXPECT_EQ(c.revive(0), 0);  // revived with nothing: still dead
}

// Speed is three quarters of agility plus a whole number from 0 to dex. For dex 10 that is 7.5 +
// k, with k from 0 to 10. The fixed seed keeps the draws the same on each run.
TEST_F(CharacterTest, SpeedLiesBetweenThreeQuartersAndSevenQuartersOfAgility) {
  kit::crtSrand(12345);
  for (int dex : {0, 1, 10, 255, 999}) {
    SCOPED_TRACE(dex);
    TestCharacter c;
    c.getBaseStatus().raiseLimits();
    c.getBaseStatus().setDex(dex);
    c.calcStatus();
    double low = 1e9, high = -1;
    for (int i = 0; i < 4000; ++i) {
      c.calcSpeed();
      const double s = c.getSpeed();
      ASSERT_GE(s, 0.75 * dex);
      ASSERT_LE(s, 1.75 * dex);
      // 3 x dex / 4 in floating point, plus a whole number.
      ASSERT_DOUBLE_EQ(s - 0.75 * dex, static_cast<int>(s - 0.75 * dex));
      low = std::min(low, s);
      high = std::max(high, s);
    }
    if (dex <= 255) {  // every value 0..dex is drawn in 4000 tries
      EXPECT_DOUBLE_EQ(low, 0.75 * dex);
      EXPECT_DOUBLE_EQ(high, 1.75 * dex);
    }
  }
}

// reset clears the target, self index, tag, rates, base and effective stats, the modifiers and the
// barrier counters. Level, HP, name, over flags, barrier condition and poison stay.
TEST_F(CharacterTest, ResetPutsBackTheBattleStateAndKeepsConditions) {
  TestCharacter c;
  c.setVitals(9, 80, 60, 20, 10);
  c.setName("ゆうしゃ");
  c.getBasicInfo().setTag(4);
  c.getBasicInfo().setSelfIndex(2);
  c.setTarget(3);
  c.setRate(5, 77);
  c.getBaseStatus().setStr(40);
  c.atkUp(10, 1);
  c.curseToParam(28, -5);
  c.getCounters().countDown();  // the raise runs out: its over flag is set
  c.setBarrior(1, true, 4);
  c.setPoison(1, 2);
  c.reset();
  EXPECT_EQ(c.getTarget(), 0);
  EXPECT_EQ(c.getBasicInfo().getSelfIndex(), 0);
  EXPECT_EQ(c.getBasicInfo().getTag(), 0);
  EXPECT_EQ(c.getBasicInfo().getRate(5), 1000);
  EXPECT_EQ(c.getLv(), 9);
  EXPECT_EQ(c.getHp(), 60);
  EXPECT_EQ(c.getName(), "ゆうしゃ");
  EXPECT_EQ(c.getBaseStatus().getStr(), 0);
  EXPECT_EQ(c.getEffStatus().getAtk(), 0);
  // Had the raise survived the reset, attack would read 10 here.
  c.calcStatus();  // the modifiers were cleared too
  EXPECT_EQ(c.getEffStatus().getStr(), 0);
  EXPECT_EQ(c.getEffStatus().getAtk(), 0);
  EXPECT_EQ(c.getCounters().getBarriorTurn(1), 0);
  EXPECT_TRUE(c.getCounters().isBuffOver(0));  // over flags are left as they are
  EXPECT_TRUE(c.getCondition().getBarrior(1));
  EXPECT_EQ(c.getPoison(1), 2);
}

// clearDs clears the dead message number, the useable and the script, but leaves the battle
// command.
TEST_F(CharacterTest, ClearDsKeepsTheCommand) {
  TestCharacter c;
  c.setBattleCmd(1);
  c.getDs().setUseable(SkillList::getInstance()->getSkill(1));
  c.getDs().setScript("Msg x\n");
  c.setDeadMsgNo(3);
  c.clearDs();
  EXPECT_EQ(c.getDeadMsgNo(), 0);
  EXPECT_EQ(c.getBattleCmd(), 1);
  EXPECT_EQ(c.getDs().getUseable(), nullptr);
  EXPECT_EQ(c.getDs().getText(), "");
}

// Rate index 38 lands on element rate 31, so element rates begin at rate index 7. Index 39 and -1
// change nothing, and element 32 reads the default.
TEST_F(CharacterTest, RateIndexesOutsideTheTableAreIgnored) {
  TestCharacter c;
  c.setRate(38, 5);
  c.setRate(39, 6);
  c.setRate(-1, 7);
  EXPECT_EQ(c.getBasicInfo().getElementRate(31), 5);
  EXPECT_EQ(c.getBasicInfo().getRate(39), 1000);
  EXPECT_EQ(c.getBasicInfo().getElementRate(32), 1000);
  EXPECT_EQ(c.getBasicInfo().getActRate(7), 1000);
}

// On a bare character checkEXP raises a fatal box titled デバッグ and throws kit::FatalExit.
// ADD_FAILURE runs only if nothing is thrown.
TEST_F(CharacterTest, CheckExpIsOnlyAPartyMembersQuestion) {
  TestCharacter c;
  try {
    c.checkEXP();
    ADD_FAILURE() << "no fatal box";
  } catch (const kit::FatalExit&) {
    ASSERT_FALSE(hb().boxes().empty());
    EXPECT_EQ(hb().boxes().back().title, "デバッグ");
    EXPECT_EQ(test::utf8(hb().boxes().back().text),
              test::utf8("Character::checkEXP()”を実装してください"));
  }
}

}  // namespace
