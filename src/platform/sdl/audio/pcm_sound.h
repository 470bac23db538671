#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sdl/audio/sound_source.h"

namespace platform::sdl {

// A clip decoded whole, in the mixer's layout and rate.
using PcmSamples = std::vector<std::int16_t>;
using PcmPtr = std::shared_ptr<const PcmSamples>;

// Plays decoded samples from their start; the samples stay shared with their clip.
class PcmSound final : public SoundSource {
 public:
  explicit PcmSound(PcmPtr samples) : samples_(std::move(samples)) {}
  std::size_t Read(std::int16_t* out, std::size_t frames, bool loop) override;

 private:
  PcmPtr samples_;
  std::size_t frame_ = 0;
};

}  // namespace platform::sdl
