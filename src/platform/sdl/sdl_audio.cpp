#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "platform/sdl/wav_check.h"

namespace platform::sdl {

namespace {

constexpr int kEffectsChannel = 0;
// The effects voice keeps its channel to itself; the rest stay free for SDL_mixer.
constexpr int kChannels = 8;

int MixerVolume(float volume) {
  const float level = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  return static_cast<int>(std::lround(level * MIX_MAX_VOLUME));
}

// WAV files pass the WAV check before any decoder sees them; other formats (the Ogg music,
// the web's Ogg effects) have only the decoder's own checks.
bool HasWavName(const std::string& path) {
  if (path.size() < 4) return false;
  std::string ending = path.substr(path.size() - 4);
  for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ending == ".wav";
}

// Checked again when first played: the file may have changed since start-up.
std::string RecheckedProblem(const std::string& path) {
  return HasWavName(path) ? CheckWavFile(path) : std::string();
}

}  // namespace

SdlClip::SdlClip(std::string name, Mix_Chunk* chunk) : name_(std::move(name)), chunk_(chunk) {}

SdlClip::SdlClip(std::string name, LogFunction log)
    : name_(std::move(name)), chunkPending_(true), musicPending_(true), log_(std::move(log)) {}

Mix_Chunk* SdlClip::Chunk() const {
  if (!chunkPending_) return chunk_;
  chunkPending_ = false;
  std::string problem = RecheckedProblem(name_);
  if (problem.empty()) {
    chunk_ = Mix_LoadWAV_RW(SDL_RWFromFile(name_.c_str(), "rb"), 1);
    if (!chunk_) problem = Mix_GetError();
  }
  if (!chunk_ && log_) log_("rungs: " + name_ + ": cannot read the sound clip: " + problem);
  return chunk_;
}

Mix_Music* SdlClip::Music() const {
  if (!musicPending_) return music_;
  musicPending_ = false;
  std::string problem = RecheckedProblem(name_);
  if (problem.empty()) {
    // Reads the headers only; the samples are decoded as the music plays.
    music_ = Mix_LoadMUS(name_.c_str());
    if (!music_) problem = Mix_GetError();
  }
  if (!music_ && log_) log_("rungs: " + name_ + ": cannot read the sound clip: " + problem);
  return music_;
}

SdlClip::~SdlClip() {
  // Safe after the mixer has closed: it then only frees the samples.
  if (chunk_) Mix_FreeChunk(chunk_);
  if (music_) {
    // Freeing the music that fades out would wait for the fade to end.
    if (Mix_FadingMusic() == MIX_FADING_OUT) Mix_HaltMusic();
    Mix_FreeMusic(music_);
  }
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
  if (channel_ >= 0) Mix_Volume(channel_, MixerVolume(volume));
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

SdlMusicPlayer::SdlMusicPlayer(bool mixing) : mixing_(mixing) {}

SdlMusicPlayer::~SdlMusicPlayer() {
  if (mixing_) Mix_HaltMusic();
}

void SdlMusicPlayer::SetClip(AudioClipPtr clip) {
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void SdlMusicPlayer::SetVolume(float volume) {
  if (mixing_) Mix_VolumeMusic(MixerVolume(volume));
}

void SdlMusicPlayer::Play() {
  started_ = false;
  silentPlaying_ = false;
  // Ends a fade still running: SDL_mixer would otherwise wait for it before starting.
  if (mixing_) Mix_HaltMusic();
  if (!clip_) return;
  const auto* clip = dynamic_cast<const SdlClip*>(clip_.get());
  Mix_Music* music = mixing_ && clip ? clip->Music() : nullptr;
  if (!music || Mix_PlayMusic(music, loop_ ? -1 : 1) != 0) {
    silentPlaying_ = true;
    return;
  }
  started_ = true;
}

void SdlMusicPlayer::Stop() {
  const bool sounding = started_ && mixing_ && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
  started_ = false;
  silentPlaying_ = false;
  if (!mixing_ || Mix_FadingMusic() == MIX_FADING_OUT) return;
  // A paused stream would never finish its fade: it just ends.
  if (!sounding || Mix_FadeOutMusic(kFadeOutMs) == 0) Mix_HaltMusic();
}

void SdlMusicPlayer::Pause() {
  started_ = false;
  silentPlaying_ = false;
  if (mixing_) Mix_PauseMusic();
}

bool SdlMusicPlayer::IsPlaying() const {
  if (silentPlaying_) return true;
  return started_ && mixing_ && Mix_PlayingMusic() != 0;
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
  music_ = std::make_unique<SdlMusicPlayer>(mixing_);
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
  Mix_ReserveChannels(1);
  return true;
}

AudioClipPtr SdlAudio::LoadClip(const std::string& path, std::string* error) {
  if (HasWavName(path)) {
    // A WAV file the check refuses never reaches the decoder.
    if (std::string problem = CheckWavFile(path); !problem.empty()) {
      if (error) *error = path + ": cannot read the sound clip: " + problem;
      return nullptr;
    }
    // Without a mixer nothing decodes; the clip then only stands for its file.
    return mixing_ ? std::make_shared<SdlClip>(path, log_)
                   : std::make_shared<SdlClip>(path, static_cast<Mix_Chunk*>(nullptr));
  }
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) {
    if (error) *error = path + ": cannot open the sound clip: " + SDL_GetError();
    return nullptr;
  }
  // Nothing can read a clip without a mixer; the clip then only stands for its file.
  if (!mixing_) {
    SDL_RWclose(file);
    return std::make_shared<SdlClip>(path, static_cast<Mix_Chunk*>(nullptr));
  }
  // Anything else is opened as a stream once now, so that what is wrong with it is said at
  // once: that reads its headers, not its samples. The clip opens it again when it plays, and
  // holds nothing until then. SDL_mixer closes the file when it fails.
  Mix_Music* music = Mix_LoadMUS_RW(file, 1);
  if (!music) {
    if (error) *error = path + ": cannot read the sound clip: " + Mix_GetError();
    return nullptr;
  }
  Mix_FreeMusic(music);
  return std::make_shared<SdlClip>(path, log_);
}

}  // namespace platform::sdl
