#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <list>
#include <string>
#include <unordered_map>

#include "platform/texture.h"

namespace platform::sdl {

// What decides the pixels of a rendered text. The colour is not part of it: texts are rendered
// white and tinted when drawn, so a fading label reuses one texture.
struct TextKey {
  std::uint64_t font = 0;
  std::string text;
  float wrapWidth = 0.0f;  // 0: no wrapping
  int alignment = 0;       // horizontal alignment of the lines within the block

  friend bool operator==(const TextKey&, const TextKey&) = default;
};

struct TextKeyHash {
  std::size_t operator()(const TextKey& key) const;
};

// Rendered texts by key, least recently used first out once `capacity` entries are held, or
// once their pixels pass `budgetBytes`: a counter that climbs through many numbers leaves a
// text behind for each. The byte budget spares the texts drawn in the current frame.
class TextCache {
 public:
  explicit TextCache(std::size_t capacity, std::size_t budgetBytes = SIZE_MAX);

  // Null when the key is not cached; a hit becomes the most recently used entry.
  TexturePtr Find(const TextKey& key);
  void Insert(const TextKey& key, TexturePtr texture);
  void BeginFrame() { ++frame_; }
  void Clear();
  std::size_t Size() const { return entries_.size(); }
  std::size_t Bytes() const { return bytes_; }

 private:
  struct Entry {
    TextKey key;
    TexturePtr texture;
    std::size_t bytes = 0;
    std::uint64_t frame = 0;
  };
  void EraseOldest();

  std::size_t capacity_;
  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::uint64_t frame_ = 1;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<TextKey, std::list<Entry>::iterator, TextKeyHash> index_;
};

}  // namespace platform::sdl
