// A stand-in sound device for the headless backend: its mixer is rendered
// whenever the virtual clock moves, as if its audio thread ran in step with
// the clock, so the output can be checked sample by sample. It converts
// nothing: sounds must come at its own rate (mono is doubled to stereo).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kit/audio_output.h"
#include "kit/headless/headless_backend.h"

namespace test {

// A reader's frames as stereo at the same rate.
class StereoStream : public kit::FrameStream {
 public:
  StereoStream(std::unique_ptr<kit::SoundReader> reader, int channels)
      : reader_(std::move(reader)), channels_(static_cast<size_t>(channels)) {}
  size_t read(int16_t* stereo, size_t frames) override {
    in_.resize(frames * channels_);
    size_t got = reader_->read(in_.data(), frames);
    for (size_t i = 0; i < got; ++i)
      for (size_t c = 0; c < 2; ++c) stereo[i * 2 + c] = in_[i * channels_ + c % channels_];
    return got;
  }
  void seek(uint64_t frame) override { reader_->seek(frame); }

 private:
  std::unique_ptr<kit::SoundReader> reader_;
  size_t channels_;
  std::vector<int16_t> in_;
};

class SteppedOutput : public kit::AudioOutput {
 public:
  explicit SteppedOutput(int rate) : mixer_(rate) {}
  int rate() const override { return mixer_.rate(); }
  kit::Mixer& mixer() override { return mixer_; }
  bool convert(kit::DecodedSound sound, std::vector<int16_t>& out) override {
    if (sound.rate != rate()) return false;
    out.clear();
    for (size_t i = 0; i < sound.frames(); ++i)
      for (int c = 0; c < 2; ++c)
        out.push_back(sound.samples[i * static_cast<size_t>(sound.channels) +
                                    static_cast<size_t>(c % sound.channels)]);
    return true;
  }
  std::unique_ptr<kit::FrameStream> convertStream(std::unique_ptr<kit::SoundReader> reader,
                                                  const kit::SoundFormat& format) override {
    if (format.rate != rate()) return nullptr;
    return std::make_unique<StereoStream>(std::move(reader), format.channels);
  }

  std::vector<int> left;  // everything rendered as time passed, left channel

  void render(uint32_t ms) {
    std::vector<int16_t> buf(static_cast<size_t>(ms) * static_cast<size_t>(rate()) / 1000 * 2);
    mixer_.mix(buf.data(), buf.size() / 2);
    for (size_t i = 0; i < buf.size(); i += 2) left.push_back(buf[i]);
  }

 private:
  kit::Mixer mixer_;
};

class SteppedDeviceBackend : public kit::HeadlessBackend {
 public:
  explicit SteppedDeviceBackend(int rate) : output(rate) {}
  kit::AudioOutput* audio() override { return &output; }
  void sleepMs(uint32_t ms) override {
    HeadlessBackend::sleepMs(ms);
    output.render(ms);
  }
  SteppedOutput output;
};

}  // namespace test
