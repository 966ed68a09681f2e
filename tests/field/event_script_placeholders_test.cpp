// Placeholders of script lines: named keys in their order, nested keys, the
// "[=" and "[?" forms, guarded groups, clamped selections, bracket bytes
// inside two-byte characters, and the bound on a line that never settles.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/job_list.h"
#include "data/skill_list.h"
#include "field/script_fixture.h"

namespace {

using test::ScriptTest;

class PlaceholderTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    party->setGold(12345);
    party->addBankGold(500);
    PC* second = party->getPC(1);
    second->addItem(2);
    second->addItem(1);
    object.setEvent("EOF");
    script->start(&object, 0, 0);
  }
};

TEST_F(PlaceholderTest, KeysBecomeTheirValues) {
  struct Case {
    const char* line;
    std::function<void(EventScript&, PlayerParty&)> setup;
    const char* expected;
  };
  const auto none = [](EventScript&, PlayerParty&) {};
  const std::vector<Case> cases = {
      {"[Gold] [GoldWC] [Balance]", none, "12345 １２３４５ 500"},
      {"[=[Gold]/1000*1000]", none, "12000"},
      {"[?[BankMax]-[Balance]]", none, "９９８９４９９"},
      {"[?[GoldMax]-[Gold]]", none, "８７６５４"},
      {"[MemberCount],[MemberCountOutside],[PCCount]", none, "3,3,3"},
      {"[Name:2][PCID:1][NameID:0][Member:2][LvID:1][HPID:0][MPID:0]", none,
       "メンバー21メンバー025100"},
      {"[HasItemCnt:1] [HasItemCntWC:1]", none, "2 2"},
      {"[PartyName]", none, "メンバー0"},
      {"[X0]/[WX0]", [](EventScript& s, PlayerParty&) { s.setX(0, 27); }, "27/２７"},
      {"[FDW0]", [](EventScript& s, PlayerParty&) { s.pushFor(12, 20, 1); }, "２"},
      {"[F0] [F6]", [](EventScript& s, PlayerParty&) { s.pushFor(4, 9, 1); }, "4 0"},
      {"[Name:[F0]]", [](EventScript& s, PlayerParty&) { s.pushFor(1, 3, 1); }, "メンバー1"},
      {"[HasItemCnt:[SelectMemberPCID:1]]",
       [](EventScript& s, PlayerParty&) { s.setSelectMember(1); }, "2"},
      {"[?[loc:m]]", [](EventScript& s, PlayerParty&) { s.setSelectMember(2); }, "２"},
      {"[ID:m] [Lv:m] [HP:m] [Name:m] [SelectMemberLv:1]",
       [](EventScript& s, PlayerParty&) { s.setSelectMember(1); }, "1 5 10 メンバー1 5"},
      {"[UserID] [UserName]", [](EventScript& s, PlayerParty&) { s.setUserID(2); }, "2 メンバー2"},
      {"[TargetIndex] [TargetPCID] [TargetName] [TargetJobName]",
       [](EventScript& s, PlayerParty&) { s.setTargetPCID(1); }, "1 1 メンバー1 まほうつかい"},
      {"[TargetName][UserName]",
       [](EventScript& s, PlayerParty&) {
         s.setTargetPCID(-1);
         s.setUserID(3);
       },
       "[TargetName][UserName]"},
      {"[TargetItemID] [TargetItemName] [TargetItemBuyPrice] [TargetItemBuyPriceWC] [what]",
       [](EventScript& s, PlayerParty&) { s.setTargetItemID(1); }, "1 つるぎ 10 １０ 1"},
      {"[TargetItemName] [what]", [](EventScript& s, PlayerParty&) { s.setTargetItemID(7); },
       "[TargetItemName] 7"},
      {"[HowPoint] [HowPointWC] [Where]",
       [](EventScript& s, PlayerParty&) {
         s.setHowPoint(40);
         s.setWhere(3);
       },
       "40 ４０ 3"},
      {"[SkillID] [SkillName]", [](EventScript& s, PlayerParty&) { s.setSkillID(1); },
       "1 ひのたま"},
      {"[SkillName]", [](EventScript& s, PlayerParty&) { s.setSkillID(40); }, "[SkillName]"},
      {"[SelectItemID:1] [SelectItemLocate:1] [SelectItemPCID:1]",
       [](EventScript& s, PlayerParty&) {
         s.setSelectItemPCID(1);
         s.setSelectItem(1);
       },
       "1 1 1"},
      {"[SelectItemID:1] [SelectItemLocate:1] [SelectItemPCID:1]",
       [](EventScript& s, PlayerParty&) {
         s.setSelectItemPCID(9);
         s.setSelectItem(0);
       },
       "0 8 0"},
      {"[SelectCloakItemID] [SelectCloakItemLocate] [CloakItemCnt]",
       [](EventScript& s, PlayerParty&) { s.setSelectCloakItem(3); }, "-1 0 0"},
      {"[SelectCloakItemID] [CloakItemCnt]",
       [](EventScript& s, PlayerParty& p) {
         p.addDeposit(2);
         p.addDeposit(0);
         s.setSelectCloakItem(1);
       },
       "0 2"},
      {"[InputNumber] [InputNumberWC] [InputWord]",
       [](EventScript& s, PlayerParty&) {
         s.setInputNumber(1200);
         s.setInputWord("ゆうしゃ");
       },
       "1200 １２００ ゆうしゃ"},
      {"[SelectDiv]", [](EventScript& s, PlayerParty&) { s.setSelectDiv(3); }, "3"},
      {"[SelectJobName]", [](EventScript& s, PlayerParty&) { s.setSelectJobID(1); },
       "まほうつかい"},
      {"[this:x],[this:y],[this:WCx]", none, "4,9,４"},
      {"[ItemName:] [ItemName:1] [ItemName:99] [ItemName:-1]", none, "やくそう つるぎ  "},
      {"[ItemName:[SelectItemID:1]]",
       [](EventScript& s, PlayerParty&) {
         s.setSelectItemPCID(1);
         s.setSelectItem(0);
       },
       "かぎ"},
      // Left alone: a misspelt key, an unclosed form, a bracket of "ー".
      {"[Gld] [gold]", none, "[Gld] [gold]"},
      {"[=1+2", none, "[=1+2"},
      {"ーゼ", none, "ーゼ"},
      {"ー[Gold]ゼ", none, "ー12345ゼ"},
      // The last form first: the inner one is done before the outer is read.
      {"[=[=5]0+1]", none, "51"},
      {"[?[=2*3]+1]", none, "７"},
      // A key that only comes about through an evaluation stays a key.
      {"[Name:[=1]]", none, "[Name:1]"},
  };
  for (const Case& c : cases) {
    script->stop();
    object.setEvent("EOF");
    script->start(&object, 0, 0);
    c.setup(*script, *party);
    EXPECT_EQ(test::utf8(sub(c.line)), test::utf8(c.expected)) << test::utf8(c.line);
  }
  EXPECT_TRUE(hb().boxes().empty());
}

TEST_F(PlaceholderTest, OneNamedPassPerStepInTheTableOrder) {
  script->pushFor(2, 3, 1);
  script->setSelectMember(1);
  // "[F0]" comes before "[Name:%d]": one pass completes the outer key.
  std::string line = "[Name:[F0]]";
  EXPECT_TRUE(script->substitute(line));
  EXPECT_EQ(line, "メンバー2");
  // "[SelectMemberPCID:1]" comes after "[HasItemCnt:%d]": a second pass.
  line = "[HasItemCnt:[SelectMemberPCID:1]]";
  EXPECT_TRUE(script->substitute(line));
  EXPECT_EQ(line, "[HasItemCnt:1]");
  EXPECT_TRUE(script->substitute(line));
  EXPECT_EQ(line, "2");
  // A line whose only "[" bytes belong to "ー" and "ゼ" gets no pass at all.
  line = "ーゼ";
  EXPECT_FALSE(script->substitute(line));
}

TEST_F(PlaceholderTest, ClampedSelectionsAreWrittenBack) {
  script->setSelectJobID(40);
  EXPECT_EQ(sub("[SelectJobID]"), "0");
  EXPECT_EQ(script->getSelectJobID(), 0);
  // One past the table's last job is no job either.
  script->setSelectJobID(JobList::getInstance()->getCount());
  EXPECT_EQ(sub("[SelectJobName]"), JobList::getInstance()->getName(0));
  EXPECT_EQ(script->getSelectJobID(), 0);
  script->setSelectMember(-4);
  EXPECT_EQ(sub("[SelectMember:1]"), "0");
  EXPECT_EQ(script->getSelectMember(), 0);
  script->setSelectItemPCID(1);
  script->setSelectItem(5);
  EXPECT_EQ(sub("[SelectItemLocate:1]"), "8");
  EXPECT_EQ(script->getSelectItem(), 8);
  // Nothing is clamped while its keys are not in the line.
  script->setSelectCloakItem(7);
  EXPECT_EQ(sub("[Gold]"), "12345");
  EXPECT_EQ(script->getSelectCloakItem(), 7);
}

TEST_F(PlaceholderTest, SkillUseMessageIsKept) {
  script->setSkillID(1);
  const std::string useMsg = SkillList::getInstance()->getSkill(1)->getBattleUseMsg();
  ASSERT_NE(useMsg.find("[UserName]"), std::string::npos);
  std::string line = "[SkillUseMsg]";
  script->substitute(line);
  EXPECT_EQ(line, useMsg);
  EXPECT_EQ(script->getSkillUseMsg(), useMsg);
  // The message's own keys are filled in by the next pass.
  script->setUserID(2);
  EXPECT_NE(sub("[SkillUseMsg]").find("メンバー2"), std::string::npos);
}

TEST_F(PlaceholderTest, TheGroupsOfAPartyWithoutMembersStay) {
  PlayerParty empty;
  EventScript lone(&empty);
  std::string line = "[PartyName] [SelectMemberName:1] [SelectItemID:1] [Name:0] [F0] [this:x]";
  lone.substituteLine(line);
  EXPECT_EQ(line, "[PartyName] [SelectMemberName:1] [SelectItemID:1] [Name:0] 0 [this:x]");
}

TEST_F(PlaceholderTest, AValueHoldingItsOwnKeyEndsWithAnErrorBox) {
  // The first grows by a little each pass, the second doubles.
  for (const char* name : {"[Name:0]x", "[Name:0][Name:0]"}) {
    hb().clearBoxes();
    party->getPC(0)->setName(name);
    const std::string line = sub("Msg [Name:0]");
    ASSERT_EQ(hb().boxes().size(), 1u) << name;
    EXPECT_EQ(hb().boxes()[0].title, "エラー");
    EXPECT_NE(test::utf8(hb().boxes()[0].text).find("Msg [Name:0]"), std::string::npos);
    EXPECT_LE(line.size(), 2 * EventScript::kMaxLineBytes) << name;
  }
  // A value that holds its key alone settles at once: replacing never
  // searches the text it put in.
  hb().clearBoxes();
  script->setInputWord("[InputWord]");
  EXPECT_EQ(sub("[InputWord]"), "[InputWord]");
  EXPECT_TRUE(hb().boxes().empty());
}

}  // namespace
