// The bundled town's register office ("[Resister]") visited through the real
// interpreter: the job window offers the jobs some sex may take, the sex
// window then offers only the sexes the chosen job takes (the third sex
// too), and each answer registers a character of that job and sex. A script
// of an author's own that asks "RemakeMember" for a sex the job does not
// take gets a box and registers nobody; the game goes on.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "data/job_list.h"
#include "data/pc.h"
#include "script_run_fixture.h"

namespace {

using test::ScriptRunTest;
using test::utf8;

class RegisterOffice : public ScriptRunTest {
 protected:
  // What one visit showed and whom it registered (-1: nobody).
  struct Visit {
    std::vector<std::string> jobs;   // the job window's list, UTF-8
    std::vector<std::string> sexes;  // the sex window's list, UTF-8
    int registered = -1;
  };

  // A visit that names the new character after the next key of the
  // keyboard ("あ", then "い" and so on: a name is registered once), takes
  // the job and then the sex listed under those labels (UTF-8), or cancels
  // the sex window when sex is empty; it says no to registering another.
  Visit visit(const std::string& job, const std::string& sex) {
    Visit v;
    if (registerUpToTheJobWindow(visits_++) != FieldCommands::kJobWhat) {
      ADD_FAILURE() << "no job window";
      return v;
    }
    v.jobs = listed(FieldCommands::kJobWhat);
    choose(FieldCommands::kJobWhat, job);
    if (waitChoice() != FieldCommands::kDivSelect) {
      ADD_FAILURE() << "no sex window after " << job;
      return v;
    }
    v.sexes = listed(FieldCommands::kDivSelect);
    if (sex.empty()) {
      give({kCancel});
    } else {
      choose(FieldCommands::kDivSelect, sex);
      // "このひとでいいですか？": yes.
      EXPECT_EQ(waitChoice(), FieldCommands::kYesNo);
      give({kDecide});
      v.registered = script().getX(0);
    }
    // "べつのひとを　とうろくしますか？": no.
    EXPECT_EQ(waitChoice(), FieldCommands::kYesNo);
    give({kDown, kDecide});
    EXPECT_TRUE(runToEnd());
    return v;
  }

  int visits_ = 0;
};

TEST_F(RegisterOffice, EachJobOffersTheSexesItTakesAndRegistersTheOneChosen) {
  // ガンツ, a せんし, walks with the hero and was the member last chosen in
  // a job-change window: the office is no job change, and taking his job
  // for the new character still leads on to the sex window.
  party().addMember(1);
  answer({kDown, kDecide});
  ASSERT_TRUE(run("ChangeJobDiv Who\nEOF"));
  ASSERT_EQ(commands().getTarget(), 1);

  const std::vector<std::string> jobs = {utf8("せんし"), utf8("そうりょ"), utf8("まほうつかい"),
                                         utf8("しょうにん")};
  const std::string man = utf8("おとこ"), woman = utf8("おんな"), third = utf8("　？　");
  const struct {
    int job;
    std::vector<std::string> sexes;  // the job's sex bits: 5, 7, 3, 7
  } cases[] = {
      {1, {man, third}},
      {2, {man, woman, third}},
      {3, {man, woman}},
      {4, {man, woman, third}},
  };
  for (const auto& c : cases) {
    for (size_t s = 0; s < c.sexes.size(); ++s) {
      const std::string& job = jobs[static_cast<size_t>(c.job - 1)];
      SCOPED_TRACE(job + " " + c.sexes[s]);
      const Visit v = visit(job, c.sexes[s]);
      EXPECT_EQ(v.jobs, jobs);
      EXPECT_EQ(v.sexes, c.sexes);
      ASSERT_GE(v.registered, 0);
      const PC& pc = *party().getPC(v.registered);
      EXPECT_TRUE(pc.isInPub());
      EXPECT_EQ(pc.getJob().getID(), c.job);
      // The option's place in the full list おとこ, おんな, ？ is the sex.
      const int sex = c.sexes[s] == man ? 0 : c.sexes[s] == woman ? 1 : 2;
      EXPECT_EQ(pc.getSex(), sex);
    }
  }
  EXPECT_TRUE(rec().boxes().empty());
}

TEST_F(RegisterOffice, CancellingTheSexWindowStopsAndAJobNoSexTakesIsNotOffered) {
  const Visit cancelled = visit(utf8("せんし"), "");
  EXPECT_EQ(cancelled.registered, -1);
  EXPECT_NE(std::find(messages().begin(), messages().end(), "＊「おや　やめるのですね。"),
            messages().end());
  for (int id = 4; id < party().getPCCount(); ++id) EXPECT_FALSE(party().getPC(id)->isInPub());

  // しょうにん for nobody, まほうつかい only for a sex that is none of the three.
  JobList& jobs = *JobList::getInstance();
  jobs.setEditRow(4);
  jobs.setSex(0);
  jobs.setEditRow(3);
  jobs.setSex(8);
  const Visit v = visit(utf8("せんし"), utf8("おとこ"));
  EXPECT_EQ(v.jobs, (std::vector<std::string>{utf8("せんし"), utf8("そうりょ")}));
}

TEST_F(RegisterOffice, AnAuthorsRemakeMemberOfASexTheJobDoesNotTakeIsRefusedWithABox) {
  ASSERT_TRUE(run("RemakeMember 4,ナナ,1,1,1\nRemakeMember 5,ネネ,1,1,2\nEOF"));
  ASSERT_EQ(rec().boxes().size(), 1u);
  EXPECT_EQ(utf8(rec().boxes()[0].title), utf8("エラー"));
  const std::string text = utf8(rec().boxes()[0].text);
  EXPECT_NE(text.find(utf8("性別【1】の者は職業【1】（せんし）に就けません")), std::string::npos)
      << text;
  EXPECT_NE(text.find("GameData/PlayerCharacter/JobList.csv"), std::string::npos) << text;
  EXPECT_FALSE(party().getPC(4)->isInPub());
  // The third sex is one せんし takes.
  EXPECT_TRUE(party().getPC(5)->isInPub());
  EXPECT_EQ(party().getPC(5)->getSex(), 2);
  EXPECT_EQ(party().getPC(5)->getJob().getID(), 1);
}

}  // namespace
