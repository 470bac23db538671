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
  // The rate every clip the game ships is made at: the mixer runs at it, so that a clip is
  // never resampled by code of ours, and SDL converts the finished mix to the hardware's.
  static constexpr int kRate = 22050;

  // Null with `error` filled when SDL has no device to open. The audio subsystem must be up.
  static std::unique_ptr<AudioOutput> Open(std::string* error);
  // The mixer alone, its device opened later by OpenDevice (a browser starts sound only at a
  // touch): until then what is played waits in the mixer where it starts.
  static std::unique_ptr<AudioOutput> WithoutDevice();
  // False with `error` filled when SDL has no device to open; the mixer then stays silent.
  bool OpenDevice(std::string* error);
  bool HasDevice() const { return device_ != 0; }
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // The mixer's rate, which every sound is converted to.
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
