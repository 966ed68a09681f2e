// The battle's lists over things that come and go: a member's bag (three
// items of eight slots, and a full one), the spell list of two and a half
// pages with a field-only spell between the battle ones, the monster groups
// with one group felled, the members with one fallen, and the bag of the
// member who throws an item away after a victory, and the choice of who
// fights. Wherever the cursor
// stops, put there or moved by the arrows both ways, a press answers the
// thing its row shows, or nothing on a place that shows none.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle_commands_fixture.h"
#include "data/item.h"
#include "data/skill_list.h"

namespace {

using BC = BattleCommands;
using test::utf8;

class BattleEmptyPlacesTest : public test::BattleCommandsTest {
 protected:
  struct Case {
    const char* name;
    int slot;
    int mode;                             // select's mode, as its handler passes it
    std::function<void()> setUp;          // makes the window current
    std::function<std::string(int)> row;  // the text the row of an answer starts with
  };

  // Draws the set, presses the decide key where the window's cursor stands
  // and checks the answer against the row.
  ::testing::AssertionResult pressAnswersItsRow(const Case& c) {
    hold({});
    clearScreen();
    set().Draw();
    MetaCmd& w = slot(c.slot);
    const bool onNext = w.hasNextPage() && w.getCursor() >= w.getPageCmdNum();
    const int x = w.getCursorX() + 16, y = w.getCursorY();
    const std::string where =
        "page " + std::to_string(w.getPage()) + " place " + std::to_string(w.getCursor());
    press(kDecide);
    const int r = w.select(c.mode);
    if (onNext) {
      // "→" turns the page, or (mode -2) answers the count past every item.
      const int expected = c.mode == -2 ? w.countEnable() + 1 : MetaCmd::kNothing;
      if (r == expected) return ::testing::AssertionSuccess();
      return ::testing::AssertionFailure() << "\"→\" on " << where << " answered " << r;
    }
    if (r >= 0) {
      const std::string text = c.row(r);
      if (text.empty() || !shows(x, y, text))
        return ::testing::AssertionFailure()
               << where << " answered " << r << " (\"" << utf8(text) << "\"), not what it shows";
      return ::testing::AssertionSuccess();
    }
    if (r == MetaCmd::kNothing && !isBlack(x, y))
      return ::testing::AssertionFailure() << where << " shows a row but chose nothing";
    if (r != MetaCmd::kNothing)
      return ::testing::AssertionFailure() << where << " answered " << r;
    return ::testing::AssertionSuccess();
  }

  std::string bagName(int memberIndex, int bagSlot) {
    const Item* item = member(memberIndex).getItem(bagSlot);
    return item ? item->getName() : std::string();
  }
  // Opens a window of member i's menu as its handler does.
  std::function<void()> windowOf(int memberIndex, int slotIndex) {
    return [this, memberIndex, slotIndex] {
      set().setMemberIndex(memberIndex);
      set().setActCmd(slotIndex);
    };
  }
};

TEST_F(BattleEmptyPlacesTest, APressAnswersTheRowItStandsOnOrNothing) {
  constexpr int U = kit::key::Up, D = kit::key::Down, L = kit::key::Left, R = kit::key::Right;
  std::vector<Case> cases = {
      {"a bag of one", BC::kItemWindow, -1, windowOf(2, BC::kItemWindow),
       [this](int s) { return bagName(2, s); }},
      {"a full bag", BC::kItemWindow, -1, windowOf(0, BC::kItemWindow),
       [this](int s) { return bagName(0, s); }},
      {"the spells, a field-only one among them", BC::kSpellWindow, -1,
       windowOf(1, BC::kSpellWindow),
       [](int id) {
         const Skill* skill = SkillList::getInstance()->getSkill(id);
         return skill ? skill->getName() : std::string();
       }},
      {"the monster groups, the second felled", BC::kMonsterWindow, -2,
       [this] {
         for (int i = 0; i < monsters().getMonsterCount(); ++i)
           if (monsters().getMonster(i)->getGroup() == 1) monsters().getMonster(i)->setHp(0);
         set().rebuildMonsSel();
         windowOf(0, BC::kMonsterWindow)();
       },
       [this](int g) {
         return g < monsters().getGroupCount() ? monsters().getGroupName(g) : std::string();
       }},
      {"the members, the second fallen", BC::kMemberWindow, -2,
       [this] {
         member(1).setHp(0);
         windowOf(0, BC::kMemberWindow)();
       },
       [this](int i) { return i < 3 ? member(i).getName() : std::string(); }},
      {"the bag of the member who throws an item away", BC::kDiscardItemWindow, -1,
       windowOf(1, BC::kDiscardItemWindow), [this](int s) { return bagName(1, s); }},
  };
  // Who fights, with the carriage: one member picked (out of the list), so
  // "おわり" is offered; with eight members the list fills its page.
  for (int members : {6, 8}) {
    cases.push_back({"the replacement", BC::kReplaceWindow, -1,
                     [this, members] {
                       useBattleParty(members);
                       world().setCarriageLevel(2);
                       world().getInsideSettings().setBattleInputMode(BC::kPartyMenuMode);
                       startBattle(kThreeGroups);
                       ASSERT_EQ(chooseMain(BC::kReplace), 0);
                       ASSERT_EQ(choose(1), 0);
                     },
                     [this](int i) {
                       if (i == 8) return std::string("おわり");
                       return i < world().getMemberCount() ? member(i).getName() : std::string();
                     }});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    useBattleParty(3);
    startBattle(kThreeGroups);
    c.setUp();
    if (::testing::Test::HasFatalFailure()) return;
    MetaCmd& w = slot(c.slot);
    ASSERT_EQ(set().getActCmd(), c.slot);
    const int pages = std::max(w.getPageNum(), 1);
    for (int page = 0; page < pages; ++page) {
      for (int place = 0; place <= 10; ++place) {
        w.setPage(page);
        w.setCursor(place);
        EXPECT_TRUE(pressAnswersItsRow(c));
      }
    }
    w.open();
    for (int key : {D, D, D, D, D, D, R, D, D, D, D, D, D, D, U, U, U, U, U, U, L, U, U, U, U, U,
                    U, U, R, L, L}) {
      press(key);
      w.select(c.mode);
      EXPECT_TRUE(pressAnswersItsRow(c)) << "after key " << key;
    }
  }
}

}  // namespace
