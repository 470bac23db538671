#include "platform/sdl/render/sdl_renderer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/asset_arrivals.h"
#include "platform/sdl/render/draw_geometry.h"
#include "platform/sdl/render/png_check.h"
#include "platform/sdl/render/sdl_font.h"
#include "platform/sdl/render/sdl_texture.h"

namespace platform::sdl {

namespace {

// Rendered texts kept for reuse; a screen shows far fewer at once, and far fewer pixels.
constexpr std::size_t kTextCacheEntries = 512;
constexpr std::size_t kTextCacheBytes = std::size_t{1} << 20;
constexpr int kMaxFontSize = 1024;
// The software renderer has no limit of its own; a picture of an absurd size from the assets
// must fail cleanly rather than exhaust memory.
constexpr int kMaxTextureSide = SdlRenderer::kLargestTextureSide;
// Stretched pictures kept for reuse: four and a half screens' pixels hold the background that
// fills it, the one of the screen left (the main menu's, while the shop or the options show),
// the two made ahead for the next level and the next screen, and the smaller pictures.
constexpr std::size_t kScaledBudgetQuarters = 18;
constexpr std::size_t kBytesPerPixel = 4;

// The reduced pictures of a GPU renderer: a screen's worth of pixels holds every character of
// the shop or the board many times over.
std::size_t ReducedBudget(int width, int height) {
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kBytesPerPixel;
}

// Only SDL's software renderer stretches through a scratch surface on every draw; a GPU
// stretches as it draws, and keeps nothing.
std::size_t ScaledBudget(SDL_Renderer* renderer, int width, int height) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
      std::string_view(info.name) != "software") {
    return 0;
  }
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kBytesPerPixel *
         kScaledBudgetQuarters / 4;
}

// Reads of the screen copy its pixels exactly; the window scales it smoothly.
SDL_Texture* NewScreenTarget(SDL_Renderer* renderer, int width, int height) {
  SDL_Texture* screen = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, width, height);
  if (!screen) return nullptr;
  SDL_SetTextureBlendMode(screen, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(screen, SDL_ScaleModeLinear);
  return screen;
}

bool IsSoftwareRenderer(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
         std::string_view(info.name) == "software";
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::Create(SDL_Renderer* renderer, int width, int height,
                                                 LogFunction log, std::string* error) {
  if (!renderer || width <= 0 || height <= 0) {
    if (error) {
      *error = "cannot draw a screen of " + std::to_string(width) + "x" + std::to_string(height);
    }
    return nullptr;
  }
  SDL_Texture* screen = NewScreenTarget(renderer, width, height);
  if (!screen) {
    if (error) {
      *error = "cannot make the " + std::to_string(width) + "x" + std::to_string(height) +
               " screen target: " + SDL_GetError();
    }
    return nullptr;
  }
  auto context = std::make_shared<SdlContext>();
  context->renderer = renderer;
  context->screen = screen;
  context->width = width;
  context->height = height;
  context->log = std::move(log);
  std::unique_ptr<SdlRenderer> result(new SdlRenderer(std::move(context)));
  result->BeginFrame();
  return result;
}

SdlRenderer::SdlRenderer(std::shared_ptr<SdlContext> context)
    : context_(std::move(context)),
      scaled_(context_->renderer,
              ScaledBudget(context_->renderer, context_->width, context_->height)),
      reduced_(context_->renderer,
               scaled_.Enabled() ? 0 : ReducedBudget(context_->width, context_->height)),
      textCache_(kTextCacheEntries, kTextCacheBytes) {
  context_->drawPending = [this] { DrawPending(); };
  outputKeepsFrame_ = IsSoftwareRenderer(context_->renderer);
}

SdlRenderer::~SdlRenderer() {
  preparer_.reset();
  // What is recorded and not drawn goes unseen: nothing shows it any more.
  context_->drawPending = nullptr;
  list_.BeginFrame();
  scaled_.Clear();
  reduced_.Clear();
  textCache_.Clear();
  // Textures and fonts still held elsewhere lose their SDL objects now, while SDL is up.
  const auto textures = context_->textures;
  for (SdlTexture* texture : textures) texture->Release();
  const auto fonts = context_->fonts;
  for (SdlFont* font : fonts) font->Release();
  if (context_->screen) SDL_DestroyTexture(context_->screen);
  context_->screen = nullptr;
  context_->renderer = nullptr;
}

SDL_Texture* SdlRenderer::MakeScreenTarget() {
  SDL_Texture* screen = NewScreenTarget(context_->renderer, context_->width, context_->height);
  if (!screen) {
    context_->Log("rungs: cannot make the " + std::to_string(context_->width) + "x" +
                  std::to_string(context_->height) +
                  " screen target, the frame is drawn into the window unscaled: " + SDL_GetError());
  }
  return screen;
}

SDL_Texture* SdlRenderer::MakeTargetTexture(int width, int height) {
  if (width > MaxTextureSide() || height > MaxTextureSide()) {
    context_->Log("rungs: a " + std::to_string(width) + "x" + std::to_string(height) +
                  " texture is larger than the " + std::to_string(MaxTextureSide()) +
                  " pixels a side this renderer takes");
    return nullptr;
  }
  SDL_Texture* texture = SDL_CreateTexture(context_->renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_TARGET, width, height);
  if (!texture) {
    context_->Log("rungs: cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                  " texture: " + SDL_GetError());
  }
  return texture;
}

int SdlRenderer::MaxTextureSide() const {
  SDL_RendererInfo info{};
  int side = kMaxTextureSide;
  if (SDL_GetRendererInfo(context_->renderer, &info) == 0) {
    if (info.max_texture_width > 0) side = std::min(side, info.max_texture_width);
    if (info.max_texture_height > 0) side = std::min(side, info.max_texture_height);
  }
  return side;
}

std::shared_ptr<SdlTexture> SdlRenderer::Wrap(SDL_Texture* texture, PixelFormat format,
                                              FilterMode filter) {
  ++context_->texturesCreated;
  return std::make_shared<SdlTexture>(context_, texture, format, filter);
}

TexturePtr SdlRenderer::CreateTexture(int width, int height, PixelFormat format,
                                      FilterMode filter) {
  if (width <= 0 || height <= 0 || width > MaxTextureSide() || height > MaxTextureSide()) {
    if (width > 0 && height > 0) {
      context_->Log("rungs: cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                    " texture: larger than the renderer draws");
    }
    return Wrap(nullptr, format, filter);
  }
  // Its texture is made when first used.
  ++context_->texturesCreated;
  return std::make_shared<SdlTexture>(context_, width, height, format, filter);
}

TexturePtr SdlRenderer::LoadTexture(const std::string& path, std::string* error) {
  // A whole PNG file is read only when its picture is first drawn: most pictures are not on
  // the first screen, and many never show in a run.
  int width = 0, height = 0;
  std::string problem;
  if (const ListedAsset* coming = assetArrivals().Coming(path)) {
    // Still on its way: laid out by what the build listed, checked when it lands.
    problem = coming->kind != ListedAsset::Kind::Picture
                  ? path + ": cannot read the picture: listed as no picture"
                  : PictureSideProblem(path, coming->width, coming->height, MaxTextureSide());
    width = coming->width;
    height = coming->height;
  } else {
    // A file the check refuses never reaches the decoder, which loops or prints on some.
    problem = CheckPictureFile(path, MaxTextureSide(), &width, &height);
  }
  if (!problem.empty()) {
    if (error) *error = problem;
    return nullptr;
  }
  ++context_->texturesCreated;
  return std::make_shared<SdlTexture>(context_, path, width, height);
}

FontPtr SdlRenderer::LoadFont(const std::string& path, int pixelSize, std::string* error) {
  if (pixelSize <= 0 || pixelSize > kMaxFontSize) {
    if (error) {
      *error = path + ": font size " + std::to_string(pixelSize) + " is outside 1 to " +
               std::to_string(kMaxFontSize);
    }
    return nullptr;
  }
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
  if (!font) {
    if (error) *error = path + ": cannot read the font: " + TTF_GetError();
    return nullptr;
  }
  return std::make_shared<SdlFont>(context_, font, path, pixelSize, nextFontId_++);
}

void SdlRenderer::DrawTexture(const Texture& texture, const RectF& dest, const RectF& uv,
                              const Affine& transform, ColorRGBA tint, const RectF& clip) {
  const auto* picture = dynamic_cast<const SdlTexture*>(&texture);
  if (!picture) return;
  if (!picture->Drawable()) {
    if (picture->Coming()) ++context_->drawsOfPicturesComing;
    return;
  }
  const SDL_Color color = ToSdlColor(tint);
  if (color.a == 0) return;
  Quad quad = Normalised(dest, uv);
  if (!ClipQuad(clip, &quad)) return;
  picture->MarkRecorded();
  list_.Add(
      {picture, picture->Version(), picture->Filter(), picture->Wrap(), quad, transform, color});
}

SdlRenderer::HeldPixels SdlRenderer::Held() const {
  return {context_->resident.Bytes(), scaled_.Bytes() + reduced_.Bytes(), textCache_.Bytes()};
}

}  // namespace platform::sdl
