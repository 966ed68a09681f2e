// What each of the field menus' 49 window slots holds once the set is built:
// name, kind, title, place, size, columns and paging, the listed labels of
// the fixed menus, the home positions and the status menu's two entries that
// follow the party.
#include <gtest/gtest.h>

#include "field_commands_fixture.h"
#include "menus/lite_msg_cmd.h"
#include "menus/soft_keyboard_cmd.h"

namespace test {
namespace {

// Adds to the fixture a way to read a built window's listed labels.
class FieldMenuSlotsTest : public FieldMenuTest {
 protected:
  // The labels of the listed items, in list order.
  std::vector<std::string> listed(int slot) {
    std::vector<std::string> out;
    MetaCmd& w = window(slot);
    // Reads only the first countEnable() labels, so items left disabled drop out of the list; each
    // label passes through utf8() so it compares with texts() as plain strings.
    for (int k = 0; k < w.countEnable(); ++k) out.push_back(utf8(w.getLabel(k)));
    return out;
  }
};

// Marks only the width, height, columns and columnX fields as skipped. Name, kind, titlePos, x, y
// and pageSize are always compared, and a null title is what skips the title.
constexpr int kAny = -99;  // not checked

TEST_F(FieldMenuSlotsTest, EverySlotHasItsNameKindTitlePlaceSizeAndColumns) {
  // One slot's expected build. columnX is checked only for column 0; the later columns of slots 48
  // and 0 are checked after the loop.
  struct Row {
    int slot;
    const char* name;
    const char* kind;
    const char* title;  // null: not checked
    int titlePos;
    int x, y;
    int width, height;
    int columns, columnX;
    int pageSize;
  };
  // Slots 16, 17, 18 and 31 have no name and stand at 0,0 with width 0. Slot 43 is also unnamed,
  // but with a 2 by 4 size.
  const Row rows[] = {
      {0, "MainCmd", "normal", "コマンdo", 4, 64, 32, 12, 8, 2, 2, -1},
      {1, "FSL", "FSL", nullptr, 1, 176, 320, 17, 8, -1, 1, -1},
      {2, "GoldWnd", "GoldWnd", "", -1, 320, 32, 8, 4, 1, 1, -1},
      {3, "InputNumber", "Number", "", -1, 320, 96, 8, 4, kAny, kAny, -1},
      {4, "InputWord", "SoftKeyboard", "", -1, 64, 128, 24, 14, 10, 2, -1},
      {5, "WhoUseSkill", "MemberSel", "じゅもん", 3, 128, 64, 10, kAny, 1, 3, -1},
      {6, "Skill", "Skill_F", "", -1, 288, 64, 10, 18, 1, 2, 8},
      {7, "StatusSub", "normal", "つよさ", 4, 32, 96, 10, kAny, 1, 3, -1},
      {8, "StatusWho", "MemberSel", "", -1, 96, 128, 8, kAny, 1, 2, -1},
      {9, "DetailStatus", "DetailStatus", "", -1, 64, 96, kAny, kAny, -1, kAny, 0},
      {10, "MidStatus", "normal", "", -1, 64, 96, kAny, 12, -1, 1, -1},
      {11, "SortParty", "SortParty", "", -1, 96, 160, 8, kAny, 1, 2, -1},
      {12, "ReplaceParty", "ReplaceParty", "", -1, 96, 160, 8, kAny, 1, 2, -1},
      {13, "WhoUseItem", "MemberSel", "どうぐ", 3, 128, 96, 10, kAny, 1, 3, -1},
      {14, "ItemBox", "ItemBox", "", -1, 288, 32, 12, 18, 1, 2, -1},
      {15, "HowItem", "normal", "DOうする", 1, 64, 192, 6, kAny, 1, 2, -1},
      {16, "", "normal", "", -1, 0, 0, 0, kAny, 1, 1, -1},
      {17, "", "normal", "", -1, 0, 0, 0, kAny, 1, 1, -1},
      {18, "", "normal", "", -1, 0, 0, 0, kAny, 1, 1, -1},
      {19, "WhoUseItem", "MemberSel", "そうび", 4, 32, 128, 10, kAny, 1, 3, -1},
      {20, "Equip", "Equip", "", -1, 288, 32, kAny, kAny, 1, 2, -1},
      {21, "UseTo", "MemberSel", "DAれに", 2, 64, 16, 8, kAny, 1, 2, -1},
      {22, "Teleport", "Teleport", "", -1, 160, 256, 11, kAny, 1, 2, 5},
      {23, "MemberSel_1", "MemberSel", "", -1, 320, 96, 8, kAny, 1, 2, -1},
      {24, "ItemSelect", "ItemBox", "", -1, 288, 32, 12, 18, 1, 2, -1},
      {25, "ItemCloak", "ItemCloak", "", -1, 320, 32, 12, 18, 1, 2, 8},
      {26, "DivSelect", "normal", "", -1, 320, 96, kAny, kAny, 1, 2, -1},
      {27, "YesNo", "normal", "", -1, 320, 96, 6, kAny, 1, 2, -1},
      {28, "ShopHow", "normal", "", -1, 320, 96, 8, kAny, 1, 2, -1},
      {29, "ShopList", "ShopList", "", -1, 32, 32, 18, kAny, 1, 2, -1},
      {30, "ShopWho", "MemberSel", "", -1, 320, 96, 8, kAny, 1, 2, -1},
      {31, "", "normal", "", -1, 0, 0, 0, kAny, 1, 1, -1},
      {32, "ShopSell", "ItemBox", "", -1, 320, 32, 12, kAny, 1, 2, -1},
      {33, "PubMenu", "normal", "", -1, 288, 96, 12, kAny, 1, 2, -1},
      {34, "PubList", "PubList", "", -1, 64, 64, 24, kAny, 1, 2, 6},
      {35, "PubParty", "MemberSel", "", -1, 320, 96, 8, kAny, 1, 2, -1},
      {36, "TDisitemWho", "MemberSel", "", -1, 320, 96, 8, kAny, 1, 2, -1},
      {37, "TDisitemWhat", "ItemBox", "", -1, 320, 32, 12, kAny, 1, 2, -1},
      {38, "ChurchMenu", "normal", "", -1, 320, 96, 10, kAny, 1, 2, -1},
      {39, "ChurchWho", "MemberSel", "", -1, 320, 96, 8, kAny, 1, 2, -1},
      {40, "ChangeWho", "MemberSel", "", -1, 320, 96, 8, kAny, 1, 2, -1},
      {41, "JobWhat", "JobList", "", -1, 320, 32, 9, kAny, 1, 2, 6},
      // Placed by the centre of the map picture; no map yet.
      {42, "Map", "normal", "", -1, 254, 238, kAny, kAny, 1, 1, -1},
      {43, "", "normal", "", -1, 0, 0, 2, 4, 1, 1, -1},
      {44, "Setup", "normal", "せってい", 2, 64, 64, 12, kAny, 1, 2, -1},
      {45, "MD_Contents", "MD_Contents", "モンスターずかん", 4, 32, 96, 15, kAny, 1, 2, 10},
      {46, "MD_Page", "MD_Page", "", -1, 64, 32, 25, 24, -1, 14, 0},
      {47, "SetupMemCmd", "SetupMemCmd", "コマンドいち", 2, 64, 128, 11, kAny, 1, 2, -1},
      {48, "SetupMsgSpd", "normal", "ひょうじそくど", 2, 64, 160, 18, 4, 8, 2, -1},
  };
  // ASSERT rather than EXPECT: the table lists slots 0 to 48, so with any other count its checks
  // would not describe the whole set.
  ASSERT_EQ(cmds().getCmdCount(), 49);
  for (const Row& r : rows) {
    // Tags each failure with the row's slot, since all 49 rows share one test body.
    SCOPED_TRACE(r.slot);
    MetaCmd& w = window(r.slot);
    EXPECT_EQ(utf8(w.getName()), utf8(r.name));
    EXPECT_EQ(w.getKind(), r.kind);
    // An empty string is still compared; only nullptr, as in slot 1, skips the title.
    if (r.title) {
      EXPECT_EQ(utf8(w.getTitle()), utf8(r.title));
    }
    EXPECT_EQ(w.getTitlePos(), r.titlePos);
    EXPECT_EQ(w.getX(), r.x);
    EXPECT_EQ(w.getY(), r.y);
    if (r.width != kAny) {
      EXPECT_EQ(w.getWidth(), r.width);
    }
    if (r.height != kAny) {
      EXPECT_EQ(w.getHeight(), r.height);
    }
    if (r.columns != kAny) {
      EXPECT_EQ(w.getColumn(), r.columns);
    }
    if (r.columnX != kAny) {
      EXPECT_EQ(w.getColumnX(0), r.columnX);
    }
    EXPECT_EQ(w.getPageSize(), r.pageSize);
    // Only the keyboard (slot 4) and slot 25 show their disabled items; every other slot must
    // answer false.
    EXPECT_EQ(w.isShowDisabled(), r.slot == 25 || r.slot == 4);
    // Building the set leaves every window hidden; opening is a separate step.
    EXPECT_FALSE(w.isVisible());
  }
  // The speed digits stand at cells 2, 4, ..., 16 of one row.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(window(48).getColumnX(i), 2 * i + 2);
  // The main menu's second column is at cell 7 and its first at cell 2 (from the table), giving
  // the two-column layout.
  EXPECT_EQ(window(0).getColumnX(1), 7);
}

TEST_F(FieldMenuSlotsTest, FixedMenusListTheirLabelsAndKindsTheirData) {
  EXPECT_EQ(listed(0), texts({"はなす", "じゅもん", "つよさ", "どうぐ", "そうび", "しらべる"}));
  // No monster book and no adventure note yet.
  EXPECT_EQ(listed(7), texts({"つよさをみる", "じょうたい", "ならびかた", "まんたん"}));
  // "みる" is not listed until a handler enables it.
  EXPECT_EQ(listed(15), texts({"つかう", "そうび", "わたす", "すてる"}));
  EXPECT_EQ(listed(27), texts({"はい", "いいえ"}));
  EXPECT_EQ(listed(28), texts({"かいにきた", "うりにきた", "やめる"}));
  EXPECT_EQ(listed(33), texts({"なかまを　くわえる", "なかまと　わかれる", "めいぼを　みる"}));
  EXPECT_EQ(listed(38), texts({"おいのりをする", "おつげをきく", "いきかえらせる", "どくのちりょう",
                               "のろいをとく", "やめる"}));
  EXPECT_EQ(listed(44), texts({"コマンドいち", "ひょうじそくど"}));
  EXPECT_EQ(listed(47), texts({"いどう　　いち", "せんとう　いち", "おわる"}));
  EXPECT_EQ(listed(48), texts({"１", "２", "３", "４", "５", "６", "７", "８"}));
  // Eight empty options, all listed, none counted.
  EXPECT_EQ(listed(26), std::vector<std::string>(8, ""));
  EXPECT_EQ(cmds().getDivCount(), 0);

  // Kinds read their data: the strip's three rows, the gold, the members,
  // the tavern roster, the monster book, the keyboard.
  EXPECT_EQ(window(1).countEnable(), 3);
  // The gold label is read from the world's gold, 1000 in the fixture.
  EXPECT_EQ(listed(2), texts({"Ｇ　１０００"}));
  EXPECT_EQ(listed(23), texts({"ゆう", "ミレイユ", "ポロン"}));
  EXPECT_EQ(window(34).countEnable(), 1);
  EXPECT_EQ(listed(45).size(), 4u);
  // 54 keys are enabled on the keyboard.
  EXPECT_EQ(window(4).countEnable(), 54);
  // The cast relies on slot 4 being built as a SoftKeyboardCmd; the input length limit is 4.
  EXPECT_EQ(static_cast<SoftKeyboardCmd&>(window(4)).getMaxLength(), 4);
  EXPECT_EQ(window(46).getCmdNum(), 11);
  // The destinations are counted from the bound list; none is registered.
  EXPECT_EQ(window(22).getCmdNum(), 3);
  // Pointer identity: the window is bound to the world's own teleport list, not to a copy.
  EXPECT_EQ(window(22).getObject(), &world().getTeleportList());
  EXPECT_EQ(window(22).countEnable(), 0);
  EXPECT_EQ(window(29).getObject(), &cmds().getShopList());
  EXPECT_EQ(window(11).getObject(), &world());
  EXPECT_EQ(window(12).getObject(), &world());
  // The divider menu is built with no bound object, which agrees with its zero div count.
  EXPECT_EQ(window(26).getObject(), nullptr);
  // Slot 43's window is a LiteMsgCmd and starts with no text.
  EXPECT_EQ(static_cast<LiteMsgCmd&>(window(43)).getText(), "");
}

TEST_F(FieldMenuSlotsTest, ScriptWindowsGoBackToTheirHomePositions) {
  const struct {
    int slot;
    int x, y;
  } homes[] = {{23, 320, 96}, {26, 320, 96}, {27, 320, 96}, {41, 320, 32}, {43, 320, 48}};
  for (const auto& h : homes) {
    SCOPED_TRACE(h.slot);
    // 160,80 differs from every home, so a restore that left the position alone would fail.
    window(h.slot).setPos(160, 80);
    window(h.slot).restoreHomePos();
    EXPECT_EQ(window(h.slot).getX(), h.x);
    EXPECT_EQ(window(h.slot).getY(), h.y);
  }
}

TEST_F(FieldMenuSlotsTest, StatusMenuListsTheBookAndNoteWhileThePartyOwnsThem) {
  world().setMonsDic(true);
  // Setting state 7 again rebuilds the status list, so the flag change is read. Without it the
  // list keeps its four entries.
  cmds().setActCmd(7);
  EXPECT_EQ(listed(7).size(), 5u);
  EXPECT_EQ(listed(7)[4], utf8("まものずかん"));
  // The adventure note alone: its entry still answers as item 5.
  world().setMonsDic(false);
  world().setAdvNote(true);
  cmds().setActCmd(7);
  EXPECT_EQ(listed(7)[4], utf8("たびのきろく"));
  EXPECT_EQ(pick(4), 0);
  EXPECT_EQ(cmds().getEntry(), 5);
  // The entry reaches an unbuilt handler, which reports through an error box and does not leave
  // the menu.
  EXPECT_EQ(errorBoxes(), texts({"まだ実装していない！"}));
  // State 7 stays current after the error, so the status menu is still open.
  EXPECT_EQ(cmds().getActCmd(), 7);
}

}  // namespace
}  // namespace test
