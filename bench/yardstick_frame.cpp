/*
 * Turns a reference frame into textures already at their drawn size and replays them as one-to-one
 * copies through SDL's software renderer. The constructor does the costly work in a fixed order:
 * pictures, then the level text on top, then the cutting away of covered parts, which needs the
 * complete list. Draw only walks the finished list, so no scaling or text rendering happens there.
 * If the renderer or its target cannot be made, the list stays empty and Draw does nothing.
 */
#include "yardstick_frame.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/sdl/render/occluders.h"
#include "platform/sdl/render/sdl_font.h"

namespace bench {

namespace {

using platform::sdl::Occluders;
using platform::sdl::PixelBox;

// Clamping comes first so that values outside 0 to 1 cannot wrap in the cast; 0.5 gives 127.5,
// which rounds to 128.
std::uint8_t Byte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// The picture's pixels as an ARGB8888 surface, top row first. A picture without alpha is
// opaque whatever its pixels say.
SDL_Surface* PixelsOf(const platform::Texture& texture, bool* opaque) {
  const bool noAlpha = texture.Format() == platform::PixelFormat::RGB8;
  const int w = texture.Width();
  const int h = texture.Height();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  *opaque = true;
  for (int y = 0; y < h; ++y) {
    // Rows are stepped by pitch, which is in bytes and may be more than w * 4.
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < w; ++x) {
      // The texture's rows count from the bottom: with h = 4, surface row 0 reads texture row 3.
      const ColorRGBA c = texture.GetPixel(x, h - 1 - y);
      const std::uint8_t a = noAlpha ? 255 : Byte(c.a);
      // A single pixel below 255 makes the whole picture blended, and so unable to hide what lies
      // under it.
      if (a != 255) *opaque = false;
      row[x] = std::uint32_t{a} << 24 | std::uint32_t{Byte(c.r)} << 16 |
               std::uint32_t{Byte(c.g)} << 8 | Byte(c.b);
    }
  }
  return surface;
}

}  // namespace

YardstickFrame::YardstickFrame(const ReferenceFrame& reference, int width, int height)
    : width_(width), height_(height) {
  // A software renderer has to be made on some surface; one pixel is enough, because Draw points
  // it at screen_ instead.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (renderer_) {
    screen_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                width, height);
  }
  // Each step above runs only if the one before it worked, so this check covers all three.
  if (!screen_) return;
  for (const ReferenceFrame::Picture& picture : reference.Pictures()) AddPicture(picture);
  AddText(reference);
  CutCovered();
}

YardstickFrame::~YardstickFrame() {
  // Textures go before the renderer they belong to, and the renderer before the surface it draws
  // on.
  for (SDL_Texture* texture : textures_) SDL_DestroyTexture(texture);
  if (screen_) SDL_DestroyTexture(screen_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

// Takes ownership of pixels and frees it even on failure, so callers must not touch it afterwards.
// The texture belongs to textures_ and is destroyed with the frame.
SDL_Texture* YardstickFrame::MakeTexture(SDL_Surface* pixels, bool blend) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, pixels);
  SDL_FreeSurface(pixels);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  textures_.push_back(texture);
  return texture;
}

// The texels under the uv, stretched once to the whole pixels the game draws them over.
void YardstickFrame::AddPicture(const ReferenceFrame::Picture& picture) {
  bool opaque = false;
  SDL_Surface* pixels = PixelsOf(*picture.texture, &opaque);
  if (!pixels) return;
  const RectF& uv = picture.uv;
  // The uv is in fractions of the picture: x 0.25 and width 0.5 of 64 texels select texels 16 to
  // 47. The minimum of 1 keeps a very thin uv from selecting nothing.
  const SDL_Rect texels{
      static_cast<int>(std::lround(uv.x * static_cast<float>(pixels->w))),
      static_cast<int>(std::lround(uv.y * static_cast<float>(pixels->h))),
      std::max(1, static_cast<int>(std::lround(uv.width * static_cast<float>(pixels->w)))),
      std::max(1, static_cast<int>(std::lround(uv.height * static_cast<float>(pixels->h))))};
  const RectF& d = picture.dest;
  // Both edges are rounded and the size is their difference, so pictures that share an edge meet
  // without a gap or overlap: 10.4 to 20.6 becomes left 10, right 21, w 11.
  const int left = static_cast<int>(std::floor(d.x + 0.5f));
  const int top = static_cast<int>(std::floor(d.y + 0.5f));
  const int w = static_cast<int>(std::floor(d.xMax() + 0.5f)) - left;
  const int h = static_cast<int>(std::floor(d.yMax() + 0.5f)) - top;
  if (w <= 0 || h <= 0) {
    SDL_FreeSurface(pixels);
    return;
  }
  SDL_Surface* sized = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!sized) {
    SDL_FreeSurface(pixels);
    return;
  }
  SDL_SoftStretchLinear(pixels, &texels, sized, nullptr);
  SDL_FreeSurface(pixels);
  SDL_Texture* texture = MakeTexture(sized, !opaque);
  if (!texture) return;
  // copies_ and opaque_ must grow together, index for index, because CutCovered looks up a copy's
  // opacity by its position.
  copies_.push_back({texture, {0, 0, w, h}, {left, top, w, h}});
  opaque_.push_back(opaque);
}

void YardstickFrame::AddText(const ReferenceFrame& reference) {
  // SDL_ttf can render only with the handle an SdlFont carries; with another kind of font, or no
  // text, the frame simply has no text copy.
  const auto* font = dynamic_cast<const platform::sdl::SdlFont*>(reference.Font().get());
  if (!font || !font->Handle() || reference.LevelText().empty()) return;
  const ColorRGBA c = reference.TextColor();
  SDL_Surface* text = TTF_RenderUTF8_Blended(font->Handle(), reference.LevelText().c_str(),
                                             {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)});
  if (!text) return;
  // The size is read now because MakeTexture frees the surface.
  const int w = text->w;
  const int h = text->h;
  SDL_Texture* texture = MakeTexture(text, true);
  if (!texture) return;
  const RectF& r = reference.TextRect();
  // Centres the text: 50 pixels of text in a rectangle 200 wide at x 100 starts at 175. Text wider
  // than the rectangle sticks out equally on both sides.
  const int left = static_cast<int>(r.x + (r.width - static_cast<float>(w)) / 2.0f);
  const int top = static_cast<int>(r.y + (r.height - static_cast<float>(h)) / 2.0f);
  copies_.push_back({texture, {0, 0, w, h}, {left, top, w, h}});
  opaque_.push_back(false);
}

// What a later opaque copy covers is not copied: each copy becomes its uncovered parts.
void YardstickFrame::CutCovered() {
  Occluders occluders;
  // All opaque copies are entered before the first query, since what hides a copy comes later in
  // the list. Both loops number copy i as i + 1, so the positions agree.
  for (std::size_t i = 0; i < copies_.size(); ++i) {
    const SDL_Rect& r = copies_[i].to;
    if (opaque_[i]) occluders.Add(i + 1, {r.x, r.y, r.x + r.w, r.y + r.h});
  }
  std::vector<Copy> cut;
  for (std::size_t i = 0; i < copies_.size(); ++i) {
    const Copy& copy = copies_[i];
    const SDL_Rect& r = copy.to;
    Occluders::Parts parts;
    const int count = occluders.Uncovered(i + 1, {r.x, r.y, r.x + r.w, r.y + r.h}, parts);
    // A negative count keeps the copy whole, while 0 drops it, as the loop below then adds
    // nothing.
    if (count < 0) {
      cut.push_back(copy);
      continue;
    }
    for (int k = 0; k < count; ++k) {
      const PixelBox& p = parts[static_cast<std::size_t>(k)];
      // Source and target move by the same offset, so texels still match pixels: for a copy from x
      // 0 to x 100, the part from 130 to 150 reads from texel 30, 20 wide.
      cut.push_back({copy.texture,
                     {copy.from.x + p.x0 - r.x, copy.from.y + p.y0 - r.y, p.x1 - p.x0, p.y1 - p.y0},
                     {p.x0, p.y0, p.x1 - p.x0, p.y1 - p.y0}});
    }
  }
  // From here on opaque_ no longer lines up with copies_, as one copy may have become several or
  // none.
  copies_ = std::move(cut);
}

void YardstickFrame::Draw() {
  if (!screen_) return;
  SDL_SetRenderTarget(renderer_, screen_);
  // List order is drawing order, so later copies land on top. Nothing is cleared first: pixels
  // that no copy reaches keep their earlier contents.
  for (const Copy& copy : copies_) SDL_RenderCopy(renderer_, copy.texture, &copy.from, &copy.to);
  // Whatever SDL has queued is drawn now, inside the measured frame.
  SDL_RenderFlush(renderer_);
}

}  // namespace bench
