#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/renderer.h"

namespace platform {

// One call that reached the recording renderer.
struct RecordedDraw {
  enum class Kind { Texture, Text };
  Kind kind = Kind::Texture;
  const Texture* texture = nullptr;  // Texture draws only
  RectF dest;                        // the texture's dest or the text's rect
  RectF uv;
  Affine transform;
  ColorRGBA color;  // tint of a texture, colour of a text
  RectF clip;
  std::string text;
  std::string fontName;
  int fontSize = 0;
  TextAnchor anchor = TextAnchor::UpperLeft;
  bool wordWrap = false;
};

// A screen copy asked of one of the recording renderer's textures.
struct RecordedRead {
  const Texture* texture = nullptr;
  RectF source;
  int destX = 0;
  int destY = 0;
};

// A renderer that draws nothing and remembers every call, for tests. Textures keep their pixels
// on the CPU; fonts are fake with a fixed metric: every UTF-8 code point is 0.6 x size wide and
// a line is `size` high.
class RecordingRenderer : public Renderer {
 public:
  RecordingRenderer(int screenWidth, int screenHeight);
  ~RecordingRenderer() override;

  // A fake font without a file.
  static FontPtr MakeFont(const std::string& name, int pixelSize);
  static float CharWidth(int pixelSize) { return 0.6f * static_cast<float>(pixelSize); }

  const std::vector<RecordedDraw>& Draws() const { return draws_; }
  const std::vector<RecordedRead>& Reads() const { return screen_->reads; }
  void ClearRecord();
  // When set, ReadScreen fills the copied area with this colour; otherwise it leaves the
  // picture as it was.
  void SetReadScreenColor(std::optional<ColorRGBA> color) { screen_->fill = color; }
  int FramesBegun() const { return framesBegun_; }
  int FramesEnded() const { return framesEnded_; }

  int ScreenWidth() const override { return width_; }
  int ScreenHeight() const override { return height_; }
  TexturePtr CreateTexture(int width, int height, PixelFormat format, FilterMode filter) override;
  // Any existing file loads as a 1x1 white picture.
  TexturePtr LoadTexture(const std::string& path, std::string* error) override;
  // Any existing file loads as a fake font named by the path.
  FontPtr LoadFont(const std::string& path, int pixelSize, std::string* error) override;
  void DrawTexture(const Texture& texture, const RectF& dest, const RectF& uv,
                   const Affine& transform, ColorRGBA tint, const RectF& clip) override;
  void DrawText(const Font& font, std::string_view text, const RectF& rect, TextAnchor anchor,
                bool wordWrap, ColorRGBA color, const Affine& transform,
                const RectF& clip) override;
  Vec2 MeasureText(const Font& font, std::string_view text, float wrapWidth) override;
  // BeginFrame forgets the calls recorded so far.
  void BeginFrame() override;
  void EndFrame() override;
  long TexturesCreated() const override { return texturesCreated_; }

  // What the renderer's textures share with it; a texture may outlive the renderer.
  struct Screen {
    int width = 0;
    int height = 0;
    std::optional<ColorRGBA> fill;
    std::vector<RecordedRead> reads;
  };

 private:
  int width_;
  int height_;
  long texturesCreated_ = 0;
  int framesBegun_ = 0;
  int framesEnded_ = 0;
  std::shared_ptr<Screen> screen_;
  std::vector<RecordedDraw> draws_;
};

// The recording renderer's picture: RGBA bytes on the CPU.
class RecordingTexture : public Texture {
 public:
  RecordingTexture(std::shared_ptr<RecordingRenderer::Screen> screen, int width, int height,
                   PixelFormat format, FilterMode filter);

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  PixelFormat Format() const override { return format_; }
  void SetPixel(int x, int y, ColorRGBA color) override;
  ColorRGBA GetPixel(int x, int y) const override;
  void SetWrapMode(WrapMode mode) override { wrap_ = mode; }
  void SetFilterMode(FilterMode mode) override { filter_ = mode; }
  void Apply() override { ++applies_; }
  void ReadScreen(const RectF& source, int destX, int destY) override;

  WrapMode Wrap() const { return wrap_; }
  FilterMode Filter() const { return filter_; }
  int Applies() const { return applies_; }

 private:
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  std::shared_ptr<RecordingRenderer::Screen> screen_;
  int width_;
  int height_;
  PixelFormat format_;
  FilterMode filter_;
  WrapMode wrap_ = WrapMode::Clamp;
  int applies_ = 0;
  std::vector<std::uint8_t> pixels_;  // RGBA, row 0 at the bottom
};

}  // namespace platform
