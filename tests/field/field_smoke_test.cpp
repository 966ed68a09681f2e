/*
 * Opens Box at (4, 4), runs three frames, prints the party's state and the box texts, then steps
 * left and prints the position; it asserts nothing.
 */
#include <gtest/gtest.h>
#include "field_fixture.h"
namespace {
class Smoke : public test::FieldTest {};
TEST_F(Smoke, Opens) {
  open("Box", 4, 4);
  frames(3);
  std::printf("members %d outside %d map %s x %d y %d mode %d\n", party().getMemberCount(), party().getMemberCountOutside(), party().getMapName().c_str(), party().getX(), party().getY(), party().getMode());
  for (auto& t : boxTexts()) std::printf("box %s\n", t.c_str());
  step(kLeft);
  std::printf("x %d y %d\n", party().getX(), party().getY());
}
}
