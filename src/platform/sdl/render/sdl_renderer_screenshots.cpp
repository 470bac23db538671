/*
 * Reads the drawn frame back into memory, shows it in the window, and saves it as a PNG. Both
 * readers first flush the recorded draws with DrawPending, then return 32-bit ARGB rows, or an
 * empty vector on failure. SavePixels turns that empty vector into an error message, taking its
 * reason from SDL's last error. Drawing to the window or to a temporary texture moves the render
 * target, so those paths set it back through TargetScreen before they return.
 */
#include "platform/sdl/render/sdl_renderer.h"

#include <sys/stat.h>

#include <cstdio>

#include "platform/sdl/letterbox.h"
#include "platform/sdl/render/png_codec.h"
#include "platform/sdl/render/sdl_surface.h"

namespace platform::sdl {

std::vector<std::uint32_t> SdlRenderer::ReadScreenPixels() {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(context_->width) *
                                    static_cast<std::size_t>(context_->height));
  // This comes before the screenSpent test because starting a new frame's screen clears that flag.
  DrawPending();
  if (context_->screenSpent) {
    SDL_SetError("the frame was presented, and the window's back buffer holds it no more");
    return {};
  }
  // DrawPending returns early when nothing is waiting, without choosing a target, so it is chosen
  // here.
  context_->TargetScreen();
  // The pitch is in bytes, four to a pixel: a row 1280 pixels wide takes 5120.
  if (SDL_RenderReadPixels(context_->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                           context_->width * 4) != 0) {
    return {};
  }
  return pixels;
}

// The scale mode stays on the screen texture, so it is set before each copy. A 1280x720 screen
// copied to a 1280x720 box uses nearest; to 1920x1080, linear.
void SdlRenderer::ScaleScreenFor(const RectI& box) {
  // Pixel for pixel, the nearest texel is the one a smooth scale would give, for less work.
  const bool sameSize = box.width == context_->width && box.height == context_->height;
  SDL_SetTextureScaleMode(context_->screen, sameSize ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

void SdlRenderer::PresentLetterboxed() {
  SDL_Renderer* renderer = context_->renderer;
  SDL_SetRenderTarget(renderer, nullptr);
  // No bars or scaling here: this mode is entered only when the output has exactly the screen's
  // size. Unless the output keeps its frame, presenting spends it, and ReadScreenPixels then
  // refuses to read.
  if (DrawsIntoWindow()) {
    SDL_RenderPresent(renderer);
    context_->screenSpent = !outputKeepsFrame_;
    return;
  }
  int outputWidth = 0, outputHeight = 0;
  SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
  const RectI box = LetterboxRect(context_->width, context_->height, outputWidth, outputHeight);
  // Only the bars are painted black: the frame covers the rest, and a software GL pays for
  // every pixel it fills twice.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  for (const RectI& bar : LetterboxBars(box, outputWidth, outputHeight)) {
    if (bar.width <= 0 || bar.height <= 0) continue;
    const SDL_Rect rect{bar.x, bar.y, bar.width, bar.height};
    SDL_RenderFillRect(renderer, &rect);
  }
  if (box.width > 0 && box.height > 0) {
    ScaleScreenFor(box);
    const SDL_Rect target{box.x, box.y, box.width, box.height};
    SDL_RenderCopy(renderer, context_->screen, nullptr, &target);
  }
  SDL_RenderPresent(renderer);
  context_->TargetScreen();
}

std::vector<std::uint32_t> SdlRenderer::ReadWindowPixels(int width, int height) {
  DrawPending();
  SDL_Renderer* renderer = context_->renderer;
  SDL_Texture* window = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, width, height);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) *
                                    static_cast<std::size_t>(height));
  // Each step runs only if the one before succeeded, and the cleanup below runs either way.
  bool read = window != nullptr && SDL_SetRenderTarget(renderer, window) == 0;
  if (read) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const RectI box = LetterboxRect(context_->width, context_->height, width, height);
    ScaleScreenFor(box);
    const SDL_Rect target{box.x, box.y, box.width, box.height};
    read = SDL_RenderCopy(renderer, context_->screen, nullptr, &target) == 0 &&
           SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                width * 4) == 0;
  }
  // The target moves off the temporary texture before that texture is destroyed.
  context_->TargetScreen();
  if (window) SDL_DestroyTexture(window);
  if (!read) return {};
  return pixels;
}

bool SdlRenderer::SaveScreenshot(const std::string& path, std::string* error) {
  return SavePixels(path, ReadScreenPixels(), context_->width, context_->height, error);
}

bool SdlRenderer::SaveWindowScreenshot(const std::string& path, int width, int height,
                                       std::string* error) {
  // Checked before ReadWindowPixels, where a negative side cast to size_t would become a huge
  // allocation.
  if (width < 1 || height < 1 || width > kLargestTextureSide || height > kLargestTextureSide) {
    if (error)
      *error = path + ": no window of " + std::to_string(width) + "x" + std::to_string(height) +
               " to show the screen in";
    return false;
  }
  return SavePixels(path, ReadWindowPixels(width, height), width, height, error);
}

bool SdlRenderer::SavePixels(const std::string& path, std::vector<std::uint32_t> pixels, int width,
                             int height, std::string* error) {
  SurfacePtr surface;
  if (!pixels.empty()) {
    // The surface borrows the vector's memory without copying it, so `pixels` must outlive the
    // surface.
    surface.reset(SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4,
                                                     SDL_PIXELFORMAT_ARGB8888));
  }
  if (!surface) {
    if (error) *error = path + ": cannot read the screen: " + SDL_GetError();
    return false;
  }
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "wb");
  if (file == nullptr) {
    if (error) *error = path + ": cannot write the screenshot: " + SDL_GetError();
    return false;
  }
  // Closed here, not by the writer, so that the last buffered bytes failing to reach a full
  // disk are seen too; a picture written in part is not left behind.
  std::string why = EncodePng(*surface, file);
  bool written = why.empty();
  // The close stands first in the condition so that it runs even after a failed encode, whose own
  // message is then kept.
  if (SDL_RWclose(file) != 0 && written) {
    written = false;
    why = SDL_GetError();
  }
  if (!written) {
    // Only a picture file of ours goes; a device named as the output stays.
    struct stat st {};
    if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) std::remove(path.c_str());
    if (error) *error = path + ": cannot write the screenshot in full: " + why;
    return false;
  }
  return true;
}

}  // namespace platform::sdl
