// The facility templates and the treasure triggers: each call turned into
// its whole script, compared byte for byte with the texts kept under
// tests/field/golden; calls a template declines; the trigger text file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/monster_fixture.h"
#include "battle/monster_party.h"
#include "field/event_script_triggers.h"
#include "field/script_fixture.h"
#include "shell/text_string.h"
#include "support/bundled_assets.h"

namespace {

using test::golden;
using test::ScriptTest;

// The first line where two texts differ, for a readable failure.
std::string firstDifference(const std::string& got, const std::string& want) {
  const std::vector<std::string> a = test::scriptLines(got);
  const std::vector<std::string> b = test::scriptLines(want);
  for (size_t i = 0; i < a.size() || i < b.size(); ++i) {
    const std::string x = i < a.size() ? a[i] : "(end)";
    const std::string y = i < b.size() ? b[i] : "(end)";
    if (x != y) {
      return "line " + std::to_string(i + 1) + ": got \"" + test::utf8(x) + "\", want \"" +
             test::utf8(y) + "\"";
    }
  }
  return "same lines";
}

struct GoldenCase {
  const char* call;
  const char* file;
};

class TemplateTest : public ScriptTest {
 protected:
  // The call, followed by the rest of an event, expands to the golden text
  // followed by that rest.
  void expectGolden(const GoldenCase& c) {
    const std::string want = golden(c.file);
    ASSERT_FALSE(want.empty()) << c.file;
    const std::string got = expand(std::string(c.call) + "\nEOF");
    EXPECT_EQ(got, want + "\nEOF") << c.call << ": " << firstDifference(got, want + "\nEOF");
  }
};

TEST_F(TemplateTest, FacilitiesExpandToTheirScripts) {
  const std::vector<GoldenCase> cases = {
      // Three living walkers at 10 gold each.
      {"[Inn3 10,]", "inn3.txt"},
      // Every listed item goes into the one shop list, the last one too.
      {"[Shop3I 5,6,7]", "shop3i.txt"},
      {"[Shop3W 1 2,]", "shop3w.txt"},
      {"[King3Keldain]", "king.txt"},
      {"[Pub]", "pub.txt"},
      {"[Resister 3 7,]", "resister.txt"},
      {"[Resister]", "resister_bare.txt"},
      {"[Cloak3]", "cloak3.txt"},
      // The settings' default prices, or the call's own formula.
      {"[Church3]", "church3_default.txt"},
      {"[Church3 [Lv:m]*10]", "church3_level.txt"},
      {"[Church3 [Lv:m]*10,,]", "church3_level.txt"},
      {"[Church4]", "church4.txt"},
      {"[ChangeJob3]", "changejob3.txt"},
  };
  for (const GoldenCase& c : cases) expectGolden(c);
  EXPECT_TRUE(hb().boxes().empty());
}

TEST_F(TemplateTest, DeclinedCallsLeaveTheirPlaceholder) {
  struct Case {
    const char* text;
    const char* expanded;
  };
  const std::vector<Case> cases = {
      // One price without a separator makes no inn.
      {"[Inn3 10]\nEOF", "[Inn3]\nEOF"},
      {"[Shop3I]\nEOF", "[Shop3I]\nEOF"},
      {"[Shop3W ,]\nEOF", "[Shop3W]\nEOF"},
      {"[TrgItem 3]\nEOF", "[TrgItem]\nEOF"},
      // Only the first placeholder of a bare template is expanded.
      {"[Church4]\n[Church4]\nEOF", nullptr},
  };
  for (const Case& c : cases) {
    const std::string got = expand(c.text);
    if (c.expanded) {
      EXPECT_EQ(got, c.expanded) << c.text;
    } else {
      EXPECT_EQ(got, golden("church4.txt") + "\n[Church4]\nEOF");
    }
  }
}

TEST_F(TemplateTest, TheInnPriceCountsOnlyLivingWalkersAtTheLoad) {
  party->getPC(1)->setHp(0);
  const std::string inn = expand("[Inn3 10,]\nEOF");
  EXPECT_NE(inn.find("ひとばん　２０ゴールドですが"), std::string::npos) << test::utf8(inn);
  EXPECT_NE(inn.find("If HasGold 20\n"), std::string::npos);
  EXPECT_NE(inn.find("DecGold 20\n"), std::string::npos);
  // A reload after a revival bakes the new price in.
  party->getPC(1)->revive(5);
  script->reload();
  EXPECT_NE(script->getText().find("DecGold 30\n"), std::string::npos);
}

TEST_F(TemplateTest, ChurchPricesFallBackToTheSettings) {
  party->getInsideSettings().setChurchPrice(0, "7");
  party->getInsideSettings().setChurchPrice(1, "3");
  const std::string church = expand("[Church3 ,9]\nEOF");
  EXPECT_NE(church.find("If HasGold [=7]\n"), std::string::npos);
  EXPECT_NE(church.find("If HasGold [=9]\n"), std::string::npos);
  EXPECT_EQ(church.find("[=3]"), std::string::npos);
}

TEST_F(TemplateTest, TriggersExpandToTheirScripts) {
  expectGolden({"[TrgItem 3 5 1 0 0]", "trg_item_box.txt"});
  EXPECT_EQ(script->getTriggerArg(0), "3");
  EXPECT_EQ(script->getTriggerArg(2), "1");
  EXPECT_EQ(sub("GetItem [TreasureContent]"), "GetItem 1");

  // Every container's three messages, through the monster trigger, on a
  // battle row that gives a monster (the lid opens before the battle).
  test::writeMonsterTable(dir(), {test::monsterRow(0, "スライム")});
  dir().write(MonsterParty::kEventPatternPath, test::eventPatternCsv({{}, {}, {}, {}, {0, 1}}));
  std::string all;
  for (int kind = 0; kind < 8; ++kind) {
    all += expand("[TrgMonster 2 " + std::to_string(10 + kind) + " 4 " + std::to_string(kind) +
                  " 1]") +
           "\n";
  }
  const std::string want = golden("trg_monster_all.txt");
  EXPECT_EQ(all, want) << firstDifference(all, want);

  // Without the trigger text file the treasure is found empty and stays
  // closed, as with an empty file: nothing is lost to it.
  expectGolden({"[TrgText 1 7 0 6 2]", "trg_text_missing.txt"});
  dir().write(EventScript::kTrgEventPath, "");
  expectGolden({"[TrgText 1 7 0 6 2]", "trg_text_missing.txt"});
  dir().write(EventScript::kTrgEventPath,
              "トリガーテキスト\n3\nMsg かべ\nEOF\nMsg ふるい　てがみを　みつけた。\n"
              "Msg 「また　あおう」\nEOF\nMsg さいご\n");
  expectGolden({"[TrgText 1 7 1 3 2]", "trg_text_block.txt"});
  EXPECT_TRUE(hb().boxes().empty());
}

TEST_F(TemplateTest, ContainersPastTheTableSearchTheGround) {
  for (int kind : {8, 15, -1}) {
    EXPECT_EQ(containerSearchMessage(kind, 3), containerSearchMessage(1, 3)) << kind;
    EXPECT_EQ(containerEmptyMessage(kind), containerEmptyMessage(1)) << kind;
    EXPECT_EQ(containerMonsterMessage(kind), containerMonsterMessage(1)) << kind;
  }
  EXPECT_EQ(expand("[TrgItem 3 5 1 9 0]"), expand("[TrgItem 3 5 1 1 0]"));
}

TEST_F(TemplateTest, TheBundledScriptsExpandAndEndTheirEvents) {
  test::copyBundled(dir(),
                    {"GameData/System/UserEvent/Greeting.txt", "GameData/System/UserEvent/Inn.txt",
                     "GameData/Map/TrgEvent.txt", "GameData/System/InitEvent/Start.txt",
                     "GameData/System/DeadResEvent/Revive.txt"});
  const std::string town = expand("[EventFile Greeting.txt]\n[EventFile Inn.txt]\nEOF");
  EXPECT_EQ(test::scriptLines(town).size(), 2 + test::scriptLines(golden("inn3.txt")).size() + 1);
  EXPECT_NE(town.find("ゴールドですが"), std::string::npos) << test::utf8(town);
  EXPECT_EQ(town.find("[EventFile"), std::string::npos);
  // Every block of the trigger file reads as text of its own.
  for (int block = 0; block < 3; ++block) {
    const std::string found = expand("[TrgText 1 2 " + std::to_string(block) + " 1 2]\nEOF");
    EXPECT_EQ(found.find("おこらなかった"), std::string::npos) << block;
  }
  for (const char* path :
       {"GameData/System/InitEvent/Start.txt", "GameData/System/DeadResEvent/Revive.txt"}) {
    const std::vector<std::string> lines = test::scriptLines(expand(dir().read(path)));
    ASSERT_FALSE(lines.empty()) << path;
    EXPECT_EQ(lines.back(), "EOF") << path;
  }
  EXPECT_TRUE(hb().boxes().empty());
}

// A block the file lacks, whether past the count or past the blocks written
// under a larger count, gives nothing and says so.
TEST(TrgEventBlockTest, BlocksEndAtEofOrAnEmptyLine) {
  constexpr char kNothing[] = "Msg しかし　なにも　おこらなかった！\n";
  struct Case {
    const char* name;
    const char* afterHeader;
    int block;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"block 0 of 3", "3\nMsg a\nMsg b\nEOF\nMsg c\nEOF\n", 0, "Msg a\nMsg b\n"},
      {"block 1 after an EOF", "3\nMsg a\nEOF\nMsg c\nEOF\n", 1, "Msg c\n"},
      {"an empty line ends a block", "3\nMsg a\n\nMsg b\nEOF\n", 1, "Msg b\n"},
      {"an empty block between two", "3\nMsg a\n\n\nMsg b\n", 1, ""},
      {"the end of the file ends the last block", "2\nMsg a\nEOF\nMsg z", 1, "Msg z\n"},
      {"the count has no such block", "1\nMsg a\nEOF\n", 1, kNothing},
      {"a negative block", "3\nMsg a\nEOF\n", -1, kNothing},
      {"the blocks run out before the count", "5\nMsg a\nEOF\n", 3, kNothing},
      {"the block after the last", "5\nMsg a\nEOF\n", 1, kNothing},
      {"empty lines at the end hold no block", "5\nMsg a\nEOF\n\n\n", 1, kNothing},
      {"an empty file", "", 0, kNothing},
  };
  for (const Case& c : cases) {
    String reader(c.afterHeader);
    std::string out;
    const bool found = readTrgEventBlock(out, reader, c.block);
    EXPECT_EQ(test::utf8(out), test::utf8(c.text)) << c.name;
    EXPECT_EQ(found, c.text != kNothing) << c.name;
  }
}

}  // namespace
