// The check key that starts a talk or a search, held a little while the
// words come up: the words it started wait for a new press.
#include <gtest/gtest.h>

#include <string>

#include "data/party_pointers.h"
#include "data/player_party.h"
#include "field/field.h"
#include "game/bundled_menus_fixture.h"

namespace {

using test::utf8;

class BundledTalkKeys : public test::BundledMenusGame {};

TEST_F(BundledTalkKeys, TheCheckPressThatStartsWordsDoesNotEndThem) {
  struct Case {
    const char* what;
    int x, y;  // facing up
    const char* words;  // the first words that wait
  } cases[] = {
      {"the town's sign, one line", 13, 18, "ここは　はじまりのまち。"},
      {"nobody there: a search that finds nothing", 10, 10, "ゆうしゃは　あしもとを　しらべた！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeTownBook(c.x, c.y);
    enum Step { kTalk, kLook, kClose, kDone } step = kTalk;
    std::string page;  // the lines on screen once the key is up
    int pages = 0;
    EXPECT_EQ(play([&] {
                switch (step) {
                  case kTalk:
                    if (mode() != Field::kModeWalk) return rec().queueIdle(1);
                    hold(kit::key::S, 5);  // 80 ms
                    rec().queueIdle(60);
                    step = kLook;
                    return;
                  case kLook:
                    page = line(0) + "|" + line(1) + "|" + line(2);
                    hold(kDecide, 1);
                    rec().queueIdle(60);
                    step = kClose;
                    return;
                  case kClose:
                    // One new press for each page left.
                    if (mode() != Field::kModeWalk && ++pages < 4) {
                      hold(kDecide, 1);
                      return rec().queueIdle(60);
                    }
                    step = kDone;
                    return;
                  case kDone:
                    return;
                }
              }).code,
              0);
    EXPECT_EQ(page, utf8(c.words) + "||") << "the words wait on after the press that started them";
    EXPECT_EQ(mode(), Field::kModeWalk) << "new presses close them";
    EXPECT_TRUE(rec().boxes().empty());
    TearDown();
    SetUp();
  }
}

}  // namespace
