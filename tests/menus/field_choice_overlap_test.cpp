// A choice window a script leaves on screen after its answer (a "YesNo"
// without a closing argument, the shop's windows) goes when a later choice
// window opens over most of it: the shop's member window and the yes/no
// window both stand at (320, 96), and bits of the older one's frame must not
// show around the newer one. So does one whose words the newer window would
// cut in two ("なかまを　くわえる" read "わえる" beside the yes/no window).
// Windows whose words all stay whole in sight stay.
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
    cmds().Draw();  // the frame that shows the answer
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

TEST_F(FieldChoiceOverlapTest, WindowsWhoseWordsStayWholeStay) {
  // The shop's goods list ends where the yes/no window begins.
  cmds().addShopList(kHerb);
  answerAndLeave(FieldCommands::kShopList);
  answerAndLeave(FieldCommands::kYesNo);
  cmds().setActCmd(FieldCommands::kShopWho);
  cmds().Draw();
  EXPECT_TRUE(window(FieldCommands::kShopList).isVisible());
  EXPECT_FALSE(window(FieldCommands::kYesNo).isVisible());
  // The tavern's roster under the small yes/no window: most of it would be
  // in sight, but the window would cut its lines in two.
  answerAndLeave(FieldCommands::kPubList);
  cmds().setActCmd(FieldCommands::kYesNo);
  cmds().Draw();
  EXPECT_FALSE(window(FieldCommands::kPubList).isVisible());
}

TEST_F(FieldChoiceOverlapTest, AWindowCoveredHalfOrMoreGoes) {
  // The yes/no window left on screen, 6 x 6 cells at (320, 96), with
  // "いいえ" in its lower half; the shop's window over its lower half
  // exactly, or over its last two rows, holding "いいえ" whole: no word is
  // cut, so only how much is covered counts.
  const struct {
    int frontY;
    bool stays;
  } cases[] = {{144, false}, {160, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frontY);
    answerAndLeave(FieldCommands::kYesNo);
    const MetaCmd& yesNo = window(FieldCommands::kYesNo);
    ASSERT_EQ(yesNo.getY() + 16 * yesNo.getHeight(), 192);
    cmds().setActCmd(FieldCommands::kShopHow);
    window(FieldCommands::kShopHow).setPos(320, c.frontY);
    cmds().Draw();
    EXPECT_EQ(yesNo.isVisible(), c.stays);
    window(FieldCommands::kShopHow).close();
  }
}

TEST_F(FieldChoiceOverlapTest, TheWindowIsJudgedWhereTheScriptPlacesIt) {
  // The roster left on screen, then the yes/no window, first at its home
  // over the roster's lines, then moved below them before the frame is
  // drawn, as "YesNo 2020" does.
  answerAndLeave(FieldCommands::kPubList);
  cmds().setActCmd(FieldCommands::kYesNo);
  window(FieldCommands::kYesNo).setPos(320, 320);
  cmds().Draw();
  EXPECT_TRUE(window(FieldCommands::kPubList).isVisible());
}

TEST_F(FieldChoiceOverlapTest, NoWordIsLeftHalfCoveredByTheYesNoWindow) {
  // The tavern after a hire: the menu "なかまを　くわえる" answered and left
  // on screen, then the yes/no window at its place over the menu's left
  // part. The menu goes: no "わえる" beside the yes/no window, and no
  // steady cursor of it outside.
  cmds().addShopList(kHerb);
  answerAndLeave(FieldCommands::kPubMenu);
  const MetaCmd& pub = window(FieldCommands::kPubMenu);
  const int labelX = pub.getColumnPixelX(0), labelY = pub.getY() + 32;
  cmds().setActCmd(FieldCommands::kYesNo);
  clearScreen();
  cmds().Draw();
  EXPECT_FALSE(pub.isVisible());
  const MetaCmd& yesNo = window(FieldCommands::kYesNo);
  const int right = yesNo.getX() + 16 * yesNo.getWidth();
  EXPECT_TRUE(isBlack(right, labelY, labelX + 16 * 9 - right, 16));
  EXPECT_TRUE(isBlack(labelX - 16, labelY));

  // The weapon shop after a purchase: the member list of four answered and
  // left on screen; the yes/no window's bottom edge would hide the mark of
  // "ポロン" in the third row and leave "ホロン".
  makeParty(4);
  cmds().addShopList(kSword);
  cmds().setActCmd(FieldCommands::kShopList);
  pick(0);
  answerAndLeave(FieldCommands::kShopWho);
  const MetaCmd& who = window(FieldCommands::kShopWho);
  const int nameX = who.getColumnPixelX(0), thirdY = who.getY() + 32 + 64;
  ASSERT_TRUE(shows(nameX, thirdY, "ポロン")) << "drawn once before the yes/no window";
  cmds().setActCmd(FieldCommands::kYesNo);
  clearScreen();
  cmds().Draw();
  EXPECT_FALSE(who.isVisible());
  EXPECT_TRUE(isBlack(nameX, thirdY, 48, 16));
}

}  // namespace
