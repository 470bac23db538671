#pragma once

#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform::sdl {

// What a picture's texel rectangles were found to hold: one colour (and which) or several.
// Fixed room, so that asking again allocates nothing; a rectangle that finds no room is not
// looked at, and is drawn as any other.
class OneColourRects {
 public:
  // A nine-sliced panel asks for its middle, a few pictures for themselves.
  static constexpr std::size_t kRoom = 8;

  struct Entry {
    std::uint64_t version = 0;
    SDL_Rect rect{};
    bool oneColour = false;
    std::uint32_t colour = 0;  // ARGB8888
  };

  const Entry* Find(std::uint64_t version, const SDL_Rect& rect) const {
    for (std::size_t i = 0; i < count_; ++i) {
      const Entry& e = entries_[i];
      if (e.version == version && e.rect.x == rect.x && e.rect.y == rect.y && e.rect.w == rect.w &&
          e.rect.h == rect.h) {
        return &e;
      }
    }
    return nullptr;
  }
  // Whether an entry of pixels of `version` would be kept.
  bool HasRoomFor(std::uint64_t version) const {
    return count_ < kRoom || entries_[0].version != version;
  }
  // What was found of an older version of the pixels no longer holds.
  void Add(const Entry& entry) {
    if (count_ > 0 && entries_[0].version != entry.version) count_ = 0;
    if (count_ < kRoom) entries_[count_++] = entry;
  }
  void Clear() { count_ = 0; }

 private:
  std::array<Entry, kRoom> entries_{};
  std::size_t count_ = 0;
};

}  // namespace platform::sdl
