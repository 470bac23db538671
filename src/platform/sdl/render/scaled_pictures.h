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
// that drawing it again is a plain copy and allocates nothing. The pixels are the same.
//
// Entries are known by the version of the picture's pixels, which changes whenever they do.
// Past the budget the least recently drawn entries go, but never one drawn in this frame, nor
// the one made ahead (Adopt) and not drawn yet.
class ScaledPictures {
 public:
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
  bool Has(std::uint64_t version, const SDL_Rect& source, int width, int height) const;
  void BeginFrame() { ++frame_; }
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
  };

  SDL_Texture* Stretch(SDL_Texture* picture, const SDL_Rect& source, int width, int height);
  void Keep(const Key& key, SDL_Texture* scaled, std::size_t bytes);
  // Lets the least recently drawn entries go until `incoming` more bytes fit the budget.
  void Trim(std::size_t incoming);

  SDL_Renderer* renderer_;
  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::uint64_t frame_ = 1;
  std::list<Entry> entries_;  // most recently drawn first
  std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
};

}  // namespace platform::sdl
