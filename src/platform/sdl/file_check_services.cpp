/*
 * Loads pictures, fonts and clips by checking their files and giving back small objects that know
 * little more than their path and size. Each load takes one route: a check returns the problem as
 * text, with empty text meaning none, and a problem becomes a null result with the text in the
 * caller's error string, if there is one. The font check is made here from the file's first bytes,
 * while pictures and clips go to CheckPictureFile and CheckClipFile.
 */
#include "platform/sdl/file_check_services.h"

#include <array>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include "platform/sdl/audio/audio_output.h"
#include "platform/sdl/render/png_check.h"
#include "platform/sdl/render/sdl_renderer.h"
#include "platform/sdl/sdl_audio.h"

namespace platform::sdl {

namespace {

class CheckedFont : public Font {
 public:
  CheckedFont(std::string name, int pixelSize) : name_(std::move(name)), pixelSize_(pixelSize) {}
  int PixelSize() const override { return pixelSize_; }
  const std::string& Name() const override { return name_; }
  // No metrics are read from the file, so the pixel size serves as the line height.
  int LineHeight() const override { return pixelSize_; }

 private:
  std::string name_;
  int pixelSize_;
};

class CheckedClip : public AudioClip {
 public:
  explicit CheckedClip(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const override { return name_; }

 private:
  std::string name_;
};

// The first four bytes of a TrueType or OpenType file, or of a collection of them.
bool StartsAsAFont(const std::array<unsigned char, 4>& tag) {
  static constexpr std::array<std::array<unsigned char, 4>, 4> kTags = {
      {{0x00, 0x01, 0x00, 0x00}, {'t', 'r', 'u', 'e'}, {'O', 'T', 'T', 'O'}, {'t', 't', 'c', 'f'}}};
  for (const auto& known : kTags) {
    if (tag == known) return true;
  }
  return false;
}

}  // namespace

std::string CheckFontFile(const std::string& path, int pixelSize) {
  if (pixelSize <= 0) return path + ": font size " + std::to_string(pixelSize) + " is below 1";
  std::ifstream file(path, std::ios::binary);
  std::array<unsigned char, 4> tag{};
  // A file shorter than four bytes fails this read just as a missing one does, so both give the
  // same message.
  if (!file.read(reinterpret_cast<char*>(tag.data()), tag.size()))
    return path + ": cannot read the font: the file cannot be read";
  if (!StartsAsAFont(tag)) return path + ": cannot read the font: not a TrueType or OpenType file";
  return {};
}

TexturePtr FileCheckRenderer::CreateTexture(int width, int height, PixelFormat, FilterMode) {
  // The empty path tells a texture made in memory from one loaded from a file.
  return std::make_shared<Picture>(std::string(), width, height);
}

TexturePtr FileCheckRenderer::LoadTexture(const std::string& path, std::string* error) {
  int width = 0, height = 0;
  // The size limit is SdlRenderer's own, so the two cannot drift apart.
  if (std::string problem =
          CheckPictureFile(path, SdlRenderer::kLargestTextureSide, &width, &height);
      !problem.empty()) {
    if (error) *error = problem;
    return nullptr;
  }
  return std::make_shared<Picture>(path, width, height);
}

FontPtr FileCheckRenderer::LoadFont(const std::string& path, int pixelSize, std::string* error) {
  if (std::string problem = CheckFontFile(path, pixelSize); !problem.empty()) {
    if (error) *error = problem;
    return nullptr;
  }
  return std::make_shared<CheckedFont>(path, pixelSize);
}

AudioClipPtr FileCheckAudio::LoadClip(const std::string& path, std::string* error) {
  if (std::string problem = CheckClipFile(path, AudioOutput::kRate); !problem.empty()) {
    // The path is put in front here, whereas the text from CheckFontFile already starts with it.
    if (error) *error = path + ": cannot read the sound clip: " + problem;
    return nullptr;
  }
  return std::make_shared<CheckedClip>(path);
}

}  // namespace platform::sdl
