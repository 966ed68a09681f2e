// A choice window a script leaves on screen after its answer (a "YesNo"
// without a closing argument, the shop's windows) goes when a later choice
// window opens over most of it: the shop's member window and the yes/no
// window both stand at (320, 96), and bits of the older one's frame must not
// show around the newer one. Windows left mostly in sight stay.
#include <gtest/gtest.h>

#include "field_commands_fixture.h"
#include "menus/field_commands.h"

namespace {

class FieldChoiceOverlapTest : public test::FieldMenuTest {
 protected:
  // The window of the state opened and answered with its first item, left
  // on screen as a script leaves it.
  void answerAndLeave(int state) {
    cmds().setActCmd(state);
    window(cmds().getActCmd()).setAutoClose(false);
    pick(0);
    cmds().closeActCmd();
  }
};

TEST_F(FieldChoiceOverlapTest, AChoiceOpenedOverAnAnsweredOneLeavesNoFrameOfIt) {
  makeParty(1);  // the member window two rows high, the yes/no window three
  answerAndLeave(FieldCommands::kYesNo);
  ASSERT_TRUE(window(FieldCommands::kYesNo).isVisible());
  cmds().setActCmd(FieldCommands::kShopWho);
  clearScreen();
  cmds().Draw();
  const MetaCmd& who = window(FieldCommands::kShopWho);
  const MetaCmd& yesNo = window(FieldCommands::kYesNo);
  ASSERT_LT(who.getHeight(), yesNo.getHeight());
  EXPECT_FALSE(yesNo.isVisible());
  // Below the member window, where the yes/no window reached: nothing.
  const int below = who.getY() + 16 * who.getHeight();
  EXPECT_TRUE(isBlack(yesNo.getX(), below, 16 * yesNo.getWidth(), yesNo.getY() + 16 * yesNo.getHeight() - below));

  // The other way round: the yes/no window over the member window left on
  // screen, whose right part stood out beside it.
  answerAndLeave(FieldCommands::kShopWho);
  cmds().setActCmd(FieldCommands::kYesNo);
  clearScreen();
  cmds().Draw();
  EXPECT_FALSE(window(FieldCommands::kShopWho).isVisible());
  const int right = yesNo.getX() + 16 * yesNo.getWidth();
  EXPECT_TRUE(isBlack(right, who.getY(), who.getX() + 16 * who.getWidth() - right, 16 * who.getHeight()));
}

TEST_F(FieldChoiceOverlapTest, WindowsLeftMostlyInSightStay) {
  // The shop's goods list ends where the yes/no window begins.
  cmds().addShopList(kHerb);
  answerAndLeave(FieldCommands::kShopList);
  answerAndLeave(FieldCommands::kYesNo);
  cmds().setActCmd(FieldCommands::kShopWho);
  EXPECT_TRUE(window(FieldCommands::kShopList).isVisible());
  EXPECT_FALSE(window(FieldCommands::kYesNo).isVisible());
  // The tavern's roster under the small yes/no window: most of it in sight.
  answerAndLeave(FieldCommands::kPubList);
  cmds().setActCmd(FieldCommands::kYesNo);
  EXPECT_TRUE(window(FieldCommands::kPubList).isVisible());
}

}  // namespace
