#include "platform/sdl/render/sdl_renderer.h"

#include <SDL_ttf.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <utility>

#include "platform/sdl/letterbox.h"
#include "platform/sdl/render/png_check.h"
#include "platform/sdl/render/png_codec.h"
#include "platform/sdl/render/sdl_font.h"
#include "platform/sdl/render/sdl_surface.h"
#include "platform/sdl/render/sdl_texture.h"
#include "platform/sdl/render/text_block.h"
#include "platform/sdl/render/text_layout.h"
#include "platform/sdl/render/turn.h"

namespace platform::sdl {

namespace {

// Rendered texts kept for reuse; a screen shows far fewer at once, and far fewer pixels.
constexpr std::size_t kTextCacheEntries = 512;
constexpr std::size_t kTextCacheBytes = std::size_t{1} << 20;
// Measured texts kept for the layout events; cleared wholesale when full.
constexpr std::size_t kMeasureEntries = 2048;
// Repetitions of a repeating picture drawn as separate quads before the uv is clamped instead.
constexpr int kMaxWrapPieces = 1024;
constexpr int kMaxFontSize = 1024;
// The software renderer has no limit of its own; a picture of an absurd size from the assets
// must fail cleanly rather than exhaust memory.
constexpr int kMaxTextureSide = SdlRenderer::kLargestTextureSide;
// Stretched pictures kept for reuse: eleven quarters of the screen's pixels hold the background
// that fills it, the next one prepared while it shows, and the smaller pictures drawn over it.
constexpr std::size_t kScaledBudgetQuarters = 11;
constexpr std::size_t kBytesPerPixel = 4;
// The side of the tiles a picture of one colour is drawn with when stretched larger.
constexpr int kUniformTile = 256;

SDL_Color ToSdlColor(ColorRGBA c) {
  return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

bool InsideUnit(const RectF& uv) {
  const float u0 = std::min(uv.x, uv.xMax());
  const float u1 = std::max(uv.x, uv.xMax());
  const float v0 = std::min(uv.y, uv.yMax());
  const float v1 = std::max(uv.y, uv.yMax());
  return u0 >= 0.0f && v0 >= 0.0f && u1 <= 1.0f && v1 <= 1.0f;
}

// A rectangle given with a negative extent shows its picture mirrored.
Quad Normalised(const RectF& dest, const RectF& uv) {
  Quad q{dest, uv};
  if (q.dest.width < 0.0f) {
    q.dest.x += q.dest.width;
    q.dest.width = -q.dest.width;
    q.uv.x += q.uv.width;
    q.uv.width = -q.uv.width;
  }
  if (q.dest.height < 0.0f) {
    q.dest.y += q.dest.height;
    q.dest.height = -q.dest.height;
    q.uv.y += q.uv.height;
    q.uv.height = -q.uv.height;
  }
  return q;
}

// The texels under `uv`, to the nearest whole texel and at least one.
SDL_Rect TexelRect(const RectF& uv, int width, int height) {
  auto span = [](float a, float b, int size, int* from, int* length) {
    const float lo = std::min(a, b) * static_cast<float>(size);
    const float hi = std::max(a, b) * static_cast<float>(size);
    const int first = std::clamp(static_cast<int>(std::lround(lo)), 0, std::max(size - 1, 0));
    const int last = std::clamp(static_cast<int>(std::lround(hi)), first + 1, std::max(size, 1));
    *from = first;
    *length = last - first;
  };
  SDL_Rect rect{};
  span(uv.x, uv.xMax(), width, &rect.x, &rect.w);
  span(uv.y, uv.yMax(), height, &rect.y, &rect.h);
  return rect;
}

float SnapToPixel(float v) {
  return std::floor(v + 0.5f);
}

float Unit(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

int AnchorColumn(TextAnchor anchor) {
  return static_cast<int>(anchor) % 3;
}

int AnchorRow(TextAnchor anchor) {
  return static_cast<int>(anchor) / 3;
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

// The pixels within the given edges, cut to a screen of `width` x `height` (and a pixel more
// on each side, so that nothing far off the screen overflows an int). False when not finite.
bool BoxWithin(float left, float top, float right, float bottom, int width, int height,
               PixelBox* box) {
  if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) ||
      !std::isfinite(bottom)) {
    return false;
  }
  const auto cut = [](float v, int size) {
    return static_cast<int>(std::clamp(v, -1.0f, static_cast<float>(size) + 1.0f));
  };
  *box = {cut(left, width), cut(top, height), cut(right, width), cut(bottom, height)};
  return true;
}

// Where a copy between whole pixels lands, for a transform that turns by a multiple of 90
// degrees; false for any other.
bool SnappedTarget(const Quad& quad, const Affine& transform, Turn* turn, float* left, float* top,
                   float* right, float* bottom) {
  if (!RightAngleTurn(transform, turn)) return false;
  const Vec2 p0 = transform.Apply({quad.dest.x, quad.dest.y});
  const Vec2 p1 = transform.Apply({quad.dest.xMax(), quad.dest.yMax()});
  *left = SnapToPixel(std::min(p0.x, p1.x));
  *right = SnapToPixel(std::max(p0.x, p1.x));
  *top = SnapToPixel(std::min(p0.y, p1.y));
  *bottom = SnapToPixel(std::max(p0.y, p1.y));
  return true;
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
  SDL_Texture* screen = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, width, height);
  if (!screen) {
    if (error) {
      *error = "cannot make the " + std::to_string(width) + "x" + std::to_string(height) +
               " screen target: " + SDL_GetError();
    }
    return nullptr;
  }
  // Reads of the screen copy its pixels exactly; the window scales it smoothly.
  SDL_SetTextureBlendMode(screen, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(screen, SDL_ScaleModeLinear);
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
      textCache_(kTextCacheEntries, kTextCacheBytes) {
  context_->drawPending = [this] { DrawPending(); };
}

SdlRenderer::~SdlRenderer() {
  preparer_.reset();
  // What is recorded and not drawn goes unseen: nothing shows it any more.
  context_->drawPending = nullptr;
  list_.BeginFrame();
  scaled_.Clear();
  textCache_.Clear();
  // Textures and fonts still held elsewhere lose their SDL objects now, while SDL is up.
  const auto textures = context_->textures;
  for (SdlTexture* texture : textures) texture->Release();
  const auto fonts = context_->fonts;
  for (SdlFont* font : fonts) font->Release();
  SDL_DestroyTexture(context_->screen);
  context_->screen = nullptr;
  context_->renderer = nullptr;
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
  SDL_Texture* texture = nullptr;
  if (width > 0 && height > 0) texture = MakeTargetTexture(width, height);
  if (texture) {
    // A new picture starts transparent, or opaque black when it has no alpha.
    const Uint8 alpha = format == PixelFormat::RGB8 ? 255 : 0;
    SDL_SetRenderTarget(context_->renderer, texture);
    SDL_SetRenderDrawBlendMode(context_->renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(context_->renderer, 0, 0, 0, alpha);
    SDL_RenderClear(context_->renderer);
    context_->TargetScreen();
  }
  return Wrap(texture, format, filter);
}

TexturePtr SdlRenderer::LoadTexture(const std::string& path, std::string* error) {
  // A whole PNG file is read only when its picture is first drawn: most pictures are not on
  // the first screen, and many never show in a run.
  int width = 0, height = 0;
  // A file the check refuses never reaches the decoder, which loops or prints on some.
  if (std::string problem = CheckPngFile(path, &width, &height); !problem.empty()) {
    if (error) *error = path + ": cannot read the picture: " + problem;
    return nullptr;
  }
  if (width > MaxTextureSide() || height > MaxTextureSide()) {
    if (error) {
      *error = path + ": the picture's " + std::to_string(width) + "x" + std::to_string(height) +
               " pixels exceed the " + std::to_string(MaxTextureSide()) +
               " a side this renderer takes";
    }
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
  if (!picture || !picture->Drawable()) return;
  const SDL_Color color = ToSdlColor(tint);
  if (color.a == 0) return;
  Quad quad = Normalised(dest, uv);
  if (!ClipQuad(clip, &quad)) return;
  picture->MarkRecorded();
  list_.Add(
      {picture, picture->Version(), picture->Filter(), picture->Wrap(), quad, transform, color});
}

void SdlRenderer::Replay(const DrawCommand& command) {
  if (InsideUnit(command.quad.uv)) {
    DrawQuad(*command.picture, command.quad, command.transform, command.tint);
    return;
  }
  for (const Quad& piece : WrapPieces(command.quad, command.wrap, kMaxWrapPieces)) {
    DrawQuad(*command.picture, piece, command.transform, command.tint);
  }
}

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
// pixel of its box whatever was there (it is drawn without blending).
bool SdlRenderer::CoveredBox(const DrawCommand& command, PixelBox* box) const {
  const SdlTexture& picture = *command.picture;
  if (command.tint.a != 255 || !picture.Drawable() || !picture.Opaque() ||
      !InsideUnit(command.quad.uv)) {
    return false;
  }
  Turn turn;
  float left, top, right, bottom;
  if (!SnappedTarget(command.quad, command.transform, &turn, &left, &top, &right, &bottom) ||
      turn.degrees != 0 || turn.flipH != (command.quad.uv.width < 0.0f) ||
      turn.flipV != (command.quad.uv.height < 0.0f)) {
    return false;
  }
  return BoxWithin(left, top, right, bottom, context_->width, context_->height, box) &&
         !box->Empty();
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

void SdlRenderer::DrawPending() {
  if (replaying_ || !inFrame_ || (screenStarted_ && !list_.Pending())) return;
  replaying_ = true;
  const std::size_t first = list_.Drawn();
  FindOccluders(first);
  context_->TargetScreen();
  if (!screenStarted_) {
    ClearScreen();
    screenStarted_ = true;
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
  if (!occluders_.Any() || !replaying_) return false;
  // Far off the screen nothing is covered, and the offsets below must fit an int.
  constexpr float kFar = 1 << 24;
  if (!(std::abs(target.x) < kFar) || !(std::abs(target.y) < kFar)) return false;
  PixelBox box;
  if (!BoxWithin(target.x, target.y, target.x + target.w, target.y + target.h, context_->width,
                 context_->height, &box)) {
    return false;
  }
  box = {std::max(box.x0, 0), std::max(box.y0, 0), std::min(box.x1, context_->width),
         std::min(box.y1, context_->height)};
  Occluders::Parts parts;
  const int count = occluders_.Uncovered(replayPlace_, box, parts);
  if (count < 0 || (count == 1 && parts[0] == box)) return false;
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
  if (scaled_.Enabled() && (width != source.w || height != source.h) &&
      picture.Filter() == FilterMode::Bilinear) {
    texture = scaled_.Find(picture.Version(), source, width, height);
    if (!texture && !picture.HasPixels()) {
      AwaitPrepared(picture);
      texture = scaled_.Find(picture.Version(), source, width, height);
    }
    if (!texture) {
      if (SDL_Texture* whole = picture.Handle()) {
        ++context_->picturesPrepared;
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

TexturePtr SdlRenderer::RenderText(const SdlFont& font, std::string_view text, float wrapWidth,
                                   int alignment) {
  SurfacePtr block = RenderTextBlock(font, text, wrapWidth, alignment);
  if (!block) return nullptr;
  SDL_Texture* texture = MakeTargetTexture(block->w, block->h);
  if (!texture) return nullptr;
  SDL_UpdateTexture(texture, nullptr, block->pixels, block->pitch);
  return Wrap(texture, PixelFormat::RGBA8, FilterMode::Bilinear);
}

void SdlRenderer::DrawText(const Font& font, std::string_view text, const RectF& rect,
                           TextAnchor anchor, bool wordWrap, ColorRGBA color,
                           const Affine& transform, const RectF& clip) {
  const auto* face = dynamic_cast<const SdlFont*>(&font);
  if (!face || !face->Handle() || text.empty()) return;
  const float wrapWidth = wordWrap && rect.width > 0.0f ? rect.width : 0.0f;
  TextKey& key = drawKey_;
  key.font = face->Id();
  key.text.assign(text);
  key.wrapWidth = wrapWidth;
  key.alignment = AnchorColumn(anchor);
  TexturePtr texture = textCache_.Find(key);
  if (!texture) {
    texture = RenderText(*face, text, wrapWidth, key.alignment);
    if (!texture) return;
    textCache_.Insert(key, texture);
  }
  const float w = static_cast<float>(texture->Width());
  const float h = static_cast<float>(texture->Height());
  const RectF placed{rect.x + AlignOffset(AnchorColumn(anchor), rect.width, w),
                     rect.y + AlignOffset(AnchorRow(anchor), rect.height, h), w, h};
  DrawTexture(*texture, placed, {0.0f, 0.0f, 1.0f, 1.0f}, transform, color, clip);
}

Vec2 SdlRenderer::MeasureText(const Font& font, std::string_view text, float wrapWidth) {
  const auto* face = dynamic_cast<const SdlFont*>(&font);
  if (!face || !face->Handle()) return {};
  TextKey& key = measureKey_;
  key.font = face->Id();
  key.text.assign(text);
  key.wrapWidth = wrapWidth > 0.0f ? wrapWidth : 0.0f;
  key.alignment = 0;
  if (auto found = measured_.find(key); found != measured_.end()) return found->second;
  const TextLines lines = BreakLines(
      text, key.wrapWidth, [face](std::string_view line) { return face->LineWidth(line); });
  const Vec2 size{static_cast<float>(lines.width),
                  static_cast<float>(face->LineHeight() * static_cast<int>(lines.lines.size()))};
  if (measured_.size() >= kMeasureEntries) measured_.clear();
  measured_.emplace(key, size);
  return size;
}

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

void SdlRenderer::BeginFrame() {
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
    // The screen target holds this very frame already, and the window shows it.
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

std::vector<std::uint32_t> SdlRenderer::ReadScreenPixels() {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(context_->width) *
                                    static_cast<std::size_t>(context_->height));
  DrawPending();
  context_->TargetScreen();
  if (SDL_RenderReadPixels(context_->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                           context_->width * 4) != 0) {
    return {};
  }
  return pixels;
}

void SdlRenderer::PresentLetterboxed() {
  SDL_Renderer* renderer = context_->renderer;
  SDL_SetRenderTarget(renderer, nullptr);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  int outputWidth = 0, outputHeight = 0;
  SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
  const RectI box = LetterboxRect(context_->width, context_->height, outputWidth, outputHeight);
  if (box.width > 0 && box.height > 0) {
    const SDL_Rect target{box.x, box.y, box.width, box.height};
    SDL_RenderCopy(renderer, context_->screen, nullptr, &target);
  }
  SDL_RenderPresent(renderer);
  context_->TargetScreen();
}

bool SdlRenderer::SaveScreenshot(const std::string& path, std::string* error) {
  std::vector<std::uint32_t> pixels = ReadScreenPixels();
  SurfacePtr surface;
  if (!pixels.empty()) {
    surface.reset(SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), context_->width,
                                                     context_->height, 32, context_->width * 4,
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

SdlRenderer::HeldPixels SdlRenderer::Held() const {
  return {context_->resident.Bytes(), scaled_.Bytes(), textCache_.Bytes()};
}

}  // namespace platform::sdl
