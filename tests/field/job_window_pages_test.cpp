// The job window of the register office and the job-change sage holds a
// job table of up to 23 jobs: with more than a page of them it pages, as the
// tavern's list does, rather than run past the bottom of the screen where
// rows cannot be seen and a press would choose a job the player never saw.
#include <gtest/gtest.h>

#include <string>

#include "data/job_list.h"
#include "script_run_fixture.h"

namespace {

using test::ScriptRunTest;

class JobWindowPages : public ScriptRunTest {};

TEST_F(JobWindowPages, AJobTableOfTwentyThreeJobsPagesInsideTheScreen) {
  // The bundled table of 5 jobs filled to 23 with copies of the warrior,
  // which the office offers to a new adventurer.
  std::string table = dir().read(JobList::kPath);
  const size_t warrior = table.find("\n1,");
  ASSERT_NE(warrior, std::string::npos);
  const std::string rest = table.substr(table.find(',', warrior + 1));
  const std::string row = rest.substr(0, rest.find('\n') + 1);
  for (int id = 5; id < 23; ++id) table += std::to_string(id) + row;
  dir().write(JobList::kPath, table);
  JobList& jobs = *JobList::getInstance();
  jobs.load();
  ASSERT_EQ(jobs.getCount(), 23);
  ASSERT_EQ(registerUpToTheJobWindow(), FieldCommands::kJobWhat);

  MetaCmd& list = window(FieldCommands::kJobWhat);
  const int offered = list.countEnable();
  ASSERT_GT(offered, 20);
  // Every page's window, the next-page row included, stands on the screen.
  EXPECT_LE(list.getY() + 16 * list.getHeight(), 480);
  ASSERT_GT(list.getPageNum(), 1);
  for (int page = 0; page < list.getPageNum(); ++page) {
    SCOPED_TRACE(page);
    EXPECT_EQ(list.getPage(), page);
    EXPECT_LE(list.getY() + 16 * list.getHeight(), 480);
    EXPECT_LE(list.getPageCmdNum(), 6);
    if (page + 1 < list.getPageNum()) {
      list.setCursor(list.getPageCmdNum());
      give({kDecide});
      ASSERT_EQ(waitChoice(), FieldCommands::kJobWhat);
    }
  }
  // The last row of the last page chooses the last job offered.
  list.setCursor(list.getPageCmdNum() - 1);
  give({kDecide});
  EXPECT_EQ(waitChoice(), FieldCommands::kDivSelect);
  EXPECT_EQ(script().getSelectJobID(), 22);
}

}  // namespace
