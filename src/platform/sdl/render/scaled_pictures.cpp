#include "platform/sdl/render/scaled_pictures.h"

#include <functional>
#include <iterator>
#include <vector>

#include "platform/sdl/render/area_reduce.h"

#include "platform/sdl/render/thread_check.h"

namespace platform::sdl {

namespace {

constexpr std::size_t kBytesPerPixel = 4;

// Sets the picture up to be copied as it is (no blending, no tint) and puts its state back
// when it goes.
class PlainCopy {
 public:
  explicit PlainCopy(SDL_Texture* picture) : picture_(picture) {
    SDL_GetTextureColorMod(picture_, &r_, &g_, &b_);
    SDL_GetTextureAlphaMod(picture_, &a_);
    SDL_GetTextureBlendMode(picture_, &blend_);
    // A tint or alpha left from an earlier draw would otherwise be baked into the copy, and
    // blending would mix the texels with whatever the new target holds.
    SDL_SetTextureColorMod(picture_, 255, 255, 255);
    SDL_SetTextureAlphaMod(picture_, 255);
    SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
  }
  ~PlainCopy() {
    SDL_SetTextureColorMod(picture_, r_, g_, b_);
    SDL_SetTextureAlphaMod(picture_, a_);
    SDL_SetTextureBlendMode(picture_, blend_);
  }
  PlainCopy(const PlainCopy&) = delete;
  PlainCopy& operator=(const PlainCopy&) = delete;

 private:
  SDL_Texture* picture_;
  Uint8 r_ = 255, g_ = 255, b_ = 255, a_ = 255;
  SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
};

}  // namespace

std::size_t ScaledPictures::KeyHash::operator()(const Key& key) const {
  std::size_t h = std::hash<std::uint64_t>{}(key.version);
  for (int v : {key.x, key.y, key.w, key.h, key.width, key.height}) {
    // Shifting h at each step makes the order count, so that swapping width and height normally
    // gives another hash.
    h ^= std::hash<int>{}(v) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  }
  return h;
}

ScaledPictures::ScaledPictures(SDL_Renderer* renderer, std::size_t budgetBytes)
    : renderer_(renderer), budget_(budgetBytes) {}

ScaledPictures::~ScaledPictures() {
  Clear();
}

void ScaledPictures::Clear() {
  for (Entry& entry : entries_) SDL_DestroyTexture(entry.scaled);
  // Canvases still on loan go too: their holder must not write to the pixels afterwards.
  for (const auto& [texture, bytes] : lent_) SDL_DestroyTexture(texture);
  lent_.clear();
  entries_.clear();
  index_.clear();
  bytes_ = 0;
}

SDL_Texture* ScaledPictures::Find(std::uint64_t version, const SDL_Rect& source, int width,
                                  int height) {
  const Key key{version, source.x, source.y, source.w, source.h, width, height};
  auto found = index_.find(key);
  if (found == index_.end()) return nullptr;
  // Splicing moves the list node itself, so the iterator stored in index_ stays valid.
  entries_.splice(entries_.begin(), entries_, found->second);
  found->second->frame = frame_;
  found->second->pinned = false;
  return found->second->scaled;
}

SDL_Texture* ScaledPictures::Make(SDL_Texture* picture, std::uint64_t version,
                                  const SDL_Rect& source, int width, int height) {
  if (!picture || width <= 0 || height <= 0) return nullptr;
  const std::size_t bytes =
      static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kBytesPerPixel;
  // Larger than all the room there is: drawn by SDL's own stretch, each time.
  if (bytes > budget_) return nullptr;
  // Room first, so that the entry it replaces and the new one are not held at once.
  Trim(bytes);
  // Trim may free less than was asked, and the copy is made all the same: unlike Adopt and Lend,
  // this can take bytes_ past the budget.
  SDL_Texture* scaled = Stretch(picture, source, width, height);
  if (!scaled) return nullptr;
  Keep({version, source.x, source.y, source.w, source.h, width, height}, scaled, bytes);
  return scaled;
}

// The key must not be in index_ yet: emplace would keep the old iterator, and the new entry could
// not be found. Adopt and KeepCanvas ask Has first; Make counts on its caller having missed in
// Find.
void ScaledPictures::Keep(const Key& key, SDL_Texture* scaled, std::size_t bytes) {
  entries_.push_front({key, scaled, bytes, frame_});
  index_.emplace(key, entries_.begin());
  bytes_ += bytes;
}

// Unlike Find, this leaves the entry's place, frame and pin as they were, so asking does not count
// as drawing.
bool ScaledPictures::Has(std::uint64_t version, const SDL_Rect& source, int width,
                         int height) const {
  return index_.count({version, source.x, source.y, source.w, source.h, width, height}) > 0;
}

bool ScaledPictures::Adopt(std::uint64_t version, const SDL_Rect& source,
                           const SDL_Surface& pixels) {
  const int width = pixels.w;
  const int height = pixels.h;
  const std::size_t bytes =
      static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kBytesPerPixel;
  if (width <= 0 || height <= 0 || bytes > budget_ || Has(version, source, width, height)) {
    return false;
  }
  Trim(bytes);
  if (bytes_ + bytes > budget_) return false;  // what is drawn now fills the room
  SDL_Texture* scaled = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, width, height);
  if (!scaled) return false;
  if (SDL_UpdateTexture(scaled, nullptr, pixels.pixels, pixels.pitch) != 0) {
    SDL_DestroyTexture(scaled);
    return false;
  }
  Pin({version, source.x, source.y, source.w, source.h, width, height}, scaled, bytes, false);
  return true;
}

void ScaledPictures::Pin(const Key& key, SDL_Texture* scaled, std::size_t bytes, bool lendable) {
  SDL_SetTextureScaleMode(scaled, SDL_ScaleModeNearest);
  // A few pictures made ahead at a time: the newest ones are what comes next.
  while (MadeAheadCount() >= kMadeAhead) OldestMadeAhead()->pinned = false;
  Keep(key, scaled, bytes);
  entries_.front().pinned = true;
  entries_.front().lendable = lendable;
}

ScaledPictures::Canvas ScaledPictures::Lend(int width, int height) {
  const std::size_t bytes =
      static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kBytesPerPixel;
  if (width <= 0 || height <= 0 || bytes > budget_) return {};
  SDL_Texture* texture = TakeSpare(width, height);
  TrimMadeAhead();
  if (!texture) {
    // Backgrounds made ahead and shown no more go before the small pictures, which are drawn
    // again at the next message or screen and cost a stretch in its first frame.
    TrimLendable(bytes);
    Trim(bytes, shownFrame_);
    if (bytes_ + bytes > budget_) return {};
    texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                width, height);
    if (!texture) return {};
  }
  Canvas canvas{texture, nullptr, 0, width, height};
  if (SDL_LockTexture(texture, nullptr, &canvas.pixels, &canvas.pitch) != 0) {
    SDL_DestroyTexture(texture);
    return {};
  }
  // From here the worker fills it; the main thread touches it again when it is taken up.
  NoteWritten(canvas.pixels, canvas.Bytes());
  lent_.emplace(texture, bytes);
  bytes_ += bytes;
  return canvas;
}

std::list<ScaledPictures::Entry>::iterator ScaledPictures::Drop(std::list<Entry>::iterator entry) {
  bytes_ -= entry->bytes;
  SDL_DestroyTexture(entry->scaled);
  // The index entry goes before the list entry, which holds the key being looked up. The iterator
  // returned lets a caller go on with its walk.
  index_.erase(entry->key);
  return entries_.erase(entry);
}

int ScaledPictures::MadeAheadCount() const {
  int count = 0;
  for (const Entry& entry : entries_) count += entry.pinned ? 1 : 0;
  return count;
}

std::list<ScaledPictures::Entry>::iterator ScaledPictures::OldestMadeAhead() {
  // Entries are kept newest first, and one made ahead is not drawn, so not moved, till shown.
  for (auto entry = entries_.end(); entry != entries_.begin();) {
    --entry;
    if (entry->pinned) return entry;
  }
  return entries_.end();
}

void ScaledPictures::TrimMadeAhead() {
  while (MadeAheadCount() >= kMadeAhead) {
    auto oldest = OldestMadeAhead();
    if (oldest->lendable && oldest->frame < shownFrame_) {
      Drop(oldest);
    } else {
      oldest->pinned = false;
    }
  }
}

void ScaledPictures::TrimLendable(std::size_t incoming) {
  // Walks from the front, so of the spare ones the most recently used goes first, and stops once
  // the incoming bytes fit.
  for (auto entry = entries_.begin(); entry != entries_.end() && bytes_ + incoming > budget_;) {
    const bool spare = entry->lendable && !entry->pinned && entry->frame < shownFrame_;
    entry = spare ? Drop(entry) : std::next(entry);
  }
}

SDL_Texture* ScaledPictures::TakeSpare(int width, int height) {
  // A stretch shown no more lends its texture first; one made ahead only when a new one made
  // ahead would replace it anyway, and then the oldest.
  auto spare = entries_.end();
  auto madeAhead = entries_.end();
  for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
    if (!entry->lendable || entry->frame >= shownFrame_ || entry->key.width != width ||
        entry->key.height != height) {
      continue;
    }
    if (!entry->pinned && spare == entries_.end()) spare = entry;
    if (entry->pinned) madeAhead = entry;
  }
  if (spare == entries_.end() && MadeAheadCount() >= kMadeAhead) spare = madeAhead;
  if (spare == entries_.end()) return nullptr;
  SDL_Texture* texture = spare->scaled;
  bytes_ -= spare->bytes;
  index_.erase(spare->key);
  entries_.erase(spare);
  return texture;
}

bool ScaledPictures::KeepCanvas(std::uint64_t version, const SDL_Rect& source,
                                const Canvas& canvas) {
  auto found = lent_.find(canvas.texture);
  if (found == lent_.end()) return false;
  if (Has(version, source, canvas.width, canvas.height)) {
    GiveBack(canvas);
    return false;
  }
  NoteRead(canvas.pixels, canvas.Bytes());
  SDL_UnlockTexture(canvas.texture);
  const std::size_t bytes = found->second;
  lent_.erase(found);
  bytes_ -= bytes;
  SDL_SetTextureBlendMode(canvas.texture, SDL_BLENDMODE_NONE);
  Pin({version, source.x, source.y, source.w, source.h, canvas.width, canvas.height},
      canvas.texture, bytes, true);
  return true;
}

void ScaledPictures::GiveBack(const Canvas& canvas) {
  auto found = lent_.find(canvas.texture);
  if (found == lent_.end()) return;
  bytes_ -= found->second;
  lent_.erase(found);
  NoteWritten(canvas.pixels, canvas.Bytes());
  SDL_UnlockTexture(canvas.texture);
  SDL_DestroyTexture(canvas.texture);
}

// The stretch SDL itself makes for a scaled copy: the texels alone, into a surface of the
// drawn size, with the picture's scale mode.
SDL_Texture* ScaledPictures::Stretch(SDL_Texture* picture, const SDL_Rect& source, int width,
                                     int height) {
  if (WantsAreaReduction(source.w, source.h, width, height))
    return Reduce(picture, source, width, height);
  SDL_Texture* scaled = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, width, height);
  if (!scaled) return nullptr;
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  const SDL_Rect whole{0, 0, width, height};
  bool copied = false;
  {
    PlainCopy plain(picture);
    copied = SDL_SetRenderTarget(renderer_, scaled) == 0 &&
             SDL_RenderCopy(renderer_, picture, &source, &whole) == 0;
  }
  SDL_SetRenderTarget(renderer_, target);
  if (!copied) {
    SDL_DestroyTexture(scaled);
    return nullptr;
  }
  SDL_SetTextureScaleMode(scaled, SDL_ScaleModeNearest);
  return scaled;
}

// The texels read back (every picture is a render target) and reduced by area on the CPU: a
// GPU's bilinear stretch would skip texels as SDL's would.
SDL_Texture* ScaledPictures::Reduce(SDL_Texture* picture, const SDL_Rect& source, int width,
                                    int height) {
  std::vector<std::uint32_t> texels(static_cast<std::size_t>(source.w) *
                                    static_cast<std::size_t>(source.h));
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  const bool read = SDL_SetRenderTarget(renderer_, picture) == 0 &&
                    SDL_RenderReadPixels(renderer_, &source, SDL_PIXELFORMAT_ARGB8888,
                                         texels.data(), source.w * 4) == 0;
  SDL_SetRenderTarget(renderer_, target);
  if (!read) return nullptr;
  const std::vector<std::uint32_t> reduced =
      AreaReduce(texels.data(), source.w, source.h, source.w, width, height);
  if (reduced.empty()) return nullptr;
  SDL_Texture* scaled = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, width, height);
  if (!scaled) return nullptr;
  if (SDL_UpdateTexture(scaled, nullptr, reduced.data(), width * 4) != 0) {
    SDL_DestroyTexture(scaled);
    return nullptr;
  }
  SDL_SetTextureScaleMode(scaled, SDL_ScaleModeNearest);
  return scaled;
}

void ScaledPictures::Trim(std::size_t incoming, std::uint64_t keepFrom) {
  // From the least recently drawn on, passing over the one made ahead.
  auto oldest = entries_.end();
  // Each turn steps back before it looks. Drop returns the entry behind the erased one, so the
  // next step reaches the one in front of it. The loop can end with the budget still exceeded,
  // which is why Adopt and Lend compare again.
  while (bytes_ + incoming > budget_ && oldest != entries_.begin()) {
    --oldest;
    // Entries further forward were used no earlier than this one, so the walk can end here.
    if (oldest->frame >= keepFrom) return;
    if (oldest->pinned) continue;
    oldest = Drop(oldest);
  }
}

}  // namespace platform::sdl
