#pragma once

#include <vector>

#include "platform/audio.h"
#include "platform/component.h"

// The one component that makes sound: effects on one voice, music on another, each gated by
// its setting at the moment of the call.
class AudioManager : public platform::Component {
 public:
  // Effects and music alike, by fixed index.
  std::vector<platform::AudioClipPtr> audioClip;
  // The effects and the music player; null means the installed platform's own player.
  platform::AudioPlayer* audioSource = nullptr;
  platform::AudioPlayer* musicSource = nullptr;

  void PlayAudio(int audioIndex);
  void PlayMusic(int audioIndex);
  void StopMusic();
  void PauseMusic();

 private:
  platform::AudioPlayer& Effects();
  platform::AudioPlayer& Music();
  // Null for an index outside audioClip.
  platform::AudioClipPtr ClipAt(int audioIndex) const;

  friend struct AudioManagerTestPeer;
};
