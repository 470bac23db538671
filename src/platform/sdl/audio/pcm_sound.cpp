/*
 * Copies a shared clip's frames out from this sound's own position, so that several sounds can
 * play one clip at once.
 */
#include "platform/sdl/audio/pcm_sound.h"

#include <algorithm>
#include <cstring>

namespace platform::sdl {

std::size_t PcmSound::Read(std::int16_t* out, std::size_t frames, bool loop) {
  const std::size_t total = samples_ ? samples_->size() / kMixChannels : 0;
  std::size_t written = 0;
  // Without the check on total, an empty clip would loop here forever.
  while (written < frames && total > 0) {
    if (frame_ >= total) {
      if (!loop) break;
      frame_ = 0;
    }
    const std::size_t n = std::min(frames - written, total - frame_);
    std::memcpy(out + written * kMixChannels, samples_->data() + frame_ * kMixChannels,
                n * kMixChannels * sizeof(std::int16_t));
    written += n;
    frame_ += n;
  }
  return written;
}

}  // namespace platform::sdl
