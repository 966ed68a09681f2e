// The field menu and a running script: a book saved at the elder opens with
// his welcome; X pressed about every half second closes it, opens the menu
// and talks to the elder. The menu's windows are gone while his script runs:
// none stands frozen over it.
#include <gtest/gtest.h>

#include <string>

#include "game/bundled_menus_fixture.h"

namespace {

class BundledMenusScript : public test::BundledMenusGame {};

TEST_F(BundledMenusScript, TheMenuKeyDoesNotOpenTheMenuOverARunningScript) {
  writeTownBook(24, 11);
  {
    std::string book = dir().read(bookPath(0));
    const size_t at = book.find(",,150,");
    ASSERT_NE(at, std::string::npos);
    book.replace(at, 6, ",King3Keldain,150,");
    dir().write(bookPath(0), book);
  }
  bool menuOverScript = false, scriptSeen = false, elderSpoke = false;
  rec().onFrame = [&](const kit::Surface&) {
    if (!gParty || !gameField()) return;
    if (!gameField()->isScriptRunning()) return;
    scriptSeen = true;
    for (int n = 0; n < MsgCmd::kLines; ++n)
      elderSpoke = elderSpoke || line(n).find(test::utf8("ケルダイン")) != std::string::npos;
    menuOverScript = menuOverScript || menus().getActCmd() == FieldCommands::kMainCmd ||
                     menus().getCmd(FieldCommands::kMainCmd)->isVisible() ||
                     menus().getCmd(FieldCommands::kGoldWnd)->isVisible();
  };
  int presses = 0;
  EXPECT_EQ(play([&] {
              // X for 80 ms about every half second until his script is over.
              if (presses >= 4 && mode() == Field::kModeWalk && !gameField()->isScriptRunning())
                return;
              if (presses++ > 30) return;
              hold(kDecide, 5);
              rec().queueIdle(25);
            }).code,
            0);
  EXPECT_TRUE(scriptSeen);
  EXPECT_TRUE(elderSpoke);  // the menu's talk reached him
  EXPECT_FALSE(menuOverScript);
  EXPECT_FALSE(gameField()->isScriptRunning());
  EXPECT_EQ(menus().getActCmd(), AggregateCommand::kNoAct);
  EXPECT_TRUE(rec().boxes().empty());
}

}  // namespace
