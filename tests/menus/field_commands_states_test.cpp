// The field menus' state machine: which window answers each state, which
// handler runs (seen through the answer to the cancel key), the fatal states,
// opening and closing, the message state and the main command window.
#include <gtest/gtest.h>

#include "field_commands_fixture.h"
#include "menus/window_text.h"

namespace test {
namespace {

class FieldMenuStatesTest : public FieldMenuTest {};

TEST_F(FieldMenuStatesTest, EveryStateOpensItsWindowAndAnswersCancelThroughItsHandler) {
  // state, the window that answers it, the answer to the cancel key, the
  // state current after it.
  struct Row {
    int state;
    int window;
    int cancel;
    int after;
  };
  const Row rows[] = {
      {0, 0, -1, 0},     {3, 3, 102, 3},    {4, 4, 102, 4},    {5, 5, -1, 5},     {6, 6, -1, 6},
      {7, 7, -1, 7},     {8, 8, -1, 8},     {9, 9, -1, 9},     {10, 10, -1, 10},  {11, 11, -1, 11},
      {12, 12, -1, 12},  {13, 13, -1, 13},  {14, 14, -1, 14},  {15, 15, -1, 15},  {16, 21, -1, 21},
      {17, 22, -1, 22},  {18, 21, -1, 21},  {19, 19, -1, 19},  {20, 20, -1, 20},  {21, 21, -1, 21},
      {22, 22, -1, 22},  {23, 23, 102, 23}, {24, 24, 102, 24}, {25, 25, 102, 25}, {26, 26, 101, 26},
      {27, 27, 102, 27}, {28, 28, 103, 28}, {29, 29, 103, 29}, {30, 30, 103, 30}, {31, 30, 103, 30},
      {32, 32, 103, 32}, {33, 33, 104, 33}, {34, 34, 102, 34}, {35, 35, 102, 35}, {36, 36, 102, 36},
      {37, 37, 102, 37}, {38, 38, 106, 38}, {39, 39, 103, 39}, {40, 40, 105, 40}, {41, 41, 102, 41},
      {42, 42, 101, 42}, {44, 44, -1, 44},  {45, 45, 1, 45},   {46, 46, 0, 45},   {47, 47, 1, 47},
      {48, 48, 1, 48},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.state);
    cmds().setActCmd(-2);
    cmds().setActCmd(r.state);
    EXPECT_EQ(cmds().getActCmd(), r.window);
    EXPECT_TRUE(window(r.window).isVisible());
    EXPECT_FALSE(world().isVisible());
    if (r.window != r.state) {
      // The state's own plain slot is closed again; it is the act before.
      EXPECT_EQ(cmds().getPrevAct(), r.state);
      EXPECT_FALSE(window(r.state).isVisible());
    }
    EXPECT_EQ(run(kCancel), r.cancel);
    EXPECT_EQ(cmds().getActCmd(), r.after);
  }
  // States 17 and 22 with no destination registered say so and go on.
  EXPECT_EQ(
      errorBoxes(),
      texts({"Error:テレポート先の登録が一件も無いのに【どうぐ】->【どこに？】が呼び出されました！",
             "Error:テレポート先の登録が一件も無いのに【じゅもん】->"
             "【どこに？】が呼び出されました！"}));
}

TEST_F(FieldMenuStatesTest, StatesWithoutAHandlerAreFatal) {
  for (int state : {1, 2, 43, -3, 49}) {
    SCOPED_TRACE(state);
    EXPECT_EQ(fatal([&] { cmds().setActCmd(state); }),
              utf8("デバッグ: セットしようとしたコマンド【 i = " + std::to_string(state) +
                   " 】は存在しません\nFieldCommands::setActCmd(int i)"));
  }
  // The base part has already opened slot 43's window.
  EXPECT_TRUE(window(43).isVisible());
}

TEST_F(FieldMenuStatesTest, NoStateRunsNothingAndStateMinusTwoShowsTheParty) {
  EXPECT_EQ(cmds().getActCmd(), -2);
  EXPECT_EQ(idle(), 0);
  cmds().setActCmd(27);
  EXPECT_FALSE(world().isVisible());
  cmds().setActCmd(-2);
  EXPECT_TRUE(world().isVisible());
  EXPECT_EQ(run(kDecide), 0);
}

TEST_F(FieldMenuStatesTest, OpeningShowsTheStripGoldAndMainMenuAndClearsTheChoices) {
  cmds().open();
  EXPECT_EQ(cmds().getActCmd(), 0);
  EXPECT_TRUE(window(0).isVisible());
  EXPECT_TRUE(window(1).isVisible());
  EXPECT_TRUE(window(2).isVisible());
  EXPECT_EQ(window(0).getCursor(), 0);
  EXPECT_EQ(window(2).getCursor(), -1);
  EXPECT_EQ(msg().getZOrder(), 1);
  // Closing hides everything and leaves no state.
  cmds().close();
  EXPECT_EQ(cmds().getActCmd(), -2);
  for (int i = 0; i < FieldCommands::kSlots; ++i) EXPECT_FALSE(window(i).isVisible()) << i;
  EXPECT_FALSE(msg().isVisible());
  EXPECT_EQ(idle(), 0);
}

TEST_F(FieldMenuStatesTest, MainMenuAnswersAndOpensItsSubmenus) {
  giveItems(0, {kHerb});
  learn(0, {kHeal});
  struct Row {
    int item;
    int result;
    int act;
  };
  // Talk and search close the menu: the script they start runs without it.
  const Row rows[] = {{0, 2, -2}, {5, 3, -2}, {2, 0, 7}, {4, 0, 19}, {1, 0, 5}, {3, 0, 13}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.item);
    cmds().open();
    EXPECT_EQ(pick(r.item), r.result);
    EXPECT_EQ(cmds().getMainChoice(), r.item);
    EXPECT_EQ(cmds().getActCmd(), r.act);
  }
  cmds().open();
  EXPECT_EQ(idle(), 0);
  EXPECT_EQ(run(kCancel), -1);
}

TEST_F(FieldMenuStatesTest, SpellsAndItemsListTheFirstMembersThingsBeforeAnyoneIsChosen) {
  giveItems(0, {kHerb, kSword});
  learn(0, {kHeal});
  cmds().open();
  pick(1);
  EXPECT_EQ(window(6).getObject(), &member(0).getSkillFlags());
  EXPECT_TRUE(window(6).isVisible());
  EXPECT_EQ(window(6).getPage(), 0);
  EXPECT_EQ(window(6).getCursor(), 0);
  EXPECT_EQ(cmds().getPreview(), 0);

  cmds().open();
  pick(3);
  EXPECT_EQ(window(14).getObject(), &member(0).getItemBox());
  EXPECT_TRUE(window(14).isVisible());
  EXPECT_EQ(window(14).countEnable(), 2);
}

TEST_F(FieldMenuStatesTest, AMessageReturnsToItsStateOrEndsTheMenu) {
  cmds().open();
  cmds().showMsg("テスト", 7);
  EXPECT_EQ(cmds().getActCmd(), -1);
  EXPECT_TRUE(msg().isVisible());
  EXPECT_EQ(readMsg(), 0);
  EXPECT_EQ(utf8(shownMsg), utf8("テスト"));
  EXPECT_EQ(cmds().getActCmd(), 7);
  EXPECT_FALSE(msg().isVisible());
  EXPECT_EQ(msg().getLineCount(), 0);

  cmds().showMsg("おわり", -2);
  EXPECT_EQ(readMsg(), 1);
  EXPECT_EQ(cmds().getActCmd(), -2);
}

TEST_F(FieldMenuStatesTest, OpeningClearsTheChoicesButKeepsTheDestination) {
  world().getTeleportList().setRegistered(1, true);
  giveItems(0, {kWing});
  cmds().open();
  pick(3);  // "どうぐ"
  pick(0);  // ゆう
  pick(0);  // キメラのつばさ
  pick(0);  // "つかう": where to?
  ASSERT_EQ(cmds().getActCmd(), 22);
  EXPECT_EQ(pick(0), 8);
  EXPECT_EQ(cmds().getDestination(), 1);
  cmds().close();
  cmds().open();
  EXPECT_EQ(cmds().getMainChoice(), 0);
  EXPECT_EQ(cmds().getMember(), 0);
  EXPECT_EQ(cmds().getEntry(), 0);
  EXPECT_EQ(cmds().getSecondChoice(), 0);
  EXPECT_EQ(cmds().getTarget(), 0);
  EXPECT_EQ(cmds().getDestination(), 1);
}

TEST_F(FieldMenuStatesTest, TheMainMenuIsDrawnWithTheStatusStripAndGold) {
  world().setGold(123);
  clearScreen();
  cmds().open();
  cmds().Draw();
  saveShot("field_main_menu");
  // The six commands in two columns, cells 2 and 7, rows 32 pixels apart.
  EXPECT_TRUE(shows(96, 64, "はなす"));
  EXPECT_TRUE(shows(176, 64, "じゅもん"));
  EXPECT_TRUE(shows(96, 96, "つよさ"));
  EXPECT_TRUE(shows(176, 96, "どうぐ"));
  EXPECT_TRUE(shows(96, 128, "そうび"));
  EXPECT_TRUE(shows(176, 128, "しらべる"));
  // The gold window, one cell in.
  EXPECT_TRUE(shows(336, 64, "Ｇ　　１２３"));
  // The strip of three walkers, centred: x = 96 + 80, first row 32 down.
  EXPECT_TRUE(shows(
      192, 352,
      window::valueCell("Ｈ", 30) + window::valueCell("Ｈ", 30) + window::valueCell("Ｈ", 30)));
}

}  // namespace
}  // namespace test
