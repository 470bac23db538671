#include "platform/sdl/audio/audio_output.h"

#include <SDL.h>

#include <utility>
#include <vector>

namespace platform::sdl {

namespace {

// About 23 ms: an effect starts within a frame or two of its cause.
constexpr Uint16 kDeviceFrames = 512;

// Holds the device's lock for a scope.
class DeviceLock {
 public:
  // Without a device yet no callback runs, and there is nothing to lock.
  explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
    if (device_ != 0) SDL_LockAudioDevice(device_);
  }
  ~DeviceLock() {
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
  }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::Open(std::string* error) {
  std::unique_ptr<AudioOutput> output = WithoutDevice();
  if (!output->OpenDevice(error)) return nullptr;
  return output;
}

std::unique_ptr<AudioOutput> AudioOutput::WithoutDevice() {
  return std::unique_ptr<AudioOutput>(new AudioOutput());
}

bool AudioOutput::OpenDevice(std::string* error) {
  if (device_ != 0) return true;
  SDL_AudioSpec wanted{};
  wanted.freq = kRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = kMixChannels;
  wanted.samples = kDeviceFrames;
  wanted.callback = &AudioOutput::Callback;
  wanted.userdata = this;
  // No changes allowed: the callback always gets the layout and rate asked for, and the sound
  // server or SDL converts the finished mix to what the hardware takes (a browser's is often
  // 48 kHz).
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device == 0) {
    if (error) *error = SDL_GetError();
    return false;
  }
  device_ = device;
  // The device opens paused: the callback runs only from here on.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

AudioOutput::~AudioOutput() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void AudioOutput::Callback(void* self, Uint8* stream, int bytes) {
  auto* output = static_cast<AudioOutput*>(self);
  const auto frames = static_cast<std::size_t>(bytes) / (kMixChannels * sizeof(std::int16_t));
  output->mixer_.Mix(reinterpret_cast<std::int16_t*>(stream), frames);
}

void AudioOutput::FreeEnded() {
  std::vector<std::unique_ptr<SoundSource>> ended;
  {
    DeviceLock lock(device_);
    ended = mixer_.TakeEnded();
  }
}

void AudioOutput::Play(Voice voice, std::unique_ptr<SoundSource> sound, bool loop) {
  {
    DeviceLock lock(device_);
    mixer_.Play(voice, std::move(sound), loop);
  }
  FreeEnded();
}

void AudioOutput::Release(Voice voice, int ms) {
  {
    DeviceLock lock(device_);
    mixer_.Release(voice, ms);
  }
  FreeEnded();
}

void AudioOutput::SetVolume(Voice voice, float volume) {
  DeviceLock lock(device_);
  mixer_.SetVolume(voice, volume);
}

bool AudioOutput::Sounding(Voice voice) const {
  DeviceLock lock(device_);
  return mixer_.Sounding(voice);
}

}  // namespace platform::sdl
