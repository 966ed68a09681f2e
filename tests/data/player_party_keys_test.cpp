// The party's keyboard state: pressed, held and released keys per update,
// the quit prompt on Escape, a failed key read and a closed window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/party_fixture.h"
#include "data/player_party.h"
#include "kit/headless/headless_backend.h"
#include "kit/input.h"
#include "kit/system.h"

namespace {

using kit::HeadlessBackend;
using test::utf8;

class PartyKeysTest : public test::PartyTest {};

// The exit code the program ends with while running; -1 when it goes on.
template <class Run>
int exitCodeOf(Run run) {
  try {
    run();
  } catch (const kit::FatalExit& e) {
    return e.code;
  }
  return -1;
}

TEST_F(PartyKeysTest, StatesAcrossUpdates) {
  PlayerParty party;
  const int x = party.getDecideKey();
  const int z = party.getCancelKey();
  struct Step {
    std::vector<int> held;
    int xState;
    int zState;
  };
  const Step steps[] = {
      // X pressed for exactly one update, released in the next.
      {{x}, 3, 0},
      {{}, -1, 0},
      // Z held over three updates: 3, 2, 2; X again meanwhile.
      {{z}, 0, 3},
      {{z, x}, 3, 2},
      {{z, x}, 2, 2},
      {{}, -1, -1},
      {{}, 0, 0},
  };
  int n = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(n++);
    hb().queueKeys(s.held);
    EXPECT_EQ(party.updateKeys(), 0);
    EXPECT_EQ(party.getKeyState(x), s.xState);
    EXPECT_EQ(party.getKeyState(z), s.zState);
    for (int code : {0, -1, 256}) EXPECT_EQ(party.getKeyState(code), 0);
  }
  EXPECT_TRUE(hb().boxes().empty());

  const int defaults[] = {party.getUpKey(),    party.getDownKey(),   party.getRightKey(),
                          party.getLeftKey(),  party.getDecideKey(), party.getCancelKey(),
                          party.getCheckKey(), party.getSetupKey()};
  EXPECT_EQ(std::vector<int>(std::begin(defaults), std::end(defaults)),
            (std::vector<int>{kit::key::Up, kit::key::Down, kit::key::Right, kit::key::Left,
                              kit::key::X, kit::key::Z, kit::key::S, kit::key::Space}));
}

TEST_F(PartyKeysTest, EscapeAsksUntilYes) {
  PlayerParty party;
  // Escape held over three updates: No, No, then Yes ends the program.
  for (int i = 0; i < 3; ++i) hb().queueKeys({kit::key::Escape});
  hb().queueBoxAnswer(kit::BoxAnswer::No);
  hb().queueBoxAnswer(kit::BoxAnswer::No);
  hb().queueBoxAnswer(kit::BoxAnswer::Yes);
  EXPECT_EQ(party.updateKeys(), 0);
  EXPECT_EQ(party.getKeyState(kit::key::Escape), 3);
  EXPECT_EQ(party.updateKeys(), 0);
  EXPECT_EQ(party.getKeyState(kit::key::Escape), 2);
  EXPECT_EQ(exitCodeOf([&] { party.updateKeys(); }), 0);
  ASSERT_EQ(hb().boxes().size(), 3u);
  for (const HeadlessBackend::BoxRecord& box : hb().boxes()) {
    EXPECT_EQ(box.title, "デバッグ");
    EXPECT_EQ(utf8(box.text), utf8("終了しますか？"));
    EXPECT_EQ(box.kind, kit::BoxKind::YesNo);
  }
}

TEST_F(PartyKeysTest, EscapeSkipsWindowEventsForThatUpdate) {
  PlayerParty party;
  // The window is closed while Escape is down: the prompt (No) comes first,
  // and the close is seen at the next update.
  HeadlessBackend::InputFrame closing;
  closing.keys = {kit::key::Escape};
  closing.close = true;
  hb().queueInput(closing);
  hb().queueBoxAnswer(kit::BoxAnswer::No);
  EXPECT_EQ(party.updateKeys(), 0);
  EXPECT_EQ(hb().boxes().size(), 1u);
  EXPECT_EQ(exitCodeOf([&] { party.updateKeys(); }), 0);
  EXPECT_EQ(hb().boxes().size(), 1u);
}

TEST_F(PartyKeysTest, AFailedReadIsFatal) {
  PlayerParty party;
  HeadlessBackend::InputFrame failing;
  failing.failRead = true;
  hb().queueInput(failing);
  EXPECT_EQ(test::fatalBox(hb(), [&] { party.updateKeys(); }),
            utf8("デバッグ: キー情報の取得に失敗しました！"));
}

}  // namespace
