// The status windows: the detailed status page and its skill pages, the
// party strip and the equipment window, their answers and what they draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kinds_fixture.h"
#include "kit/graphics.h"
#include "menus/detail_status.h"
#include "menus/equip_cmd.h"
#include "menus/mid_status_cmd.h"
#include "shell/text_format.h"

namespace {

using test::utf8;

// Each set-up helper makes the same calls, with the same values, for every test that uses it, so
// any difference between tests comes from the member or the keys and not from the window's set-up.
class StatusWindowsTest : public test::KindsTest {
 protected:
  // The field menu's set-up of the status page.
  static void setUpDetail(DetailStatus& w) {
    w.setCmd("DetailStatus", -1);
    w.setKind("DetailStatus");
    w.setPos(64, 96);
    w.setColumn(-1);
    w.setPageSize(0);
    w.setCursorMode(0);
  }
  // The field menu's set-up of the equipment window, opened.
  static void setUpEquip(EquipCmd& w) {
    w.setPos(288, 32);
    w.setCmd("Equip", -1);
    w.setColumn(1);
    w.setColumnX(2, 0);
    w.setKind("Equip");
    w.open();
  }
  // Learns battle-only skills 0 to battle - 1 and field-only ones from 32.
  void learn(PC& pc, int battle, int field) {
    // Battle skills take ids 0 upward and field skills ids from kFieldOnly upward; learn(pc, 30,
    // 5) sets ids 0–29 and kFieldOnly to kFieldOnly + 4. It only sets flags and never clears them.
    for (int i = 0; i < battle; ++i) pc.getSkillFlags().setLearned(i, true);
    for (int i = 0; i < field; ++i) pc.getSkillFlags().setLearned(kFieldOnly + i, true);
  }
};

TEST_F(StatusWindowsTest, DetailStatusLeafsThroughTheSkillPages) {
  struct Case {
    const char* what;
    int battle, field;
    // One answer per press: -1 while the page stays open, 1 when the last page is passed. Skill
    // pages hold 24 battle or 12 field skills, so 30 battle and 5 field give two pages (30 needs
    // two pages of 24, 5 needs one of 12) and three presses in all.
    std::vector<int> answers;  // of successive decide presses
  };
  const Case cases[] = {
      {"no skills: the first decide ends it", 0, 0, {1}},
      {"thirty battle and five field skills: two skill pages", 30, 5, {-1, -1, 1}},
      {"thirteen field skills: two pages of twelve", 2, 13, {-1, -1, 1}},
      {"twenty-four battle skills fill one page", 24, 0, {-1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // learn only adds flags, so each case calls useWorld(3) before it and checks the counts
    // against this case alone.
    useWorld(3);
    learn(member(1), c.battle, c.field);
    DetailStatus w;
    setUpDetail(w);
    w.setValuable("TargetMember", 1);
    EXPECT_EQ(w.getTargetPCID(), 1);
    w.open();
    EXPECT_EQ(w.getWidth(), 24);
    EXPECT_EQ(w.getHeight(), 24);
    EXPECT_EQ(w.battleSkills().countEnable(), c.battle);
    EXPECT_EQ(w.fieldSkills().countEnable(), c.field);
    // A cursor of -1 means the battle list shows no cursor.
    EXPECT_EQ(w.battleSkills().getCursor(), -1);
    std::vector<int> answers;
    for (size_t i = 0; i < c.answers.size(); ++i) {
      // Presses alternate: even ones use kDecide and odd ones kCheck, so both keys are shown to
      // turn a page.
      press(i % 2 ? kCheck : kDecide);
      answers.push_back(w.select(-1));
    }
    EXPECT_EQ(answers, c.answers);
  }
  // On the second skill page the battle list shows its second page while
  // the one-page field list starts over.
  learn(member(1), 30, 5);
  DetailStatus w;
  setUpDetail(w);
  // "TargetPCID" names the member the same way "TargetMember" does, as the keys test also shows.
  w.setValuable("TargetPCID", 1);
  w.open();
  // Two presses come before a single select, and only one page turns: the page reads 1 afterwards.
  press(kDecide);
  press(kDecide);
  EXPECT_EQ(w.select(-1), -1);
  EXPECT_EQ(w.getStatusPage(), 1);
  press(kDecide);
  EXPECT_EQ(w.select(-1), -1);
  EXPECT_EQ(w.getStatusPage(), 2);
  EXPECT_EQ(w.battleSkills().getPage(), 1);
  EXPECT_EQ(w.fieldSkills().getPage(), 0);
  // Cancel answers -2. Up after it answers -1, so the page stays open.
  press(kCancel);
  EXPECT_EQ(w.select(-1), -2);
  press(kit::key::Up);
  EXPECT_EQ(w.select(-1), -1);
  // Closing the page also hides both skill lists.
  w.close();
  EXPECT_FALSE(w.battleSkills().isVisible());
  EXPECT_FALSE(w.fieldSkills().isVisible());
  EXPECT_FALSE(w.isVisible());
}

TEST_F(StatusWindowsTest, DetailStatusKeysAndTheirErrors) {
  DetailStatus w;
  w.setValuable("TargetMember", 2);
  EXPECT_EQ(w.getTargetPCID(), 2);
  w.setValuable("TargetPCID", 0);
  EXPECT_EQ(w.getTargetPCID(), 0);
  EXPECT_TRUE(rec().boxes().empty());
  // An unknown key adds one message box and leaves the target as it was.
  w.setValuable("Target", 1);
  ASSERT_EQ(rec().boxes().size(), 1u);
  EXPECT_EQ(utf8(rec().boxes()[0].text), utf8("DetailStatus::setValuableの引数が意味不明です"));
  EXPECT_EQ(w.getTargetPCID(), 0);
  // A member index outside the party leaves nothing to show, and the page
  // draws its panels alone.
  w.setValuable("TargetMember", 7);
  EXPECT_EQ(w.getTargetPCID(), -1);
  setUpDetail(w);
  w.open();
  w.Draw(true);
  EXPECT_TRUE(shows(64 + 32, 96 + 64, "せいべつ："));
}

TEST_F(StatusWindowsTest, DetailStatusDrawsTheWholePage) {
  PC& pc = member(1);
  pc.setMaxHp(321);
  pc.setHp(45);
  pc.setExp(1234567);
  pc.addItem(kSword);
  pc.addItem(kArmour);
  pc.addItem(kHelmet);
  // Bag slots are sword 0, armour 1, helmet 2, so equip(2) wears the helmet.
  pc.equip(0);
  pc.equip(2);  // the armour stays in the bag
  DetailStatus w;
  setUpDetail(w);
  w.setValuable("TargetMember", 1);
  w.open();
  // Whatever lay under the window must not stay in its image.
  kit::drawBox(0, 0, 812, 480, kit::rgb(90, 90, 200), true);
  w.Draw(true);
  const kit::Surface first = back();
  kit::drawBox(0, 0, 812, 480, kit::rgb(200, 90, 90), true);
  w.Draw(true);  // from the cached image
  const int x = 64, y = 96;
  const struct {
    int dx, dy;
    std::string text;
  } shown[] = {
      {0, 0, "＆＃＃＝ミレイユ＃＃＃’"},
      {48, 32, "まほうつかい"},
      {32, 64, "せいべつ：おとこ"},
      {48, 96, "レベル：　１"},
      {64, 128, "ＨＰ：　４５"},
      {64, 160, "ＭＰ：　　０"},
      {208, 192, "さいだいＨＰ：３２１"},
      {208, 320, "ＥＸ："},
      {272, 320, "２３４５６７"},
      {320, 32, intToWide(pc.getBaseStatus().getStr(), 3)},
      {320, 256, intToWide(pc.getBaseStatus().getAtk(), 3)},
      {0, 224, "＾"},
      {32, 224, "つるぎ"},
      {0, 256, "”"},  // the armour is carried, not equipped
      {0, 320, "＾"},
      {32, 320, "かぶと"},
      {192, 336, "）％％％％％％％％％％（"},
  };
  for (const auto& s : shown) {
    EXPECT_TRUE(shows(x + s.dx, y + s.dy, s.text)) << utf8(s.text);
    EXPECT_TRUE(shows(first, x + s.dx, y + s.dy, s.text)) << utf8(s.text);
  }
  EXPECT_TRUE(isBlack(x, y + 352, 384, 32));
  EXPECT_TRUE(samePixels(grab(first, x, y, 384, 384), grab(back(), x, y, 384, 384)));
  saveShot("status_page");
}

TEST_F(StatusWindowsTest, MidStatusStripsFourMembersToARow) {
  useWorld(5, {{7, 10}, {}, {}, {}, {}});
  MidStatusCmd w;
  EXPECT_EQ(w.getCmdNum(), 5);
  w.setCmd("MidStatus", -1);
  w.setPos(64, 96);
  w.setHeight(12);
  w.setColumn(-1);
  w.setColumnX(1, 0);
  // Four members of five cells each plus two edge cells make 22. The one member on row 1 makes 5 +
  // 2 = 7.
  EXPECT_EQ(w.getRowWidth(0), 22);
  EXPECT_EQ(w.getRowWidth(1), 7);
  const std::vector<std::string> row0 = {
      "ゆう　　　ミレイユ　ポロン　　ゆう　　　", "Ｈ　　７　Ｈ　１０　Ｈ　１０　Ｈ　１０　",
      "　　１０　　　１０　　　１０　　　１０　", "Ｍ　　０　Ｍ　　０　Ｍ　　０　Ｍ　　０　",
      "　　　０　　　　０　　　　０　　　　０　"};
  // makeLine(j, 0) gives the j-th text line of row 0, covering all four members side by side.
  // Member 0 shows HP 7 of 10.
  for (int j = 0; j < 5; ++j) EXPECT_EQ(utf8(w.makeLine(j, 0)), utf8(row0[j])) << j;
  EXPECT_EQ(utf8(w.makeLine(0, 1)), utf8("ミレイユ　"));

  clearScreen();
  w.Draw(false);
  // Row 1 stands twelve cells lower, seven cells wide.
  EXPECT_TRUE(shows(64, 96, "＆" + repeatStr("＃", 20) + "’"));
  EXPECT_TRUE(shows(64, 96 + 192, "＆＃＃＃＃＃’"));
  EXPECT_TRUE(shows(64 + 16, 96 + 80, "　ーーー　　ーーー　　ーーー　　ーーー　"));
  EXPECT_TRUE(shows(64 + 16, 96 + 192 + 144, "　ーーー　"));
  EXPECT_TRUE(shows(64 + 16, 96 + 32, row0[0]));
  EXPECT_TRUE(shows(64 + 16, 96 + 192 + 64, "Ｈ　１０　"));
  // This is the last cell of row 1's box: cell 6 across (96 / 16) and cell 11 down (176 / 16).
  EXPECT_TRUE(shows(64 + 96, 96 + 192 + 176, "（"));
}

// The bag is herb, sword, long sword, armour, and equip(2) wears the long sword. The part is the
// type plus 2.
TEST_F(StatusWindowsTest, EquipTypeSetsTitleKindAndCursor) {
  PC& pc = member(0);
  for (int id : {kHerb, kSword, kLongSword, kArmour}) pc.addItem(id);
  pc.equip(2);
  EquipCmd w;
  setUpEquip(w);
  w.setObject(&pc.getItemBox());
  w.setValuable("TargetMember", 0);
  struct Case {
    int type;
    const char* title;
    int position;
    const char* kind;
    int part;
    int cursor;
    const char* underCursor;
  };
  // The cursor lands on the worn item: row 1 among the weapons. With nothing of the type worn, it
  // lands on the "なにももたない" row. Type 9 keeps the settings of type 4.
  const Case cases[] = {
      {0, "BUき＃", 4, "Equip_W", 2, 1, "ほのおのつるぎのうち"},
      {1, "よろい", 4, "Equip_A", 3, 1, "なにももたない"},
      {2, "たて＃", 4, "Equip_S", 4, 0, "なにももたない"},
      {3, "かBUと", 4, "Equip_H", 5, 0, "なにももたない"},
      {4, "そうしょくひん", 1, "Equip_R", 6, 0, "なにももたない"},
      {9, "そうしょくひん", 1, "Equip_R", 6, 0, "なにももたない"},  // changes nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    w.setValuable("EquipType", c.type);
    EXPECT_EQ(utf8(w.getTitle()), utf8(c.title));
    EXPECT_EQ(w.getTitlePos(), c.position);
    EXPECT_EQ(w.getKind(), c.kind);
    EXPECT_EQ(w.getEquipPart(), c.part);
    EXPECT_EQ(w.getCursor(), c.cursor);
    EXPECT_EQ(utf8(w.getLabel(w.getCursor())), utf8(c.underCursor));
  }
  // An unknown key ends through kit::FatalExit. ADD_FAILURE runs only if no exception is thrown.
  try {
    w.setValuable("Member", 0);
    ADD_FAILURE() << "not fatal";
  } catch (const kit::FatalExit& e) {
    EXPECT_EQ(e.reason, "EquipCmd::setValue(std::string str,void *obj)");
  }
}

TEST_F(StatusWindowsTest, EquipSelectAnswersTheSlotAndDrawsAtFixedPlaces) {
  PC& pc = member(1);
  for (int id : {kHerb, kSword, kLongSword}) pc.addItem(id);
  pc.equip(2);
  ASSERT_GT(pc.getEquipStatus().getAtk(), 0);
  EquipCmd w;
  setUpEquip(w);
  w.setValuable("TargetMember", 1);
  // select binds the member's bag itself.
  w.setValuable("EquipType", 0);
  // With no key pressed, select answers -1 and binds the member's bag as the window's object.
  EXPECT_EQ(w.select(1), -1);
  EXPECT_EQ(w.getObject(), &pc.getItemBox());
  w.setValuable("EquipType", 0);
  EXPECT_EQ(w.getCursor(), 1);
  // Rows are two cells apart (y 64, 96, 128), and the frame spans y 32 to 160. That is 128 / 16 =
  // 8 cells.
  EXPECT_EQ(w.getHeight(), 8);  // three listed items

  clearScreen();
  w.Draw(false);
  EXPECT_TRUE(shows(96, 64, "＆＃＃＃＃＃＃＃＃＃＃’"));
  EXPECT_TRUE(shows(128, 96, "こうげきカ：" + intToWide(pc.getEquipStatus().getAtk(), 3)));
  EXPECT_TRUE(shows(144, 128, "しゅびカ：" + intToWide(pc.getEquipStatus().getDef(), 3)));
  // The title stands in the gap of the top edge, from cell 5.
  EXPECT_TRUE(shows(288, 32, "＆＃＃＃＃BUき＃＃＃＃’"));
  EXPECT_TRUE(shows(288, 64, "”"));
  EXPECT_TRUE(shows(320, 64, "つるぎ"));
  // The equipped one's mark over the edge, then the steady cursor.
  EXPECT_TRUE(shows(288, 96, "＾｝ほのおのつるぎのうち"));
  EXPECT_TRUE(shows(320, 128, "なにももたない"));
  EXPECT_TRUE(shows(288, 144, "）％％％％％％％％％％（"));
  EXPECT_TRUE(isBlack(480, 32, 1, 128));  // the box reaches one pixel past the frame

  struct Step {
    int key;
    int answer;
  };
  // A decide answers a bag slot, not a row. The cursor starts on the long sword (row 1, slot 2).
  // Down takes it to the "nothing" row, and a second Down puts it on the sword (row 0, slot 1),
  // which decide then answers.
  const Step steps[] = {{kDecide, 2},         {kit::key::Down, -1}, {kCheck, 8},
                        {kit::key::Down, -1}, {kDecide, 1},         {kCancel, -2}};
  for (const Step& s : steps) {
    press(s.key);
    EXPECT_EQ(w.select(1), s.answer) << s.key;
  }
}

}  // namespace
