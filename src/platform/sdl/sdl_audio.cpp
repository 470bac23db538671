#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/sdl/wav_check.h"

namespace platform::sdl {

namespace {

constexpr int kEffectsChannel = 0;
constexpr int kMusicChannel = 1;
// The two voices keep their channels to themselves; the rest stay free for SDL_mixer.
constexpr int kChannels = 8;

}  // namespace

SdlClip::SdlClip(std::string name, Mix_Chunk* chunk) : name_(std::move(name)), chunk_(chunk) {}

SdlClip::SdlClip(std::string name, LogFunction log)
    : name_(std::move(name)), chunk_(nullptr), pending_(true), log_(std::move(log)) {}

Mix_Chunk* SdlClip::Chunk() const {
  if (!pending_) return chunk_;
  pending_ = false;
  // Checked again: the file may have changed since start-up.
  std::string problem = CheckWavFile(name_);
  if (problem.empty()) {
    chunk_ = Mix_LoadWAV_RW(SDL_RWFromFile(name_.c_str(), "rb"), 1);
    if (!chunk_) problem = Mix_GetError();
  }
  if (!chunk_ && log_) log_("rungs: " + name_ + ": cannot read the sound clip: " + problem);
  return chunk_;
}

SdlClip::~SdlClip() {
  // Safe after the mixer has closed: it then only frees the samples.
  if (chunk_) Mix_FreeChunk(chunk_);
}

SdlPlayer::SdlPlayer(int channel) : channel_(channel) {}

SdlPlayer::~SdlPlayer() {
  Stop();
}

void SdlPlayer::SetClip(AudioClipPtr clip) {
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void SdlPlayer::SetVolume(float volume) {
  if (channel_ < 0) return;
  const float level = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  Mix_Volume(channel_, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
}

void SdlPlayer::Play() {
  Stop();
  if (!clip_) return;
  const auto* clip = dynamic_cast<const SdlClip*>(clip_.get());
  if (channel_ < 0 || !clip || !clip->Chunk()) {
    silentPlaying_ = true;
    return;
  }
  Mix_Resume(channel_);
  Mix_PlayChannel(channel_, clip->Chunk(), loop_ ? -1 : 0);
}

void SdlPlayer::Stop() {
  silentPlaying_ = false;
  if (channel_ >= 0) Mix_HaltChannel(channel_);
}

void SdlPlayer::Pause() {
  silentPlaying_ = false;
  if (channel_ >= 0) Mix_Pause(channel_);
}

bool SdlPlayer::IsPlaying() const {
  if (silentPlaying_) return true;
  // A paused channel still counts as playing for SDL_mixer; not for the game.
  return channel_ >= 0 && Mix_Playing(channel_) != 0 && Mix_Paused(channel_) == 0;
}

SdlAudio::SdlAudio(LogFunction log) : log_(std::move(log)) {
  std::string problem;
  if (OpenMixer(&problem)) {
    mixing_ = true;
  } else {
    // No sound card: the dummy driver still mixes (clips load, players run their course).
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string ignored;
    mixing_ = OpenMixer(&ignored);
    if (log_) log_("rungs: no audio device (" + problem + "): playing silently");
  }
  effects_ = std::make_unique<SdlPlayer>(mixing_ ? kEffectsChannel : -1);
  music_ = std::make_unique<SdlPlayer>(mixing_ ? kMusicChannel : -1);
}

SdlAudio::~SdlAudio() {
  effects_.reset();
  music_.reset();
  if (mixing_) Mix_CloseAudio();
  if (subsystemOpen_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::OpenMixer(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    *error = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    *error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  subsystemOpen_ = true;
  Mix_AllocateChannels(kChannels);
  Mix_ReserveChannels(2);
  return true;
}

AudioClipPtr SdlAudio::LoadClip(const std::string& path, std::string* error) {
  // A file the check refuses never reaches the decoder.
  if (std::string problem = CheckWavFile(path); !problem.empty()) {
    if (error) *error = path + ": cannot read the sound clip: " + problem;
    return nullptr;
  }
  // Without a mixer nothing decodes; the clip then only stands for its file.
  return mixing_ ? std::make_shared<SdlClip>(path, log_)
                 : std::make_shared<SdlClip>(path, static_cast<Mix_Chunk*>(nullptr));
}

}  // namespace platform::sdl
