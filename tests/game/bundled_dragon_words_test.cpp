// The dragon's words before its battle are read with one press: the battle
// then starts, and the words do not come back after the flash to wait for a
// second press.
#include <gtest/gtest.h>

#include <string>

#include "data/party_pointers.h"
#include "data/player_party.h"
#include "field/field.h"
#include "game/bundled_menus_fixture.h"

namespace {

class BundledDragonWords : public test::BundledMenusGame {};

TEST_F(BundledDragonWords, OnePressAfterTheWordsStartsTheBattle) {
  writeBookOn("Tower", 2, 6, 4, {});  // below the dragon, facing it
  enum Step { kTalk, kRead, kLook, kDone } step = kTalk;
  std::string shown;
  int modeAfterPress = -1;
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
                  rec().queueIdle(300);
                  step = kLook;
                  return;
                case kLook:
                  modeAfterPress = mode();
                  step = kDone;
                  return;
                case kDone:
                  return;
              }
            }).code,
            0);
  EXPECT_EQ(shown, test::utf8("＊「わしは　この　とうを　まもる"));
  EXPECT_EQ(modeAfterPress, Field::kModeBattle);
}

}  // namespace
