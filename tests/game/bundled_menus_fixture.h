// The bundled game played through the real main loop by a test that acts as
// the player: at each key read it looks at the game and queues the keys of
// the next reads, as fingers on a keyboard would.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/party_pointers.h"
#include "data/player_party.h"
#include "field/field.h"
#include "game/entry.h"
#include "game/game_run_fixture.h"
#include "menus/field_commands.h"
#include "menus/msg_cmd.h"

namespace test {

class BundledMenusGame : public GameRunTest {
 protected:
  // Book 0 with the party in the town at (x, y) facing up.
  void writeTownBook(int x, int y) { writeBookOn("Town", 1, x, y, {}); }
  // Runs book 0. At every key read with nothing queued, `player` is asked
  // for the keys of the following reads (it queues them); the run ends when
  // it queues nothing at all or after a bound.
  kit::FatalExit play(const std::function<void()>& player) {
    rec().setIdleReadLimit(4000);
    rec().queueIdle(3);
    queuePresses({kDecide, kDecide, kDecide});  // the title, the menu, book 1
    rec().onKeyRead = [this, player] {
      if (!gParty || !gameField() || rec().pendingInput() != 0) return;
      if (++reads_ > 20000) {
        ADD_FAILURE() << "the run never ended";
        queueClose();
        return;
      }
      player();
      if (rec().pendingInput() == 0) queueClose();
    };
    return run();
  }

  static int mode() { return gParty->getMode(); }
  static FieldCommands& menus() { return *gameField()->getFieldCommands(); }
  static std::string line(int n) { return test::utf8(menus().getMsgCmd().getLine(n)); }
  // A key down for `frames` key reads, then up.
  void hold(int key, int frames) {
    for (int i = 0; i < frames; ++i) rec().queueKeys({key});
    rec().queueIdle(1);
  }

  long reads_ = 0;
};

}  // namespace test
