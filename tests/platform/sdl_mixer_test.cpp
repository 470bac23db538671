// The mixer, driven as the audio callback drives it: levels, loops, fades and cut-offs.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/sdl/audio/mixer.h"
#include "platform/sdl/audio/pcm_sound.h"

namespace platform::sdl {
namespace {

constexpr int kRate = 44100;

// `frames` stereo frames, left and right both at `value`.
PcmPtr Steady(std::int16_t value, std::size_t frames) {
  return std::make_shared<PcmSamples>(frames * kMixChannels, value);
}

// A frame counter as a sound: each frame holds its own index, so that order and gaps show.
PcmPtr Ramp(std::size_t frames) {
  auto samples = std::make_shared<PcmSamples>();
  for (std::size_t f = 0; f < frames; ++f) {
    samples->push_back(static_cast<std::int16_t>(f));
    samples->push_back(static_cast<std::int16_t>(-static_cast<int>(f)));
  }
  return samples;
}

std::unique_ptr<SoundSource> Sound(PcmPtr samples) {
  return std::make_unique<PcmSound>(std::move(samples));
}

// What the mixer makes over the next `frames`, mixed in callbacks of `block` frames.
std::vector<std::int16_t> Render(Mixer& mixer, std::size_t frames, std::size_t block = 1024) {
  std::vector<std::int16_t> out(frames * kMixChannels, 12345);
  for (std::size_t done = 0; done < frames; done += block) {
    mixer.Mix(out.data() + done * kMixChannels, std::min(block, frames - done));
  }
  return out;
}

int Left(const std::vector<std::int16_t>& out, std::size_t frame) {
  return out[frame * kMixChannels];
}

TEST(MixerTest, AVoiceIsMixedAtItsVolumeOnBothChannelsAndTheSumSaturates) {
  struct Case {
    const char* name;
    float effects;
    float music;
    std::int16_t effectValue;
    std::int16_t musicValue;
    int expected;
  } cases[] = {
      {"full volume", 1.0f, 1.0f, 10000, 0, 10000},
      {"half volume", 0.5f, 1.0f, 10000, 0, 5000},
      {"silenced", 0.0f, 1.0f, 10000, 0, 0},
      {"above full is full", 3.0f, 1.0f, 10000, 0, 10000},
      {"not a number is silence", std::nanf(""), 1.0f, 10000, 0, 0},
      {"the voices add", 0.5f, 0.25f, 10000, 8000, 7000},
      {"saturates, never wraps", 1.0f, 1.0f, 30000, 30000, 32767},
      {"saturates below", 1.0f, 1.0f, -30000, -30000, -32768},
  };
  for (const Case& c : cases) {
    Mixer mixer(kRate);
    mixer.SetVolume(Voice::Effects, c.effects);
    mixer.SetVolume(Voice::Music, c.music);
    mixer.Play(Voice::Effects, Sound(Steady(c.effectValue, 2048)), false);
    mixer.Play(Voice::Music, Sound(Steady(c.musicValue, 2048)), false);
    const std::vector<std::int16_t> out = Render(mixer, 1000, 300);
    for (std::size_t i = 0; i < out.size(); ++i) {
      ASSERT_EQ(out[i], c.expected) << c.name << " at sample " << i;
    }
  }
}

TEST(MixerTest, ASoundPlaysInOrderAndEndsInSilenceOrLoopsWithoutAGap) {
  constexpr std::size_t kLength = 1000;
  for (const bool loop : {false, true}) {
    Mixer mixer(kRate);
    mixer.Play(Voice::Music, Sound(Ramp(kLength)), loop);
    // Callbacks of a size that does not divide the sound, so that the end falls inside one.
    const std::vector<std::int16_t> out = Render(mixer, 3 * kLength + 77, 333);
    for (std::size_t f = 0; f < 3 * kLength + 77; ++f) {
      const int expected = loop || f < kLength ? static_cast<int>(f % kLength) : 0;
      ASSERT_EQ(Left(out, f), expected) << (loop ? "looping" : "once") << " at frame " << f;
      ASSERT_EQ(out[f * kMixChannels + 1], -expected) << "the right channel at frame " << f;
    }
    EXPECT_EQ(mixer.Sounding(Voice::Music), loop);
    EXPECT_EQ(mixer.TakeEnded().size(), loop ? 0u : 1u);
  }
}

TEST(MixerTest, AReleasedSoundFadesToSilenceOverItsTimeUnderWhatPlaysNext) {
  Mixer mixer(kRate);
  mixer.Play(Voice::Music, Sound(Steady(20000, kRate)), true);
  Render(mixer, 100);
  mixer.Release(Voice::Music, 200);
  // The voice is free at once: the game may start other music straight away.
  EXPECT_FALSE(mixer.Sounding(Voice::Music));
  const std::vector<std::int16_t> fade = Render(mixer, kRate / 2);
  const std::size_t fadeFrames = kRate / 5;
  EXPECT_EQ(Left(fade, 0), 20000);
  EXPECT_NEAR(Left(fade, fadeFrames / 2), 10000, 2);
  for (std::size_t f = 1; f < fadeFrames; ++f) {
    ASSERT_LE(Left(fade, f), Left(fade, f - 1)) << "not falling at frame " << f;
    ASSERT_LE(Left(fade, f - 1) - Left(fade, f), 20000 / static_cast<int>(fadeFrames) + 1)
        << "a step at frame " << f;
  }
  for (std::size_t f = fadeFrames; f < kRate / 2; ++f) ASSERT_EQ(Left(fade, f), 0) << f;
  EXPECT_EQ(mixer.TakeEnded().size(), 1u);

  // Music started while another fades: both sound until the fade is over.
  mixer.Play(Voice::Music, Sound(Steady(1000, kRate)), true);
  mixer.Release(Voice::Music, 200);
  mixer.Play(Voice::Music, Sound(Steady(3000, kRate)), true);
  EXPECT_TRUE(mixer.Sounding(Voice::Music));
  const std::vector<std::int16_t> both = Render(mixer, fadeFrames + 10);
  EXPECT_EQ(Left(both, 0), 4000);
  EXPECT_EQ(Left(both, fadeFrames + 5), 3000);
}

TEST(MixerTest, ASoundCutOffFallsSilentWithinMillisecondsWithoutAStep) {
  Mixer mixer(kRate);
  mixer.Play(Voice::Effects, Sound(Steady(16000, kRate)), false);
  Render(mixer, 64);
  // A new effect cuts off the one sounding: the old one ramps down as the new one starts.
  mixer.Play(Voice::Effects, Sound(Steady(0, kRate)), false);
  const std::vector<std::int16_t> out = Render(mixer, kRate / 100);
  const std::size_t cutFrames = kRate * Mixer::kCutMs / 1000;
  EXPECT_EQ(Left(out, 0), 16000);
  for (std::size_t f = 1; f < cutFrames; ++f) {
    ASSERT_LE(std::abs(Left(out, f) - Left(out, f - 1)), 16000 / static_cast<int>(cutFrames) + 1)
        << "a click at frame " << f;
  }
  EXPECT_EQ(Left(out, cutFrames), 0);
  EXPECT_TRUE(mixer.Sounding(Voice::Effects));
}

TEST(MixerTest, EffectsInQuickSuccessionNeverRunOutOfRoom) {
  Mixer mixer(kRate);
  mixer.Play(Voice::Music, Sound(Steady(100, kRate)), true);
  for (int i = 0; i < 50; ++i) {
    mixer.Play(Voice::Effects, Sound(Steady(1000, kRate)), false);
    Render(mixer, 10);
  }
  // The music kept its place while the older cut-offs made way.
  EXPECT_TRUE(mixer.Sounding(Voice::Music));
  EXPECT_TRUE(mixer.Sounding(Voice::Effects));
  EXPECT_GE(mixer.TakeEnded().size(), 40u);
  mixer.Play(Voice::Effects, nullptr, false);
  EXPECT_FALSE(mixer.Sounding(Voice::Effects));
  const std::vector<std::int16_t> out = Render(mixer, 1000);
  EXPECT_EQ(Left(out, 999), 100);
}

}  // namespace
}  // namespace platform::sdl
