// The bundled deposit office ("[Cloak3]") run through the real interpreter
// with nine items stored: the list's second page holds one item and seven
// blank rows. The arrows never stop on a blank row, and the item taken out
// is the one whose row the cursor stood on, named by the keeper and put in
// the bag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/item.h"
#include "data/pc.h"
#include "field/script_run_fixture.h"

namespace test {
namespace {

class DepositOffice : public ScriptRunTest {};

TEST_F(DepositOffice, UpFromTheSecondPagesMarkStandsOnItsItemAndThatItemIsHandedOut) {
  // Items 0 to 8 (やくそう ... せいすい) stored.
  for (int id = 0; id <= 8; ++id) ASSERT_TRUE(party().addDeposit(id));
  constexpr int kHolyWater = 8;
  const int bagBefore = party().getMember(0)->getItemCount();

  start("[Cloak3]\nEOF");
  ASSERT_EQ(waitChoice(), FieldCommands::kDivSelect);
  choose(FieldCommands::kDivSelect, utf8("ひきとりにきた"));
  ASSERT_EQ(waitChoice(), FieldCommands::kDivSelect);
  choose(FieldCommands::kDivSelect, utf8("どうぐ"));
  ASSERT_EQ(waitChoice(), FieldCommands::kItemCloak);
  // Up to "→", the page turned, up again: the cursor on a row that shows
  // an item, the only one of the page.
  give({kUp, kDecide, kUp});
  const MetaCmd& list = window(FieldCommands::kItemCloak);
  ASSERT_EQ(list.getPage(), 1);
  EXPECT_EQ(party().getCloakItem(8 + list.getCursor()), kHolyWater)
      << "the cursor stands on a blank row";
  give({kDecide});

  // The fee (yes), the hero takes it, nothing more (no, no).
  ASSERT_EQ(waitChoice(), FieldCommands::kYesNo);
  const std::vector<std::string> said = messages();
  ASSERT_FALSE(said.empty());
  give({kDecide});
  ASSERT_EQ(waitChoice(), FieldCommands::kMemberSelect);
  give({kDecide});
  ASSERT_EQ(waitChoice(), FieldCommands::kYesNo);
  give({kDown, kDecide});
  ASSERT_EQ(waitChoice(), FieldCommands::kYesNo);
  give({kDown, kDecide});
  ASSERT_TRUE(runToEnd());

  bool named = false;
  for (const std::string& line : said) named = named || line == "＊「せいすいですね。";
  EXPECT_TRUE(named) << "the keeper names another item";
  const PC& hero = *party().getMember(0);
  ASSERT_EQ(hero.getItemCount(), bagBefore + 1);
  EXPECT_EQ(hero.getItem(bagBefore)->getID(), kHolyWater);
  std::vector<int> stored;
  for (int p = 0; p < party().getCloakItemCnt(); ++p) stored.push_back(party().getCloakItem(p));
  EXPECT_EQ(stored, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  for (const std::string& e : transcript()) EXPECT_NE(e.rfind("box:", 0), 0u) << utf8(e);
}

}  // namespace
}  // namespace test
