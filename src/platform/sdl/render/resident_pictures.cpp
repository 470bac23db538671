/*
 * Tracks loaded pictures in a list with the latest use in front, an index of list iterators for
 * lookup by pointer, and a running total of bytes. Add and MakeRoom both end in Trim, which
 * unloads from the back.
 */
#include "platform/sdl/render/resident_pictures.h"

#include "platform/sdl/render/sdl_texture.h"

namespace platform::sdl {

void ResidentPictures::Add(const SdlTexture* picture, std::size_t bytes) {
  Remove(picture);
  entries_.push_front({picture, bytes, frame_});
  index_.emplace(picture, entries_.begin());
  bytes_ += bytes;
  Trim(0);
}

void ResidentPictures::MakeRoom(std::size_t bytes) {
  Trim(bytes);
}

void ResidentPictures::Touch(const SdlTexture* picture) {
  auto found = index_.find(picture);
  if (found == index_.end()) return;
  entries_.splice(entries_.begin(), entries_, found->second);
  found->second->frame = frame_;
}

void ResidentPictures::Remove(const SdlTexture* picture) {
  auto found = index_.find(picture);
  if (found == index_.end()) return;
  bytes_ -= found->second->bytes;
  entries_.erase(found->second);
  index_.erase(found);
}

void ResidentPictures::Trim(std::size_t incoming) {
  while (bytes_ + incoming > budget_ && !entries_.empty() && entries_.back().frame != frame_) {
    // Copied out because Remove erases the entry it is read from, and Unload comes after that.
    const SdlTexture* oldest = entries_.back().picture;
    Remove(oldest);
    oldest->Unload();
  }
}

}  // namespace platform::sdl
