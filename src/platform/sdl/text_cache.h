#pragma once

#include <cstddef>
#include <cstdint>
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

// Rendered texts by key, least recently used first out once `capacity` is reached.
class TextCache {
 public:
  explicit TextCache(std::size_t capacity);

  // Null when the key is not cached; a hit becomes the most recently used entry.
  TexturePtr Find(const TextKey& key);
  void Insert(const TextKey& key, TexturePtr texture);
  void Clear();
  std::size_t Size() const { return entries_.size(); }

 private:
  using Entry = std::pair<TextKey, TexturePtr>;
  std::size_t capacity_;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<TextKey, std::list<Entry>::iterator, TextKeyHash> index_;
};

}  // namespace platform::sdl
