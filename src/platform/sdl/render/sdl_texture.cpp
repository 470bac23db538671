/*
 * Keeps a picture as an SDL texture that may be made late, along with a CPU copy for single
 * pixels. Handle is the gate: it makes a blank texture, or has Load read the file, before giving
 * the texture out. SetPixel writes into the CPU copy and widens a dirty rectangle, which Apply
 * uploads; ReadScreen copies on the renderer's side and puts the CPU copy out of date. Both Apply
 * and ReadScreen see to waiting draws before they touch the texture, and take a new version
 * afterwards. File pictures stand in the context's resident list while their pixels can be read
 * again.
 */
#include "platform/sdl/render/sdl_texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/asset_arrivals.h"
#include "platform/sdl/render/picture_file.h"
#include "platform/sdl/render/screen_copy.h"
#include "platform/sdl/render/sdl_surface.h"

namespace platform::sdl {

namespace {

// Shared by every picture, so that a version names one picture's pixels at one moment.
std::uint64_t lastVersion = 0;

constexpr std::size_t kBytesPerPixel = 4;

}  // namespace

std::uint8_t ToByte(float value) {
  if (!(value > 0.0f)) return 0;
  if (value >= 1.0f) return 255;
  return static_cast<std::uint8_t>(std::lround(value * 255.0f));
}

// Alpha takes the top byte, then red, green and blue: opaque red packs to 0xFFFF0000, and
// UnpackArgb takes the bytes out by the same shifts.
std::uint32_t PackArgb(ColorRGBA color) {
  return (std::uint32_t{ToByte(color.a)} << 24) | (std::uint32_t{ToByte(color.r)} << 16) |
         (std::uint32_t{ToByte(color.g)} << 8) | std::uint32_t{ToByte(color.b)};
}

ColorRGBA UnpackArgb(std::uint32_t pixel) {
  auto channel = [pixel](int shift) {
    return static_cast<float>((pixel >> shift) & 0xFF) / 255.0f;
  };
  return {channel(16), channel(8), channel(0), channel(24)};
}

SdlTexture::SdlTexture(std::shared_ptr<SdlContext> context, SDL_Texture* texture,
                       PixelFormat format, FilterMode filter)
    : context_(std::move(context)),
      texture_(texture),
      format_(format),
      version_(++lastVersion),
      opaque_(format == PixelFormat::RGB8) {
  if (texture_ && SDL_QueryTexture(texture_, nullptr, nullptr, &width_, &height_) != 0) {
    width_ = height_ = 0;
  }
  if (texture_) {
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    context_->textures.insert(this);
  }
  SetFilterMode(filter);
}

SdlTexture::SdlTexture(std::shared_ptr<SdlContext> context, int width, int height,
                       PixelFormat format, FilterMode filter)
    : context_(std::move(context)),
      texture_(nullptr),
      blankPending_(true),
      width_(width),
      height_(height),
      format_(format),
      filter_(filter),
      version_(++lastVersion),
      opaque_(format == PixelFormat::RGB8) {
  context_->textures.insert(this);
}

void SdlTexture::MakeBlank() const {
  // Cleared before anything can fail, so a texture that cannot be made is tried and logged once;
  // from then on Handle gives null and Drawable false.
  blankPending_ = false;
  if (!context_->Alive()) return;
  SDL_Renderer* renderer = context_->renderer;
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_TARGET, width_, height_);
  if (!texture) {
    context_->Log("rungs: cannot make a " + std::to_string(width_) + "x" + std::to_string(height_) +
                  " texture: " + SDL_GetError());
    return;
  }
  // Handle can be called in the middle of drawing, so the target, blend mode and draw colour are
  // saved here and put back after the clear.
  SDL_Texture* target = SDL_GetRenderTarget(renderer);
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_GetRenderDrawBlendMode(renderer, &mode);
  SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
  SDL_SetRenderTarget(renderer, texture);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, format_ == PixelFormat::RGB8 ? 255 : 0);
  SDL_RenderClear(renderer);
  SDL_SetRenderTarget(renderer, target);
  SDL_SetRenderDrawBlendMode(renderer, mode);
  SDL_SetRenderDrawColor(renderer, r, g, b, a);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(
      texture, filter_ == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  texture_ = texture;
}

SdlTexture::SdlTexture(std::shared_ptr<SdlContext> context, std::string path, int width, int height)
    : context_(std::move(context)),
      texture_(nullptr),
      path_(std::move(path)),
      width_(width),
      height_(height),
      format_(PixelFormat::RGBA8),
      version_(++lastVersion) {
  context_->textures.insert(this);
  coming_ = assetArrivals().Coming(path_) != nullptr;
  arrivalsSeen_ = assetArrivals().Generation();
}

SdlTexture::~SdlTexture() {
  Release();
}

void SdlTexture::Release() {
  // Draws recorded in this frame still need the texture, so they are carried out before it is
  // destroyed.
  BeforeChange();
  context_->textures.erase(this);
  context_->resident.Remove(this);
  // Without the renderer there is nothing to read the file into, nor to make a texture in.
  path_.clear();
  blankPending_ = false;
  if (!texture_) return;
  SDL_DestroyTexture(texture_);
  texture_ = nullptr;
}

void SdlTexture::MarkRecorded() const {
  recordedIn_ = context_->frame;
  context_->resident.Touch(this);
}

void SdlTexture::BeforeChange() const {
  // A recordedIn_ from an earlier frame means no draw of this picture is waiting, so the change
  // need not force the pending draws out.
  if (recordedIn_ == context_->frame && context_->Alive()) context_->DrawPending();
}

SDL_Texture* SdlTexture::Handle() const {
  if (blankPending_) MakeBlank();
  // A picture without a file skips the resident list, as its texture could not be read again if it
  // were given back.
  if (path_.empty()) return texture_;
  if (!texture_ && !Load()) return nullptr;
  context_->resident.Touch(this);
  return texture_;
}

bool SdlTexture::Drawable() const {
  if (texture_) return true;
  if (blankPending_) return context_->Alive();
  return !path_.empty() && !StillComing() && !loadFailed_ && context_->Alive();
}

bool SdlTexture::StillComing() const {
  if (!coming_) return false;
  const AssetArrivals& arrivals = assetArrivals();
  if (arrivals.Generation() == arrivalsSeen_) return true;
  arrivalsSeen_ = arrivals.Generation();
  switch (arrivals.StateOf(path_)) {
    case AssetArrivals::State::Coming:
      return true;
    case AssetArrivals::State::Refused:
      loadFailed_ = true;
      break;
    case AssetArrivals::State::Here:
      break;
  }
  // Here and Refused both end the wait for good: coming_ is not set again, and loadFailed_ tells
  // the two apart.
  coming_ = false;
  return false;
}

bool SdlTexture::Load() const {
  if (StillComing()) return false;
  ++context_->picturesPrepared;
  if (loadFailed_ || !context_->Alive()) return false;
  // Room is made before the new texture exists, at four bytes a pixel: 256 x 128 asks for 131072
  // bytes.
  context_->resident.MakeRoom(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) *
                              kBytesPerPixel);
  // Checked again, as the file may have changed since start-up.
  std::string problem;
  std::vector<std::uint8_t> file;
  SurfacePtr surface = ReadPictureFile(path_, &file, &problem);
  if (surface && MakeFileTexture(*surface, &problem)) {
    opaque_ = EveryPixelOpaque(*surface);
    NoteFileColours(*surface);
    return true;
  }
  // Remembered so that later calls return before reading or logging again; nothing in this class
  // resets it.
  loadFailed_ = true;
  context_->Log("rungs: " + path_ + ": cannot read the picture: " + problem);
  return false;
}

// Takes pixels only where Load could still have read them itself. A failure to make the texture
// here does not set loadFailed_, so Load can still try the file. The caller answers for `opaque`,
// which is not checked against the pixels.
bool SdlTexture::AdoptPixels(const SDL_Surface& pixels, bool opaque) {
  if (path_.empty() || texture_ || StillComing() || loadFailed_ || !context_->Alive()) {
    return false;
  }
  context_->resident.MakeRoom(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) *
                              kBytesPerPixel);
  std::string problem;
  if (!MakeFileTexture(pixels, &problem)) return false;
  opaque_ = opaque;
  NoteFileColours(pixels);
  return true;
}

void SdlTexture::NoteFileColours(const SDL_Surface& pixels) const {
  // Old entries go first: the file may hold other pixels than at an earlier read, while version_
  // stays the same across Unload and Load.
  oneColour_.Clear();
  OneColourRects::Entry whole{version_, {0, 0, width_, height_}, false, 0};
  whole.oneColour = EveryPixelSame(pixels, &whole.colour);
  oneColour_.Add(whole);
}

bool SdlTexture::ReadBackIsCheap() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(context_->renderer, &info) == 0 &&
         (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Goes from the cheapest answer to the dearest: what is already known, then loading the file, then
// reading texels back. False means several colours or simply not known, so `colour` is to be used
// only after true.
bool SdlTexture::OneColourIn(const SDL_Rect& rect, bool mayRead, std::uint32_t* colour) const {
  if (const OneColourRects::Entry* known = oneColour_.Find(version_, rect)) {
    *colour = known->colour;
    return known->oneColour;
  }
  if (!mayRead) return false;
  // A file's whole picture is known once it is read, at any size; other texels are read back.
  const bool small = static_cast<long>(rect.w) * rect.h <= kLargestOneColourCheck;
  const bool wholeFile =
      !path_.empty() && rect.x == 0 && rect.y == 0 && rect.w == width_ && rect.h == height_;
  // The rectangle must lie inside the picture and be small, or cover a whole file picture: 128 x
  // 128 is 16384 texels and passes as small, 129 x 128 is 16512 and does not. Without room to note
  // the result nothing is read, as it would be read again at the next call.
  if (rect.x < 0 || rect.y < 0 || rect.w <= 0 || rect.h <= 0 || rect.x + rect.w > width_ ||
      rect.y + rect.h > height_ || (!small && !wholeFile) || !oneColour_.HasRoomFor(version_)) {
    return false;
  }
  SDL_Texture* texture = Handle();
  if (!texture) return false;
  // Handle may just have loaded the file, and NoteFileColours then recorded the whole picture, so
  // the same question can now have an answer.
  if (const OneColourRects::Entry* known = oneColour_.Find(version_, rect)) {
    *colour = known->colour;
    return known->oneColour;
  }
  if (!small) return false;
  if (!ReadBackIsCheap()) {
    // A GPU's read back waits for all it was given (a whole first frame on the web): there
    // the piece is stretched as it is, and not asked about again.
    oneColour_.Add({version_, rect, false, 0});
    return false;
  }
  ++context_->picturesPrepared;
  std::vector<std::uint32_t> texels(static_cast<std::size_t>(rect.w) *
                                    static_cast<std::size_t>(rect.h));
  SDL_SetRenderTarget(context_->renderer, texture);
  const bool read = SDL_RenderReadPixels(context_->renderer, &rect, SDL_PIXELFORMAT_ARGB8888,
                                         texels.data(), rect.w * 4) == 0;
  context_->TargetScreen();
  OneColourRects::Entry found{version_, rect, false, texels.front()};
  // A read that failed counts as several colours: it is not tried again every frame.
  found.oneColour = read && std::all_of(texels.begin(), texels.end(),
                                        [&](std::uint32_t t) { return t == found.colour; });
  oneColour_.Add(found);
  *colour = found.colour;
  return found.oneColour;
}

bool SdlTexture::MakeFileTexture(const SDL_Surface& surface, std::string* problem) const {
  if (surface.w != width_ || surface.h != height_) {
    *problem = "it changed size since the game started";
    return false;
  }
  SDL_Texture* texture = SDL_CreateTexture(context_->renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_TARGET, width_, height_);
  if (!texture || SDL_UpdateTexture(texture, nullptr, surface.pixels, surface.pitch) != 0) {
    *problem = SDL_GetError();
    if (texture) SDL_DestroyTexture(texture);
    return false;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(
      texture, filter_ == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  texture_ = texture;
  context_->resident.Add(
      this, static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * kBytesPerPixel);
  return true;
}

void SdlTexture::Unload() const {
  if (path_.empty() || !texture_) return;
  context_->resident.Remove(this);
  SDL_DestroyTexture(texture_);
  texture_ = nullptr;
}

void SdlTexture::KeepPixels() {
  // The file is read before its path is dropped; if that fails the path stays. Once the path is
  // empty, Unload has no effect.
  if (path_.empty() || !Handle()) return;
  context_->resident.Remove(this);
  path_.clear();
}

void SdlTexture::SetFilterMode(FilterMode mode) {
  // Waiting draws were recorded with the old filter, so they go out first. Without a texture the
  // mode is only stored, and MakeBlank or MakeFileTexture applies it.
  if (mode != filter_) BeforeChange();
  filter_ = mode;
  if (!texture_) return;
  SDL_SetTextureScaleMode(texture_,
                          mode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

// Flips y, as rows are stored top first: in a picture 10 wide and 4 high, (2, 0) is in row 4 - 1 -
// 0 = 3, at index 3 * 10 + 2 = 32. Callers check Inside and fill the copy beforehand.
std::uint32_t& SdlTexture::At(int x, int y) const {
  return pixels_[static_cast<std::size_t>(height_ - 1 - y) * static_cast<std::size_t>(width_) +
                 static_cast<std::size_t>(x)];
}

bool SdlTexture::SyncCpuCopy() const {
  if (cpuValid_) return true;
  if (!Handle() || !context_->Alive()) return false;
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
  SDL_SetRenderTarget(context_->renderer, texture_);
  const int read = SDL_RenderReadPixels(context_->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                        pixels_.data(), width_ * 4);
  context_->TargetScreen();
  if (read != 0) {
    pixels_.clear();
    return false;
  }
  cpuValid_ = true;
  return true;
}

void SdlTexture::SetPixel(int x, int y, ColorRGBA color) {
  if (!Inside(x, y) || !SyncCpuCopy()) return;
  // Must come before the write: a picture still tied to its file could be unloaded and read again
  // without the change.
  KeepPixels();
  if (format_ == PixelFormat::RGB8) color.a = 1.0f;
  At(x, y) = PackArgb(color);
  if (ToByte(color.a) != 255) opaque_ = false;
  MarkDirty(x, height_ - 1 - y);
}

ColorRGBA SdlTexture::GetPixel(int x, int y) const {
  if (!Inside(x, y) || !SyncCpuCopy()) return {0.0f, 0.0f, 0.0f, 0.0f};
  return UnpackArgb(At(x, y));
}

// Grows one bounding box over the changes: (2, 3) and then (5, 1) give columns 2 to 5 and rows 1
// to 3, so Apply uploads 4 x 3 texels, the unchanged ones between included.
void SdlTexture::MarkDirty(int column, int row) {
  if (!dirty_) {
    dirty_ = true;
    dirtyLeft_ = dirtyRight_ = column;
    dirtyTop_ = dirtyBottom_ = row;
    return;
  }
  dirtyLeft_ = std::min(dirtyLeft_, column);
  dirtyRight_ = std::max(dirtyRight_, column);
  dirtyTop_ = std::min(dirtyTop_, row);
  dirtyBottom_ = std::max(dirtyBottom_, row);
}

void SdlTexture::Apply() {
  if (!dirty_ || !texture_ || !cpuValid_) return;
  BeforeChange();
  const SDL_Rect area{dirtyLeft_, dirtyTop_, dirtyRight_ - dirtyLeft_ + 1,
                      dirtyBottom_ - dirtyTop_ + 1};
  const std::uint32_t* first =
      &pixels_[static_cast<std::size_t>(area.y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(area.x)];
  // The pitch is that of a full row of pixels_, not of the area, so each row of the upload starts
  // width_ texels after the last.
  SDL_UpdateTexture(texture_, &area, first, width_ * 4);
  dirty_ = false;
  NewVersion();
}

// OneColourIn asks by version, so findings on the old pixels do not answer for the new ones.
void SdlTexture::NewVersion() {
  version_ = ++lastVersion;
}

void SdlTexture::ReadScreen(const RectF& source, int destX, int destY) {
  if (!Handle() || !context_->Alive()) return;
  ScreenCopy copy;
  // Planned before the copy touches anything, so one that comes to nothing leaves the path and
  // version alone.
  if (!PlanScreenCopy(source, destX, destY, context_->width, context_->height, width_, height_,
                      &copy)) {
    return;
  }
  // The screen must hold everything drawn so far, and this picture what was drawn of it.
  context_->DrawPending();
  KeepPixels();
  // Pixels set but not applied yet would be lost by the copy's readback below; send them first.
  Apply();
  if (!context_->screen) {
    // Drawn straight into the window: the frame is in its back buffer until presented.
    context_->TargetScreen();
    if (context_->screenSpent || !CopyOutputIntoTexture(context_->renderer, texture_, copy)) {
      context_->Log(std::string("rungs: cannot read the window's frame: ") +
                    (context_->screenSpent ? "presented already" : SDL_GetError()));
    }
  } else {
    const SDL_Rect from{copy.source.x, copy.source.y, copy.source.width, copy.source.height};
    const SDL_Rect to{copy.dest.x, copy.dest.y, copy.dest.width, copy.dest.height};
    SDL_SetRenderTarget(context_->renderer, texture_);
    SDL_RenderCopy(context_->renderer, context_->screen, &from, &to);
    context_->TargetScreen();
  }
  // The copy changed only the texture; the next GetPixel or SetPixel inside the picture reads it
  // back whole.
  cpuValid_ = false;
  NewVersion();
}

}  // namespace platform::sdl
