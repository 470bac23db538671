// What the stream does the same over either decoder: its layout checked, and the reads.
#include "platform/sdl/audio/vorbis_stream.h"

namespace platform::sdl {

namespace {

constexpr long kMaxRate = 384000;

}  // namespace

bool VorbisStream::Start(long rate, int channels, int mixRate, std::string* error) {
  // Checked while still a long, so that the cast to int below cannot change the value.
  if (rate <= 0 || rate > kMaxRate) {
    if (error) *error = "a sample rate of " + std::to_string(rate) + " Hz";
    return false;
  }
  if (channels < 1 || channels > kMaxChannels) {
    if (error) *error = std::to_string(channels) + " channels";
    return false;
  }
  channels_ = channels;
  resampler_ = std::make_unique<Resampler>(static_cast<int>(rate), mixRate);
  return true;
}

std::size_t VorbisStream::Read(std::int16_t* out, std::size_t frames, bool loop) {
  std::size_t written = 0;
  // Drains the resampler before decoding more. When decoding ends, the flush releases the last
  // frames and the loop goes round once more to collect them; ended_ then stops it, and later
  // reads decode nothing.
  while (written < frames) {
    written += resampler_->Get(out + written * kMixChannels, frames - written);
    if (written == frames || ended_) break;
    if (!DecodeBlock(loop)) {
      resampler_->Flush();
      ended_ = true;
    }
  }
  return written;
}

}  // namespace platform::sdl
