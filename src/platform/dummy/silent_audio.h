#pragma once

#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/trace.h"

namespace platform {

// A clip of the silent backend: the file exists, nothing of it is decoded.
class SilentClip : public AudioClip {
 public:
  SilentClip(std::string name, int index) : name_(std::move(name)), index_(index) {}
  const std::string& Name() const override { return name_; }
  // The clip's place in load order, which is the game's clip index.
  int Index() const { return index_; }

 private:
  std::string name_;
  int index_;
};

// A player that makes no sound but keeps what it was asked and whether it would be playing.
// A clip never ends by itself: the player plays from Play until Stop or Pause.
class SilentPlayer : public AudioPlayer {
 public:
  enum class Role { Effects, Music };

  SilentPlayer(Role role, Trace* trace) : role_(role), trace_(trace) {}

  void SetClip(AudioClipPtr clip) override;
  AudioClipPtr Clip() const override { return clip_; }
  void SetLoop(bool loop) override { loop_ = loop; }
  void SetVolume(float volume) override { volume_ = volume; }
  void Play() override;
  void Stop() override;
  void Pause() override;
  bool IsPlaying() const override { return playing_; }

  bool Loop() const { return loop_; }
  float Volume() const { return volume_; }
  // What the player was asked, in order: "SetClip N", "Play", "Stop", "Pause" (N is the
  // clip's index, -1 for none or a clip of another backend).
  const std::vector<std::string>& Calls() const { return calls_; }

 private:
  int ClipIndex() const;

  Role role_;
  Trace* trace_;
  AudioClipPtr clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
  bool playing_ = false;
  std::vector<std::string> calls_;
};

// Audio without a device: clips are checked to exist and numbered in load order.
class SilentAudio : public Audio {
 public:
  // `trace` may be null.
  explicit SilentAudio(Trace* trace)
      : effects_(SilentPlayer::Role::Effects, trace), music_(SilentPlayer::Role::Music, trace) {}

  SilentPlayer& Effects() override { return effects_; }
  SilentPlayer& Music() override { return music_; }
  AudioClipPtr LoadClip(const std::string& path, std::string* error) override;

 private:
  SilentPlayer effects_;
  SilentPlayer music_;
  int clipsLoaded_ = 0;
};

}  // namespace platform
