#include "platform/dummy/silent_audio.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/asset_arrivals.h"

namespace platform {

void SilentPlayer::SetClip(AudioClipPtr clip) {
  clip_ = std::move(clip);
  // Recorded after the move, so that the index is that of the new clip. Whether the player counts
  // as playing does not change.
  calls_.push_back("SetClip " + std::to_string(ClipIndex()));
}

void SilentPlayer::Play() {
  calls_.push_back("Play");
  const int index = ClipIndex();
  // A player without a clip (or with one it cannot play) stays silent.
  if (index < 0) {
    playing_ = false;
    return;
  }
  playing_ = true;
  if (!trace_) return;
  if (role_ == Role::Effects) {
    trace_->Effect(index);
  } else {
    trace_->Music(index);
  }
}

// The trace gets a line only for music that was playing, so a second Stop adds none; `playing_`
// has to be read before it is cleared.
void SilentPlayer::Stop() {
  calls_.push_back("Stop");
  if (playing_ && role_ == Role::Music && trace_) trace_->MusicStop();
  playing_ = false;
}

// Writes no trace line, and neither does a Stop that follows it.
void SilentPlayer::Pause() {
  calls_.push_back("Pause");
  playing_ = false;
}

int SilentPlayer::ClipIndex() const {
  // The cast gives null both for no clip and for a clip of another class.
  const auto* clip = dynamic_cast<const SilentClip*>(clip_.get());
  return clip ? clip->Index() : -1;
}

AudioClipPtr SilentAudio::LoadClip(const std::string& path, std::string* error) {
  std::error_code ec;
  // A file still coming is a clip like any other to the trace.
  if (!assetArrivals().Coming(path) && !std::filesystem::is_regular_file(path, ec)) {
    if (error) *error = path + ": no such sound clip file";
    return nullptr;
  }
  const std::string name = std::filesystem::path(path).stem().string();
  return std::make_shared<SilentClip>(name, clipsLoaded_++);
}

}  // namespace platform
