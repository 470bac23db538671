#include "platform/sdl/render/sdl_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/render/draw_geometry.h"
#include "platform/sdl/render/sdl_texture.h"
#include "platform/sdl/render/turn.h"

namespace platform::sdl {

// Every pixel a command can touch: its corners' bounds and a pixel more for the edges that
// smooth drawing blends.
bool SdlRenderer::DrawnBox(const DrawCommand& command, PixelBox* box) const {
  const RectF& d = command.quad.dest;
  const Affine& m = command.transform;
  const Vec2 corners[4] = {m.Apply({d.x, d.y}), m.Apply({d.xMax(), d.y}),
                           m.Apply({d.xMax(), d.yMax()}), m.Apply({d.x, d.yMax()})};
  float left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
  for (const Vec2& c : corners) {
    left = std::min(left, c.x);
    right = std::max(right, c.x);
    top = std::min(top, c.y);
    bottom = std::max(bottom, c.y);
  }
  return BoxWithin(std::floor(left) - 1.0f, std::floor(top) - 1.0f, std::ceil(right) + 1.0f,
                   std::ceil(bottom) + 1.0f, context_->width, context_->height, box);
}

// An opaque picture copied upright between whole pixels, untinted in alpha, replaces every
// pixel of its box whatever was there (it is drawn without blending); so does a fill of one
// opaque colour, which the stretch of a picture's opaque part of one colour is drawn as.
bool SdlRenderer::CoveredBox(const DrawCommand& command, PixelBox* box) {
  const SdlTexture& picture = *command.picture;
  if (command.tint.a != 255 || !picture.Drawable() || !InsideUnit(command.quad.uv)) return false;
  Turn turn;
  float left, top, right, bottom;
  if (!SnappedTarget(command.quad, command.transform, &turn, &left, &top, &right, &bottom) ||
      turn.degrees != 0 || turn.flipH != (command.quad.uv.width < 0.0f) ||
      turn.flipV != (command.quad.uv.height < 0.0f)) {
    return false;
  }
  if (!BoxWithin(left, top, right, bottom, context_->width, context_->height, box) ||
      box->Empty()) {
    return false;
  }
  if (picture.Opaque()) return true;
  // A picture still being made ahead is not read here: its draw waits for it.
  const SDL_Rect source = TexelRect(command.quad.uv, picture.Width(), picture.Height());
  const bool mayRead = picture.HasPixels() || !preparer_->Has(&picture);
  std::uint32_t colour = 0;
  return FillColour(picture, source, static_cast<int>(right - left), static_cast<int>(bottom - top),
                    mayRead, &colour) &&
         (colour >> 24) == 0xFF;
}

void SdlRenderer::FindOccluders(std::size_t first) {
  occluders_.Clear();
  if (!leaveOutCovered_) return;
  const std::vector<DrawCommand>& commands = list_.Commands();
  for (std::size_t i = first; i < commands.size(); ++i) {
    PixelBox box;
    if (CoveredBox(commands[i], &box)) occluders_.Add(i + 1, box);
  }
}

// Black where nothing opaque is drawn over it.
void SdlRenderer::ClearScreen() {
  SDL_Renderer* renderer = context_->renderer;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  const PixelBox screen{0, 0, context_->width, context_->height};
  Occluders::Parts parts;
  const int count = occluders_.Uncovered(0, screen, parts);
  if (count < 0 || (count == 1 && parts[0] == screen)) {
    SDL_RenderClear(renderer);
    return;
  }
  for (int i = 0; i < count; ++i) {
    const PixelBox& p = parts[static_cast<std::size_t>(i)];
    const SDL_Rect rect{p.x0, p.y0, p.x1 - p.x0, p.y1 - p.y0};
    SDL_RenderFillRect(renderer, &rect);
  }
}

// A copy of whole pixels draws each pixel by itself, so it can leave out the parts that a later
// opaque picture covers. False when nothing of it is covered: the caller copies it whole.
bool SdlRenderer::CopyUncovered(SDL_Texture* texture, const SDL_Rect& from,
                                const SDL_FRect& target) {
  // Far off the screen nothing is covered, and the offsets below must fit an int.
  constexpr float kFar = 1 << 24;
  if (!(std::abs(target.x) < kFar) || !(std::abs(target.y) < kFar)) return false;
  PixelBox box;
  Occluders::Parts parts;
  const int count = UncoveredParts(target, &box, parts);
  if (count < 0) return false;
  const int offsetX = from.x - static_cast<int>(target.x);
  const int offsetY = from.y - static_cast<int>(target.y);
  for (int i = 0; i < count; ++i) {
    const PixelBox& p = parts[static_cast<std::size_t>(i)];
    const SDL_Rect source{p.x0 + offsetX, p.y0 + offsetY, p.x1 - p.x0, p.y1 - p.y0};
    const SDL_FRect to{static_cast<float>(p.x0), static_cast<float>(p.y0),
                       static_cast<float>(p.x1 - p.x0), static_cast<float>(p.y1 - p.y0)};
    SDL_RenderCopyF(context_->renderer, texture, &source, &to);
  }
  return true;
}

int SdlRenderer::UncoveredParts(const SDL_FRect& target, PixelBox* box,
                                Occluders::Parts& parts) const {
  if (!BoxWithin(target.x, target.y, target.x + target.w, target.y + target.h, context_->width,
                 context_->height, box)) {
    *box = {};
    return 0;
  }
  *box = {std::max(box->x0, 0), std::max(box->y0, 0), std::min(box->x1, context_->width),
          std::min(box->y1, context_->height)};
  if (box->Empty()) return 0;
  if (!occluders_.Any() || !replaying_) return -1;
  const int count = occluders_.Uncovered(replayPlace_, *box, parts);
  if (count < 0 || (count == 1 && parts[0] == *box)) return -1;
  return count;
}

}  // namespace platform::sdl
