#include "platform/sdl/render/sdl_renderer.h"

#include "platform/sdl/render/draw_geometry.h"
#include "platform/sdl/render/sdl_texture.h"

namespace platform::sdl {

namespace {

std::size_t PictureBytes(const SdlTexture& picture) {
  return static_cast<std::size_t>(picture.Width()) * static_cast<std::size_t>(picture.Height()) * 4;
}

}  // namespace

void SdlRenderer::Prepare(const TexturePtr& texture, const RectF& dest, const RectF& uv) {
  auto picture = std::dynamic_pointer_cast<SdlTexture>(texture);
  if (!picture || picture->Path().empty() || !picture->Drawable()) return;
  // What the draw will stretch: the texels left on the screen, to the whole pixels they cover.
  Quad quad = Normalised(dest, uv);
  const RectF screen{0.0f, 0.0f, static_cast<float>(context_->width),
                     static_cast<float>(context_->height)};
  if (!ClipQuad(screen, &quad) || !InsideUnit(quad.uv)) return;
  const float left = SnapToPixel(quad.dest.x);
  const float top = SnapToPixel(quad.dest.y);
  const int width = static_cast<int>(SnapToPixel(quad.dest.xMax()) - left);
  const int height = static_cast<int>(SnapToPixel(quad.dest.yMax()) - top);
  const SDL_Rect source = TexelRect(quad.uv, picture->Width(), picture->Height());
  const bool stretched = scaled_.Enabled() && picture->Filter() == FilterMode::Bilinear &&
                         width > 0 && height > 0 && (width != source.w || height != source.h);
  PreparedKey key{picture->Version(), 0, 0, 0, 0, 0, 0};
  if (stretched) key = {picture->Version(), source.x, source.y, source.w, source.h, width, height};
  if (asked_.count(key) > 0) return;
  if (stretched ? scaled_.Has(picture->Version(), source, width, height) : picture->HasPixels()) {
    return;
  }
  // A picture read whole waits, decoded, for a frame that draws: one that would not fit beside
  // the pictures held now would hold its screen's worth of memory for a read of a few
  // milliseconds, which its first draw makes instead.
  if (!stretched && !context_->resident.Fits(PictureBytes(*picture))) return;
  asked_.insert(key);
  ++context_->picturesPrepared;
  // The stretch goes straight into the texture that keeps it, where there is room for one.
  const ScaledPictures::Canvas canvas =
      stretched ? scaled_.Lend(width, height) : ScaledPictures::Canvas{};
  if (!preparer_->Submit(picture, picture->Path(), {key.x, key.y, key.w, key.h}, key.width,
                         key.height, canvas)) {
    scaled_.GiveBack(canvas);
  }
}

void SdlRenderer::TakeUpPrepared() {
  std::optional<PreparedPicture> done = preparer_->TakeDone();
  if (!done) return;
  ++context_->picturesPrepared;
  TakeUp(std::move(*done));
}

void SdlRenderer::AwaitPrepared(const SdlTexture& picture) {
  std::optional<PreparedPicture> done = preparer_->Await(&picture);
  if (done) TakeUp(std::move(*done));
}

void SdlRenderer::TakeUp(PreparedPicture done) {
  std::shared_ptr<SdlTexture> picture = done.picture.lock();
  const bool current = picture && context_->Alive() && picture->Version() == done.version;
  const SDL_Rect& r = done.source;
  const PreparedKey key{done.version, r.x, r.y, r.w, r.h, done.width, done.height};
  if (current && done.filled) {
    picture->SetOpaque(done.opaque);
    if (scaled_.KeepCanvas(done.version, done.source, done.canvas)) asked_.erase(key);
    return;
  }
  scaled_.GiveBack(done.canvas);
  if (!current || !done.pixels) return;
  picture->SetOpaque(done.opaque);
  if (done.width > 0) {
    // Once kept it may be asked for again, should it be let go; what found no room is not.
    if (scaled_.Adopt(done.version, done.source, *done.pixels)) asked_.erase(key);
  } else {
    picture->AdoptPixels(*done.pixels, done.opaque);
  }
}

}  // namespace platform::sdl
