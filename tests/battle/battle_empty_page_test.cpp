// The battle's own key wait at the end of a turn stands under words: a turn
// that shows nothing (a fallen actor, a member idle after a failed flight)
// waits for no key, while a turn with words still waits. The battle runs
// with its real message window, as in play.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle/battle_scene.h"
#include "battle_fixture.h"
#include "data/character.h"

namespace {

class BattleEmptyPage : public test::BattleTest {
 protected:
  // One press of the decide key queued alone (down and up: two reads).
  void queueOnePress() {
    while (rec().pendingInput() > 0) world().updateKeys();
    queuePresses(1);
  }
  // Whether that press is still unread.
  bool pressUnread() { return rec().pendingInput() == 2; }
};

TEST_F(BattleEmptyPage, ATurnThatShowsNothingWaitsForNoKey) {
  struct Case {
    const char* what;
    int actor;
    std::function<void()> set;
    bool words;  // the turn shows words and waits for the press
  };
  // Party of three (combatants 0-2) against two slimes (3, 4).
  const Case cases[] = {
      {"a slime felled before its turn", 3, [this] { monster(0).setHp(0); },
       false},
      {"a fallen member", 0, [this] { member(0).setHp(0); }, false},
      {"a member idle after a failed flight", 0,
       [this] { member(0).setBattleCmd(-4); }, false},
      {"a defending member", 0, [this] { member(0).setBattleCmd(5); }, true},
      // Asleep: only the tick's words, which are shown.
      {"a sleeping member", 0, [this] { member(0).setSleep(1000, 3); }, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    useBattleParty(3);
    readyBattle(kTwoSlimes);
    k.set();
    setActor(k.actor);
    queueOnePress();
    const int clicks = plays("Click.wav");
    scene().action();
    EXPECT_EQ(pressUnread(), !k.words);
    EXPECT_EQ(plays("Click.wav"), clicks + (k.words ? 1 : 0));
    EXPECT_EQ(msg().getLineCount() > 0, k.words);
  }
}

}  // namespace
