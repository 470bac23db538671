#include "platform/sdl/render/sdl_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/render/area_reduce.h"
#include "platform/sdl/render/draw_geometry.h"
#include "platform/sdl/render/sdl_texture.h"
#include "platform/sdl/render/turn.h"

namespace platform::sdl {

namespace {

// Repetitions of a repeating picture drawn as separate quads before the uv is clamped instead.
constexpr int kMaxWrapPieces = 1024;
// A stretch larger than this on a side is looked at for texels of one colour, which a fill
// draws for a fraction of a stretch's work and none of its memory.
constexpr int kFillFrom = 256;

// A channel times a tint's, as SDL's blitter takes them.
Uint8 Modulated(std::uint32_t channel, Uint8 tint) {
  return static_cast<Uint8>((channel & 0xFFu) * tint / 255u);
}

}  // namespace

void SdlRenderer::Replay(const DrawCommand& command) {
  if (InsideUnit(command.quad.uv)) {
    DrawQuad(*command.picture, command.quad, command.transform, command.tint);
    return;
  }
  for (const Quad& piece : wrap_.Pieces(command.quad, command.wrap, kMaxWrapPieces)) {
    DrawQuad(*command.picture, piece, command.transform, command.tint);
  }
}

void SdlRenderer::DrawQuad(const SdlTexture& picture, const Quad& quad, const Affine& transform,
                           SDL_Color tint) {
  // Read ahead and not taken up yet: sooner finished than read again here. A kept stretch
  // needs no pixels of the picture, and is looked for first.
  if (!picture.HasPixels() && !scaled_.Enabled()) AwaitPrepared(picture);
  if (DrawRightAngled(picture, quad, transform, tint)) return;
  SDL_Texture* texture = picture.Handle();
  if (!texture) return;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  const RectF& d = quad.dest;
  const Vec2 corners[4] = {transform.Apply({d.x, d.y}), transform.Apply({d.xMax(), d.y}),
                           transform.Apply({d.xMax(), d.yMax()}), transform.Apply({d.x, d.yMax()})};
  DrawGeometry(texture, corners, quad, tint);
}

// The cheap and exact path for transforms that turn by a multiple of 90 degrees (mirrored or
// not): a copy between whole pixels. False, having drawn nothing, for any other turn.
bool SdlRenderer::DrawRightAngled(const SdlTexture& picture, const Quad& quad,
                                  const Affine& transform, SDL_Color tint) {
  Turn turn;
  float left, top, right, bottom;
  if (!SnappedTarget(quad, transform, &turn, &left, &top, &right, &bottom)) return false;
  if (!(right > left) || !(bottom > top)) return true;  // thinner than a pixel: nothing shows
  const SDL_Rect source = TexelRect(quad.uv, picture.Width(), picture.Height());
  SDL_FRect target{left, top, right - left, bottom - top};
  if (turn.swapsAxes) {
    // SDL turns the rectangle about its centre: give it the unturned shape there.
    const float cx = (left + right) * 0.5f;
    const float cy = (top + bottom) * 0.5f;
    target = {cx - target.h * 0.5f, cy - target.w * 0.5f, target.h, target.w};
  }
  const bool flipH = turn.flipH != (quad.uv.width < 0.0f);
  const bool flipV = turn.flipV != (quad.uv.height < 0.0f);
  if (turn.degrees == 0 && !flipH && !flipV) {
    DrawUpright(picture, source, target, tint);
    return true;
  }
  SDL_Texture* texture = picture.Handle();
  if (!texture) return true;
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture, tint.a);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  const int flip = (flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(context_->renderer, texture, &source, &target, turn.degrees, nullptr,
                    static_cast<SDL_RendererFlip>(flip));
  return true;
}

void SdlRenderer::DrawUpright(const SdlTexture& picture, const SDL_Rect& source,
                              const SDL_FRect& target, SDL_Color tint) {
  const int width = static_cast<int>(target.w);
  const int height = static_cast<int>(target.h);
  SDL_Texture* texture = nullptr;
  SDL_Rect from = source;
  std::uint32_t colour = 0;
  if (FillsOneColour(picture, source, width, height, &colour)) {
    FillOneColour(colour, target, tint);
    return;
  }
  // Only a smooth stretch goes through a scratch surface of the drawn size in SDL, which
  // ScaledPictures keeps; a nearest-pixel one samples differently and is left to SDL. A kept
  // stretch needs no pixels of the picture itself, which may then give them back.
  if (!scaled_.Enabled() && picture.Filter() == FilterMode::Bilinear &&
      WantsAreaReduction(source.w, source.h, width, height)) {
    texture = Reduced(picture, source, width, height);
    if (texture) from = {0, 0, width, height};
  } else if (scaled_.Enabled() && (width != source.w || height != source.h) &&
             picture.Filter() == FilterMode::Bilinear) {
    texture = scaled_.Find(picture.Version(), source, width, height);
    if (!texture && !picture.HasPixels()) {
      AwaitPrepared(picture);
      texture = scaled_.Find(picture.Version(), source, width, height);
    }
    if (!texture) {
      if (SDL_Texture* whole = picture.Handle()) {
        ++context_->picturesPrepared;
        if (4L * width * height >= static_cast<long>(context_->width) * context_->height) {
          ++context_->backgroundsStretchedInFrames;
        }
        texture = scaled_.Make(whole, picture.Version(), source, width, height);
      }
    }
    if (texture) from = {0, 0, width, height};
  } else if (!picture.HasPixels()) {
    AwaitPrepared(picture);
  }
  if (!texture) texture = picture.Handle();
  if (!texture) return;
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture, tint.a);
  // Blending a fully opaque picture changes nothing but the cost.
  const bool opaque = picture.Opaque() && tint.a == 255;
  SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (from.w == width && from.h == height && CopyUncovered(texture, from, target)) return;
  SDL_RenderCopyF(context_->renderer, texture, &from, &target);
}

SDL_Texture* SdlRenderer::Reduced(const SdlTexture& picture, const SDL_Rect& source, int width,
                                  int height) {
  SDL_Texture* texture = reduced_.Find(picture.Version(), source, width, height);
  if (texture) return texture;
  if (SDL_Texture* whole = picture.Handle())
    texture = reduced_.Make(whole, picture.Version(), source, width, height);
  return texture;
}

bool SdlRenderer::FillColour(const SdlTexture& picture, const SDL_Rect& source, int width,
                             int height, bool mayRead, std::uint32_t* colour) const {
  const bool stretched = width != source.w || height != source.h;
  return fillOneColour_ && stretched && (width > kFillFrom || height > kFillFrom) &&
         picture.OneColourIn(source, mayRead, colour);
}

// Its colours decide how it is drawn, so they are learnt now; but a picture not read yet whose
// stretch is kept is drawn from that without its file, and one made ahead is awaited rather
// than read again.
bool SdlRenderer::FillsOneColour(const SdlTexture& picture, const SDL_Rect& source, int width,
                                 int height, std::uint32_t* colour) {
  if (FillColour(picture, source, width, height, false, colour)) return true;
  const bool stretched = width != source.w || height != source.h;
  if (!fillOneColour_ || !stretched || (width <= kFillFrom && height <= kFillFrom)) return false;
  if (!picture.HasPixels()) {
    if (scaled_.Has(picture.Version(), source, width, height)) return false;
    AwaitPrepared(picture);
  }
  return FillColour(picture, source, width, height, true, colour);
}

// A stretch of one colour is that colour all over, whatever its filter; SDL blends a fill as
// it blends a copy, premultiplying the colour by its alpha.
void SdlRenderer::FillOneColour(std::uint32_t colour, const SDL_FRect& target, SDL_Color tint) {
  const Uint8 alpha = Modulated(colour >> 24, tint.a);
  if (alpha == 0) return;  // blending nothing changes nothing
  SDL_Renderer* renderer = context_->renderer;
  SDL_SetRenderDrawColor(renderer, Modulated(colour >> 16, tint.r), Modulated(colour >> 8, tint.g),
                         Modulated(colour, tint.b), alpha);
  SDL_SetRenderDrawBlendMode(renderer, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  PixelBox box;
  Occluders::Parts parts;
  const int count = UncoveredParts(target, &box, parts);
  if (count < 0) {
    const SDL_Rect rect{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
    SDL_RenderFillRect(renderer, &rect);
    return;
  }
  for (int i = 0; i < count; ++i) {
    const PixelBox& p = parts[static_cast<std::size_t>(i)];
    const SDL_Rect rect{p.x0, p.y0, p.x1 - p.x0, p.y1 - p.y0};
    SDL_RenderFillRect(renderer, &rect);
  }
}

// Any affine quad; the corners run top-left, top-right, bottom-right, bottom-left of `quad`.
void SdlRenderer::DrawGeometry(SDL_Texture* texture, const Vec2 (&corners)[4], const Quad& quad,
                               SDL_Color tint) {
  int w = 1, h = 1;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  // A uv without extent (a clamped edge) samples the middle of the edge texel.
  const auto edge = [](float a, float b, int size, float* from, float* to) {
    *from = Unit(a);
    *to = Unit(b);
    if (*from == *to) {
      const float half = 0.5f / static_cast<float>(std::max(size, 1));
      *from = *to = std::clamp(*from, half, 1.0f - half);
    }
  };
  float u0, u1, v0, v1;
  edge(quad.uv.x, quad.uv.xMax(), w, &u0, &u1);
  edge(quad.uv.y, quad.uv.yMax(), h, &v0, &v1);
  const SDL_FPoint uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) {
    if (!std::isfinite(corners[i].x) || !std::isfinite(corners[i].y)) return;
    vertices[i].position = {corners[i].x, corners[i].y};
    vertices[i].color = tint;
    vertices[i].tex_coord = uvs[i];
  }
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(context_->renderer, texture, vertices, 4, kIndices, 6);
}

}  // namespace platform::sdl
