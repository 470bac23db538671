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
// The side of the tiles a picture of one colour is drawn with when stretched larger.
constexpr int kUniformTile = 256;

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
  // Only a smooth stretch goes through a scratch surface of the drawn size in SDL, which
  // ScaledPictures keeps; a nearest-pixel one samples differently and is left to SDL. A kept
  // stretch needs no pixels of the picture itself, which may then give them back.
  if (scaled_.Enabled() && (width != source.w || height != source.h) &&
      picture.Filter() == FilterMode::Bilinear && (width > kUniformTile || height > kUniformTile)) {
    // Its colours decide how it is drawn: read it now, unless its stretch is kept already.
    if (!picture.HasPixels() && !scaled_.Has(picture.Version(), source, width, height)) {
      // Made ahead and not ready yet: sooner finished than read again here.
      AwaitPrepared(picture);
      if (!scaled_.Has(picture.Version(), source, width, height)) picture.Handle();
    }
    if (picture.Uniform()) {
      DrawUniformTiled(picture, source, target, tint);
      return;
    }
  }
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

// A picture of one colour stretched large is that colour all over: tiles of a small stretch of
// it give the same pixels as the whole stretch, for a fraction of its memory and time.
void SdlRenderer::DrawUniformTiled(const SdlTexture& picture, const SDL_Rect& source,
                                   const SDL_FRect& target, SDL_Color tint) {
  const int width = static_cast<int>(target.w);
  const int height = static_cast<int>(target.h);
  const int tileWidth = std::min(width, kUniformTile);
  const int tileHeight = std::min(height, kUniformTile);
  SDL_Texture* tile = scaled_.Find(picture.Version(), source, tileWidth, tileHeight);
  if (!tile) {
    SDL_Texture* whole = picture.Handle();
    if (!whole) return;
    tile = scaled_.Make(whole, picture.Version(), source, tileWidth, tileHeight);
    if (!tile) return;
  }
  SDL_SetTextureColorMod(tile, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(tile, tint.a);
  const bool opaque = picture.Opaque() && tint.a == 255;
  SDL_SetTextureBlendMode(tile, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  for (int y = 0; y < height; y += tileHeight) {
    for (int x = 0; x < width; x += tileWidth) {
      const int w = std::min(tileWidth, width - x);
      const int h = std::min(tileHeight, height - y);
      const SDL_Rect from{0, 0, w, h};
      const SDL_FRect to{target.x + static_cast<float>(x), target.y + static_cast<float>(y),
                         static_cast<float>(w), static_cast<float>(h)};
      if (!CopyUncovered(tile, from, to)) SDL_RenderCopyF(context_->renderer, tile, &from, &to);
    }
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
