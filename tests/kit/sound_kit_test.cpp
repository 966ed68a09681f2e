// The kit's sound calls on the headless backend (silent mixer on the virtual
// clock, sound log) and on a stand-in device whose mixer is rendered as the
// clock moves, so the output can be checked sample by sample.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "kit/audio_output.h"
#include "kit/decoded_sound.h"
#include "kit/sound.h"
#include "kit/sound_stepped_device.h"
#include "kit/sound_wav_builder.h"
#include "kit/system.h"
#include "sound_encoder.h"
#include "support/kit_fixture.h"

namespace {

using kit::PlayFrom;
using kit::PlayMode;
using kit::SoundOp;

constexpr int kRate = 8000;

// A mono 16-bit WAV at 8000 Hz whose sample i is value, or i when value < 0.
std::string wavBytes(int ms, int value = 100) {
  std::vector<int> s;
  for (int i = 0; i < ms * kRate / 1000; ++i) s.push_back(value < 0 ? i : value);
  return test::pcmWav(kRate, 1, 16, test::pcm16(s));
}

class SoundKit : public test::KitTest {
 protected:
  std::string writeWav(const std::string& name, int ms, int value = 100) {
    std::string path = "GameData/EffectData/Sound/" + name;
    dir().write(path, wavBytes(ms, value));
    return path;
  }
};

TEST_F(SoundKit, DeadHandlesDoNothing) {
  int deleted = kit::loadSound(writeWav("a.wav", 100));
  ASSERT_GE(deleted, 0);
  kit::deleteSound(deleted);
  int fromBefore = kit::loadSound(writeWav("b.wav", 100));
  ASSERT_GE(fromBefore, 0);
  kit::end();  // a new kit session forgets every sound
  ASSERT_EQ(kit::init(), 0);
  int live = kit::loadSound(writeWav("c.wav", 100));
  ASSERT_GE(live, 0);
  hb().sounds().clear();
  for (int h : {-1, deleted, fromBefore, 0, live + 1, 0x7FFFFFFF}) {
    SCOPED_TRACE(h);
    for (PlayMode mode : {PlayMode::Wait, PlayMode::Background, PlayMode::Loop})
      for (PlayFrom from : {PlayFrom::Start, PlayFrom::Resume})
        EXPECT_FALSE(kit::playSound(h, mode, from));
    EXPECT_FALSE(kit::isSoundPlaying(h));
    kit::setSoundLoopStartMs(h, 10);
    kit::stopSound(h);
    kit::deleteSound(h);
  }
  EXPECT_EQ(kit::nowMs(), 0u);
  EXPECT_TRUE(hb().sounds().events().empty()) << hb().sounds().text();
  EXPECT_FALSE(kit::isSoundPlaying(live));
}

TEST_F(SoundKit, FailedLoadsGiveMinusOne) {
  dir().write("GameData/EffectData/Sound/text.wav", "RIFF not really");
  EXPECT_EQ(kit::loadSound("GameData/EffectData/Sound/missing.wav"), -1);
  EXPECT_EQ(kit::loadSound("GameData\\EffectData\\Sound\\text.wav"), -1);
  EXPECT_EQ(kit::loadSound("../outside.wav"), -1);
  const auto& log = hb().sounds().events();
  ASSERT_EQ(log.size(), 3u);
  for (const kit::SoundEvent& e : log) {
    EXPECT_EQ(e.op, SoundOp::Load);
    EXPECT_EQ(e.handle, -1);
  }
  EXPECT_EQ(log[1].path, "GameData\\EffectData\\Sound\\text.wav");
}

// The committed Ogg fixture: a quarter second of 22050 Hz mono.
std::string toneOgg() {
  std::ifstream in(HAKONIWA_SOURCE_DIR "/tests/fixtures/sound/tone.ogg", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Five seconds of tone, 22050 Hz mono, in several Ogg pages.
std::string fiveSecondOgg() {
  std::string out;
  soundgen::encodeOgg(22050, 1, 5 * 22050, soundgen::tone(22050), out);
  return out;
}

// The Ogg stream with its last page claiming `frames` frames in all (its
// checksum made right again), as a damaged header would.
std::string withClaimedLength(std::string ogg, uint64_t frames) {
  size_t last = 0;
  for (size_t at = 0; at + 27 <= ogg.size();) {
    last = at;
    size_t size = 27 + static_cast<unsigned char>(ogg[at + 26]);
    for (size_t i = 0; i < static_cast<unsigned char>(ogg[at + 26]); ++i)
      size += static_cast<unsigned char>(ogg[at + 27 + i]);
    at += size;
  }
  for (int i = 0; i < 8; ++i) ogg[last + 6 + i] = static_cast<char>(frames >> (8 * i));
  for (int i = 0; i < 4; ++i) ogg[last + 22 + i] = 0;
  size_t end = last + 27 + static_cast<unsigned char>(ogg[last + 26]);
  for (size_t i = 0; i < static_cast<unsigned char>(ogg[last + 26]); ++i)
    end += static_cast<unsigned char>(ogg[last + 27 + i]);
  uint32_t crc = 0;  // Ogg's CRC-32: polynomial 0x04C11DB7, not reflected
  for (size_t i = last; i < end; ++i) {
    crc ^= static_cast<uint32_t>(static_cast<unsigned char>(ogg[i])) << 24;
    for (int b = 0; b < 8; ++b) crc = crc & 0x80000000u ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
  }
  for (int i = 0; i < 4; ++i) ogg[last + 22 + i] = static_cast<char>(crc >> (8 * i));
  return ogg;
}

// A file that is there but not taken gets a box that names it and what the
// kit takes; a missing one stays silent.
TEST_F(SoundKit, ARefusedFileGetsABoxNamingItAndTheBound) {
  const std::string silence = test::pcm16({0, 0, 0, 0, 0, 0});
  const std::string format =
      "は読めない形式なので読み込みません（WAVの8・16ビットPCMとOgg Vorbisまで）。";
  const struct {
    const char* name;
    std::string bytes;
    std::string says;
  } cases[] = {
      {"three channels", test::pcmWav(8000, 3, 16, silence),
       "はチャンネルが多すぎるので読み込みません（2チャンネルまで）。"},
      {"a rate too low", test::pcmWav(999, 1, 16, silence),
       "はサンプリング周波数が範囲外なので読み込みません（1000Hzから384000Hzまで）。"},
      {"a rate too high", test::pcmWav(384001, 2, 8, silence),
       "はサンプリング周波数が範囲外なので読み込みません（1000Hzから384000Hzまで）。"},
      {"a length past a day", withClaimedLength(fiveSecondOgg(), 24ull * 3600 * 22050 + 1),
       "は長すぎるので読み込みません（24時間まで）。"},
      {"24-bit samples", test::pcmWav(8000, 1, 24, silence), format},
      {"an MP3", "ID3\x03\x00 and then frames", format},
      {"a damaged WAV", "RIFF not really", format},
      {"Ogg headers cut short", toneOgg().substr(0, 120), format},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = "GameData/EffectData/BGM/piece.ogg";
    dir().write(path, c.bytes);
    hb().clearBoxes();
    EXPECT_EQ(kit::loadSound(path), -1);
    ASSERT_EQ(hb().boxes().size(), 1u);
    EXPECT_EQ(hb().boxes()[0].title, "エラー");
    EXPECT_EQ(hb().boxes()[0].text, path + "\n" + c.says) << test::utf8(hb().boxes()[0].text);
  }
  // The claimed length just under a day is taken.
  dir().write("GameData/EffectData/BGM/day.ogg",
              withClaimedLength(fiveSecondOgg(), 24ull * 3600 * 22050));
  hb().clearBoxes();
  EXPECT_GE(kit::loadSound("GameData/EffectData/BGM/day.ogg"), 0);
  EXPECT_TRUE(hb().boxes().empty());
  EXPECT_EQ(kit::loadSound("GameData/EffectData/BGM/missing.ogg"), -1);
  EXPECT_TRUE(hb().boxes().empty());
}

// Music is loaded again at every entry to its map: a refused file is named
// once, however it is spelt and however often it is asked for, and again
// only when it changes and is still refused.
TEST_F(SoundKit, ARefusedFileIsNamedOnce) {
  const std::string silence = test::pcm16({0, 0, 0, 0, 0, 0});
  const std::string big = "GameData/EffectData/BGM/big.wav";
  dir().write(big, test::pcmWav(8000, 1, 16, silence));
  std::filesystem::resize_file(dir().path() / big, kit::kMaxSoundFileBytes + 1);
  const struct {
    const char* name;
    std::string path;
    std::string bytes;  // empty: already on disk
    std::string also;   // the same file spelt otherwise
  } cases[] = {
      {"three channels", "GameData/EffectData/BGM/three.wav", test::pcmWav(8000, 3, 16, silence),
       "GameData\\EffectData\\bgm\\THREE.wav"},
      {"an MP3", "GameData/EffectData/Sound/Click.wav", "ID3\x03\x00 and then frames",
       "GameData/EffectData/Sound/click.WAV"},
      {"over 64 MB", big, "", "GameData\\EffectData\\BGM\\big.wav"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.bytes.empty()) dir().write(c.path, c.bytes);
    hb().clearBoxes();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(kit::loadSound(c.path), -1);
    EXPECT_EQ(kit::loadSound(c.also), -1);
    ASSERT_EQ(hb().boxes().size(), 1u);
    EXPECT_EQ(hb().boxes()[0].text.substr(0, c.path.size() + 1), c.path + "\n");
  }
  // Changed and refused for another reason: named again, once.
  hb().clearBoxes();
  dir().write(cases[0].path, test::pcmWav(999, 1, 16, silence));
  EXPECT_EQ(kit::loadSound(cases[0].path), -1);
  EXPECT_EQ(kit::loadSound(cases[0].path), -1);
  ASSERT_EQ(hb().boxes().size(), 1u);
  EXPECT_EQ(hb().boxes()[0].text,
            cases[0].path +
                "\nはサンプリング周波数が範囲外なので読み込みません（1000Hzから384000Hzまで）。");
}

TEST_F(SoundKit, WaitingPlayTakesTheSoundsTime) {
  int h = kit::loadSound(writeWav("LevelUP.wav", 250));
  hb().setTime(1000);
  EXPECT_TRUE(kit::playSound(h, PlayMode::Wait));
  EXPECT_EQ(kit::nowMs(), 1250u);
  EXPECT_FALSE(kit::isSoundPlaying(h));

  // The Ogg fixture lasts 5513 frames at 22050 Hz: just over 250 ms.
  dir().write("GameData/EffectData/BGM/tone.ogg", [] {
    std::ifstream in(HAKONIWA_SOURCE_DIR "/tests/fixtures/sound/tone.ogg", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }());
  int ogg = kit::loadSound("GameData/EffectData/BGM/tone.ogg");
  ASSERT_GE(ogg, 0);
  EXPECT_EQ(hb().sounds().events().back().ms, 250u);
  EXPECT_TRUE(kit::playSound(ogg, PlayMode::Wait));
  EXPECT_EQ(kit::nowMs(), 1250u + 251u);
}

TEST_F(SoundKit, WaitingPlayReturnsAtOnceWhenTheWindowMustEnd) {
  int h = kit::loadSound(writeWav("LevelUP.wav", 250));
  hb().setTime(500);
  hb().requestClose();
  EXPECT_TRUE(kit::playSound(h, PlayMode::Wait));
  EXPECT_EQ(kit::nowMs(), 500u);
}

TEST_F(SoundKit, BackgroundLoopAndResumeFollowTheClock) {
  int h = kit::loadSound(writeWav("Click.wav", 250));
  EXPECT_TRUE(kit::playSound(h, PlayMode::Background));
  EXPECT_EQ(kit::nowMs(), 0u);
  hb().advance(249);
  EXPECT_TRUE(kit::isSoundPlaying(h));
  hb().advance(1);
  EXPECT_FALSE(kit::isSoundPlaying(h));

  kit::setSoundLoopStartMs(h, 100);
  kit::playSound(h, PlayMode::Loop);
  hb().advance(60000);
  EXPECT_TRUE(kit::isSoundPlaying(h));
  kit::stopSound(h);
  EXPECT_FALSE(kit::isSoundPlaying(h));

  kit::playSound(h, PlayMode::Background);
  hb().advance(100);
  kit::stopSound(h);
  hb().advance(1000);
  kit::playSound(h, PlayMode::Background, PlayFrom::Resume);  // 150 ms left
  hb().advance(149);
  EXPECT_TRUE(kit::isSoundPlaying(h));
  hb().advance(1);
  EXPECT_FALSE(kit::isSoundPlaying(h));
}

TEST_F(SoundKit, LogRecordsEveryOperationWithTheTime) {
  hb().setTime(100);
  int h = kit::loadSound(writeWav("field.wav", 250));
  hb().advance(10);
  kit::setSoundLoopStartMs(h, 120);
  hb().advance(10);
  kit::playSound(h, PlayMode::Loop);
  hb().advance(1000);
  kit::stopSound(h);
  // Stopped 1000 ms in: 250 ms to the end, then 750 ms through the 130 ms loop
  // leaves it at 220 ms; resuming plays the last 30 ms.
  kit::playSound(h, PlayMode::Wait, PlayFrom::Resume);
  kit::deleteSound(h);

  const auto& log = hb().sounds().events();
  ASSERT_EQ(log.size(), 6u) << hb().sounds().text();
  struct Want {
    SoundOp op;
    uint32_t time;
  };
  const Want want[] = {{SoundOp::Load, 100},  {SoundOp::SetLoopStart, 110},
                       {SoundOp::Play, 120},  {SoundOp::Stop, 1120},
                       {SoundOp::Play, 1120}, {SoundOp::Delete, 1150}};
  for (size_t i = 0; i < log.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(log[i].op, want[i].op);
    EXPECT_EQ(log[i].timeMs, want[i].time);
    EXPECT_EQ(log[i].handle, h);
  }
  EXPECT_EQ(log[0].path, "GameData/EffectData/Sound/field.wav");
  EXPECT_EQ(log[0].ms, 250u);
  EXPECT_EQ(log[1].ms, 120u);
  EXPECT_EQ(log[2].mode, PlayMode::Loop);
  EXPECT_EQ(log[2].from, PlayFrom::Start);
  EXPECT_EQ(log[4].mode, PlayMode::Wait);
  EXPECT_EQ(log[4].from, PlayFrom::Resume);
}

class SoundDevice : public SoundKit {
 protected:
  void SetUp() override {
    SoundKit::SetUp();
    auto owned = std::make_unique<test::SteppedDeviceBackend>(kRate);
    device_ = owned.get();
    kit::setBackend(std::move(owned));
    ASSERT_EQ(kit::init(), 0);
  }
  test::SteppedOutput& out() { return device_->output; }

 private:
  test::SteppedDeviceBackend* device_ = nullptr;
};

TEST_F(SoundDevice, LoopWrapsToTheLoopStartInMilliseconds) {
  int h = kit::loadSound(writeWav("bgm.wav", 250, -1));  // frame i holds i
  ASSERT_GE(h, 0);
  kit::setSoundLoopStartMs(h, 100);  // frame 800 at 8000 Hz
  kit::playSound(h, PlayMode::Loop);
  kit::waitMs(600);
  ASSERT_EQ(out().left.size(), 4800u);
  for (int i = 0; i < 4800; ++i) {
    int want = i < 2000 ? i : 800 + (i - 2000) % 1200;
    ASSERT_EQ(out().left[static_cast<size_t>(i)], want) << "frame " << i;
  }
}

TEST_F(SoundDevice, WaitingPlayEndsWithTheSound) {
  int h = kit::loadSound(writeWav("LevelUP.wav", 250, -1));
  kit::playSound(h, PlayMode::Wait);
  EXPECT_EQ(kit::nowMs(), 250u);
  ASSERT_EQ(out().left.size(), 2000u);
  EXPECT_EQ(out().left[1999], 1999);
  EXPECT_FALSE(kit::isSoundPlaying(h));
}

// The typing sound is restarted for every character: three voices overlap.
TEST_F(SoundDevice, AHandleSoundsThreeTimesAtOnce) {
  int h = kit::loadSound(writeWav("VoiceLow.wav", 250, 1000));
  for (int i = 0; i < 4; ++i) kit::playSound(h, PlayMode::Background);
  kit::waitMs(1);
  ASSERT_FALSE(out().left.empty());
  EXPECT_EQ(out().left[0], 3000);
  int one = kit::loadSound(writeWav("single.wav", 250, 1000), 1);
  kit::stopSound(h);
  kit::playSound(one, PlayMode::Background);
  kit::playSound(one, PlayMode::Background);
  out().left.clear();
  kit::waitMs(1);
  EXPECT_EQ(out().left[0], 1000);
}

}  // namespace
