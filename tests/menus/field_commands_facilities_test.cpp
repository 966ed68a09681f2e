// The tavern, church, deposit office and job-change windows: their answers
// (the script's choice 1 to 7, as 101 and up) and what they hand to the
// script.
#include <gtest/gtest.h>

#include "data/job_list.h"
#include "field_commands_fixture.h"

namespace test {
namespace {

class FieldMenuFacilitiesTest : public FieldMenuTest {};

TEST_F(FieldMenuFacilitiesTest, TavernMenuLooksAtRoomAndWhoIsWaiting) {
  // Three members, one waiting: room and someone to add.
  cmds().setActCmd(33);
  EXPECT_EQ(pick(0), 101);
  EXPECT_EQ(cmds().getSecondChoice(), 0);
  // Nobody waiting.
  world().getPC(kPubPC)->setInPub(false);
  cmds().setActCmd(33);
  EXPECT_EQ(pick(0), 107);
  cmds().setActCmd(33);
  EXPECT_EQ(pick(1), 102);
  cmds().setActCmd(33);
  EXPECT_EQ(pick(2), 103);
  cmds().setActCmd(33);
  EXPECT_EQ(run(kCancel), 104);

  // Four members without the carriage: no room, before the roster is asked.
  makeParty(4);
  world().getPC(4)->setInPub(false);
  cmds().setActCmd(33);
  EXPECT_EQ(pick(0), 105);
  // With the carriage the limit is eight.
  world().setCarriage(true);
  cmds().setActCmd(33);
  EXPECT_EQ(pick(0), 107);

  // One member outside the carriage: nobody can leave, even with riders.
  makeParty(6);
  world().setMemberNum(1);
  cmds().setActCmd(33);
  EXPECT_EQ(pick(1), 106);
}

TEST_F(FieldMenuFacilitiesTest, TavernRosterAndWhoLeaves) {
  cmds().setActCmd(34);
  EXPECT_EQ(window(34).countEnable(), 1);
  EXPECT_EQ(pick(0), 101);
  EXPECT_EQ(script().getTargetPCID(), kPubPC);
  cmds().setActCmd(34);
  EXPECT_EQ(run(kCancel), 102);

  member(1).setInPub(true);
  struct Row {
    int member;
    int answer;
  };
  // The hero (3), a member from the tavern (1), one who never came from it (5).
  for (const Row& r : {Row{0, 103}, Row{1, 101}, Row{2, 105}}) {
    SCOPED_TRACE(r.member);
    cmds().setActCmd(35);
    EXPECT_EQ(pick(r.member), r.answer);
    EXPECT_EQ(script().getTargetPCID(), r.member);
  }
  // The last living walker (4).
  member(0).setHp(0);
  member(2).setHp(0);
  cmds().setActCmd(35);
  EXPECT_EQ(pick(1), 104);
  cmds().setActCmd(35);
  EXPECT_EQ(run(kCancel), 102);
}

TEST_F(FieldMenuFacilitiesTest, ChurchMenuAnswersByItsOwnIndex) {
  cmds().setChurchMenu(3);
  cmds().setActCmd(38);
  EXPECT_EQ(window(38).countEnable(), 4);
  // "いきかえらせる" is listed first but still answers 3.
  EXPECT_EQ(pick(0), 103);
  EXPECT_EQ(cmds().getMainChoice(), 2);
  cmds().setActCmd(38);
  EXPECT_EQ(pick(2), 105);
  cmds().setActCmd(38);
  EXPECT_EQ(pick(3), 106);
  cmds().setActCmd(38);
  EXPECT_EQ(run(kCancel), 106);
  cmds().setChurchMenu(4);
  cmds().setActCmd(38);
  EXPECT_EQ(window(38).countEnable(), 6);
  EXPECT_EQ(pick(0), 101);
}

TEST_F(FieldMenuFacilitiesTest, ChurchServicesAndTheirFees) {
  member(0).setLv(12);
  member(0).setHp(0);
  member(1).setPoison(3, 1);
  member(2).setCurse(0);
  struct Row {
    int service;
    int member;
    int answer;
    int fee;  // -1: not handed over
  };
  const Row rows[] = {
      {2, 0, 101, 120}, {2, 1, 102, -1},  {1, 1, 101, 5},
      {1, 2, 102, -1},  {3, 2, 101, 500}, {3, 0, 102, -1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.service * 10 + r.member);
    script().setHowPoint(-1);
    cmds().setChurchService(r.service);
    cmds().setActCmd(39);
    EXPECT_EQ(pick(r.member), r.answer);
    EXPECT_EQ(script().getTargetPCID(), r.member);
    EXPECT_EQ(script().getHowPoint(), r.fee);
  }
  cmds().setActCmd(39);
  EXPECT_EQ(run(kCancel), 103);
  cmds().setChurchService(4);
  cmds().setActCmd(39);
  EXPECT_EQ(fatal([&] { pick(0); }),
            utf8("デバッグ: FieldCommands::cmdChurchWho()\nありえない選択肢"));
}

TEST_F(FieldMenuFacilitiesTest, DepositOfficeHandsOverEveryAnswer) {
  world().addDeposit(kHerb);
  world().addDeposit(kSword);
  cmds().setActCmd(25);
  EXPECT_EQ(idle(), 0);
  EXPECT_EQ(script().getSelectCloakItem(), -1);
  // The empty places are shown too, blank: a press there chooses nothing.
  EXPECT_EQ(pick(5), 0);
  EXPECT_EQ(script().getSelectCloakItem(), -1);
  cmds().setActCmd(25);
  EXPECT_EQ(pick(1), 101);
  EXPECT_EQ(script().getSelectCloakItem(), 1);
  cmds().setActCmd(25);
  EXPECT_EQ(run(kCancel), 102);
  EXPECT_EQ(script().getSelectCloakItem(), -2);
}

TEST_F(FieldMenuFacilitiesTest, JobChangeWhoAndWhat) {
  struct Row {
    int member;
    int level;
    int answer;
  };
  const Row rows[] = {
      {0, 20, 101},  // the priest's job can be taken
      {0, 19, 102},  // below the warrior's mastery level 20
      {1, 30, 103},  // a mage may not leave the job
      {2, 4, 102},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.member * 100 + r.level);
    member(r.member).setLv(r.level);
    cmds().setActCmd(40);
    EXPECT_EQ(pick(r.member), r.answer);
    EXPECT_EQ(script().getTargetPCID(), r.member);
  }
  // The flags stay set for the job window: every job admits a warrior.
  member(0).setLv(20);
  cmds().setActCmd(40);
  ASSERT_EQ(pick(0), 101);
  cmds().setActCmd(41);
  EXPECT_EQ(window(41).countEnable(), 3);
  // The present job (3), another (1).
  EXPECT_EQ(pick(0), 103);
  cmds().setActCmd(41);
  EXPECT_EQ(pick(2), 101);
  EXPECT_EQ(script().getSelectJobID(), kPriest);
  EXPECT_EQ(cmds().getEntry(), kPriest);
  // The present job after another: the script's words name the present one.
  cmds().setActCmd(41);
  EXPECT_EQ(pick(0), 103);
  EXPECT_EQ(script().getSelectJobID(), kWarrior);
  cmds().setActCmd(41);
  EXPECT_EQ(run(kCancel), 102);
  cmds().setActCmd(40);
  EXPECT_EQ(run(kCancel), 105);

  // A member of the third sex: only the warrior admits one, which is the
  // member's own job (4).
  makeParty(3);
  member(0).setSex(2);
  member(0).setLv(20);
  cmds().setActCmd(40);
  EXPECT_EQ(pick(0), 104);
}

}  // namespace
}  // namespace test
