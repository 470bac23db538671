#include "menus/audio_manager.h"

#include "platform/services.h"
#include "state/globals.h"

void AudioManager::PlayAudio(int audioIndex) {
  if (!Globals::sound) return;
  const platform::AudioClipPtr clip = ClipAt(audioIndex);
  if (!clip) return;
  // One voice: a new effect cuts off the one sounding.
  platform::AudioPlayer& player = Effects();
  player.SetClip(clip);
  player.Play();
}

void AudioManager::PlayMusic(int audioIndex) {
  if (!Globals::music) return;
  platform::AudioPlayer& player = Music();
  // Music is never interrupted; a caller that wants other music stops the player first.
  if (player.IsPlaying()) return;
  const platform::AudioClipPtr clip = ClipAt(audioIndex);
  if (!clip) return;
  player.SetClip(clip);
  player.Play();
}

void AudioManager::StopMusic() {
  Music().Stop();
}

void AudioManager::PauseMusic() {
  Music().Pause();
}

platform::AudioPlayer& AudioManager::Effects() {
  return audioSource ? *audioSource : platform::audio().Effects();
}

platform::AudioPlayer& AudioManager::Music() {
  return musicSource ? *musicSource : platform::audio().Music();
}

platform::AudioClipPtr AudioManager::ClipAt(int audioIndex) const {
  // The index may come from asset data (a radio group's click); a bad one plays nothing.
  if (audioIndex < 0 || static_cast<size_t>(audioIndex) >= audioClip.size()) return nullptr;
  return audioClip[static_cast<size_t>(audioIndex)];
}
