#include <gtest/gtest.h>

#include "script_run_fixture.h"

namespace {

using test::ScriptRunTest;

class Interpreter : public ScriptRunTest {};

TEST_F(Interpreter, Smoke) {
  ASSERT_TRUE(run("Msg あいう\nMsg かきく\nEOF"));
  for (auto& e : transcript()) std::printf("%s\n", e.c_str());
  std::printf("frames %d mode %d\n", frames(), party().getMode());
}

}  // namespace
