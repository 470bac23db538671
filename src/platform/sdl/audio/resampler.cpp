#include "platform/sdl/audio/resampler.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/audio/sound_source.h"

namespace platform::sdl {

namespace {

constexpr std::size_t kCompactFrames = 4096;

std::int16_t Interpolate(float before, float at, float next, float after, float t) {
  // Catmull-Rom: passes through every input frame, with a smooth curve between.
  const float c1 = 0.5f * (next - before);
  const float c2 = before - 2.5f * at + 2.0f * next - 0.5f * after;
  const float c3 = 0.5f * (after - before) + 1.5f * (at - next);
  const float y = ((c3 * t + c2) * t + c1) * t + at;
  return static_cast<std::int16_t>(std::lrint(std::clamp(y, -32768.0f, 32767.0f)));
}

}  // namespace

Resampler::Resampler(int fromRate, int toRate)
    : from_(static_cast<std::size_t>(std::max(1, fromRate))),
      to_(static_cast<std::size_t>(std::max(1, toRate))) {}

void Resampler::Put(const std::int16_t* frames, std::size_t count) {
  if (count == 0 || flushed_) return;
  // The frame before the first is taken as the first, so that the sound starts on its own
  // first value.
  if (input_.empty()) input_.insert(input_.end(), frames, frames + kMixChannels);
  input_.insert(input_.end(), frames, frames + count * kMixChannels);
}

void Resampler::Flush() {
  if (flushed_ || input_.empty()) {
    flushed_ = true;
    return;
  }
  flushed_ = true;
  end_ = input_.size() / kMixChannels;
  // Past the end the last frame holds, for the interpolation's look ahead.
  const std::vector<std::int16_t> last(input_.end() - kMixChannels, input_.end());
  for (int i = 0; i < 2; ++i) input_.insert(input_.end(), last.begin(), last.end());
}

bool Resampler::Ready(std::size_t frame) const {
  // Frame `frame` of the input (after the history) needs its neighbour and the one after.
  const std::size_t frames = input_.size() / kMixChannels;
  if (flushed_) return frame + 1 < end_;
  return frame + 3 < frames;
}

void Resampler::Compact() {
  // Only once most of the buffer is spent, so that a sound put whole is not moved again and
  // again as it is read.
  if (frame_ < kCompactFrames || 2 * frame_ < input_.size() / kMixChannels) return;
  input_.erase(input_.begin(), input_.begin() + static_cast<long>(frame_ * kMixChannels));
  if (flushed_) end_ -= frame_;
  frame_ = 0;
}

std::size_t Resampler::Get(std::int16_t* out, std::size_t frames) {
  std::size_t written = 0;
  while (written < frames && Ready(frame_)) {
    const float t = static_cast<float>(remainder_) / static_cast<float>(to_);
    const std::int16_t* x = input_.data() + frame_ * kMixChannels;
    for (std::size_t c = 0; c < kMixChannels; ++c) {
      out[written * kMixChannels + c] = Interpolate(
          x[c], x[kMixChannels + c], x[2 * kMixChannels + c], x[3 * kMixChannels + c], t);
    }
    ++written;
    remainder_ += from_;
    frame_ += remainder_ / to_;
    remainder_ %= to_;
  }
  Compact();
  return written;
}

}  // namespace platform::sdl
