#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>

namespace platform::sdl {

class SdlTexture;

// The pictures read from files whose pixels are held now, most recently drawn first. Past the
// budget of bytes the least recently drawn give their pixels back (they read their file again
// when drawn next), but never one drawn in this frame: a frame that needs more than the budget
// gets it.
class ResidentPictures {
 public:
  // Room for a background and the characters and controls drawn over it, while their
  // stretched copies are made; drawn again, those need no pixels of the picture itself.
  static constexpr std::size_t kDefaultBudget = std::size_t{6} << 20;

  explicit ResidentPictures(std::size_t budgetBytes = kDefaultBudget) : budget_(budgetBytes) {}

  // Before a picture of `bytes` reads its file: others give their pixels back first, so that
  // the old and the new are not held at once.
  void MakeRoom(std::size_t bytes);
  // `picture` has just read its file.
  void Add(const SdlTexture* picture, std::size_t bytes);
  // `picture` is being drawn.
  void Touch(const SdlTexture* picture);
  // `picture` gave its pixels back, was changed (so its file no longer holds them) or is gone.
  void Remove(const SdlTexture* picture);
  void BeginFrame() { ++frame_; }
  std::size_t Bytes() const { return bytes_; }
  // True when `bytes` more would stay within the budget beside what is held now; any one
  // picture fits when none is held.
  bool Fits(std::size_t bytes) const { return bytes_ == 0 || bytes_ + bytes <= budget_; }

 private:
  struct Entry {
    const SdlTexture* picture = nullptr;
    std::size_t bytes = 0;
    std::uint64_t frame = 0;
  };

  void Trim(std::size_t incoming);

  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::uint64_t frame_ = 1;
  std::list<Entry> entries_;
  std::unordered_map<const SdlTexture*, std::list<Entry>::iterator> index_;
};

}  // namespace platform::sdl
