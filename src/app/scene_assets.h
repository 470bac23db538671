#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/json_reader.h"
#include "platform/audio.h"
#include "platform/font.h"
#include "platform/renderer.h"
#include "platform/texture.h"

namespace app {

// A file of the machine (not of the scene) that the scene needs and that does not load.
class SystemFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Loads the files a scene names: pictures and clips from the assets folder, fonts from the
// system font folder. Pictures and fonts load once each; clips load every time, since a clip
// is known by its place in load order (its index in the game). A file that does not load is a
// SceneError at the JSON path that named it.
class SceneAssets {
 public:
  SceneAssets(platform::Renderer& renderer, platform::Audio& audio, std::string assetsDir,
              std::string fontDir);

  platform::TexturePtr Picture(const JsonNode& node);
  platform::AudioClipPtr Clip(const JsonNode& node);
  // `role` is "button" (bold) or "text" (regular).
  platform::FontPtr Font(const JsonNode& roleNode, const JsonNode& sizeNode);

  platform::Audio& AudioService() { return audio_; }

 private:
  std::string AssetPath(const JsonNode& node) const;

  platform::Renderer& renderer_;
  platform::Audio& audio_;
  std::string assetsDir_;
  std::string fontDir_;
  std::map<std::string, platform::TexturePtr> pictures_;
  std::map<std::pair<std::string, int>, platform::FontPtr> fonts_;
};

}  // namespace app
