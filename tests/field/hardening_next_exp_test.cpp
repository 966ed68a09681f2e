// "[NextExpDW:n]": the experience the member at position n still needs for its
// next level, in full-width digits, always for the level it has now, whatever
// level its job last computed a need for.
#include <gtest/gtest.h>

#include "data/job.h"
#include "field/script_fixture.h"
#include "shell/text_format.h"

namespace {

using test::utf8;

class NextExpPlaceholder : public test::ScriptTest {
 protected:
  // The need for a level, from a job of its own.
  static int needAt(int jobId, int level) {
    Job job;
    job.load(jobId, 0, level);
    return job.getNextExp();
  }
};

TEST_F(NextExpPlaceholder, CountsFromTheMembersLevelAndExperience) {
  PC* first = party->getPC(0);  // せんし, level 3
  PC* second = party->getPC(1);  // まほうつかい, level 5
  first->setExp(7);
  second->setExp(0);
  const int need3 = needAt(0, 3);
  ASSERT_GT(need3, 7);
  EXPECT_EQ(utf8(sub("[NextExpDW:0]/[NextExpDW:1]")),
            utf8(intToWide(need3 - 7, 0) + "/" + intToWide(needAt(1, 5), 0)));

  // A level-up moves the need to the next level at once.
  first->levelUp();
  EXPECT_EQ(utf8(sub("[NextExpDW:0]")), utf8(intToWide(needAt(0, 4) - 7, 0)));
  first->setLv(2);
  EXPECT_EQ(utf8(sub("[NextExpDW:0]")), utf8(intToWide(needAt(0, 2) - 7, 0)));

  // No level after the top one.
  second->setLv(99);
  EXPECT_EQ(sub("[NextExpDW:1]"), intToWide(-1, 0));
  // A position past the members is no key.
  EXPECT_EQ(sub("[NextExpDW:3]"), "[NextExpDW:3]");
}

}  // namespace
