#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace app {

// An audio whose clips' checks are done ahead, one clip per call at moments of the caller's
// choosing (the web's start, a task each), so that loading the scene, which checks every
// clip, finds them done. A clip checked ahead is handed out once, as the audio made it, or
// its error; any other clip, and one asked for again, goes to the audio as it is. For an audio
// whose clips do not depend on the order they are loaded in (the silent one numbers them).
class PrecheckedClips : public platform::Audio {
 public:
  PrecheckedClips(platform::Audio& audio, std::vector<std::string> paths)
      : audio_(audio), paths_(std::move(paths)) {}

  // Checks the next clip of the list; false once every one is checked.
  bool CheckNext();

  platform::AudioPlayer& Effects() override { return audio_.Effects(); }
  platform::AudioPlayer& Music() override { return audio_.Music(); }
  platform::AudioClipPtr LoadClip(const std::string& path, std::string* error) override;

 private:
  struct Checked {
    platform::AudioClipPtr clip;
    std::string error;
  };
  platform::Audio& audio_;
  std::vector<std::string> paths_;
  std::size_t next_ = 0;
  std::map<std::string, Checked> checked_;
};

// The files of `folder` and its folders that the audio reads as clips (.ogg, .wav), in a
// stable order; none when it cannot be listed.
std::vector<std::string> ClipFilesUnder(const std::string& folder);

}  // namespace app
