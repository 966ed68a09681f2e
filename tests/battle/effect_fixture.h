// A small battle for the effect builders: a party member "ゆうしゃ" (combatant
// 0) acting on a monster "まもの" (combatant 4) with a usable thing of the
// test's making held as the user's own action. The user never misses and
// never strikes a critical hit unless a test says so; the base is 1000. The
// condition tables hold a few kinds whose texts the tests look for.
#pragma once

#include <memory>
#include <string>

#include "battle/damage_source.h"
#include "data/test_character.h"
#include "shell/shared_values.h"
#include "support/data_fixture.h"

namespace test {

class EffectTest : public DataTest {
 protected:
  static constexpr int kTarget = 4;

  void SetUp() override {
    DataTest::SetUp();
    writeMinimalTables(dir());
    dir().write(kStunPath,
                "2,ID,かかった,すでに,うごけない,値\n"
                "0,しびれた！,すでにしびれている！,うごけない！,0,\\n\n"
                "1,こおった！,こおっている！,うごけない！,0,\\n\n");
    dir().write(kTransPath, transCsv({{"Msg へんしん\\n", "Msg もどった\\n", "0", "0", "1"}}));
    dir().write(kCursePath, curseCsv({{"Msg のろい\\n", "", "0", "", "", ""},
                                      {"Msg [TargetName]はのろわれた\\n",
                                       "Msg [TargetName]ののろいがきえた\\n", "0", "", "", ""}}));
    dir().write(
        kBarriorPath,
        barriorCsv(2, {{"0", "Msg かべ\\n", "", "", "", "spell", "0", "0", ""},
                       {"1", "Msg [TargetName]をまもる\\n", "", "", "", "spell", "0", "0", ""}}));
    user = std::make_unique<TestCharacter>();
    user->getBasicInfo().setSide(0);
    user->setName("ゆうしゃ");
    user->setVitals(5, 40, 40, 10, 10);
    user->getEffStatus().setTa(1000);
    target = std::make_unique<TestCharacter>();
    target->getBasicInfo().setSide(1);
    target->setName("まもの");
    target->setVitals(3, 30, 30, 8, 8);
  }

  DamageSource& ds() { return user->getDs(); }

  // The user's own action, made anew: the effect kind and its three
  // parameters, action type 3 (no critical hit, no hit test), no element,
  // a success formula that always passes.
  Useable& use(int effectKind, const std::string& p0 = "", const std::string& p1 = "",
               const std::string& p2 = "") {
    ds().setOwnAction(true);
    Useable& u = ds().getOwnUseable();
    u = Useable();
    u.setEffectKind(effectKind);
    u.setActType(3);
    u.setElement(0);
    u.setEffectParam(0, p0);
    u.setEffectParam(1, p1);
    u.setEffectParam(2, p2);
    u.setSuccessFormula("[den]");
    return u;
  }

  // Links the target to the user's record without resolving anything.
  void aim() {
    ds().setup(kTarget, &target->getBasicInfo(), &target->getBaseStatus(), &target->getEffStatus(),
               &target->getResistTable(), &target->getCounters(), &target->getCondition());
  }

  // The lines of the user's action on the target.
  std::string run() { return target->getProcBattle(ds(), kTarget); }

  std::unique_ptr<TestCharacter> user;
  std::unique_ptr<TestCharacter> target;
};

}  // namespace test
