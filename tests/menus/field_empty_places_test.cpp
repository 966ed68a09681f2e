// The field's windows that show empty places or slots: the deposit office's
// 256 places (the used ones first, the rest blank), a bag's eight slots, the
// five equipment parts and the teleport list with places not yet visited.
// Wherever the cursor stops, by the arrow keys or put there, a press answers
// the item its row shows, or nothing on a blank row: never the item of
// another row.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/item.h"
#include "data/item_list.h"
#include "data/teleport_list.h"
#include "field_commands_fixture.h"

namespace test {
namespace {

class FieldEmptyPlacesTest : public FieldMenuTest {
 protected:
  struct Case {
    const char* name;
    int slot;
    std::function<void()> setUp;          // fills the list and makes the window current
    std::function<std::string(int)> row;  // the text the row of an answer shows ("" none)
    std::function<int()> answer;          // one select step of the window
  };

  void frame() {
    clearScreen();
    cmds().Draw();
  }

  // Draws the window, presses the decide key where its cursor stands and
  // checks the answer against the row: a chosen item's text must stand on
  // that row; a press that chose nothing must stand on a blank row (or on
  // "→", which turns the page).
  ::testing::AssertionResult pressAnswersItsRow(const Case& c) {
    frame();
    MetaCmd& w = window(c.slot);
    const bool onNextPage = w.hasNextPage() && w.getCursor() >= w.getPageCmdNum();
    const int x = w.getCursorX() + 16, y = w.getCursorY();
    const std::string where = "page " + std::to_string(w.getPage()) + " row " +
                              std::to_string(w.getCursor());
    press(kDecide);
    const int r = c.answer();
    if (onNextPage) {
      if (r == MetaCmd::kNothing) return ::testing::AssertionSuccess();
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
      return ::testing::AssertionFailure() << where << " shows an item but chose nothing";
    return ::testing::AssertionSuccess();
  }

  // The name of the item of this id.
  static std::string itemName(int id) {
    const Item* item = ItemList::getInstance()->getItem(id);
    return item ? item->getName() : std::string();
  }
  std::function<int()> selectOf(int slot) {
    return [this, slot] { return window(slot).select(-1); };
  }
  // Stores the items in the deposit office and opens its list.
  std::function<void()> storage(int count) {
    return [this, count] {
      for (int i = 0; i < count; ++i) world().addDeposit(i);
      cmds().setActCmd(FieldCommands::kItemCloak);
    };
  }
  std::string storedName(int place) { return itemName(world().getCloakItem(place)); }
  std::string bagName(int slot) {
    const Item* item = member(0).getItem(slot);
    return item ? item->getName() : std::string();
  }
};

TEST_F(FieldEmptyPlacesTest, APressAnswersTheRowItStandsOnOrNothing) {
  constexpr int U = kUp, D = kDown, L = kLeft, R = kRight;
  std::vector<Case> cases = {
      // Eight places a page: a second page holding one.
      {"nine stored", FieldCommands::kItemCloak, storage(9),
       [this](int p) { return storedName(p); }, selectOf(FieldCommands::kItemCloak)},
      {"three stored", FieldCommands::kItemCloak, storage(3),
       [this](int p) { return storedName(p); }, selectOf(FieldCommands::kItemCloak)},
      {"a bag of three", FieldCommands::kItemBox,
       [this] {
         giveItems(0, {kHerb, kWing, kWater});
         window(FieldCommands::kItemBox).setObject(&member(0).getItemBox());
         cmds().setActCmd(FieldCommands::kItemBox);
       },
       [this](int s) { return bagName(s); }, selectOf(FieldCommands::kItemBox)},
      {"the teleport list, its second place not visited", FieldCommands::kTeleport,
       [this] {
         world().getTeleportList().setRegistered(0, true);
         world().getTeleportList().setRegistered(2, true);
         cmds().setActCmd(FieldCommands::kTeleport);
       },
       [this](int d) { return world().getTeleportList().getName(d); },
       selectOf(FieldCommands::kTeleport)},
  };
  // The equipment parts over a bag with a tool, a sword and armour: each
  // part lists its own and "なにももたない" (the ninth item).
  for (int part = 0; part < 5; ++part) {
    cases.push_back(
        {"equipment", FieldCommands::kEquip,
         [this, part] {
           giveItems(0, {kHerb, kSword, kArmour, kShield, kHat, kRing, kSword});
           cmds().setActCmd(FieldCommands::kEquip);
           MetaCmd& equip = window(FieldCommands::kEquip);
           equip.setObject(&member(0).getItemBox());
           equip.setValuable("TargetMember", 0);
           equip.setValuable("EquipType", part);
         },
         [this](int s) { return s == 8 ? std::string("なにももたない") : bagName(s); },
         [this] { return window(FieldCommands::kEquip).select(0); }});
  }

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    makeParty(3);
    c.setUp();
    MetaCmd& w = window(c.slot);
    // Every place of every page, the cursor put there.
    const int pages = std::max(w.getPageNum(), 1);
    for (int page = 0; page < pages; ++page) {
      for (int place = 0; place <= 8; ++place) {
        w.setPage(page);
        w.setCursor(place);
        EXPECT_TRUE(pressAnswersItsRow(c));
      }
    }
    // Then by the arrows, down and up through every page and back: the
    // decide key after each move.
    w.open();
    for (int key : {D, D, D, D, D, D, D, D, D, D, D, D, U, U, U, U, U, U, U, U, U, U, U, U, L, R}) {
      press(key);
      c.answer();
      EXPECT_TRUE(pressAnswersItsRow(c)) << "after key " << key;
    }
  }
}

}  // namespace
}  // namespace test
