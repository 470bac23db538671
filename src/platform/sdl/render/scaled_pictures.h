#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>

namespace platform::sdl {

// Pictures kept stretched to the sizes they are drawn at. SDL's software renderer draws a
// smoothly scaled picture by stretching it into a scratch surface of the drawn size and then
// copying that with the draw's blending and tint: this keeps the stretched surface instead, so
// that drawing it again is a plain copy and allocates nothing. The pixels are the same, but
// for a picture drawn far smaller than its texels, which is reduced by area (area_reduce.h)
// rather than sampled; on any renderer those are kept here too.
//
// Entries are known by the version of the picture's pixels, which changes whenever they do.
// Past the budget the least recently drawn entries go, but never one drawn in this frame, nor
// one made ahead (Adopt, KeepCanvas) and not drawn yet. Up to kMadeAhead are made ahead at a
// time (the next level's background and the next screen's); a newer one replaces the oldest.
class ScaledPictures {
 public:
  // A texture lent to be filled elsewhere: locked, so that its pixels (ARGB8888) may be written
  // from another thread until it is kept or given back.
  struct Canvas {
    SDL_Texture* texture = nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
    std::size_t Bytes() const {
      return static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height);
    }
  };

  static constexpr int kMadeAhead = 2;

  // A budget of 0 keeps nothing.
  ScaledPictures(SDL_Renderer* renderer, std::size_t budgetBytes);
  bool Enabled() const { return budget_ > 0; }
  ~ScaledPictures();
  ScaledPictures(const ScaledPictures&) = delete;
  ScaledPictures& operator=(const ScaledPictures&) = delete;

  // The texels `source` of the picture whose pixels have version `version`, stretched to
  // `width` x `height`; null when not kept.
  SDL_Texture* Find(std::uint64_t version, const SDL_Rect& source, int width, int height);
  // Stretches them from `picture` (with its scale mode) and keeps the result; null when SDL
  // cannot make it.
  SDL_Texture* Make(SDL_Texture* picture, std::uint64_t version, const SDL_Rect& source, int width,
                    int height);
  // Keeps `pixels` (ARGB8888, `width` x `height`), stretched elsewhere the same way, as the
  // stretch of those texels; false when it does not fit or SDL cannot take it.
  bool Adopt(std::uint64_t version, const SDL_Rect& source, const SDL_Surface& pixels);
  // A canvas of `width` x `height`, its bytes counted from now. What the screen shows stays:
  // an empty canvas when there is no room beside it. A stretch of the same size that is no
  // longer shown, or else the one made ahead before, lends its texture, which then needs
  // neither clearing nor new memory.
  Canvas Lend(int width, int height);
  // Keeps a lent canvas, filled, as the stretch of those texels, made ahead; false (the canvas
  // given back) when it is not lent or the stretch is kept already.
  bool KeepCanvas(std::uint64_t version, const SDL_Rect& source, const Canvas& canvas);
  // A lent canvas not filled after all.
  void GiveBack(const Canvas& canvas);
  bool Has(std::uint64_t version, const SDL_Rect& source, int width, int height) const;
  void BeginFrame() { ++frame_; }
  // The frame now ending is the one the screen shows.
  void FrameShown() { shownFrame_ = frame_; }
  void Clear();
  std::size_t Bytes() const { return bytes_; }

 private:
  struct Key {
    std::uint64_t version = 0;
    int x = 0, y = 0, w = 0, h = 0;
    int width = 0, height = 0;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  struct Entry {
    Key key;
    SDL_Texture* scaled = nullptr;
    std::size_t bytes = 0;
    std::uint64_t frame = 0;
    // Made ahead and not drawn yet: kept until it is.
    bool pinned = false;
    // Made to be lent: its texture may be locked and filled again.
    bool lendable = false;
  };

  SDL_Texture* Stretch(SDL_Texture* picture, const SDL_Rect& source, int width, int height);
  SDL_Texture* Reduce(SDL_Texture* picture, const SDL_Rect& source, int width, int height);
  void Keep(const Key& key, SDL_Texture* scaled, std::size_t bytes);
  void Pin(const Key& key, SDL_Texture* scaled, std::size_t bytes, bool lendable);
  // Lets the least recently drawn entries go until `incoming` more bytes fit the budget, but
  // none drawn in frame `keepFrom` or later.
  void Trim(std::size_t incoming, std::uint64_t keepFrom);
  void Trim(std::size_t incoming) { Trim(incoming, frame_); }
  // Lets the entry go; the entry after it.
  std::list<Entry>::iterator Drop(std::list<Entry>::iterator entry);
  // Lets the oldest made ahead go while `kMadeAhead` would be passed with one more: a new one
  // asked for comes next instead. Asked for again, it is made again.
  void TrimMadeAhead();
  // Entries made ahead and not drawn yet, and the oldest of them (end() when none).
  int MadeAheadCount() const;
  std::list<Entry>::iterator OldestMadeAhead();
  // Lets lendable stretches that neither show nor are made ahead go, until `incoming` fits.
  void TrimLendable(std::size_t incoming);
  // The texture of a lendable stretch of that size that does not show, taken out of the
  // entries; one made ahead (the oldest) only when there is no other and no room for another
  // made ahead. Null when there is none.
  SDL_Texture* TakeSpare(int width, int height);

  SDL_Renderer* renderer_;
  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::uint64_t frame_ = 1;
  std::uint64_t shownFrame_ = 1;
  // Lent canvases and their bytes, counted in bytes_.
  std::unordered_map<SDL_Texture*, std::size_t> lent_;
  std::list<Entry> entries_;  // most recently drawn first
  std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
};

}  // namespace platform::sdl
