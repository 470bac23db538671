#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/audio.h"

struct Mix_Chunk;

namespace platform::sdl {

// A clip decoded once into memory (WAV or OGG); null chunk when the audio runs silent.
class SdlClip final : public AudioClip {
 public:
  using LogFunction = std::function<void(const std::string&)>;

  SdlClip(std::string name, Mix_Chunk* chunk);
  // The WAV file `name`, decoded when first played: most clips do not sound at start-up, and
  // some never in a run. When it cannot be decoded then, `log` hears it once and the clip
  // plays silently.
  SdlClip(std::string name, LogFunction log);
  ~SdlClip() override;
  SdlClip(const SdlClip&) = delete;
  SdlClip& operator=(const SdlClip&) = delete;

  const std::string& Name() const override { return name_; }
  Mix_Chunk* Chunk() const;

 private:
  std::string name_;
  mutable Mix_Chunk* chunk_;
  mutable bool pending_ = false;
  LogFunction log_;
};

// One voice on its own mixer channel. Without a device it keeps the state a player would see
// (playing after Play until Stop or Pause) and makes no sound.
class SdlPlayer final : public AudioPlayer {
 public:
  // channel < 0: silent.
  explicit SdlPlayer(int channel);
  ~SdlPlayer() override;

  void SetClip(AudioClipPtr clip) override;
  AudioClipPtr Clip() const override { return clip_; }
  void SetLoop(bool loop) override { loop_ = loop; }
  void SetVolume(float volume) override;
  void Play() override;
  void Stop() override;
  void Pause() override;
  bool IsPlaying() const override;

 private:
  int channel_;
  AudioClipPtr clip_;
  bool loop_ = false;
  bool silentPlaying_ = false;
};

// The audio of the desktop: SDL2_mixer with two reserved channels, effects on 0 and music on 1.
class SdlAudio final : public Audio {
 public:
  using LogFunction = std::function<void(const std::string&)>;

  // Opens the mixer on the audio device; when there is none, on SDL's dummy driver; when even
  // that fails, runs silent. Without a real device it logs one line saying so.
  explicit SdlAudio(LogFunction log);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  AudioPlayer& Effects() override { return *effects_; }
  AudioPlayer& Music() override { return *music_; }
  AudioClipPtr LoadClip(const std::string& path, std::string* error) override;

  // True when the mixer is open (on a device or the dummy driver).
  bool Mixing() const { return mixing_; }

 private:
  bool OpenMixer(std::string* error);

  LogFunction log_;
  bool mixing_ = false;
  bool subsystemOpen_ = false;
  std::unique_ptr<SdlPlayer> effects_;
  std::unique_ptr<SdlPlayer> music_;
};

}  // namespace platform::sdl
