/*
 * Loads the pictures, clips and fonts that the scene's JSON names. Pictures and fonts are cached,
 * so repeated requests share one object; clips are loaded anew on each call. Problems are reported
 * on the JSON node that caused them, except for a font file that does not load. The code after
 * each Fail relies on it not returning.
 */
#include "app/scene_assets.h"

#include <filesystem>

namespace app {

namespace {

constexpr int kMaxFontSize = 512;

// Null for an unknown role, which Font reports before it uses the name.
const char* FontFile(const std::string& role) {
  if (role == "button") return "DejaVuSans-Bold.ttf";
  if (role == "text") return "DejaVuSans.ttf";
  return nullptr;
}

}  // namespace

SceneAssets::SceneAssets(platform::Renderer& renderer, platform::Audio& audio,
                         std::string assetsDir, std::string fontDir)
    : renderer_(renderer),
      audio_(audio),
      assetsDir_(std::move(assetsDir)),
      fontDir_(std::move(fontDir)) {}

// A name from the scene must stay inside the assets folder.
std::string SceneAssets::AssetPath(const JsonNode& node) const {
  std::string name = node.AsName();
  std::filesystem::path relative(name);
  if (relative.is_absolute())
    node.Fail("'" + name + "' must be a file name inside the assets folder");
  // Compares whole path parts: "a/../b.png" is refused even though it would end up inside the
  // folder, while "a..b.png" is allowed.
  for (const auto& part : relative) {
    if (part == "..") node.Fail("'" + name + "' must be a file name inside the assets folder");
  }
  return (std::filesystem::path(assetsDir_) / relative).string();
}

platform::TexturePtr SceneAssets::Picture(const JsonNode& node) {
  std::string path = AssetPath(node);
  // The key is the joined path as spelled, so two spellings of one file are loaded separately.
  // Failed loads are not remembered.
  if (auto it = pictures_.find(path); it != pictures_.end()) return it->second;
  std::string error;
  platform::TexturePtr texture = renderer_.LoadTexture(path, &error);
  if (!texture) node.Fail("picture '" + node.AsString() + "' does not load: " + error);
  pictures_.emplace(path, texture);
  return texture;
}

platform::AudioClipPtr SceneAssets::Clip(const JsonNode& node) {
  std::string error;
  platform::AudioClipPtr clip = audio_.LoadClip(AssetPath(node), &error);
  if (!clip) node.Fail("clip '" + node.AsString() + "' does not load: " + error);
  return clip;
}

// Both nodes are checked before the cache is consulted, so a bad role or size is reported at its
// own place in the JSON.
platform::FontPtr SceneAssets::Font(const JsonNode& roleNode, const JsonNode& sizeNode) {
  std::string role = roleNode.AsString();
  const char* file = FontFile(role);
  if (!file) roleNode.Fail("'" + role + "' is not one of button, text");
  int size = sizeNode.AsInt();
  if (size < 1 || size > kMaxFontSize)
    sizeNode.Fail(std::to_string(size) + " is not a font size from 1 to " +
                  std::to_string(kMaxFontSize));
  // The size is part of the key: "text" at 20 and at 24 are two fonts from the same file.
  auto key = std::make_pair(role, size);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  std::string path = (std::filesystem::path(fontDir_) / file).string();
  std::string error;
  platform::FontPtr font = renderer_.LoadFont(path, size, &error);
  if (!font) {
    // The font is the machine's, not the scene's: name the file and how to get it.
    throw SystemFileError(path +
                          ": the font does not load (fonts-dejavu-core provides it): " + error);
  }
  fonts_.emplace(key, font);
  return font;
}

}  // namespace app
