// A stand-in sound device for the headless backend: its mixer is rendered
// whenever the virtual clock moves, as if its audio thread ran in step with
// the clock, so the output can be checked sample by sample. It converts
// only by whole factors: a sound's rate must divide its own (each frame is
// repeated; mono is doubled to stereo).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kit/audio_output.h"
#include "kit/headless/headless_backend.h"

namespace test {

// A reader's frames as stereo at a rate `factor` times the reader's, each
// frame repeated (factor 1: the same rate).
class StereoStream : public kit::FrameStream {
 public:
  StereoStream(std::unique_ptr<kit::SoundReader> reader, int channels, size_t factor = 1)
      : reader_(std::move(reader)), channels_(static_cast<size_t>(channels)), factor_(factor) {}
  size_t read(int16_t* stereo, size_t frames) override {
    size_t done = 0;
    while (done < frames) {
      if (at_ >= held_ * factor_) {
        const size_t want = (frames - done + factor_ - 1) / factor_;
        in_.resize(want * channels_);
        held_ = reader_->read(in_.data(), want);
        at_ = skip_;
        skip_ = 0;
        if (at_ >= held_ * factor_) break;
      }
      const size_t frame = at_ / factor_;
      for (size_t c = 0; c < 2; ++c) stereo[done * 2 + c] = in_[frame * channels_ + c % channels_];
      ++at_;
      ++done;
    }
    return done;
  }
  void seek(uint64_t frame) override {
    reader_->seek(frame / factor_);
    held_ = 0;
    at_ = 0;
    skip_ = static_cast<size_t>(frame % factor_);
  }

 private:
  std::unique_ptr<kit::SoundReader> reader_;
  size_t channels_;
  size_t factor_;
  std::vector<int16_t> in_;
  size_t held_ = 0;  // frames of in_ read
  size_t at_ = 0;    // the next output frame, counted from in_'s first
  size_t skip_ = 0;  // output frames to skip after a seek
};

class SteppedOutput : public kit::AudioOutput {
 public:
  explicit SteppedOutput(int rate) : mixer_(rate) {}
  int rate() const override { return mixer_.rate(); }
  kit::Mixer& mixer() override { return mixer_; }
  bool convert(kit::DecodedSound sound, std::vector<int16_t>& out) override {
    if (sound.rate <= 0 || rate() % sound.rate != 0) return false;
    const size_t factor = static_cast<size_t>(rate() / sound.rate);
    out.clear();
    for (size_t i = 0; i < sound.frames(); ++i)
      for (size_t k = 0; k < factor; ++k)
        for (int c = 0; c < 2; ++c)
          out.push_back(sound.samples[i * static_cast<size_t>(sound.channels) +
                                      static_cast<size_t>(c % sound.channels)]);
    return true;
  }
  std::unique_ptr<kit::FrameStream> convertStream(std::unique_ptr<kit::SoundReader> reader,
                                                  const kit::SoundFormat& format) override {
    if (format.rate <= 0 || rate() % format.rate != 0) return nullptr;
    return std::make_unique<StereoStream>(std::move(reader), format.channels,
                                          static_cast<size_t>(rate() / format.rate));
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
