// The mixer on its own, rendered offline: loop points, voices per sound,
// saturation, stop and resume, removal, sounds made as they play, and the
// game thread and the audio thread working on it at once.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "kit/mixer.h"

namespace {

using kit::Mixer;
using kit::PlayFrom;
using kit::PlayMode;

// A sound whose frame i holds i on the left and -i on the right, so the output
// tells which frame each voice is at.
std::vector<int16_t> ramp(int frames) {
  std::vector<int16_t> s;
  for (int i = 0; i < frames; ++i) {
    s.push_back(static_cast<int16_t>(i));
    s.push_back(static_cast<int16_t>(-i));
  }
  return s;
}

// value on the left, -value on the right.
std::vector<int16_t> constant(int frames, int16_t value) {
  std::vector<int16_t> s;
  for (int i = 0; i < frames; ++i) {
    s.push_back(value);
    s.push_back(static_cast<int16_t>(-value));
  }
  return s;
}

// Renders n frames in blocks of an awkward size, as a device callback would,
// and returns the left channel.
std::vector<int> render(Mixer& m, int n, int block = 37) {
  std::vector<int> left;
  std::vector<int16_t> buf;
  for (int done = 0; done < n; done += block) {
    int k = std::min(block, n - done);
    buf.assign(static_cast<size_t>(k) * 2, 12345);  // stale data must be overwritten
    m.mix(buf.data(), static_cast<size_t>(k));
    for (int i = 0; i < k; ++i) {
      EXPECT_EQ(buf[2 * i + 1], -buf[2 * i]) << "channels apart at frame " << done + i;
      left.push_back(buf[2 * i]);
    }
  }
  return left;
}

// What a looped ramp of `frames` frames with this loop start plays.
std::vector<int> expectedLoop(int frames, int loopStart, int n) {
  std::vector<int> out;
  int pos = 0;
  for (int i = 0; i < n; ++i) {
    out.push_back(pos);
    if (++pos == frames) pos = loopStart < frames ? loopStart : 0;
  }
  return out;
}

TEST(Mixer, LoopReturnsToTheLoopStart) {
  struct Case {
    const char* name;
    uint64_t loopStart;
    int wrapsTo;
  };
  const Case cases[] = {
      {"from the beginning", 0, 0},
      {"from the middle", 60, 60},
      {"last frame only", 99, 99},
      {"past the end loops to 0", 500, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mixer m(44100);
    int id = m.addSound(ramp(100), 3);
    m.setLoopStart(id, c.loopStart);
    m.play(id, PlayMode::Loop, PlayFrom::Start);
    EXPECT_EQ(render(m, 450), expectedLoop(100, c.wrapsTo, 450));
    EXPECT_TRUE(m.isPlaying(id));
  }
}

TEST(Mixer, LoopStartChangedWhilePlaying) {
  Mixer m(44100);
  int id = m.addSound(ramp(100), 3);
  m.play(id, PlayMode::Loop, PlayFrom::Start);
  std::vector<int> first = render(m, 150);  // wrapped once to 0, now at 50
  EXPECT_EQ(first[100], 0);
  m.setLoopStart(id, 80);
  std::vector<int> next = render(m, 60);  // 50..99, then 80..
  EXPECT_EQ(next[49], 99);
  EXPECT_EQ(next[50], 80);
}

TEST(Mixer, OncePlaysToTheEndThenSilence) {
  Mixer m(44100);
  int id = m.addSound(ramp(100), 3);
  kit::VoiceRef v = m.play(id, PlayMode::Background, PlayFrom::Start);
  EXPECT_EQ(m.framesLeft(v), 100u);
  std::vector<int> out = render(m, 130);
  EXPECT_EQ(out[99], 99);
  EXPECT_EQ(std::vector<int>(out.begin() + 100, out.end()), std::vector<int>(30, 0));
  EXPECT_FALSE(m.isPlaying(id));
  EXPECT_FALSE(m.isPlaying(v));
  EXPECT_EQ(m.framesLeft(v), 0u);
}

// Three voices sound together; a fourth play restarts the one started first.
TEST(Mixer, ThreeVoicesAndTheFourthRestartsTheOldest) {
  Mixer m(44100);
  int id = m.addSound(ramp(1000), 3);
  kit::VoiceRef first = m.play(id, PlayMode::Background, PlayFrom::Start);
  render(m, 10);
  kit::VoiceRef second = m.play(id, PlayMode::Background, PlayFrom::Start);
  render(m, 10);
  kit::VoiceRef third = m.play(id, PlayMode::Background, PlayFrom::Start);
  render(m, 10);
  EXPECT_EQ(render(m, 1), std::vector<int>{30 + 20 + 10});
  // Voices now at 31, 21, 11: the fourth play takes the one at 31 back to 0.
  kit::VoiceRef fourth = m.play(id, PlayMode::Background, PlayFrom::Start);
  EXPECT_EQ(render(m, 1), std::vector<int>{0 + 21 + 11});
  EXPECT_FALSE(m.isPlaying(first));
  EXPECT_TRUE(m.isPlaying(second));
  EXPECT_TRUE(m.isPlaying(third));
  EXPECT_TRUE(m.isPlaying(fourth));
  // And the next one takes the second.
  m.play(id, PlayMode::Background, PlayFrom::Start);
  EXPECT_EQ(render(m, 1), std::vector<int>{1 + 0 + 12});
  EXPECT_FALSE(m.isPlaying(second));
}

TEST(Mixer, VoiceCountIsPerSound) {
  Mixer m(44100);
  int one = m.addSound(constant(100, 100), 1);
  int other = m.addSound(constant(100, 1000), 3);
  m.play(one, PlayMode::Background, PlayFrom::Start);
  m.play(one, PlayMode::Background, PlayFrom::Start);
  m.play(other, PlayMode::Background, PlayFrom::Start);
  m.play(other, PlayMode::Background, PlayFrom::Start);
  EXPECT_EQ(render(m, 1), std::vector<int>{100 + 2000});
}

TEST(Mixer, MixSaturatesInsteadOfWrapping) {
  Mixer m(44100);
  int loud = m.addSound(constant(10, 30000), 3);
  m.play(loud, PlayMode::Background, PlayFrom::Start);
  m.play(loud, PlayMode::Background, PlayFrom::Start);
  std::vector<int16_t> buf(2);
  m.mix(buf.data(), 1);
  EXPECT_EQ(buf[0], 32767);
  EXPECT_EQ(buf[1], -32768);
  int low = m.addSound(constant(10, -30000), 3);
  m.stop(loud);
  m.play(low, PlayMode::Background, PlayFrom::Start);
  m.play(low, PlayMode::Background, PlayFrom::Start);
  m.play(low, PlayMode::Background, PlayFrom::Start);
  m.mix(buf.data(), 1);
  EXPECT_EQ(buf[0], -32768);
  EXPECT_EQ(buf[1], 32767);
}

TEST(Mixer, StopAndResume) {
  Mixer m(44100);
  int id = m.addSound(ramp(1000), 3);
  m.play(id, PlayMode::Background, PlayFrom::Start);
  render(m, 100);
  m.stop(id);
  EXPECT_FALSE(m.isPlaying(id));
  EXPECT_EQ(render(m, 5), std::vector<int>(5, 0));
  // Resume goes on where it stopped; resuming again while it sounds adds nothing.
  m.play(id, PlayMode::Background, PlayFrom::Resume);
  m.play(id, PlayMode::Background, PlayFrom::Resume);
  EXPECT_EQ(render(m, 2), (std::vector<int>{100, 101}));
  // From the start is a new voice beside the resumed one.
  m.play(id, PlayMode::Background, PlayFrom::Start);
  EXPECT_EQ(render(m, 1), std::vector<int>{102 + 0});
  // After a sound has ended by itself, resume starts it from the beginning.
  m.stop(id);
  m.play(id, PlayMode::Background, PlayFrom::Start);
  render(m, 1000);
  EXPECT_FALSE(m.isPlaying(id));
  m.play(id, PlayMode::Background, PlayFrom::Resume);
  EXPECT_EQ(render(m, 1), std::vector<int>{0});
}

TEST(Mixer, RemovedIdsStayDead) {
  Mixer m(44100);
  int id = m.addSound(constant(100, 500), 3);
  kit::VoiceRef v = m.play(id, PlayMode::Loop, PlayFrom::Start);
  m.removeSound(id);
  EXPECT_EQ(render(m, 3), std::vector<int>(3, 0));
  EXPECT_FALSE(m.isPlaying(v));
  // The slot is reused, but the old id does not name the new sound.
  int again = m.addSound(constant(100, 7), 3);
  EXPECT_NE(again, id);
  EXPECT_FALSE(m.play(id, PlayMode::Loop, PlayFrom::Start).serial);
  m.stop(id);
  m.setLoopStart(id, 5);
  m.removeSound(id);
  EXPECT_EQ(render(m, 1), std::vector<int>{0});
  EXPECT_EQ(m.frameCount(again), 100u);
  for (int bad : {-1, 0x7FFFFFFF, again + 1})
    EXPECT_EQ(m.play(bad, PlayMode::Background, PlayFrom::Start).serial, 0u) << bad;
  m.clear();
  EXPECT_EQ(m.soundCount(), 0);
  EXPECT_FALSE(m.play(again, PlayMode::Background, PlayFrom::Start).serial);
}

// advance() moves voices exactly as far as mix() would, loops included, even
// over long stretches.
TEST(Mixer, AdvanceMatchesMix) {
  for (uint64_t skip :
       {uint64_t{0}, uint64_t{99}, uint64_t{100}, uint64_t{12345}, uint64_t{1} << 40}) {
    SCOPED_TRACE(skip);
    Mixer a(44100);
    int id = a.addSound(ramp(100), 3);
    a.setLoopStart(id, 30);
    a.play(id, PlayMode::Loop, PlayFrom::Start);
    int once = a.addSound(ramp(100), 3);
    a.play(once, PlayMode::Background, PlayFrom::Start);
    a.advance(skip);
    uint64_t pos = skip < 100 ? skip : 30 + (skip - 100) % 70;
    int tail = skip < 100 ? static_cast<int>(skip) : 0;
    EXPECT_EQ(render(a, 1), std::vector<int>{static_cast<int>(pos) + tail});
    EXPECT_EQ(a.isPlaying(once), skip + 1 < 100);
  }
}

// A stream of the ramp (frame i holds i + offset, -(i + offset) on the right)
// that has `length` frames; it counts the streams alive.
class RampStream : public kit::FrameStream {
 public:
  RampStream(int length, int offset, int& alive) : length_(length), offset_(offset), alive_(alive) {
    ++alive_;
  }
  ~RampStream() override { --alive_; }
  size_t read(int16_t* stereo, size_t frames) override {
    size_t n = 0;
    for (; n < frames && pos_ < length_; ++n, ++pos_) {
      stereo[2 * n] = static_cast<int16_t>(pos_ + offset_);
      stereo[2 * n + 1] = static_cast<int16_t>(-(pos_ + offset_));
    }
    return n;
  }
  void seek(uint64_t frame) override {
    pos_ = frame < static_cast<uint64_t>(length_) ? static_cast<int>(frame) : length_;
  }

 private:
  int length_, offset_;
  int pos_ = 0;
  int& alive_;
};

// A sound made as it plays sounds exactly as the same sound held whole:
// through a loop back to its loop start, a stop and a resume, three voices
// and a fourth play that restarts the oldest. Each voice makes its stream
// once, and removing the sound frees them.
TEST(Mixer, AStreamedSoundPlaysAsTheSameSoundHeldWhole) {
  Mixer held(44100), streamed(44100);
  int alive = 0, made = 0;
  const int h = held.addSound(ramp(1000), 3);
  const int s = streamed.addStreamedSound(
      [&] {
        ++made;
        return std::make_unique<RampStream>(1000, 0, alive);
      },
      1000, 3);
  EXPECT_EQ(made, 0);  // nothing is made before it plays
  struct Step {
    const char* what;
    std::function<void(Mixer&, int)> act;
    int frames;
  };
  const Step steps[] = {
      {"loop with a loop start",
       [](Mixer& m, int id) {
         m.setLoopStart(id, 600);
         m.play(id, PlayMode::Loop, PlayFrom::Start);
       },
       1500},
      {"stopped", [](Mixer& m, int id) { m.stop(id); }, 10},
      {"resumed", [](Mixer& m, int id) { m.play(id, PlayMode::Loop, PlayFrom::Resume); }, 700},
      {"three voices",
       [](Mixer& m, int id) {
         m.play(id, PlayMode::Background, PlayFrom::Start);
         m.play(id, PlayMode::Background, PlayFrom::Start);
       },
       300},
      {"a fourth restarts the oldest",
       [](Mixer& m, int id) { m.play(id, PlayMode::Background, PlayFrom::Start); }, 1200},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act(held, h);
    step.act(streamed, s);
    ASSERT_EQ(render(streamed, step.frames), render(held, step.frames));
  }
  EXPECT_EQ(made, 3);
  EXPECT_EQ(alive, 3);
  streamed.removeSound(s);
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(render(streamed, 5), std::vector<int>(5, 0));
}

// A stream that runs out before the sound's length (a damaged file) leaves
// silence to the end, and the loop goes on from its loop start; one that
// cannot be made plays nothing.
TEST(Mixer, AStreamEndingEarlyLeavesSilenceToTheSoundsEnd) {
  Mixer m(44100);
  int alive = 0;
  const int id =
      m.addStreamedSound([&] { return std::make_unique<RampStream>(60, 1000, alive); }, 100, 1);
  m.setLoopStart(id, 50);
  kit::VoiceRef v = m.play(id, PlayMode::Loop, PlayFrom::Start);
  std::vector<int> want;
  for (int i = 0; i < 100; ++i) want.push_back(i < 60 ? 1000 + i : 0);
  for (int i = 50; i < 100; ++i) want.push_back(i < 60 ? 1000 + i : 0);
  EXPECT_EQ(render(m, 150), want);
  EXPECT_TRUE(m.isPlaying(v));

  const int broken = m.addStreamedSound([] { return std::unique_ptr<kit::FrameStream>(); }, 100, 3);
  EXPECT_EQ(m.play(broken, PlayMode::Background, PlayFrom::Start).serial, 0u);
  EXPECT_FALSE(m.isPlaying(broken));
}

// The audio thread mixes while the game thread loads, plays, stops and
// removes sounds; run under ThreadSanitizer this shows the hand-over is safe.
TEST(Mixer, GameAndAudioThreadsTogether) {
  Mixer m(44100);
  std::atomic<bool> done{false};
  std::atomic<long> blocks{0};
  std::thread audio([&] {
    std::vector<int16_t> buf(2 * 256);
    while (!done.load()) {
      m.mix(buf.data(), 256);
      blocks.fetch_add(1);
      std::this_thread::sleep_for(std::chrono::microseconds(50));  // a device asks now and then
    }
  });
  std::vector<int> ids;
  int alive = 0;  // streams are made and freed on this thread
  for (int i = 0; i < 400; ++i) {
    if (i % 4 == 0)
      ids.push_back(m.addStreamedSound(
          [&alive, i] { return std::make_unique<RampStream>(200 + i, i, alive); }, 300 + i, 3));
    else
      ids.push_back(m.addSound(constant(300 + i, static_cast<int16_t>(i)), 3));
    m.play(ids.back(), i % 3 ? PlayMode::Background : PlayMode::Loop, PlayFrom::Start);
    if (i % 5 == 0) m.stop(ids[ids.size() / 2]);
    if (i % 2 == 0 && ids.size() > 1) {
      m.removeSound(ids.front());
      ids.erase(ids.begin());
    }
    m.isPlaying(ids.back());
  }
  while (blocks.load() < 50) std::this_thread::yield();
  for (int id : ids) m.removeSound(id);
  long before = blocks.load();
  while (blocks.load() < before + 2) std::this_thread::yield();
  done = true;
  audio.join();
  EXPECT_EQ(m.soundCount(), 0);
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(render(m, 10), std::vector<int>(10, 0));
}

}  // namespace
