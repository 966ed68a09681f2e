// The dragon's words before its battle are read with one press, and then
// the dragon asks whether to fight: "yes" starts the battle at once (the
// words do not come back after the flash to wait for a second press), "no"
// ends the talk with the dragon still there, so a hurt party that talks to
// it again may turn back.
#include <gtest/gtest.h>

#include <string>

#include "data/party_pointers.h"
#include "data/player_party.h"
#include "field/field.h"
#include "game/bundled_menus_fixture.h"

namespace {

class BundledDragonWords : public test::BundledMenusGame {};

TEST_F(BundledDragonWords, AfterTheWordsTheDragonAsksAndYesStartsTheBattle) {
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    releaseGameScenes();
    resetProcess();
    installRecorder();
    reads_ = 0;
    writeBookOn("Tower", 2, 6, 4, {});  // below the dragon, facing it
    enum Step { kTalk, kRead, kAnswer, kLook, kDone } step = kTalk;
    std::string shown, asked;
    int modeAsked = -1, modeAfter = -1;
    EXPECT_EQ(play([&] {
                switch (step) {
                  case kTalk:
                    if (mode() != Field::kModeWalk) return rec().queueIdle(1);
                    hold(kit::key::S, 1);
                    rec().queueIdle(300);  // the words typed, the wait begun
                    step = kRead;
                    return;
                  case kRead:
                    shown = line(0);
                    hold(kDecide, 1);
                    rec().queueIdle(300);  // the question typed, the choice open
                    step = kAnswer;
                    return;
                  case kAnswer:
                    modeAsked = mode();
                    for (int n = 0; n < 4; ++n)
                      if (line(n).find(test::utf8("たたかいますか")) != std::string::npos) asked = line(n);
                    if (!yes) hold(kit::key::Down, 1);
                    hold(kDecide, 1);
                    rec().queueIdle(300);
                    step = kLook;
                    return;
                  case kLook:
                    modeAfter = mode();
                    // After "no", the dragon's last words wait for a press.
                    if (mode() == Field::kModeWalk || yes) {
                      step = kDone;
                    } else {
                      hold(kDecide, 1);
                      rec().queueIdle(60);
                    }
                    return;
                  default:
                    return;
                }
              }).code,
              0);
    EXPECT_EQ(shown, test::utf8("＊「わしは　この　とうを　まもる"));
    EXPECT_EQ(modeAsked, Field::kModeChoice);
    EXPECT_EQ(asked, test::utf8("たたかいますか？"));
    EXPECT_EQ(modeAfter, yes ? Field::kModeBattle : Field::kModeWalk);
    EXPECT_EQ(gParty->getEventFlag(3), false);
  }
}

}  // namespace
