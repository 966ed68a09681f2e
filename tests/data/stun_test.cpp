// The stun table: its file layout (a count with headings, then one kind per
// line, cells split at commas and blanks), its bounds, the fatal box of a
// missing file, and the bundled table.
#include <gtest/gtest.h>

#include <string>

#include "data/stun.h"
#include "kit/system.h"
#include "support/bundled_assets.h"
#include "support/kit_fixture.h"

namespace {

using test::utf8;

class StunTest : public test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    Stun::resetInstance();
  }
  void TearDown() override {
    Stun::resetInstance();
    KitTest::TearDown();
  }
};

TEST_F(StunTest, CountWithHeadingsThenOneKindPerLine) {
  Stun table;
  table.parse(
      "3,ID,かかった,すでに,うごけない,値\n"
      "7,[TargetName]は　しびれた！,[TargetName]は　すでに　しびれている,[UserName]"
      "は　うごけない！,"
      "42,\\n\n"
      "8,ひるんだ,すでに,ひるんで　うごけない,1,\\n\n"
      "9,a,b,c,2,\\n\n"
      "10,d,e,f,3,\\n\n");
  ASSERT_EQ(table.getCount(), 3);
  const StunEntry* e = table.getEntry(0);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->id, 7);
  EXPECT_EQ(utf8(e->takeMsg), utf8("[TargetName]は　しびれた！"));
  EXPECT_EQ(utf8(e->noEffectMsg), utf8("[TargetName]は　すでに　しびれている"));
  EXPECT_EQ(utf8(e->lostTurnMsg), utf8("[UserName]は　うごけない！"));
  EXPECT_EQ(e->value, 42);
  EXPECT_EQ(table.getEntry(2)->id, 9);
  EXPECT_EQ(table.getEntry(2)->value, 2);
  EXPECT_EQ(table.getEntry(3), nullptr);  // the fourth data line is not read
  EXPECT_EQ(table.getEntry(-1), nullptr);
  // ... and a box says so.
  ASSERT_EQ(hb().boxes().size(), 1u);
  EXPECT_EQ(
      test::utf8(hb().boxes()[0].text),
      test::utf8("GameData/System/"
                 "stun.csv\n1行目のスタン数が3なので、5行目から後ろの行は読みません（1行）。"));
}

TEST_F(StunTest, BlanksSplitCellsAndMissingLinesAreEmptyEntries) {
  Stun table;
  // A half-width blank ends a cell (texts use the full-width one), and the
  // marker backslash-n is never read.
  table.parse("3\n0,take it,no,lost,5,\\n\n1,a,b,c\n");
  ASSERT_EQ(table.getCount(), 3);
  EXPECT_EQ(table.getEntry(0)->takeMsg, "take");
  EXPECT_EQ(table.getEntry(0)->noEffectMsg, "it");
  EXPECT_EQ(table.getEntry(0)->lostTurnMsg, "no");
  EXPECT_EQ(table.getEntry(0)->value, 0);  // "lost" read as a number
  EXPECT_EQ(table.getEntry(1)->value, 0);
  const StunEntry* missing = table.getEntry(2);
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->id, 0);
  EXPECT_EQ(missing->takeMsg, "");
  EXPECT_EQ(missing->lostTurnMsg, "");
}

TEST_F(StunTest, CountsOutsideTheTableAreCutWithABox) {
  Stun table;
  table.parse("-2,headings\n0,a,b,c,1\n");
  EXPECT_EQ(table.getCount(), 0);
  EXPECT_EQ(table.getEntry(0), nullptr);
  // The count's box, then the row it leaves unread.
  ASSERT_EQ(hb().boxes().size(), 2u);
  EXPECT_EQ(hb().boxes()[0].title, "エラー");
  table.parse("2000000000\n");
  EXPECT_EQ(table.getCount(), Stun::kMaxCount);
  EXPECT_EQ(hb().boxes().size(), 3u);
  table.parse("");
  EXPECT_EQ(table.getCount(), 0);
  EXPECT_EQ(hb().boxes().size(), 3u);  // an empty file is simply no kinds
}

TEST_F(StunTest, MissingFileIsFatal) {
  try {
    Stun::getInstance();
    ADD_FAILURE() << "no fatal box";
  } catch (const kit::FatalExit&) {
    ASSERT_EQ(hb().boxes().size(), 1u);
    EXPECT_EQ(hb().boxes()[0].title, "デバッグ");
    EXPECT_EQ(utf8(hb().boxes()[0].text), utf8("GameData/System/stun.csv\nが開けませんでした。"));
  }
  // Read once the file is there, from any letter case of the folder name.
  dir().write("GameData/system/stun.csv", "1\n0,a,b,c,0,\\n\n");
  EXPECT_EQ(Stun::getInstance()->getCount(), 1);
}

TEST_F(StunTest, BundledTableLoadsWithoutABox) {
  test::copyBundled(dir(), {"GameData/System/stun.csv"});
  const Stun* table = Stun::getInstance();
  EXPECT_TRUE(hb().boxes().empty());
  ASSERT_GE(table->getCount(), 1);
  for (int kind = 0; kind < table->getCount(); ++kind) {
    SCOPED_TRACE(kind);
    const StunEntry* e = table->getEntry(kind);
    EXPECT_EQ(e->id, kind);
    EXPECT_NE(e->takeMsg.find("[TargetName]"), std::string::npos);
    EXPECT_NE(e->noEffectMsg.find("[TargetName]"), std::string::npos);
    EXPECT_NE(e->lostTurnMsg.find("[UserName]"), std::string::npos);
  }
}

}  // namespace
