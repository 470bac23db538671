#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/render/one_colour_rects.h"
#include "platform/sdl/sdl_context.h"
#include "platform/texture.h"

namespace platform::sdl {

// A picture held by the SDL renderer. Every texture is also a render target, so the screen can
// be copied into it on the GPU side. A CPU copy of the pixels exists only once SetPixel or
// GetPixel needs it, and Apply uploads just the rows and columns that SetPixel changed, so an
// Apply after ReadScreen keeps what was read.
//
// A picture from a file reads it only when its pixels are first wanted, and gives them back
// when the context's resident pictures need the room, to read the file again later; once its
// pixels are changed it keeps them.
class SdlTexture final : public Texture {
 public:
  // Takes ownership of `texture` (may be null when the SDL texture could not be made: the
  // picture then has no pixels and draws nothing).
  SdlTexture(std::shared_ptr<SdlContext> context, SDL_Texture* texture, PixelFormat format,
             FilterMode filter);
  // A new picture of `width` x `height`, transparent (opaque black without alpha), whose
  // texture is made when it is first drawn, read or changed: a picture made ahead for a
  // screen not shown yet holds no memory until then.
  SdlTexture(std::shared_ptr<SdlContext> context, int width, int height, PixelFormat format,
             FilterMode filter);
  // The picture of `width` x `height` in the picture file `path`, read when first wanted. A
  // file still coming (platform::assetArrivals) draws nothing until it lands.
  SdlTexture(std::shared_ptr<SdlContext> context, std::string path, int width, int height);
  ~SdlTexture() override;
  SdlTexture(const SdlTexture&) = delete;
  SdlTexture& operator=(const SdlTexture&) = delete;

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  PixelFormat Format() const override { return format_; }
  void SetPixel(int x, int y, ColorRGBA color) override;
  ColorRGBA GetPixel(int x, int y) const override;
  void SetWrapMode(WrapMode mode) override { wrap_ = mode; }
  void SetFilterMode(FilterMode mode) override;
  void Apply() override;
  void ReadScreen(const RectF& source, int destX, int destY) override;

  WrapMode Wrap() const { return wrap_; }
  FilterMode Filter() const { return filter_; }
  // Changes whenever the drawn pixels do (Apply, ReadScreen); no two pictures share one.
  std::uint64_t Version() const { return version_; }
  // True when every pixel is fully opaque, so that blending it would change nothing.
  bool Opaque() const { return opaque_; }
  void SetOpaque(bool opaque) { opaque_ = opaque; }
  // The texels at most this many are read back to learn whether they are of one colour.
  static constexpr long kLargestOneColourCheck = 128 * 128;
  // True when the texels `rect` are all of one colour, `colour` (ARGB8888): known for a whole
  // picture from its file once read, and otherwise read back once for a rectangle of at most
  // kLargestOneColourCheck texels, on a software renderer only. With `mayRead` false nothing is
  // read: only what is known.
  bool OneColourIn(const SDL_Rect& rect, bool mayRead, std::uint32_t* colour) const;
  // Null once the renderer has gone or when the texture could not be made (a picture from a
  // file that cannot be read is said once in the log). A picture from a file is read now if
  // need be, and counts as drawn in this frame.
  SDL_Texture* Handle() const;
  // False when the picture has nothing to draw: no texture, or a file that could not be read.
  // Answered without reading the file.
  bool Drawable() const;
  // A picture from a file that has not landed yet.
  bool Coming() const { return StillComing(); }
  // True when the picture's pixels are known now (a picture from a file may not hold them
  // yet; a new one not made yet is blank).
  bool HasPixels() const { return texture_ != nullptr || blankPending_; }
  // The file the pixels can be read from again; empty when they exist only here.
  const std::string& Path() const { return path_; }
  // A picture from a file takes up the pixels read from it elsewhere (ARGB8888, its size).
  bool AdoptPixels(const SDL_Surface& pixels, bool opaque);
  // The renderer has recorded a draw of this picture in the current frame, to draw it later:
  // until then the picture keeps its pixels.
  void MarkRecorded() const;
  // Called by the renderer before it goes away.
  void Release();
  // A picture from a file gives its pixels back, to read them again when next wanted.
  void Unload() const;

 private:
  bool ReadBackIsCheap() const;
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  std::uint32_t& At(int x, int y) const;
  // Fills the CPU copy from the GPU picture when it is missing or out of date.
  bool SyncCpuCopy() const;
  void MarkDirty(int x, int y);
  void NewVersion();
  // The drawn pixels are about to change or go: a draw of them recorded in this frame and not
  // drawn yet is drawn first, with the pixels it was recorded with.
  void BeforeChange() const;
  bool Load() const;
  // A file still coming; one refused when it came counts as unreadable from then on.
  bool StillComing() const;
  // Makes the texture of a new picture, blank, leaving the renderer's state as it was.
  void MakeBlank() const;
  // The file's pixels are in: what was known of their colours is found again from them.
  void NoteFileColours(const SDL_Surface& pixels) const;
  // Makes the texture of the file's pixels; false with `problem` filled when SDL cannot.
  bool MakeFileTexture(const SDL_Surface& pixels, std::string* problem) const;
  // The pixels are about to differ from the file's: the picture keeps them from now on.
  void KeepPixels();

  std::shared_ptr<SdlContext> context_;
  // Made late, and given back, for a picture from a file.
  mutable SDL_Texture* texture_;
  // The file the pixels can be read from again; empty when they exist only here.
  std::string path_;
  mutable bool loadFailed_ = false;
  // The file has not landed yet, as of the arrivals' generation seen last.
  mutable bool coming_ = false;
  mutable std::uint64_t arrivalsSeen_ = 0;
  // A new picture whose texture is not made yet.
  mutable bool blankPending_ = false;
  int width_ = 0;
  int height_ = 0;
  PixelFormat format_;
  WrapMode wrap_ = WrapMode::Clamp;
  FilterMode filter_ = FilterMode::Bilinear;
  std::uint64_t version_ = 0;
  // The renderer's frame in which a draw of this picture was last recorded.
  mutable std::uint64_t recordedIn_ = 0;
  // A picture without alpha is opaque whatever its pixels; one with alpha until shown not to be.
  mutable bool opaque_ = false;
  // What rectangles of the pixels are known to hold: one colour or several.
  mutable OneColourRects oneColour_;
  // ARGB8888, top row first (SDL's order); picture row y is pixel row height - 1 - y.
  mutable std::vector<std::uint32_t> pixels_;
  mutable bool cpuValid_ = false;
  // SDL rows and columns changed by SetPixel since the last Apply.
  bool dirty_ = false;
  int dirtyLeft_ = 0, dirtyTop_ = 0, dirtyRight_ = 0, dirtyBottom_ = 0;
};

// Converts one colour channel to a byte; NaN counts as 0.
std::uint8_t ToByte(float value);
std::uint32_t PackArgb(ColorRGBA color);
ColorRGBA UnpackArgb(std::uint32_t pixel);

}  // namespace platform::sdl
