/*
 * Sums up to eight sounds in float and writes them out as 16-bit stereo. A slot is held by its
 * voice, then fades once released, and is ended when its source runs short or its fade is spent.
 * Mixing only marks a sound ended; its source is moved to a list that TakeEnded hands over, so
 * that nothing is freed while mixing.
 */
#include "platform/sdl/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform::sdl {

namespace {

// Frames mixed at a time, in buffers on the stack.
constexpr std::size_t kChunkFrames = 256;

std::size_t Index(Voice voice) {
  return voice == Voice::Effects ? 0 : 1;
}

// Clamped before the cast, so that two loud sounds summing to 60000 give 32767 instead of wrapping
// round.
std::int16_t ToSample(float value) {
  return static_cast<std::int16_t>(std::lrint(std::clamp(value, -32768.0f, 32767.0f)));
}

}  // namespace

Mixer::Sound* Mixer::Held(Voice voice) {
  for (Sound& sound : sounds_) {
    if (sound.source && sound.held && sound.voice == voice) return &sound;
  }
  return nullptr;
}

const Mixer::Sound* Mixer::Held(Voice voice) const {
  return const_cast<Mixer*>(this)->Held(voice);
}

// Resetting the slot also clears the old fade and ended flag, which the next sound would otherwise
// inherit.
void Mixer::Retire(Sound& sound) {
  if (sound.source) ended_.push_back(std::move(sound.source));
  sound = Sound{};
}

Mixer::Sound& Mixer::FreeSlot() {
  for (Sound& sound : sounds_) {
    if (sound.source && sound.ended) Retire(sound);
    if (!sound.source) return sound;
  }
  // Every slot busy: the fade nearest its end gives way.
  Sound* nearest = nullptr;
  for (Sound& sound : sounds_) {
    if (!sound.held && (!nearest || sound.fadeLeft < nearest->fadeLeft)) nearest = &sound;
  }
  // Never null here: Play has released its own voice, so at most the other voice still holds a
  // slot.
  Retire(*nearest);
  return *nearest;
}

void Mixer::Play(Voice voice, std::unique_ptr<SoundSource> sound, bool loop) {
  // Comes before the null check, so that playing a null sound just stops the voice.
  Release(voice, kCutMs);
  if (!sound) return;
  Sound& slot = FreeSlot();
  slot.source = std::move(sound);
  slot.voice = voice;
  slot.loop = loop;
  slot.held = true;
}

void Mixer::Release(Voice voice, int ms) {
  Sound* sound = Held(voice);
  if (!sound) return;
  sound->held = false;
  // 5 ms at 44100 Hz is 220 frames. At least one, since 0 would mean no fade and the released
  // sound would play on.
  sound->fadeFrames = std::max(1L, static_cast<long>(rate_) * ms / 1000);
  sound->fadeLeft = sound->fadeFrames;
}

void Mixer::SetVolume(Voice voice, float volume) {
  volumes_[Index(voice)] = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

bool Mixer::Sounding(Voice voice) const {
  const Sound* sound = Held(voice);
  return sound && !sound->ended;
}

std::vector<std::unique_ptr<SoundSource>> Mixer::TakeEnded() {
  for (Sound& sound : sounds_) {
    if (sound.source && sound.ended) Retire(sound);
  }
  return std::exchange(ended_, {});
}

void Mixer::MixSound(Sound& sound, float* mix, std::size_t frames) {
  std::array<std::int16_t, kChunkFrames * kMixChannels> samples;
  const std::size_t got = sound.source->Read(samples.data(), frames, sound.loop);
  if (got < frames) sound.ended = true;
  const float volume = volumes_[Index(sound.voice)];
  for (std::size_t f = 0; f < got; ++f) {
    float gain = volume;
    if (sound.fadeFrames > 0) {
      if (sound.fadeLeft <= 0) {
        sound.ended = true;
        break;
      }
      gain *= static_cast<float>(sound.fadeLeft) / static_cast<float>(sound.fadeFrames);
      --sound.fadeLeft;
    }
    for (std::size_t c = 0; c < kMixChannels; ++c) {
      mix[f * kMixChannels + c] += gain * static_cast<float>(samples[f * kMixChannels + c]);
    }
  }
  // A fade spent on the chunk's last frame never meets the check inside the loop.
  if (sound.fadeFrames > 0 && sound.fadeLeft <= 0) sound.ended = true;
}

void Mixer::Mix(std::int16_t* out, std::size_t frames) {
  std::array<float, kChunkFrames * kMixChannels> mix;
  for (std::size_t done = 0; done < frames;) {
    const std::size_t n = std::min(kChunkFrames, frames - done);
    std::fill_n(mix.begin(), n * kMixChannels, 0.0f);
    for (Sound& sound : sounds_) {
      if (sound.source && !sound.ended) MixSound(sound, mix.data(), n);
    }
    for (std::size_t i = 0; i < n * kMixChannels; ++i)
      out[done * kMixChannels + i] = ToSample(mix[i]);
    done += n;
  }
}

}  // namespace platform::sdl
