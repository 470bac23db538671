#pragma once

#include <memory>
#include <string>

namespace platform {

class AudioClip {
 public:
  virtual ~AudioClip() = default;
  virtual const std::string& Name() const = 0;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

// One voice: holds a clip and plays it.
class AudioPlayer {
 public:
  virtual ~AudioPlayer() = default;
  virtual void SetClip(AudioClipPtr clip) = 0;
  virtual AudioClipPtr Clip() const = 0;
  virtual void SetLoop(bool loop) = 0;
  virtual void SetVolume(float volume) = 0;
  // Plays the clip from its start.
  virtual void Play() = 0;
  virtual void Stop() = 0;
  virtual void Pause() = 0;
  virtual bool IsPlaying() const = 0;
};

class Audio {
 public:
  virtual ~Audio() = default;
  virtual AudioPlayer& Effects() = 0;
  virtual AudioPlayer& Music() = 0;
  // Returns null and fills `error` when the file cannot be read as a clip.
  virtual AudioClipPtr LoadClip(const std::string& path, std::string* error) = 0;
};

}  // namespace platform
