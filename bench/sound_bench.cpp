// Sound costs: the mixer rendering one second of 44.1 kHz stereo with sixteen
// voices sounding (the audio callback's whole load), and decoding a
// three-minute Ogg Vorbis piece at load. The piece is written to a temporary
// file at start-up by tools/make_sound_fixtures, built beside this program.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kit/mixer.h"
#include "kit/ogg_reader.h"

extern char** environ;

namespace {

constexpr int kRate = 44100;

void BM_MixSixteenVoicesOneSecond(benchmark::State& state) {
  kit::Mixer mixer(kRate);
  uint32_t noise = 1;
  for (int i = 0; i < 16; ++i) {
    // Lengths differ so the loops wrap at different points.
    std::vector<int16_t> frames(2 * static_cast<size_t>(kRate / 2 + 997 * i));
    for (int16_t& s : frames) {
      noise = noise * 1103515245u + 12345u;
      s = static_cast<int16_t>(noise >> 17);
    }
    int id = mixer.addSound(std::move(frames), 3);
    mixer.play(id, kit::PlayMode::Loop, kit::PlayFrom::Start);
  }
  std::vector<int16_t> buffer(2 * 1024);  // one device callback's worth
  for (auto _ : state) {
    for (int done = 0; done < kRate; done += 1024) {
      mixer.mix(buffer.data(), static_cast<size_t>(std::min(1024, kRate - done)));
      benchmark::DoNotOptimize(buffer.data());
    }
  }
  state.SetLabel("16 looping voices, 1 s of audio per iteration");
}
BENCHMARK(BM_MixSixteenVoicesOneSecond)->Unit(benchmark::kMicrosecond);

// A three-minute 44.1 kHz stereo Ogg made by the generator, or empty.
const std::string& threeMinuteOgg() {
  static const std::string bytes = [] {
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return std::string();
    std::string dir(self, static_cast<size_t>(n));
    dir.resize(dir.rfind('/') + 1);
    std::string tool = dir + "make_sound_fixtures";
    char path[] = "/tmp/hakoniwa-bench-XXXXXX.ogg";
    int fd = mkstemps(path, 4);
    if (fd < 0) return std::string();
    close(fd);
    const char* argv[] = {tool.c_str(), "music", "180", "44100", "2", path, nullptr};
    pid_t pid;
    int status = 1;
    if (posix_spawn(&pid, tool.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ) == 0)
      waitpid(pid, &status, 0);
    std::ifstream in(path, std::ios::binary);
    std::string out(std::istreambuf_iterator<char>(in), {});
    std::remove(path);
    return status == 0 ? out : std::string();
  }();
  return bytes;
}

void BM_DecodeThreeMinuteOgg(benchmark::State& state) {
  const std::string& bytes = threeMinuteOgg();
  if (bytes.empty()) {
    state.SkipWithError(
        "make_sound_fixtures not found beside the benchmark (HAKONIWA_SOUND_TOOLS)");
    return;
  }
  size_t frames = 0;
  for (auto _ : state) {
    kit::DecodedSound sound;
    if (!kit::decodeOgg(bytes, sound)) state.SkipWithError("decode failed");
    frames = sound.frames();
    benchmark::DoNotOptimize(sound.samples.data());
  }
  state.counters["file_kB"] = static_cast<double>(bytes.size()) / 1000;
  state.counters["seconds"] = static_cast<double>(frames) / kRate;
}
BENCHMARK(BM_DecodeThreeMinuteOgg)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
