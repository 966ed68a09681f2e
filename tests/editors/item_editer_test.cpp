// The item editors driven by scripted steps: the list's two pages and their
// scroll stops, edits applied to the entry a row shows, texts refused that
// the item cannot take, the restriction bits flipped by pixel, the single-item editor opened
// from the list (its fields, wrapping and applying), tables of fewer items
// than rows, and the skill editor window.
#include "editors/item_editer.h"

#include <gtest/gtest.h>

#include "data/attribute_table.h"
#include "data/item_list.h"
#include "data/item_type_list.h"
#include "data/skill_list.h"
#include "editors/editer_fixture.h"
#include "editors/item_editer_separate.h"
#include "editors/skill_editer.h"
#include "kit/end_check.h"
#include "kit/input.h"
#include "kit/system.h"

namespace {

namespace ui = kit::ui;
namespace ed = test::editers;
using Sep = ItemEditerSeparate;

constexpr char kList[] = "アイテム編集";
constexpr char kSingle[] = "アイテムの編集";
constexpr int kFirstRowY = 48;

// Control ids of an item row and a type row.
int nameId(int row) { return 10 + row; }
int buyId(int row) { return 130 + row; }
int sellId(int row) { return 150 + row; }
int kanaId(int row) { return 230 + row; }

class ItemEditerTest : public ed::EditerTest {
 protected:
  void SetUp() override {
    EditerTest::SetUp();
    writeTables(25, 100);
  }
  static std::string text(const FrameWnd& w, int id) {
    return ui::getWindowText(ui::getControl(w.getHwnd(), id));
  }
  Item* item(int id) { return ItemList::getInstance()->getItem(id); }
  // The row's label texts: ID and restriction.
  static std::string idLabel(ItemEditer& e, int row) { return e.getLabel(12 + 4 * row)->getText(); }
  static std::string restriction(ItemEditer& e, int row) {
    return e.getLabel(12 + 4 * row + 1)->getText();
  }
};

TEST_F(ItemEditerTest, PagesStopAtTheLastItemsAndTheLastTypes) {
  ItemEditer list(nullptr);
  tools().then([&] {
    EXPECT_EQ(list.getPage(), ItemEditer::kItemPage);
    EXPECT_TRUE(ui::isWindowVisible(ui::getControl(list.getHwnd(), nameId(0))));
    EXPECT_FALSE(ui::isWindowVisible(ui::getControl(list.getHwnd(), kanaId(0))));
    EXPECT_EQ(text(list, nameId(0)), "どうぐ0");
  });
  tools().scroll(kList, ui::Bar::Vertical, ui::scroll::Bottom);
  tools().then([&] {
    EXPECT_EQ(list.getFirstItem(), 80);
    EXPECT_EQ(idLabel(list, 0), "80");
    EXPECT_EQ(text(list, nameId(19)), "どうぐ99");
    EXPECT_EQ(text(list, buyId(19)), "990");
  });
  tools().click(kList, ItemEditer::kTypePage);
  tools().then([&] {
    EXPECT_FALSE(ui::isWindowVisible(ui::getControl(list.getHwnd(), nameId(0))));
    EXPECT_TRUE(ui::isWindowVisible(ui::getControl(list.getHwnd(), kanaId(0))));
    EXPECT_FALSE(list.getLabel(12)->isVisible());
    EXPECT_EQ(list.getFirstType(), 0) << "a page switch does not refill";
  });
  tools().scroll(kList, ui::Bar::Vertical, ui::scroll::Bottom);
  tools().then([&] {
    EXPECT_EQ(list.getFirstType(), ItemEditer::kLastFirstType);
    EXPECT_EQ(text(list, kanaId(19)), "しゅるい63");
    EXPECT_EQ(list.getFirstItem(), 80);
  });
  tools().close(kList);
  list.doModal();
}

TEST_F(ItemEditerTest, RowsEditTheEntryTheyShowWhateverTheOtherPageDid) {
  ItemEditer list(nullptr);
  tools().scroll(kList, ui::Bar::Vertical, ui::scroll::ThumbPosition, 50);
  tools().click(kList, ItemEditer::kTypePage);
  tools().scroll(kList, ui::Bar::Vertical, ui::scroll::ThumbPosition, 10);
  retype(kList, kanaId(0), "あたらしい");
  tools().click(kList, ItemEditer::kItemPage);
  retype(kList, buyId(0), "777");
  tools().choose(kList, 30, 3);  // row 0's type
  tools().click(kList, 70);      // row 0's curse box
  tools().focus(kList, nameId(1));
  tools().then([&] {
    EXPECT_EQ(item(50)->getBuyPrice(), 777) << "row 0 still shows item 50";
    EXPECT_EQ(item(50)->getItemType(), 3);
    EXPECT_TRUE(item(50)->isCursed());
    EXPECT_EQ(item(10)->getBuyPrice(), 100);
    EXPECT_EQ(ItemTypeList::getInstance()->getType(10)->getKanaName(), "あたらしい");
  });
  tools().close(kList);
  list.doModal();
}

TEST_F(ItemEditerTest, ABoxIsAppliedOnLeavingItOrRefusedNamingTheField) {
  struct Case {
    int id;
    std::string typed;
    std::string box;  // "" when taken
  };
  std::string pasted;  // a page pasted into the name: the box quotes its start
  for (int i = 0; i < 2000; ++i) pasted += "あ";
  const Case cases[] = {
      {nameId(2), "abcdefghijklmnopq", ""},  // 17 bytes: the field's width
      {nameId(2), pasted,
       "名前「" + pasted.substr(0, 60) + "…」は長すぎます（半角17文字、全角8文字まで）。"},
      {nameId(2), "あいうえおかきくけこ",
       "名前「あいうえおかきくけこ」は長すぎます（半角17文字、全角8文字まで）。"},
      {buyId(2), "-5", "買値に負の数「-5」は使えません。0以上の数字だけを入れてください。"},
      {buyId(2), "12a", "買値「12a」は数ではありません。0以上の数字だけを入れてください。"},
      {buyId(2), "35", ""},
  };
  for (const Case& c : cases) {
    hb().clearBoxes();
    item(2)->setName("どうぐ2");
    item(2)->setBuyPrice(20);
    ItemEditer list(nullptr);
    retype(kList, c.id, c.typed);
    tools().then([&] { EXPECT_EQ(item(2)->getName(), "どうぐ2") << "not yet applied"; });
    tools().focus(kList, c.id == buyId(2) ? nameId(2) : buyId(2));
    tools().then([&] {
      EXPECT_EQ(text(list, c.id), c.box.empty() ? c.typed : c.id == buyId(2) ? "20" : "どうぐ2")
          << "a refused box shows what the item keeps";
    });
    tools().close(kList);
    list.doModal();
    const std::string stored = c.id == buyId(2) ? std::to_string(item(2)->getBuyPrice())
                                                : item(2)->getName();
    EXPECT_EQ(stored, c.box.empty() ? c.typed : c.id == buyId(2) ? "20" : "どうぐ2")
        << test::utf8(c.typed);
    EXPECT_EQ(boxTexts(), c.box.empty() ? std::vector<std::string>{}
                                        : std::vector<std::string>{c.box});
  }
}

TEST_F(ItemEditerTest, TheSingleItemEditorRefusesANegativePriceAndAsksOnClosing) {
  Sep single(nullptr, 3);
  // The boxes in turn: the refusal, then the two questions: Cancel, then OK.
  for (auto answer : {kit::BoxAnswer::Ok, kit::BoxAnswer::Cancel, kit::BoxAnswer::Ok})
    hb().queueBoxAnswer(answer);
  retype(kSingle, Sep::kBuyId, "-100");
  tools().click(kSingle, Sep::kNextId);
  tools().then([&] { EXPECT_EQ(single.getItemIndex(), 3) << "it stays, to be mended"; });
  tools().click(kSingle, Sep::kEndId);
  tools().then([&] { EXPECT_TRUE(ui::findWindow(kSingle)); });
  retype(kSingle, Sep::kNameId, "べつのなまえ");
  tools().close(kSingle);
  single.doModal();
  EXPECT_EQ(item(3)->getBuyPrice(), 30) << "a buyer is never paid";
  EXPECT_EQ(item(3)->getName(), "どうぐ3") << "the window's edits were dropped";
  const std::string refused = "買値に負の数「-100」は使えません。0以上の数字だけを入れてください。";
  const std::string asked = refused + "\n\n編集の結果を破棄して閉じますか？";
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{refused, asked, asked}));
}

TEST_F(ItemEditerTest, ASellPriceOfMinusOneIsTakenAndOtherNegativesAreRefused) {
  // Item 0 costs nothing: it loads with the sell price -1 (it cannot be sold).
  ASSERT_EQ(item(0)->getSellPrice(), -1);
  const int sell2 = item(2)->getSellPrice();
  {
    ItemEditer list(nullptr);
    tools().focus(kList, sellId(0));
    tools().focus(kList, sellId(1));  // moving through such a cell asks nothing
    retype(kList, sellId(1), "-1");
    tools().focus(kList, nameId(1));
    retype(kList, sellId(2), "-2");
    tools().focus(kList, nameId(2));
    tools().close(kList);
    list.doModal();
  }
  EXPECT_EQ(item(0)->getSellPrice(), -1);
  EXPECT_EQ(item(1)->getSellPrice(), -1);
  EXPECT_EQ(item(2)->getSellPrice(), sell2);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"売値「-2」は範囲の外です。-1以上の数を入れて"
                                                 "ください。（-1は売れない品の印です）"});

  // The single-item editor on such an item keeps a name typed into it.
  hb().clearBoxes();
  Sep single(nullptr, 0);
  retype(kSingle, Sep::kNameId, "かぎ");
  tools().close(kSingle);
  single.doModal();
  EXPECT_EQ(item(0)->getName(), "かぎ");
  EXPECT_EQ(item(0)->getSellPrice(), -1);
  EXPECT_TRUE(hb().boxes().empty());
}

TEST_F(ItemEditerTest, ClosingTheGameWindowWhileTheEditorIsOpenAsks) {
  // The item editors store nothing in a file: ending the game loses their
  // edits, so a close of the game window asks first.
  const std::string question =
      "編集中のウィンドウがあります。\nゲームを終了しますか？（保存していない編集は失われます）";
  {
    ItemEditer list(nullptr);
    tools().then([&] { hb().requestClose(); });
    tools().then([&] { EXPECT_TRUE(ui::findWindow(kList)) << "No: the editor stays"; });
    tools().close(kList);
    list.doModal();  // the box's default answer is No
    EXPECT_EQ(boxTexts(), std::vector<std::string>{question});
    EXPECT_FALSE(kit::mustEnd());
  }
  hb().clearBoxes();
  {
    // Yes then asks the game's end check (unsaved map edits): its no plays on.
    int asked = 0;
    kit::setEndCheck([&] {
      ++asked;
      return false;
    });
    ItemEditer list(nullptr);
    tools().then([&] { hb().requestClose(); });
    tools().then(
        [&] { EXPECT_TRUE(ui::findWindow(kList)) << "the end check's no: the editor stays"; });
    tools().close(kList);
    hb().queueBoxAnswer(kit::BoxAnswer::Yes);
    list.doModal();
    kit::setEndCheck(nullptr);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{question});
    EXPECT_FALSE(kit::mustEnd());
  }
  hb().clearBoxes();
  ItemEditer list(nullptr);
  tools().then([&] { hb().requestClose(); });
  hb().queueBoxAnswer(kit::BoxAnswer::Yes);
  try {
    list.doModal();
    ADD_FAILURE() << "Yes did not end the game";
  } catch (const kit::FatalExit& e) {
    EXPECT_EQ(e.code, 0);
  }
  EXPECT_EQ(boxTexts(), std::vector<std::string>{question});
}

TEST_F(ItemEditerTest, AClickInTheRestrictionColumnFlipsTheBitUnderIt) {
  struct Case {
    int dx;
    int mask;  // item 3 starts with 63
    std::string label;
  };
  const Case cases[] = {
      {0, 62, "-FOMFO"},  {8, 61, "M-OMFO"},  {15, 61, "M-OMFO"},
      {40, 31, "MFOMF-"}, {48, 63, "MFOMFO"}, {59, 63, "MFOMFO"},
  };
  for (const Case& c : cases) {
    item(3)->setSexMask(63);
    ItemEditer list(nullptr);
    tools().clickAt(kList, 300 + c.dx, kFirstRowY + 24 * 3 + 10);
    tools().then([&] {
      EXPECT_EQ(item(3)->getSexMask(), c.mask) << "x + " << c.dx;
      EXPECT_EQ(restriction(list, 3), c.label) << "x + " << c.dx;
      EXPECT_EQ(item(2)->getSexMask(), 63);
    });
    tools().close(kList);
    list.doModal();
  }
  EXPECT_EQ(ItemEditer::restrictionText(0), "------");
  EXPECT_EQ(ItemEditer::restrictionText(9), "M--M--");
}

TEST_F(ItemEditerTest, TheSingleItemEditorShowsStepsAndAppliesToTheList) {
  ItemEditer list(nullptr);
  tools().clickAt(kList, 10, kFirstRowY + 24 * 7 + 5);  // item 7's ID column
  tools().then([&] {
    ui::Handle single = ui::findWindow(kSingle);
    ASSERT_TRUE(single);
    EXPECT_TRUE(ui::isChecked(ui::getControl(single, Sep::kNoDiscardId))) << "捨てられない";
    EXPECT_FALSE(ui::isChecked(ui::getControl(single, Sep::kCurseId))) << "呪い";
    EXPECT_EQ(ui::getWindowText(ui::getControl(single, Sep::kNameId)), "どうぐ7");
    EXPECT_EQ(ui::comboSelection(ui::getControl(single, Sep::kTimingId)), 3) << "両方";
    EXPECT_EQ(ui::comboSelection(ui::getControl(single, Sep::kEffectKindId)), 0) << "no effect";
  });
  retype(kSingle, Sep::kNameId, "まほうのつえ");
  retype(kSingle, Sep::kBuyId, "1500");
  tools().click(kSingle, Sep::kCurseId);
  tools().click(kSingle, Sep::kUseSexId + 1);           // female may no longer use it
  tools().choose(kSingle, Sep::kTimingId, 1);           // battle only
  tools().choose(kSingle, Sep::kEffectKindId + 4, 12);  // second equip effect: kind 11
  retype(kSingle, Sep::kEffectKindId + 6, "[Lv]*2");
  tools().click(kSingle, Sep::kEndId);
  tools().then([&] {
    EXPECT_FALSE(ui::findWindow(kSingle));
    EXPECT_EQ(text(list, nameId(7)), "まほうのつえ") << "the list shows the new values at once";
    EXPECT_EQ(text(list, buyId(7)), "1500");
    EXPECT_EQ(restriction(list, 7), "MFOM-O");
    EXPECT_TRUE(kit::textInputOn()) << "text input is back on for the list";
  });
  tools().close(kList);
  list.doModal();

  const Item* changed = item(7);
  EXPECT_EQ(changed->getName(), "まほうのつえ");
  EXPECT_EQ(changed->getBuyPrice(), 1500);
  EXPECT_TRUE(changed->isCursed());
  EXPECT_TRUE(changed->isNoDiscard());
  EXPECT_EQ(changed->getSexMask(), 63 - 16);
  EXPECT_EQ(changed->getFlags(), 1);
  EXPECT_EQ(changed->getEquipEffect(1), 11);
  EXPECT_EQ(changed->getEquipEffectArg(1, 1), "[Lv]*2");
  EXPECT_EQ(changed->getEquipEffect(0), -1);
}

// The single-item window applies its six sex boxes and keeps the bits of the
// item's sex mask past them.
TEST_F(ItemEditerTest, TheSingleItemWindowKeepsTheSexBitsItHasNoBoxFor) {
  item(7)->setSexMask(63 | 1 << 8);
  Sep single(nullptr, 7);
  tools().click(kSingle, Sep::kUseSexId + 1);  // female may no longer use it
  tools().close(kSingle);
  single.doModal();
  EXPECT_EQ(item(7)->getSexMask(), (63 - 16) | 1 << 8);
}

// A name typed into a row and not yet left counts as soon as the row's ID
// cell or its "制限" cell is clicked: the single-item editor shows it, and
// the list keeps it after that window closes or the bit flips.
TEST_F(ItemEditerTest, ANameTypedAndNotLeftCountsWhenTheRowIsClicked) {
  ItemEditer list(nullptr);
  retype(kList, nameId(7), "あたらしいな");
  tools().clickAt(kList, 10, kFirstRowY + 24 * 7 + 5);  // item 7's ID cell
  tools().then([&] {
    ui::Handle single = ui::findWindow(kSingle);
    ASSERT_TRUE(single);
    EXPECT_EQ(ui::getWindowText(ui::getControl(single, Sep::kNameId)), "あたらしいな");
  });
  tools().click(kSingle, Sep::kEndId);
  tools().then([&] {
    EXPECT_EQ(text(list, nameId(7)), "あたらしいな");
    EXPECT_EQ(item(7)->getName(), "あたらしいな");
  });
  retype(kList, nameId(8), "もうひとつ");
  tools().clickAt(kList, 300 + 1, kFirstRowY + 24 * 8 + 10);  // item 8's male bit
  tools().then([&] {
    EXPECT_EQ(text(list, nameId(8)), "もうひとつ");
    EXPECT_EQ(item(8)->getName(), "もうひとつ");
    EXPECT_EQ(item(8)->getSexMask(), 62);
  });
  tools().close(kList);
  list.doModal();
  EXPECT_EQ(item(7)->getName(), "あたらしいな");
  EXPECT_EQ(item(8)->getName(), "もうひとつ");
}

// What is typed in a row belongs to the item the row showed when it was
// typed: a name typed in row 0 and not left, then the list scrolled a line,
// is item 0's, and item 1 (row 0 now) keeps its own. A text the list refuses
// stops a click on a restriction bit: no bit flips, and the box it names
// has the focus back, to be typed in again.
TEST_F(ItemEditerTest, TypedTextCountsBeforeAScrollAndARefusedOneStopsABitsClick) {
  ItemEditer list(nullptr);
  retype(kList, nameId(0), "あたらしいな");
  tools().scroll(kList, ui::Bar::Vertical, ui::scroll::LineDown);
  tools().then([&] {
    EXPECT_EQ(item(0)->getName(), "あたらしいな");
    EXPECT_EQ(item(1)->getName(), "どうぐ1");
    EXPECT_EQ(text(list, nameId(0)), "どうぐ1") << "row 0 shows item 1 now";
  });
  tools().scroll(kList, ui::Bar::Vertical, ui::scroll::LineUp);
  item(8)->setSexMask(63);
  const std::string tooLong = "あいうえおかきくけこ";
  retype(kList, nameId(8), tooLong);
  tools().clickAt(kList, 300 + 1, kFirstRowY + 24 * 8 + 10);  // item 8's male bit
  tools().then([&] {
    EXPECT_EQ(item(8)->getSexMask(), 63) << "the click went on past the refusal";
    EXPECT_EQ(restriction(list, 8), "MFOMFO");
    EXPECT_EQ(boxTexts().size(), 1u);
    EXPECT_EQ(ui::getFocus(), ui::getControl(list.getHwnd(), nameId(8)));
  });
  tools().close(kList);
  list.doModal();
  EXPECT_EQ(item(0)->getName(), "あたらしいな");
  EXPECT_EQ(item(1)->getName(), "どうぐ1");
}

// The use row shows the item's effect kind, timing, target kind and element,
// the kinds in the table's order (0 to 2 the opposing side, 3 to 5 the own
// side, 6 the user, 7 none; -1, the user's own, has no entry); what is chosen
// there is applied. Nothing stands for a minimum or a maximum.
TEST_F(ItemEditerTest, TheUseRowShowsTheItemsEffectTargetKindAndElement) {
  const char* kinds[] = {"", "敵単", "敵グ", "敵全", "見単", "見グ", "見全", "自分", "空間"};
  for (int i = 0; i < 9; ++i) {
    item(i)->setTargetType(i - 1);
    item(i)->setElement(i % 3 - 1);
  }
  item(1)->setEffectKind(AttributeTable::getInstance()->find("dmg"));
  const char* elements[] = {"無効", "ほのお", "こおり"};
  Sep single(nullptr, 0);
  for (int i = 0; i < 9; ++i) {
    tools().then([&, i] {
      const ui::Handle w = single.getHwnd();
      EXPECT_EQ(ui::getWindowText(ui::getControl(w, Sep::kTargetId)), kinds[i]) << "kind " << i - 1;
      EXPECT_EQ(ui::getWindowText(ui::getControl(w, Sep::kElementId)), elements[i % 3])
          << "item " << i;
      EXPECT_EQ(ui::getWindowText(ui::getControl(w, Sep::kUseEffectId)),
                i == 1 ? "HP攻撃" : "HP回復")
          << "item " << i;
    });
    tools().click(kSingle, Sep::kNextId);
  }
  tools().then([&] { EXPECT_EQ(single.getItemIndex(), 9); });
  tools().choose(kSingle, Sep::kTargetId, 6);
  tools().choose(kSingle, Sep::kElementId, 2);
  tools().choose(kSingle, Sep::kUseEffectId, 0);
  tools().click(kSingle, Sep::kPrevId);
  tools().then([&] {
    for (int l = 0; l < single.getLabelCount(); ++l)
      EXPECT_EQ(single.getLabel(l)->getText().find("最小値"), std::string::npos)
          << "a head over boxes that stand for nothing";
  });
  tools().close(kSingle);
  single.doModal();
  EXPECT_EQ(item(9)->getTargetType(), 6) << "自分";
  EXPECT_EQ(item(9)->getElement(), 1) << "こおり";
  EXPECT_EQ(item(9)->getEffectKind(), -1) << "no effect";
  EXPECT_EQ(item(8)->getTargetType(), 7) << "kept as shown";
  EXPECT_EQ(item(0)->getTargetType(), -1) << "a kind without an entry is kept";
}

// A window opens with its first box focused, so the first letters typed
// land there; after a box names a box, the focus is back in that box: a
// refused list cell left by a click elsewhere, a refused price before "次",
// and Cancel on the close's question.
TEST_F(ItemEditerTest, TypingLandsInTheFirstBoxAndInTheBoxAnErrorNames) {
  {
    ItemEditer list(nullptr);
    tools().type("x");
    tools().then([&] { EXPECT_EQ(text(list, nameId(0)), "どうぐ0x"); });
    retype(kList, buyId(2), "12a");
    tools().click(kList, 73);  // row 3's curse box: the box comes first, the click goes
    tools().then([&] {
      EXPECT_EQ(ui::getFocus(), ui::getControl(list.getHwnd(), buyId(2)))
          << "the focus is back in the box the error named";
      EXPECT_FALSE(item(3)->isCursed()) << "the click the error box broke into did nothing";
    });
    retype(kList, buyId(2), "12b");
    tools().choose(kList, 33, 5);  // row 3's type
    tools().then([&] {
      EXPECT_EQ(ui::getFocus(), ui::getControl(list.getHwnd(), buyId(2)));
      EXPECT_EQ(item(3)->getItemType(), 1) << "the choice the error box broke into was not made";
    });
    tools().type("5");
    tools().click(kList, nameId(3));
    tools().close(kList);
    list.doModal();
    EXPECT_EQ(item(2)->getBuyPrice(), 205);
  }
  hb().clearBoxes();
  hb().queueBoxAnswer(kit::BoxAnswer::Ok);      // the refusal before "次"
  hb().queueBoxAnswer(kit::BoxAnswer::Cancel);  // the close's question
  Sep single(nullptr, 3);
  tools().type("y");
  retype(kSingle, Sep::kSellId, "-7");
  tools().click(kSingle, Sep::kNextId);
  tools().then([&] {
    EXPECT_EQ(ui::getFocus(), ui::getControl(single.getHwnd(), Sep::kSellId)) << "after 次";
  });
  tools().focus(kSingle, Sep::kBuyId);
  tools().close(kSingle);
  tools().then([&] {
    EXPECT_EQ(ui::getFocus(), ui::getControl(single.getHwnd(), Sep::kSellId)) << "after Cancel";
  });
  retype(kSingle, Sep::kSellId, "9");
  tools().close(kSingle);
  single.doModal();
  EXPECT_EQ(item(3)->getName(), "どうぐ3y");
  EXPECT_EQ(item(3)->getSellPrice(), 9);
  EXPECT_EQ(hb().boxes().size(), 2u);
}

TEST_F(ItemEditerTest, NextAndPreviousWrapAroundTheTable) {
  Sep single(nullptr, 99);
  tools().click(kSingle, Sep::kNextId);
  tools().then([&] {
    EXPECT_EQ(single.getItemIndex(), 0);
    EXPECT_EQ(single.getLabel(0)->getText(), "ID:0  ");
    EXPECT_EQ(ui::getWindowText(ui::getControl(single.getHwnd(), Sep::kNameId)), "どうぐ0");
  });
  retype(kSingle, Sep::kSellId, "4");
  tools().click(kSingle, Sep::kPrevId);
  tools().then([&] { EXPECT_EQ(single.getItemIndex(), 99); });
  tools().click(kSingle, Sep::kPrevId);
  tools().then([&] { EXPECT_EQ(single.getItemIndex(), 98); });
  tools().close(kSingle);
  single.doModal();
  EXPECT_EQ(item(0)->getSellPrice(), 4) << "applied before stepping on";
}

TEST_F(ItemEditerTest, ATableOfFewItemsShowsThemFromTheTop) {
  writeTables(25, 3);
  ItemEditer list(nullptr);
  tools().then([&] {
    EXPECT_EQ(list.getFirstItem(), 0);
    EXPECT_EQ(text(list, nameId(2)), "どうぐ2");
    EXPECT_EQ(text(list, nameId(3)), "");
    EXPECT_EQ(idLabel(list, 3), "");
  });
  tools().clickAt(kList, 10, kFirstRowY + 24 * 10 + 5);  // no item in row 10
  tools().clickAt(kList, 310, kFirstRowY + 24 * 10 + 5);
  retype(kList, buyId(10), "5");
  tools().focus(kList, nameId(0));
  tools().then([] { EXPECT_EQ(ui::getTopLevelWindows().size(), 1u); });
  tools().click(kList, ItemEditer::kTypePage);
  tools().scroll(kList, ui::Bar::Vertical, ui::scroll::Bottom);
  tools().then(
      [&] { EXPECT_EQ(list.getFirstType(), ItemEditer::kLastFirstType) << "all types reachable"; });
  tools().close(kList);
  list.doModal();
  EXPECT_EQ(ItemList::getInstance()->getCount(), 3);
  EXPECT_TRUE(hb().boxes().empty());
}

TEST_F(ItemEditerTest, TheSkillEditorWindowShowsAtMostTwentyRows) {
  for (int skills : {25, 3}) {
    SkillList::resetInstance();
    writeTables(skills, 3);
    SkillEditer_main window(nullptr);
    EXPECT_EQ(window.getRowCount(), std::min(skills, 20));
    EXPECT_TRUE(ui::getWindowStyle(window.getHwnd()) & ui::style::VScroll);
    tools().then([] { EXPECT_TRUE(ui::findWindow("スキル編集")); });
    tools().close("スキル編集");
    window.doModal();
  }
}

TEST_F(ItemEditerTest, TheSkillEditorWindowSaysWhereSkillsAreEditedAndCanBeLeft) {
  writeTables(25, 3);
  for (int way = 0; way < 3; ++way) {
    SkillEditer_main window(nullptr);
    // Big enough to read, its line and its button wholly inside.
    const ui::Rect client = ui::getClientRect(window.getHwnd());
    EXPECT_GE(client.height(), 100);
    bool saysFile = false;
    for (int i = 0; i < window.getLabelCount(); ++i) {
      const TextLabel& l = *window.getLabel(i);
      saysFile = saysFile || l.getText().find("SkillList.csv") != std::string::npos;
      EXPECT_LE(l.getX() + l.getWidth(), client.right) << test::utf8(l.getText());
      EXPECT_LE(l.getY() + l.getHeight(), client.bottom) << test::utf8(l.getText());
    }
    EXPECT_TRUE(saysFile);
    if (way == 0) tools().click("スキル編集", SkillEditer_main::kCloseId);
    if (way == 1) {
      tools().focus("スキル編集", SkillEditer_main::kCloseId);
      tools().key(ui::key::Escape);
    }
    if (way == 2) tools().close("スキル編集");
    window.doModal();
    EXPECT_FALSE(ui::findWindow("スキル編集")) << way;
  }
}

}  // namespace
