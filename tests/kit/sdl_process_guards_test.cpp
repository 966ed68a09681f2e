// Which video driver the game refuses: one without a display that nobody
// asked for by name (SDL falls back to one when no display answers).
#include <gtest/gtest.h>

#include "kit/sdl/sdl_process_guards.h"

namespace {

TEST(SdlProcessGuards, ADisplaylessDriverServesOnlyWhenAskedFor) {
  struct Case {
    const char* current;
    const char* requested;
    bool refused;
  };
  const Case cases[] = {
      {"offscreen", nullptr, true},     {"dummy", nullptr, true},
      {"evdev", "", true},              {"offscreen", "x11", true},
      {"offscreen", "offscreen", false}, {"dummy", "dummy", false},
      {"dummy", "x11,dummy", false},    {"dummy", "DUMMY", false},
      {"dummy", "dummyx", true},        {"x11", nullptr, false},
      {"wayland", "x11", false},        {"KMSDRM", nullptr, false},
      {nullptr, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.current ? c.current : "(none)") << " asked "
                                    << (c.requested ? c.requested : "(unset)"));
    EXPECT_EQ(kit::refusesVideoDriver(c.current, c.requested), c.refused);
  }
}

}  // namespace
