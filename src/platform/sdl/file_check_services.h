#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/audio.h"
#include "platform/dummy/silent_audio.h"
#include "platform/renderer.h"

namespace platform::sdl {

// A renderer and a sound that take a file only after the checks the desktop's own make of it
// (a picture whole and of a size the renderer takes, a font file, a clip the mixer plays), and
// draw and play nothing. A scene loaded over them has had every file it names checked without
// a window, a GL context or a sound device: the desktop's start does that while SDL makes
// them, and opens the store only once the scene is known to be good.
class FileCheckRenderer : public Renderer {
 public:
  // A picture known by its file and size alone.
  class Picture : public Texture {
   public:
    Picture(std::string path, int width, int height)
        : path_(std::move(path)), width_(width), height_(height) {}
    const std::string& Path() const { return path_; }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    PixelFormat Format() const override { return PixelFormat::RGBA8; }
    void SetPixel(int, int, ColorRGBA) override {}
    ColorRGBA GetPixel(int, int) const override { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    void SetWrapMode(WrapMode) override {}
    void SetFilterMode(FilterMode) override {}
    void Apply() override {}
    void ReadScreen(const RectF&, int, int) override {}

   private:
    std::string path_;
    int width_;
    int height_;
  };

 public:
  int ScreenWidth() const override { return 1; }
  int ScreenHeight() const override { return 1; }
  TexturePtr CreateTexture(int width, int height, PixelFormat format, FilterMode filter) override;
  TexturePtr LoadTexture(const std::string& path, std::string* error) override;
  FontPtr LoadFont(const std::string& path, int pixelSize, std::string* error) override;
  void DrawTexture(const Texture&, const RectF&, const RectF&, const Affine&, ColorRGBA,
                   const RectF&) override {}
  void DrawText(const Font&, std::string_view, const RectF&, TextAnchor, bool, ColorRGBA,
                const Affine&, const RectF&) override {}
  Vec2 MeasureText(const Font&, std::string_view, float) override { return {0.0f, 0.0f}; }
  void BeginFrame() override {}
  void EndFrame() override {}
  long TexturesCreated() const override { return 0; }
};

class FileCheckAudio : public Audio {
 public:
  AudioPlayer& Effects() override { return effects_; }
  AudioPlayer& Music() override { return music_; }
  AudioClipPtr LoadClip(const std::string& path, std::string* error) override;

 private:
  SilentPlayer effects_{SilentPlayer::Role::Effects, nullptr};
  SilentPlayer music_{SilentPlayer::Role::Music, nullptr};
};

// What is wrong with the font file at `path` for a font of `pixelSize` pixels, in the
// renderer's words; empty when nothing is seen to be. FreeType itself reads the file only when
// the renderer opens it.
std::string CheckFontFile(const std::string& path, int pixelSize);

}  // namespace platform::sdl
