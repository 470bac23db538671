#pragma once

#include <SDL_audio.h>

#include <memory>
#include <string>

#include "platform/sdl/audio/mixer.h"

namespace platform::sdl {

// The audio device, fed by a mixer from SDL's audio callback. Every call takes the device's
// lock, so that the game's thread and the callback never touch the mixer at once; sounds are
// opened before the lock and freed after it.
class AudioOutput {
 public:
  static constexpr int kRate = 44100;

  // Null with `error` filled when SDL has no device to open. The audio subsystem must be up.
  static std::unique_ptr<AudioOutput> Open(std::string* error);
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // The device's own rate, which every sound is converted to.
  int Rate() const { return mixer_.Rate(); }
  void Play(Voice voice, std::unique_ptr<SoundSource> sound, bool loop);
  void Release(Voice voice, int ms);
  void SetVolume(Voice voice, float volume);
  bool Sounding(Voice voice) const;

 private:
  AudioOutput() : mixer_(kRate) {}
  static void Callback(void* self, Uint8* stream, int bytes);
  // Frees what the mixer is done with, outside the lock.
  void FreeEnded();

  SDL_AudioDeviceID device_ = 0;
  Mixer mixer_;
};

}  // namespace platform::sdl
