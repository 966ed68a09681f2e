// The start-up choice of the present path: no graphics device means the
// software path without asking the OpenGL probe; otherwise the probe is asked
// once per display and device set, and a clean answer of it is read back
// from the user's cache folder at later starts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/sdl/sdl_screen.h"

namespace {

namespace fs = std::filesystem;

using kit::OpenGlAnswer;

int gProbes = 0;
OpenGlAnswer gProbeSays = OpenGlAnswer::Hardware;
OpenGlAnswer countingProbe() {
  ++gProbes;
  return gProbeSays;
}

class PresentPathChoice : public testing::Test {
 protected:
  void SetUp() override {
    gProbes = 0;
    gProbeSays = OpenGlAnswer::Hardware;
    dir_ = fs::temp_directory_path() /
           ("hakoniwa-probe-cache-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  kit::PresentProbeInputs inputs(const std::string& key) const {
    return {key, true, (dir_ / "hakoniwa" / "opengl-probe").string()};
  }
  fs::path dir_;
};

TEST_F(PresentPathChoice, WithoutAGraphicsDeviceTheProbeIsNeverAsked) {
  kit::PresentProbeInputs in = inputs("display=:0");
  in.hasGraphicsDevice = false;
  EXPECT_EQ(kit::choosePresentPath(in, countingProbe), kit::PresentPath::Software);
  EXPECT_EQ(gProbes, 0);
  EXPECT_FALSE(fs::exists(in.cacheFile));
}

TEST_F(PresentPathChoice, TheProbesAnswerIsKeptPerDisplay) {
  const auto first = inputs("display=:0 devices= card0");
  EXPECT_EQ(kit::choosePresentPath(first, countingProbe), kit::PresentPath::Accelerated);
  EXPECT_EQ(gProbes, 1);
  // The next start reads the answer back, whatever the probe would say now.
  gProbeSays = OpenGlAnswer::Software;
  EXPECT_EQ(kit::choosePresentPath(first, countingProbe), kit::PresentPath::Accelerated);
  EXPECT_EQ(gProbes, 1);
  // Another display is probed once on its own, and both answers stay.
  const auto other = inputs("display=:99 devices= card0");
  EXPECT_EQ(kit::choosePresentPath(other, countingProbe), kit::PresentPath::Software);
  EXPECT_EQ(kit::choosePresentPath(other, countingProbe), kit::PresentPath::Software);
  EXPECT_EQ(kit::choosePresentPath(first, countingProbe), kit::PresentPath::Accelerated);
  EXPECT_EQ(gProbes, 2);
}

TEST_F(PresentPathChoice, AnUnreadableOrMissingCacheOnlyCostsAProbe) {
  auto in = inputs("display=:0");
  // A damaged line is ignored and replaced.
  fs::create_directories(fs::path(in.cacheFile).parent_path());
  std::ofstream(in.cacheFile) << "display=:0\tmaybe\nno tab here\n";
  EXPECT_EQ(kit::choosePresentPath(in, countingProbe), kit::PresentPath::Accelerated);
  EXPECT_EQ(kit::choosePresentPath(in, countingProbe), kit::PresentPath::Accelerated);
  EXPECT_EQ(gProbes, 1);
  // No cache folder at all: the probe answers every time.
  in.cacheFile = "";
  EXPECT_EQ(kit::choosePresentPath(in, countingProbe), kit::PresentPath::Accelerated);
  EXPECT_EQ(kit::choosePresentPath(in, countingProbe), kit::PresentPath::Accelerated);
  EXPECT_EQ(gProbes, 3);
}

// A probe that timed out on a busy start, crashed or named no renderer gives
// the software path for that start only: the next start asks again.
TEST_F(PresentPathChoice, OnlyACleanAnswerIsKept) {
  const auto in = inputs("display=:0 devices= card0");
  gProbeSays = OpenGlAnswer::Unknown;
  EXPECT_EQ(kit::choosePresentPath(in, countingProbe), kit::PresentPath::Software);
  EXPECT_EQ(kit::choosePresentPath(in, countingProbe), kit::PresentPath::Software);
  EXPECT_EQ(gProbes, 2);
  gProbeSays = OpenGlAnswer::Hardware;
  EXPECT_EQ(kit::choosePresentPath(in, countingProbe), kit::PresentPath::Accelerated);
  gProbeSays = OpenGlAnswer::Unknown;
  EXPECT_EQ(kit::choosePresentPath(in, countingProbe), kit::PresentPath::Accelerated);
  EXPECT_EQ(gProbes, 3);
}

// The probe itself: a display it cannot reach makes its child name no
// renderer, which is no answer (once kept for ever as "software").
TEST(OpenGlProbe, ADisplayThatCannotBeReachedGivesNoAnswer) {
  std::string unused;
  for (int n = 268; unused.empty(); ++n)
    if (!fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) unused = ":" + std::to_string(n);
  struct Saved {
    const char* name;
    std::string value;
    bool set;
  };
  std::vector<Saved> saved;
  for (const char* name : {"DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* v = std::getenv(name);
    saved.push_back({name, v ? v : "", v != nullptr});
  }
  setenv("DISPLAY", unused.c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  const kit::OpenGlAnswer answer = kit::probeOpenGl();
  for (const Saved& s : saved) {
    if (s.set)
      setenv(s.name, s.value.c_str(), 1);
    else
      unsetenv(s.name);
  }
  EXPECT_EQ(answer, OpenGlAnswer::Unknown);
}

}  // namespace
