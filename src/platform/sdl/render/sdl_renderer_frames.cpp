#include "platform/sdl/render/sdl_renderer.h"

#include "platform/sdl/render/draw_geometry.h"
#include "platform/sdl/render/sdl_texture.h"
#include "platform/sdl/render/turn.h"

namespace platform::sdl {

void SdlRenderer::DrawPending() {
  if (replaying_ || !inFrame_ || (screenStarted_ && !list_.Pending())) return;
  replaying_ = true;
  const std::size_t first = list_.Drawn();
  FindOccluders(first);
  context_->TargetScreen();
  if (!screenStarted_) {
    ClearScreen();
    screenStarted_ = true;
    context_->screenSpent = false;
  }
  // A picture made ahead may keep the frame waiting: the files it needs besides are read
  // meanwhile.
  if (preparer_->Outstanding()) ReadFilesFirst(first);
  const std::vector<DrawCommand>& commands = list_.Commands();
  for (std::size_t i = first; i < commands.size(); ++i) {
    replayPlace_ = i + 1;
    PixelBox box;
    if (occluders_.Any() && DrawnBox(commands[i], &box) && occluders_.Hides(replayPlace_, box)) {
      continue;
    }
    Replay(commands[i]);
  }
  list_.MarkDrawn();
  occluders_.Clear();
  replaying_ = false;
}

void SdlRenderer::ReadFilesFirst(std::size_t first) {
  const std::vector<DrawCommand>& commands = list_.Commands();
  for (std::size_t i = first; i < commands.size(); ++i) {
    const SdlTexture& picture = *commands[i].picture;
    if (picture.HasPixels() || picture.Path().empty() || !picture.Drawable()) continue;
    PixelBox box;
    if (occluders_.Any() && DrawnBox(commands[i], &box) && occluders_.Hides(i + 1, box)) continue;
    if (NeedsNoFile(commands[i]) || preparer_->Has(&picture)) continue;
    picture.Handle();
  }
}

// Whether the draw can do without the picture's own pixels: nothing of it shows, or it is a
// plain copy of a stretch kept, or it draws pieces of a repeating picture, left to the draw.
bool SdlRenderer::NeedsNoFile(const DrawCommand& command) const {
  const Quad& quad = command.quad;
  if (!InsideUnit(quad.uv)) return true;
  Turn turn;
  float left, top, right, bottom;
  if (!SnappedTarget(quad, command.transform, &turn, &left, &top, &right, &bottom)) return false;
  if (!(right > left) || !(bottom > top)) return true;
  if (turn.degrees != 0 || turn.flipH != (quad.uv.width < 0.0f) ||
      turn.flipV != (quad.uv.height < 0.0f)) {
    return false;
  }
  const SdlTexture& picture = *command.picture;
  const SDL_Rect source = TexelRect(quad.uv, picture.Width(), picture.Height());
  const int width = static_cast<int>(right - left);
  const int height = static_cast<int>(bottom - top);
  return scaled_.Enabled() && picture.Filter() == FilterMode::Bilinear &&
         (width != source.w || height != source.h) &&
         scaled_.Has(picture.Version(), source, width, height);
}

void SdlRenderer::DrawStraightIntoWindow(bool straight) {
  straightAllowed_ = straight;
  outputWidth_ = outputHeight_ = 0;
  if (!inFrame_ || !screenStarted_) MatchTargetToOutput();
}

void SdlRenderer::MatchTargetToOutput() {
  SDL_Renderer* renderer = context_->renderer;
  // With a target set, SDL gives the target's size as the output's.
  SDL_Texture* target = SDL_GetRenderTarget(renderer);
  if (target) SDL_SetRenderTarget(renderer, nullptr);
  int width = 0, height = 0;
  const bool measured = SDL_GetRendererOutputSize(renderer, &width, &height) == 0;
  if (target) SDL_SetRenderTarget(renderer, target);
  if (!measured || (width == outputWidth_ && height == outputHeight_)) return;
  outputWidth_ = width;
  outputHeight_ = height;
  const bool straight = straightAllowed_ && width == context_->width && height == context_->height;
  if (straight == DrawsIntoWindow()) return;
  if (straight) {
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_DestroyTexture(context_->screen);
    context_->screen = nullptr;
  } else {
    SDL_Texture* screen = MakeScreenTarget();
    if (!screen) return;
    context_->screen = screen;
  }
  // Neither the new target nor the window holds the frame shown.
  context_->screenSpent = false;
  list_.ForgetShown();
}

void SdlRenderer::BeginFrame() {
  if (straightAllowed_ || DrawsIntoWindow()) MatchTargetToOutput();
  scaled_.BeginFrame();
  textCache_.BeginFrame();
  context_->resident.BeginFrame();
  ++context_->frame;
  list_.BeginFrame();
  inFrame_ = true;
  screenStarted_ = false;
}

void SdlRenderer::EndFrame() {
  presented_ = false;
  if (skipUnchanged_ && inFrame_ && !screenStarted_ && list_.SameAsShown()) {
    // The screen target (or the window drawn straight into) holds this very frame already,
    // and the window shows it.
    ++framesSkipped_;
    list_.BeginFrame();
    inFrame_ = false;
    // Nothing drawn: time for the work of a preparer without a thread of its own. What it
    // made waits for a frame that draws, so that an unchanged screen allocates nothing.
    preparer_->RunOne();
    return;
  }
  DrawPending();
  list_.MarkShown();
  scaled_.FrameShown();
  inFrame_ = false;
  presented_ = true;
  if (presenter_) presenter_();
  TakeUpPrepared();
}

}  // namespace platform::sdl
