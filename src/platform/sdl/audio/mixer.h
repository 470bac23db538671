#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sdl/audio/sound_source.h"

namespace platform::sdl {

// The two voices of the game's sound.
enum class Voice { Effects, Music };

// Mixes the voices' sounds into 16-bit stereo frames. Each voice has one sound of its own at a
// time; a sound it lets go of fades out on the side, under whatever the voice plays next, so
// that nothing is cut off with a click. Not thread-safe: the audio device's lock guards it.
class Mixer {
 public:
  // How long a sound cut off takes to fall silent: too short to hear, long enough not to click.
  static constexpr int kCutMs = 5;

  explicit Mixer(int rate) : rate_(rate) {}

  int Rate() const { return rate_; }
  // `voice` plays `sound` from the next frame mixed; its previous sound is cut off.
  void Play(Voice voice, std::unique_ptr<SoundSource> sound, bool loop);
  // The voice lets go of its sound, which fades to silence over `ms`.
  void Release(Voice voice, int ms);
  void SetVolume(Voice voice, float volume);
  // Whether the voice has a sound that has not ended.
  bool Sounding(Voice voice) const;
  // Sounds that ended or faded out, for the caller to free outside the device's lock.
  std::vector<std::unique_ptr<SoundSource>> TakeEnded();

  void Mix(std::int16_t* out, std::size_t frames);

 private:
  struct Sound {
    std::unique_ptr<SoundSource> source;
    Voice voice = Voice::Effects;
    bool loop = false;
    bool held = false;  // the voice's own sound, not one fading out
    bool ended = false;
    long fadeFrames = 0;  // the length of its fade; 0 while it is not fading
    long fadeLeft = 0;
  };
  // Room for each voice's sound and a few fading out.
  static constexpr std::size_t kSounds = 8;

  Sound* Held(Voice voice);
  const Sound* Held(Voice voice) const;
  Sound& FreeSlot();
  void MixSound(Sound& sound, float* mix, std::size_t frames);
  void Retire(Sound& sound);

  int rate_;
  std::array<float, 2> volumes_{1.0f, 1.0f};
  std::array<Sound, kSounds> sounds_;
  std::vector<std::unique_ptr<SoundSource>> ended_;
};

}  // namespace platform::sdl
