#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/audio.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace platform::sdl {

// A sound clip in a file. The effects player decodes it whole, once, when first playing it; the
// music player streams it from the file while it plays, so that music is never decoded whole.
class SdlClip final : public AudioClip {
 public:
  using LogFunction = std::function<void(const std::string&)>;

  // A clip with its samples given; with none it only stands for its file and plays silently.
  SdlClip(std::string name, Mix_Chunk* chunk);
  // The file `name`, opened when first played: most clips do not sound at start-up, and some
  // never in a run. When it cannot be read then, `log` hears it once and the clip plays
  // silently.
  SdlClip(std::string name, LogFunction log);
  ~SdlClip() override;
  SdlClip(const SdlClip&) = delete;
  SdlClip& operator=(const SdlClip&) = delete;

  const std::string& Name() const override { return name_; }
  // The decoded samples, for the effects player.
  Mix_Chunk* Chunk() const;
  // The file as a stream, for the music player.
  _Mix_Music* Music() const;

 private:
  std::string name_;
  mutable Mix_Chunk* chunk_ = nullptr;
  mutable _Mix_Music* music_ = nullptr;
  mutable bool chunkPending_ = false;
  mutable bool musicPending_ = false;
  LogFunction log_;
};

// The effects voice, on its own mixer channel. Without a device it keeps the state a player
// would see (playing after Play until Stop or Pause) and makes no sound.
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

// The music voice: SDL_mixer's one music stream, read from the clip's file as it plays. Stop
// fades the sound out over a moment instead of cutting it, while the player reports at once
// that it no longer plays, so that new music can start straight away.
class SdlMusicPlayer final : public AudioPlayer {
 public:
  static constexpr int kFadeOutMs = 200;

  // mixing false: silent, keeping the state a player would see.
  explicit SdlMusicPlayer(bool mixing);
  ~SdlMusicPlayer() override;
  SdlMusicPlayer(const SdlMusicPlayer&) = delete;
  SdlMusicPlayer& operator=(const SdlMusicPlayer&) = delete;

  void SetClip(AudioClipPtr clip) override;
  AudioClipPtr Clip() const override { return clip_; }
  void SetLoop(bool loop) override { loop_ = loop; }
  void SetVolume(float volume) override;
  void Play() override;
  void Stop() override;
  void Pause() override;
  bool IsPlaying() const override;

 private:
  bool mixing_;
  AudioClipPtr clip_;
  bool loop_ = false;
  // Started and neither stopped nor paused since: what the game sees.
  bool started_ = false;
  bool silentPlaying_ = false;
};

// The audio of the desktop: SDL2_mixer with effects on a reserved channel and the music on its
// music stream.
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
  std::unique_ptr<SdlMusicPlayer> music_;
};

}  // namespace platform::sdl
