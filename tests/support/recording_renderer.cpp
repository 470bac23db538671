/*
 * Stands in for a real renderer in tests by turning draw calls into list entries and text layout
 * into plain arithmetic on code points and font size. The renderer and its textures share one
 * Screen through a shared pointer, so a texture can still log a screen copy after the renderer is
 * gone. Draws and reads pile up until BeginFrame or ClearRecord empties them, so a test must look
 * at a frame's record before the next frame begins. Textures hold real bytes, which makes
 * SetPixel, GetPixel and ReadScreen checkable without a GPU.
 */
#include "support/recording_renderer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

namespace platform {

namespace {

class FakeFont : public Font {
 public:
  FakeFont(std::string name, int size) : name_(std::move(name)), size_(size) {}
  int PixelSize() const override { return size_; }
  const std::string& Name() const override { return name_; }
  int LineHeight() const override { return size_; }

 private:
  std::string name_;
  int size_;
};

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). The two bytes C3 A9 of one
// accented letter count as 1.
std::size_t CodePoints(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

struct TextExtent {
  float width = 0.0f;
  int lines = 0;
};

// Greedy wrapping at spaces; a word wider than the line stands alone and overflows.
void AddParagraph(std::string_view paragraph, float charWidth, float wrapWidth,
                  TextExtent* extent) {
  // Absorbs float rounding, so that a line which fills the wrap width exactly is not broken.
  const float slack = 1e-3f;
  float line = -1.0f;  // no word on the current line yet
  std::size_t start = 0;
  // With <= an empty paragraph still runs once and becomes a line of width 0, and a trailing space
  // adds its own width through one last empty word.
  while (start <= paragraph.size()) {
    std::size_t space = paragraph.find(' ', start);
    if (space == std::string_view::npos) space = paragraph.size();
    float word = static_cast<float>(CodePoints(paragraph.substr(start, space - start))) * charWidth;
    // The first word is placed without a width test. At 6 per character and a wrap width of 30,
    // "ab cd ef" gives 12, then 12 + 6 + 12 = 30, which fits; "ef" would make 48, so it starts
    // line two and the extent is 30 wide. A wrap width of 0 or less turns wrapping off.
    if (line < 0.0f) {
      line = word;
    } else if (wrapWidth > 0.0f && line + charWidth + word > wrapWidth + slack) {
      extent->width = std::max(extent->width, line);
      ++extent->lines;
      line = word;
    } else {
      line += charWidth + word;
    }
    start = space + 1;
  }
  // The last line is still open when the loop ends, so it is counted here.
  extent->width = std::max(extent->width, std::max(line, 0.0f));
  ++extent->lines;
}

// Each newline closes a paragraph, so "a\n" has two lines and an empty text has one.
TextExtent Extent(std::string_view text, float charWidth, float wrapWidth) {
  TextExtent extent;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      AddParagraph(text.substr(start), charWidth, wrapWidth, &extent);
      return extent;
    }
    AddParagraph(text.substr(start, end - start), charWidth, wrapWidth, &extent);
    start = end + 1;
  }
}

std::uint8_t ToByte(float v) {
  if (!(v > 0.0f)) return 0;  // also NaN
  if (v >= 1.0f) return 255;
  // Rounds to nearest: 0.5 gives 127.5 and is stored as 128.
  return static_cast<std::uint8_t>(std::lround(v * 255.0f));
}

}  // namespace

RecordingRenderer::RecordingRenderer(int screenWidth, int screenHeight)
    : width_(std::max(screenWidth, 0)),
      height_(std::max(screenHeight, 0)),
      screen_(std::make_shared<Screen>()) {
  screen_->width = width_;
  screen_->height = height_;
}

RecordingRenderer::~RecordingRenderer() = default;

// Raises a size below 1 to 1, whereas LoadFont turns such a size down before it gets here.
FontPtr RecordingRenderer::MakeFont(const std::string& name, int pixelSize) {
  return std::make_shared<FakeFont>(name, std::max(pixelSize, 1));
}

// The frame and texture counters and the ReadScreen colour survive this.
void RecordingRenderer::ClearRecord() {
  draws_.clear();
  screen_->reads.clear();
}

TexturePtr RecordingRenderer::CreateTexture(int width, int height, PixelFormat format,
                                            FilterMode filter) {
  ++texturesCreated_;
  return std::make_shared<RecordingTexture>(screen_, width, height, format, filter);
}

TexturePtr RecordingRenderer::LoadTexture(const std::string& path, std::string* error) {
  std::error_code ec;
  // The error_code overload reports a bad path as false instead of throwing. The file's content is
  // not read.
  if (!std::filesystem::is_regular_file(path, ec)) {
    if (error) *error = path + ": no such picture file";
    return nullptr;
  }
  TexturePtr texture = CreateTexture(1, 1, PixelFormat::RGBA8, FilterMode::Bilinear);
  texture->SetPixel(0, 0, ColorRGBA{});
  return texture;
}

FontPtr RecordingRenderer::LoadFont(const std::string& path, int pixelSize, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    if (error) *error = path + ": no such font file";
    return nullptr;
  }
  if (pixelSize <= 0) {
    if (error) *error = path + ": font size " + std::to_string(pixelSize) + " is not positive";
    return nullptr;
  }
  return MakeFont(path, pixelSize);
}

void RecordingRenderer::DrawTexture(const Texture& texture, const RectF& dest, const RectF& uv,
                                    const Affine& transform, ColorRGBA tint, const RectF& clip) {
  RecordedDraw& draw = draws_.emplace_back();
  draw.kind = RecordedDraw::Kind::Texture;
  // Borrowed, not owned: the record does not keep the texture alive, so it serves to compare
  // addresses while the texture exists.
  draw.texture = &texture;
  draw.dest = dest;
  draw.uv = uv;
  draw.transform = transform;
  draw.color = tint;
  draw.clip = clip;
}

void RecordingRenderer::DrawText(const Font& font, std::string_view text, const RectF& rect,
                                 TextAnchor anchor, bool wordWrap, ColorRGBA color,
                                 const Affine& transform, const RectF& clip) {
  RecordedDraw& draw = draws_.emplace_back();
  draw.kind = RecordedDraw::Kind::Text;
  draw.dest = rect;
  draw.transform = transform;
  draw.color = color;
  draw.clip = clip;
  draw.text.assign(text);
  draw.fontName = font.Name();
  draw.fontSize = font.PixelSize();
  draw.anchor = anchor;
  draw.wordWrap = wordWrap;
}

Vec2 RecordingRenderer::MeasureText(const Font& font, std::string_view text, float wrapWidth) {
  TextExtent extent = Extent(text, CharWidth(font.PixelSize()), wrapWidth);
  return {extent.width, static_cast<float>(extent.lines * font.LineHeight())};
}

void RecordingRenderer::BeginFrame() {
  ClearRecord();
  ++framesBegun_;
}

void RecordingRenderer::EndFrame() {
  ++framesEnded_;
}

// Negative sizes become 0, which leaves no pixel Inside. The bytes start at zero, so even an RGB8
// picture reads alpha 0 until a pixel is set.
RecordingTexture::RecordingTexture(std::shared_ptr<RecordingRenderer::Screen> screen, int width,
                                   int height, PixelFormat format, FilterMode filter)
    : screen_(std::move(screen)),
      width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      format_(format),
      filter_(filter),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0) {}

void RecordingTexture::SetPixel(int x, int y, ColorRGBA color) {
  if (!Inside(x, y)) return;
  // Four bytes per pixel, row by row: in a picture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1)
  // * 4 = 36.
  std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  p[0] = ToByte(color.r);
  p[1] = ToByte(color.g);
  p[2] = ToByte(color.b);
  p[3] = format_ == PixelFormat::RGB8 ? 255 : ToByte(color.a);
}

ColorRGBA RecordingTexture::GetPixel(int x, int y) const {
  if (!Inside(x, y)) return {0.0f, 0.0f, 0.0f, 0.0f};
  const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void RecordingTexture::ReadScreen(const RectF& source, int destX, int destY) {
  // Logged before the early returns, so a copy that changes no pixel is still seen by the test.
  screen_->reads.push_back({this, source, destX, destY});
  if (!screen_->fill) return;
  // Converting NaN or infinity to int is undefined, so such an area ends here.
  if (!std::isfinite(source.x) || !std::isfinite(source.y) || !std::isfinite(source.width) ||
      !std::isfinite(source.height)) {
    return;
  }
  // Clamp in double first: the area may reach far beyond the screen.
  const double left = std::floor(source.x);
  const double bottom = std::floor(source.y);
  const int x0 = static_cast<int>(std::max(left, 0.0));
  const int y0 = static_cast<int>(std::max(bottom, 0.0));
  const int x1 = static_cast<int>(
      std::clamp(left + std::floor(source.width), 0.0, static_cast<double>(screen_->width)));
  const int y1 = static_cast<int>(
      std::clamp(bottom + std::floor(source.height), 0.0, static_cast<double>(screen_->height)));
  for (int y = y0; y < y1; ++y) {
    // Offsets count from the unclamped corner, so the part beyond the screen edge is skipped and
    // the rest is not shifted. With source x -2, width 5 and destX 10, columns 0 to 2 land at 12
    // to 14.
    const double py = destY + (y - bottom);
    if (py < 0.0 || py >= height_) continue;
    for (int x = x0; x < x1; ++x) {
      const double px = destX + (x - left);
      if (px < 0.0 || px >= width_) continue;
      SetPixel(static_cast<int>(px), static_cast<int>(py), *screen_->fill);
    }
  }
}

}  // namespace platform
