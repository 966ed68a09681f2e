// The conditions of "If" and "ElseIf": each runs a block through the real
// interpreter and the branch it opens is read back.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scriptb_fixture.h"

namespace {

using test::ScriptCommandTest;

class IfConditionTest : public ScriptCommandTest {
 protected:
  struct Case {
    std::string condition;
    std::function<void()> setup;
    int branch;
  };

  void run(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.condition);
      if (c.setup) c.setup();
      EXPECT_EQ(branchOf("If " + c.condition, {}), c.branch);
      EXPECT_FALSE(field().isScriptRunning());
    }
  }

  void fillBag(int id) {
    while (pc(id).getItemCount() < ItemBox::kCapacity) pc(id).addItem(0);
  }
  // Members 3 and 4 join: PC 4 rides in the carriage.
  void fiveMembers() {
    party().setCarriage(true);
    party().addMember(3);
    party().addMember(4);
  }
};

TEST_F(IfConditionTest, ValuesTextsAndFlags) {
  run({
      {"Expr 1", nullptr, 1},
      {"Expr 0", nullptr, 2},
      {"Expr", nullptr, 1},  // an empty expression is -1
      {"Expr [Gold]-150", nullptr, 2},
      {"Equal ab ab", nullptr, 1},
      {"Equal 01 1", nullptr, 2},
      {"HasGold 150", nullptr, 1},
      {"HasGold 151", nullptr, 2},
      {"EventFlag 3", nullptr, 2},
      {"EventFlag 3", [this] { party().setEventFlag(3, true); }, 1},
      {"EventFlag 300", nullptr, 2},
      {"Treasure 5", nullptr, 1},
      {"Treasure 5", [this] { party().setMOFlag(5, true); }, 2},
      {"Treasure 300", nullptr, 2},
      {"BankSpace 0", [this] { party().addBankGold(9989999); }, 1},
      {"BankSpace 1", nullptr, 2},
      {"BankSpace 0", [this] { party().addBankGold(1); }, 2},
      {"Carriage", nullptr, 2},
      {"Carriage", [this] { party().setCarriage(true); }, 1},
      {"FieldID 0", nullptr, 1},
      {"FieldID 1", nullptr, 2},
      {"Time", [this] { party().setTime(127); }, 1},
      {"Time", [this] { party().setTime(128); }, 2},
  });
}

// A flag number past the flags is the author's slip: the box says so, and
// the test takes the branch it always took (an event flag reads off, a
// treasure flag opened).
TEST_F(IfConditionTest, AFlagNumberPastTheFlagsGetsABoxAndItsFalseBranch) {
  const struct {
    const char* condition;
    int branch;
    const char* box;
  } cases[] = {
      {"EventFlag 300", 2, "If EventFlagの番号【300】は0から255までにしてください"},
      {"EventFlag -1", 2, "If EventFlagの番号【-1】は0から255までにしてください"},
      {"Treasure 256", 2, "If Treasureの番号【256】は0から255までにしてください"},
      {"EventFlag 255", 1, nullptr},
      {"Treasure 0", 2, nullptr},
  };
  party().setEventFlag(255, true);
  party().setMOFlag(0, true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.condition);
    rec().clearBoxes();
    EXPECT_EQ(branchOf(std::string("If ") + c.condition, {}), c.branch);
    std::vector<std::string> boxes;
    for (const auto& b : rec().boxes()) boxes.push_back(test::withoutPlace(b.text));
    EXPECT_EQ(boxes, c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
  }
}

TEST_F(IfConditionTest, BeginTypeIsHowTheEventStarted) {
  for (int begin : {Field::kBeginStep, Field::kBeginTalk, Field::kBeginSearch}) {
    SCOPED_TRACE(begin);
    script().setX(0, 0);
    start("If BeginType 1\n" + branches() + "EOF", begin);
    EXPECT_EQ(x(0), begin == Field::kBeginTalk ? 1 : 2);
  }
}

TEST_F(IfConditionTest, ItemsBagsAndTheStorage) {
  run({
      {"HasItem 22", nullptr, 1},
      {"HasItem 30", nullptr, 2},
      {"CanEquip 0 16", nullptr, 1},
      {"CanEquip 2 18", nullptr, 2},  // はがねのおの: men only
      {"CanEquip 0 18", nullptr, 2},  // and no axe for ゆうしゃ
      {"CanEquip 1 18", nullptr, 1},
      {"CanEquip 5 16", nullptr, 2},
      {"CanEquip 0 999", nullptr, 2},
      {"ItemSpace", nullptr, 1},
      // Given a member, that member's bag alone: ミレイ full, the others not.
      {"ItemSpace 2", [this] { fillBag(2); }, 2},
      {"ItemSpace 1", nullptr, 1},
      {"ItemSpace", nullptr, 1},
      {"ItemSpace 1+1", nullptr, 2},
      {"ItemSpace 7", nullptr, 2},  // nobody stands there
      {"ItemSpace",
       [this] {
         for (int id = 0; id < 3; ++id) fillBag(id);
       },
       2},
      // Bags in the carriage count where the carriage can be reached.
      {"ItemSpace",
       [this] {
         fiveMembers();
         fillBag(3);
         party().setCarriageLevel(1);
       },
       1},
      {"ItemSpace", [this] { party().setCarriageLevel(0); }, 2},
      {"CloakSpace", nullptr, 1},
      {"CloakSpace",
       [this] {
         while (party().addDeposit(1)) {
         }
       },
       2},
  });
}

TEST_F(IfConditionTest, MembersAndTheRoster) {
  run({
      {"HasMember 2", nullptr, 1},
      {"HasMember 3", nullptr, 2},
      {"Live 0", nullptr, 1},
      {"Live 1", [this] { pc(1).setHp(0); }, 2},
      {"Live 7", nullptr, 2},
      {"LivePC 3", nullptr, 1},
      {"LivePC 1", nullptr, 2},
      {"LivePC 40", nullptr, 2},
      {"Poison 0", nullptr, 2},
      {"Poison 0", [this] { pc(0).setPoison(1, 0); }, 1},
      {"Paralysis 2", nullptr, 2},
      {"Paralysis 2", [this] { pc(2).setParalysis(5, 5); }, 1},
      {"NextExp 0", nullptr, 1},
      {"NextExp 0", [this] { pc(0).setExp(pc(0).getJob().getNextExp()); }, 2},
      {"NextExp 9", nullptr, 2},
      // ポロン waits at the tavern carrying one item.
      {"DeleteMember 3", nullptr, 2},
      {"DeleteMember 3", [this] { pc(3).delItem(0); }, 1},
      {"DeleteMember 3", [this] { pc(3).setDeletable(false); }, 2},
      {"DeleteMember 40", nullptr, 2},
      // The carriage member counts while the carriage follows the party.
      {"HasMember 4",
       [this] {
         fiveMembers();
         party().setCarriageLevel(2);
       },
       1},
      {"HasMember 4", [this] { party().setCarriageLevel(1); }, 2},
  });
}

TEST_F(IfConditionTest, MemberRemakeHasThreeAnswers) {
  run({
      {"MemberRemake", nullptr, 1},
      {"MemberRemake",
       [this] {
         for (int id = 4; id < PlayerParty::kPubEntries; ++id) pc(id).setDeletable(false);
       },
       2},
      {"MemberRemake", [this] { pc(3).setDeletable(false); }, 3},
  });
}

TEST_F(IfConditionTest, ObjectsOnTheMap) {
  run({
      {"MOLoc 0 2 6", nullptr, 1},
      {"MOLoc 0 2 7", nullptr, 2},
      {"MOLoc 99 2 6", nullptr, 2},
      {"MOLoc -1 8 5", nullptr, 1},
      {"MOLoc -1 9 9", nullptr, 2},
      // The hidden person shows only with event flag 10: it still covers its cell.
      {"MOLoc -1 0 9", nullptr, 1},
      {"MOLoc 0 3 6", [this] { map().getMapObject(kPerson)->setX(3); }, 1},
  });
}

TEST_F(IfConditionTest, ElseIfIsTheSameTestInABlockOfItsOwn) {
  start("If Expr 0\nDiv 1\nSubstituteX 1 1\nDiv 2\nElseIf Expr 1\nDiv 1\nSubstituteX 1 2\n"
        "Div -1\nDiv -1\nSubstituteX 2 3\nEOF");
  EXPECT_EQ(x(1), 2);
  EXPECT_EQ(x(2), 3);
}

TEST_F(IfConditionTest, AnUnknownConditionAsksAndSkipsItsBlock) {
  start(
      "If Nothing 1\nDiv 1\nSubstituteX 1 1\nDiv 2\nSubstituteX 2 2\nDiv -1\nSubstituteX 3 3\nEOF");
  ASSERT_EQ(rec().boxes().size(), 1u);
  EXPECT_EQ(rec().boxes()[0].kind, kit::BoxKind::YesNo);
  EXPECT_EQ(test::withoutPlace(rec().boxes()[0].text),
            "Ifスクリプトに使おうとした引数Nothingは\n用意されていない引数です。\n"
            "このままゲームを続行すると思わぬバグが出るかもしれません。\n"
            "終了してもよろしいですか？");
  // Without an answer neither branch runs; the line after the block does.
  EXPECT_EQ(x(1), 0);
  EXPECT_EQ(x(2), 0);
  EXPECT_EQ(x(3), 3);
}

}  // namespace
