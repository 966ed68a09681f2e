// Reflections inside nested uses: a barrier that turns back the plain attack
// a spell makes on each target, or the spell a technique adds, replays the
// user's own action on the user while the nested use is still running. The
// replay makes nested uses of its own; the one still running must survive
// it (under the sanitizers a freed one is a failure here).
#include <gtest/gtest.h>

#include <string>

#include "battle/battle_scene.h"
#include "battle_fixture.h"
#include "data/character.h"

namespace {

using test::utf8;

// Party of three (combatants 0-2) against two slimes (3, 4); slime 4 is
// down, so slime 3 is the only target. Barrier 0 cuts and reflects
// attacks and techniques, barrier 2 cuts and reflects spells.
class BattleReflectionTest : public test::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    dir().write(test::kBarriorPath,
                test::barriorCsv(3, {{"0", "", "Msg かべ　ふせぐ\\n", "Msg こうげき　はねかえる\\n", "",
                                      "attack", "[den]", "[den]", ""},
                                     {"1", "", "", "", "", "breath", "0", "0", ""},
                                     {"2", "", "Msg まほう　ふせぐ\\n", "Msg まほう　はねかえる\\n", "",
                                      "spell", "[den]", "[den]", ""}}));
    resetDataTables();
    useBattleParty(3);
    readyBattle(kTwoSlimes);
    member(0).getEffStatus().setTa(100 * kBase);
    member(0).getEffStatus().setCrt(0);
    c(4).setHp(0);
  }
  Character& c(int n) { return *scene().getCombatant(n); }

  // Member 0's own action on slime 3: damage 5 of the action type, with the
  // extras given.
  Useable& action(int actType) {
    DamageSource& ds = c(0).getDs();
    ds.reset();
    ds.setOwnAction(true);
    Useable& u = ds.getOwnUseable();
    u = Useable();
    u.setName("わざ");
    u.setEffectKind(6);
    u.setActType(actType);
    u.setElement(0);
    u.setTargetType(0);
    u.setEffectParam(0, "5");
    u.setSuccessFormula("[den]");
    c(0).setTarget(3);
    return u;
  }
  // The lines runCommand adds for member 0.
  std::string run() {
    setActor(0);
    const size_t from = scene().getScript().size();
    scene().runCommand();
    return scene().getScript().substr(from);
  }
};

TEST_F(BattleReflectionTest, AReflectionInsideANestedUseLeavesThatUseWhole) {
  struct Case {
    const char* what;
    int actType;
    bool repeat;
    int subEffect;
    std::vector<int> barriers;
    std::vector<const char*> expected;  // in this order
  };
  const Case cases[] = {
      // The spell hits; its plain attack is turned back, and the replayed
      // spell (on the user, its own plain attack on the user too) follows.
      {"a spell with a plain attack on each target against an attack barrier",
       3,
       true,
       -1,
       {0},
       {"Msg かべ　ふせぐ\n", "Msg こうげき　はねかえる\n", "Damage 0 5\n", "Damage 3 5\n"}},
      // The technique is not cut by a spell barrier; the spell it adds is
      // cut and turned back.
      {"a technique adding a spell against a spell barrier",
       1,
       false,
       kFire,
       {2},
       {"Damage 3 5\n", "Msg まほう　ふせぐ\n", "Msg まほう　はねかえる\n"}},
      // Both nested uses are turned back, each inside the one before.
      {"a spell with a plain attack and an added spell against both barriers",
       3,
       true,
       kFire,
       {0, 2},
       {"Msg こうげき　はねかえる\n", "Msg まほう　はねかえる\n"}},
  };
  for (const Case& k : cases) {
    for (int b : {0, 2}) c(3).setBarrior(b, false, 0);
    for (int b : k.barriers) c(3).setBarrior(b, true, 5);
    member(0).setHp(30);
    Useable& u = action(k.actType);
    u.setRepeatPerTarget(k.repeat);
    u.setSubEffect(k.subEffect);
    u.setSubEffectChance("[den]");
    const std::string s = run();
    size_t at = 0;
    for (const char* line : k.expected) {
      const size_t found = s.find(line, at);
      ASSERT_NE(found, std::string::npos) << k.what << ": " << utf8(line) << " in\n" << utf8(s);
      at = found + 1;
    }
  }
}

}  // namespace
