// The mixer's game-thread calls against its audio thread, built with
// ThreadSanitizer as a program of its own (the test program's sanitizers
// cannot share a process with it): the audio thread mixes without pause
// while the game thread plays and stops looping sounds over and over. Any
// call that touches the voices without the mixer's lock is a data race that
// ThreadSanitizer reports, which fails the run (its exit code). Afterwards,
// every sound stopped, the mixer must render silence.
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include "kit/mixer.h"

int main() {
  using kit::PlayFrom;
  using kit::PlayMode;
  kit::Mixer m(44100);
  std::vector<int> ids;
  for (int s = 0; s < 3; ++s) {
    std::vector<int16_t> frames(2 * 3000, static_cast<int16_t>(1000 * (s + 1)));
    ids.push_back(m.addSound(std::move(frames), 3));
  }

  std::atomic<bool> started{false};
  std::atomic<bool> done{false};
  std::atomic<long> blocks{0};
  std::thread audio([&] {
    std::vector<int16_t> buf(2 * 64);
    started = true;
    while (!done.load(std::memory_order_relaxed)) {
      m.mix(buf.data(), 64);
      blocks.fetch_add(1, std::memory_order_relaxed);
    }
  });
  while (!started) std::this_thread::yield();

  // Stops far outnumber plays, so that many stops fall between two mixes
  // with no other locked call of this thread in between.
  constexpr int kRounds = 20000;
  for (int i = 0; i < kRounds; ++i) {
    const int id = ids[static_cast<size_t>(i) % ids.size()];
    if (i % 16 == 0) m.play(id, PlayMode::Loop, PlayFrom::Start);
    m.stop(id);
    if (i % 64 == 0) {
      const long seen = blocks.load(std::memory_order_relaxed);
      while (blocks.load(std::memory_order_relaxed) == seen) std::this_thread::yield();
    }
  }
  for (int id : ids) m.stop(id);
  done = true;
  audio.join();

  std::vector<int16_t> out(2 * 256, 1);
  m.mix(out.data(), 256);
  int failed = 0;
  for (int16_t v : out) failed += v != 0;
  for (int id : ids) failed += m.isPlaying(id);
  std::printf("mixer stop against the audio thread: %ld blocks mixed during %d rounds%s\n",
              blocks.load(), kRounds, failed ? "; the stopped sounds still sound" : "");
  return failed ? 1 : 0;
}
