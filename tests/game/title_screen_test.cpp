// The title screen on the bundled game: the banner drawn once, the prompt
// blinking in its 65-frame cycle until a fresh press of the decide key, the
// opening menu after it, and the play clock restarted so the time spent on
// the title is not play time.
#include "game/title_screen.h"

#include <gtest/gtest.h>

#include <vector>

#include "shell/game_fixture.h"

namespace {

using test::utf8;

class TitleScreenTest : public test::BundledGameTest {};

TEST_F(TitleScreenTest, BannerRowsAreFramedAndHoldTheTitle) {
  const std::vector<std::string> rows = {
      "＆＃＃＃＃＃＃＃＃＃＃＃＃＃＃＃＃＃＃＃’",   // 0 top frame
      "”　　　　　　　　　　　　　　　　　　　＄",   // 1
      "”　　　　　ＨＡＫＯＮＩＷＡ　　　　　　＄",   // 2 the title
      "”　　　　　　　　　　　　　　　　　　　＄",   // 3
      "”　　　　はこにわの　ぼうけん　　　　　＄",   // 4 the subtitle
      "”　　　　　　　　　　　　　　　　　　　＄",   // 5
      "）％％％％％％％％％％％％％％％％％％％（",  // 6 bottom frame
  };
  for (int row = 0; row < 7; ++row) {
    EXPECT_EQ(utf8(titleBannerRow(row)), utf8(rows[static_cast<size_t>(row)])) << row;
    EXPECT_EQ(titleBannerRow(row).size(), 42u) << row;
  }
}

TEST_F(TitleScreenTest, PromptBlinksUntilAFreshPressAndTheOpeningFollows) {
  writeBook(0, "ゆう", 5000);
  startUp();
  // The decide key is held since before the title and for 70 of its frames.
  rec().queueKeys({kDecide});
  party().updateKeys();
  for (int i = 0; i < 70; ++i) rec().queueKeys({kDecide});
  rec().queueIdle(60);
  queuePresses({kDecide, kDecide, kDecide});  // the prompt; "ぼうけんをする"; book 1

  struct Frame {
    bool banner;
    bool prompt;
    bool promptBlack;
  };
  std::vector<Frame> frames;
  rec().onFrame = [&](const kit::Surface& s) {
    bool black = true;
    for (int y = kPromptY; y < kPromptY + 16; ++y)
      for (int x = kPromptX; x < 416; ++x) black = black && (s.at(x, y) & 0xFFFFFF) == 0;
    frames.push_back({shows(s, kBannerX, kBannerY + 32, titleBannerRow(2)) &&
                          shows(s, kBannerX, kBannerY + 96, titleBannerRow(6)),
                      shows(s, kPromptX, kPromptY, kPressPrompt), black});
    if (frames.size() == 10) saveShot("title_screen");
    if (frames.size() == 132) saveShot("opening_menu");
  };
  const uint32_t start = kit::nowMs();
  runTitleScreen(party());

  ASSERT_GT(frames.size(), 130u);
  for (size_t i = 0; i < 130; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(frames[i].banner);
    EXPECT_EQ(frames[i].prompt, i % 65 < 32);
    EXPECT_EQ(frames[i].promptBlack, i % 65 >= 32);
  }
  // The 131st frame is the opening menu's.
  EXPECT_FALSE(frames[130].banner);
  EXPECT_TRUE(shows(front(), 128, 160, "ぼうけんをする", party().getFrameColor()));
  EXPECT_EQ(party().getSaveNo(), 0);
  EXPECT_EQ(utf8(party().getHeroName()), utf8("ゆう"));
  EXPECT_TRUE(isBlackView(back()));  // cleared when the opening ends

  // Minutes went by on the title; none of them is play time.
  EXPECT_GE(kit::nowMs() - start, 130u * 16u);
  party().updatePlayTime();
  EXPECT_EQ(party().getPlayTime(), 5000);
  rec().advance(100);
  party().updatePlayTime();
  EXPECT_EQ(party().getPlayTime(), 5100);
}

}  // namespace
