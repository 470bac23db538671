/*
 * Keeps entries in a list ordered by use, with a hash index of iterators into it. Both must change
 * together; splicing an entry to the front leaves its iterator valid, so the index needs no
 * update.
 */
#include "platform/sdl/text_cache.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace platform::sdl {

std::size_t TextKeyHash::operator()(const TextKey& key) const {
  std::size_t h = std::hash<std::string>{}(key.text);
  auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
  mix(std::hash<std::uint64_t>{}(key.font));
  mix(std::hash<float>{}(key.wrapWidth));
  mix(std::hash<int>{}(key.alignment));
  return h;
}

// With a capacity of 0, the eviction loop in Insert would reach back() on an empty list.
TextCache::TextCache(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 1)) {}

TexturePtr TextCache::Find(const TextKey& key) {
  auto found = index_.find(key);
  if (found == index_.end()) return nullptr;
  entries_.splice(entries_.begin(), entries_, found->second);
  return found->second->second;
}

void TextCache::Insert(const TextKey& key, TexturePtr texture) {
  auto found = index_.find(key);
  if (found != index_.end()) {
    found->second->second = std::move(texture);
    entries_.splice(entries_.begin(), entries_, found->second);
    return;
  }
  while (entries_.size() >= capacity_) {
    // The index goes first, since the key it needs lives in the list entry.
    index_.erase(entries_.back().first);
    entries_.pop_back();
  }
  entries_.emplace_front(key, std::move(texture));
  index_.emplace(key, entries_.begin());
}

void TextCache::Clear() {
  index_.clear();
  entries_.clear();
}

}  // namespace platform::sdl
