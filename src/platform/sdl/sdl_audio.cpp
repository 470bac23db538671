#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <utility>
#include <vector>

#include "platform/asset_arrivals.h"
#include "platform/sdl/asset_file.h"
#include "platform/sdl/audio/vorbis_stream.h"
#include "platform/sdl/audio/wav_decoding.h"
#include "platform/sdl/wav_check.h"

namespace platform::sdl {

namespace {

// A WAV file decoded whole; checked again, as the file may have changed since start-up.
PcmPtr DecodeWavFile(const std::string& path, int rate, std::string* problem) {
  std::vector<std::uint8_t> file;
  if (*problem = ReadAssetFile(path, &file); !problem->empty()) return nullptr;
  if (*problem = CheckWav(file.data(), file.size()); !problem->empty()) return nullptr;
  return DecodeWav(file, rate, problem);
}

}  // namespace

SdlClip::SdlClip(std::string name, int rate, LogFunction log)
    : name_(std::move(name)), rate_(rate), log_(std::move(log)) {}

void SdlClip::Fail(const std::string& problem) const {
  if (unreadable_) return;
  unreadable_ = true;
  if (log_) log_("rungs: " + name_ + ": cannot read the sound clip: " + problem);
}

bool SdlClip::Coming() const {
  return assetArrivals().StateOf(name_) == AssetArrivals::State::Coming;
}

std::unique_ptr<SoundSource> SdlClip::Sound(Voice voice) const {
  if (unreadable_) return nullptr;
  // A file still coming sounds nothing yet; one refused when it came was said then.
  switch (assetArrivals().StateOf(name_)) {
    case AssetArrivals::State::Coming:
      return nullptr;
    case AssetArrivals::State::Refused:
      unreadable_ = true;
      return nullptr;
    case AssetArrivals::State::Here:
      break;
  }
  std::string problem;
  if (HasWavName(name_)) {
    if (!samples_) samples_ = DecodeWavFile(name_, rate_, &problem);
    if (!samples_) Fail(problem);
    return samples_ ? std::make_unique<PcmSound>(samples_) : nullptr;
  }
  std::unique_ptr<VorbisStream> stream;
  if (voice == Voice::Music) {
    // Reads the headers only; the samples are decoded as the music plays.
    stream = VorbisStream::OpenFile(name_, rate_, &problem);
  } else {
    // An effect must sound within a frame of its cause: its file is read once, and a stream
    // opens from memory in a tenth of a millisecond, where decoding it whole would take a few.
    if (!bytes_) {
      auto bytes = std::make_shared<std::vector<std::uint8_t>>();
      if (problem = ReadAssetFile(name_, bytes.get()); problem.empty()) bytes_ = std::move(bytes);
    }
    if (bytes_) stream = VorbisStream::OpenBytes(bytes_, rate_, &problem);
  }
  if (!stream) Fail(problem);
  return stream;
}

void SdlPlayer::SetClip(AudioClipPtr clip) {
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void SdlPlayer::SetVolume(float volume) {
  if (output_) output_->SetVolume(voice_, volume);
}

void SdlPlayer::Cut() {
  silentPlaying_ = false;
  waitingForFile_ = false;
  if (output_) output_->Release(voice_, Mixer::kCutMs);
}

void SdlPlayer::Play() {
  Cut();
  if (!clip_) return;
  const auto* clip = dynamic_cast<const SdlClip*>(clip_.get());
  std::unique_ptr<SoundSource> sound = output_ && clip ? clip->Sound(voice_) : nullptr;
  if (!sound) {
    silentPlaying_ = true;
    waitingForFile_ = clip && clip->Coming();
    return;
  }
  output_->Play(voice_, std::move(sound), loop_);
}

void SdlPlayer::PlayArrived() {
  const auto* clip = dynamic_cast<const SdlClip*>(clip_.get());
  if (!waitingForFile_ || !clip || clip->Coming()) return;
  // A sound that plays once had its moment when it was asked for; a loop begins now.
  if (loop_) {
    Play();
  } else {
    waitingForFile_ = false;
  }
}

void SdlPlayer::Stop() {
  silentPlaying_ = false;
  waitingForFile_ = false;
  if (output_) output_->Release(voice_, voice_ == Voice::Music ? kFadeOutMs : Mixer::kCutMs);
}

void SdlPlayer::Pause() {
  Cut();
}

bool SdlPlayer::IsPlaying() const {
  return silentPlaying_ || (output_ && output_->Sounding(voice_));
}

SdlAudio::SdlAudio(LogFunction log, bool deviceLater) : log_(std::move(log)) {
  std::string problem;
  if (deviceLater) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
      subsystemOpen_ = true;
      output_ = AudioOutput::WithoutDevice();
    } else if (log_) {
      log_("rungs: no audio device (" + std::string(SDL_GetError()) + "): playing silently");
    }
  } else if (!OpenOutput(&problem)) {
    // No sound card: the dummy driver still mixes (clips decode, players run their course).
    // Chosen by a hint that is read once, not in the environment: the start's other threads
    // (fontconfig, SQLite) read the environment meanwhile, and a write would race with them.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    std::string ignored;
    OpenOutput(&ignored);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (log_) log_("rungs: no audio device (" + problem + "): playing silently");
  }
  effects_ = std::make_unique<SdlPlayer>(output_.get(), Voice::Effects);
  music_ = std::make_unique<SdlPlayer>(output_.get(), Voice::Music);
}

SdlAudio::~SdlAudio() {
  effects_.reset();
  music_.reset();
  output_.reset();
  if (subsystemOpen_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::OpenOutput(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    *error = SDL_GetError();
    return false;
  }
  output_ = AudioOutput::Open(error);
  if (!output_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  subsystemOpen_ = true;
  return true;
}

std::string CheckClipFile(const std::string& path, int rate) {
  // A WAV file the check refuses never reaches the decoder.
  if (HasWavName(path)) return CheckWavFile(path);
  // Opened as a stream once, so that what is wrong with it is said at once: that reads its
  // headers, not its samples. The clip opens it again when it plays.
  std::string problem;
  VorbisStream::OpenFile(path, rate, &problem);
  return problem;
}

void SdlAudio::OpenDevice() {
  if (!output_ || output_->HasDevice() || deviceTried_) return;
  deviceTried_ = true;
  std::string problem;
  if (!output_->OpenDevice(&problem) && log_) {
    log_("rungs: no audio device (" + problem + "): playing silently");
  }
}

void SdlAudio::FilesArrived() {
  effects_->PlayArrived();
  music_->PlayArrived();
}

AudioClipPtr SdlAudio::LoadClip(const std::string& path, std::string* error) {
  std::string problem;
  if (const ListedAsset* coming = assetArrivals().Coming(path)) {
    // Still on its way: checked when it lands.
    if (coming->kind != ListedAsset::Kind::Clip) problem = "listed as no sound clip";
  } else {
    problem = CheckClipFile(path, Rate());
  }
  if (!problem.empty()) {
    if (error) *error = path + ": cannot read the sound clip: " + problem;
    return nullptr;
  }
  return std::make_shared<SdlClip>(path, Rate(), log_);
}

}  // namespace platform::sdl
