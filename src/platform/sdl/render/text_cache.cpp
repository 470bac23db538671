/*
 * Keeps textures in a list ordered by last use, with a hash index pointing at the list's nodes.
 * Finding or inserting a text moves it to the front and stamps it with the current frame, so
 * eviction takes from the back. The byte total follows each insert and removal.
 */
#include "platform/sdl/render/text_cache.h"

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

// With a capacity of 0 the eviction loop in Insert would go on into an empty list.
TextCache::TextCache(std::size_t capacity, std::size_t budgetBytes)
    : capacity_(std::max<std::size_t>(capacity, 1)), budget_(budgetBytes) {}

namespace {

std::size_t BytesOf(const TexturePtr& texture) {
  if (!texture) return 0;
  return static_cast<std::size_t>(std::max(texture->Width(), 0)) *
         static_cast<std::size_t>(std::max(texture->Height(), 0)) * 4;
}

}  // namespace

TexturePtr TextCache::Find(const TextKey& key) {
  auto found = index_.find(key);
  if (found == index_.end()) return nullptr;
  // Splicing moves the node without invalidating iterators, so the index needs no update.
  entries_.splice(entries_.begin(), entries_, found->second);
  found->second->frame = frame_;
  return found->second->texture;
}

void TextCache::Insert(const TextKey& key, TexturePtr texture) {
  const std::size_t bytes = BytesOf(texture);
  auto found = index_.find(key);
  if (found != index_.end()) {
    // Replacing a text evicts nothing, so the total can pass the budget here.
    bytes_ = bytes_ - found->second->bytes + bytes;
    found->second->texture = std::move(texture);
    found->second->bytes = bytes;
    found->second->frame = frame_;
    entries_.splice(entries_.begin(), entries_, found->second);
    return;
  }
  while (entries_.size() >= capacity_) EraseOldest();
  // Stops at the first entry of this frame, as those ahead of it were used no earlier. With a
  // budget of 1000 and 900 held, a text of 200 evicts until at most 800 remain.
  while (!entries_.empty() && bytes_ + bytes > budget_ && entries_.back().frame != frame_) {
    EraseOldest();
  }
  entries_.push_front({key, std::move(texture), bytes, frame_});
  index_.emplace(key, entries_.begin());
  bytes_ += bytes;
}

void TextCache::EraseOldest() {
  bytes_ -= entries_.back().bytes;
  // The key lives in the node, so the index entry goes first.
  index_.erase(entries_.back().key);
  entries_.pop_back();
}

void TextCache::Clear() {
  index_.clear();
  entries_.clear();
  bytes_ = 0;
}

}  // namespace platform::sdl
