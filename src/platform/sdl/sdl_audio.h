#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/sdl/audio/audio_output.h"
#include "platform/sdl/audio/pcm_sound.h"

namespace platform::sdl {

// A sound clip in a file, read when first played: most clips do not sound at start-up, and
// some never in a run. A WAV file is decoded whole, once. An Ogg file is decoded as it plays:
// streamed from its file for the music, from its bytes kept in memory for an effect (the
// web's effects are Ogg).
class SdlClip final : public AudioClip {
 public:
  using LogFunction = std::function<void(const std::string&)>;

  // `rate` is the mixer's. When the file cannot be read as it plays, `log` hears it once and
  // the clip plays silently.
  SdlClip(std::string name, int rate, LogFunction log);

  const std::string& Name() const override { return name_; }
  // A sound of the clip from its start, for `voice`. Null when the file cannot be read, or
  // has not landed yet.
  std::unique_ptr<SoundSource> Sound(Voice voice) const;
  // The file has not landed yet (platform::assetArrivals).
  bool Coming() const;

 private:
  void Fail(const std::string& problem) const;

  std::string name_;
  int rate_;
  LogFunction log_;
  mutable PcmPtr samples_;                                          // a WAV file's, once decoded
  mutable std::shared_ptr<const std::vector<std::uint8_t>> bytes_;  // an Ogg effect's file
  mutable bool unreadable_ = false;
};

// One voice of the mixer. Without an output it keeps the state a player would see (playing
// after Play until Stop or Pause) and makes no sound.
class SdlPlayer final : public AudioPlayer {
 public:
  // Stopped music fades out over this long, while the player reports at once that it no
  // longer plays, so that new music can start straight away. Everything else ends at once.
  static constexpr int kFadeOutMs = 200;

  // output null: silent.
  SdlPlayer(AudioOutput* output, Voice voice) : output_(output), voice_(voice) {}

  void SetClip(AudioClipPtr clip) override;
  AudioClipPtr Clip() const override { return clip_; }
  void SetLoop(bool loop) override { loop_ = loop; }
  void SetVolume(float volume) override;
  void Play() override;
  void Stop() override;
  void Pause() override;
  bool IsPlaying() const override;
  // A looping clip asked to play before its file landed begins now, if it has.
  void PlayArrived();
  // A sound of the clip is in the mixer (IsPlaying is also true for a silent play).
  bool Audible() const { return output_ && output_->Sounding(voice_); }

 private:
  void Cut();

  AudioOutput* output_;
  Voice voice_;
  AudioClipPtr clip_;
  bool loop_ = false;
  bool silentPlaying_ = false;
  // Playing silently for a file still coming.
  bool waitingForFile_ = false;
};

// What is wrong with the clip file at `path` for a mixer at `rate` (a WAV file refused by its
// check, an Ogg stream that does not open); empty when the mixer can play it.
std::string CheckClipFile(const std::string& path, int rate);

// The audio of the desktop and the web: a mixer of our own on SDL's audio device, the effects
// on one voice and the music on the other.
class SdlAudio final : public Audio {
 public:
  using LogFunction = std::function<void(const std::string&)>;

  // Opens the audio device; when there is none, SDL's dummy driver; when even that fails,
  // runs silent. Without a real device it logs one line saying so. With `deviceLater` (a
  // browser, which starts sound only at a touch, and whose sound context is long to make) the
  // mixer runs without a device until OpenDevice.
  explicit SdlAudio(LogFunction log, bool deviceLater = false);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  AudioPlayer& Effects() override { return *effects_; }
  AudioPlayer& Music() override { return *music_; }
  AudioClipPtr LoadClip(const std::string& path, std::string* error) override;
  // Asset files have landed: music asked for before its file was here begins.
  void FilesArrived();
  // Opens the device that waited (once; without one, says so and stays silent): what was
  // played meanwhile sounds from its start.
  void OpenDevice();

  // True when a device is open (a real one or the dummy driver).
  bool Mixing() const { return output_ != nullptr; }
  // The mixer's rate, which the device is opened at and every clip is converted to.
  int Rate() const { return output_ ? output_->Rate() : AudioOutput::kRate; }

 private:
  bool OpenOutput(std::string* error);

  LogFunction log_;
  bool subsystemOpen_ = false;
  bool deviceTried_ = false;
  std::unique_ptr<AudioOutput> output_;
  std::unique_ptr<SdlPlayer> effects_;
  std::unique_ptr<SdlPlayer> music_;
};

}  // namespace platform::sdl
