// The browser's Ogg decoder; the desktop builds it for its tests and fuzzing only
// (RUNGS_STB_VORBIS), as the game there plays through libvorbisfile.
#if defined(__EMSCRIPTEN__) || defined(RUNGS_STB_VORBIS)

#include <assert.h>
#include <limits.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unordered_set>

#include "platform/sdl/audio/vorbis_comment_check.h"
#include "platform/sdl/audio/vorbis_decoder.h"

namespace {

// stb_vorbis takes the sizes it allocates from the file's headers in an int, unchecked: a
// damaged header asks for an exabyte, or for a size that wrapped below zero. Each stream's
// allocations while it opens are held to a budget far above what any real stream's setup needs
// (about 300 KB for eight channels), and the decoder reports what it cannot have as out of
// memory. What it leaves behind when it gives up on a damaged header (it does, in places) is
// freed here.
constexpr std::size_t kAllocationBudget = std::size_t{4} << 20;

// What a stream opening on this thread has allocated; nothing is counted outside an opening.
struct Allocations {
  bool opening = false;
  std::size_t left = kAllocationBudget;
  std::unordered_set<void*> live;
};
thread_local Allocations allocations;

// Zeroed, so that a pointer it had no room to set is freed as null when it gives up.
void* BudgetedAlloc(std::size_t size) {
  if (!allocations.opening) return std::calloc(1, size);
  if (size > allocations.left) return nullptr;
  void* p = std::calloc(1, size);
  if (p) {
    allocations.left -= size;
    allocations.live.insert(p);
  }
  return p;
}

void TrackedFree(void* p) {
  if (allocations.opening) allocations.live.erase(p);
  std::free(p);
}

}  // namespace

// Its own code is not held to the warnings of ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#define STB_VORBIS_NO_PUSHDATA_API
// The C headers it includes are in already, so that this reaches its calls alone.
#define malloc(size) BudgetedAlloc(size)
#define free(p) TrackedFree(p)
#include <stb_vorbis.h>
#undef malloc
#undef free
#pragma GCC diagnostic pop

namespace platform::sdl {

namespace {

std::string VorbisProblem(int code) {
  switch (code) {
    case VORBIS_file_open_failure:
      return "cannot read the file";
    case VORBIS_outofmem:
      return "its headers ask for more memory than a sound may take";
    case VORBIS_unexpected_eof:
      return "the file ends in its headers";
    case VORBIS_missing_capture_pattern:
    case VORBIS_invalid_first_page:
      return "not an Ogg Vorbis file";
    default:
      return "not a readable Ogg Vorbis stream (error " + std::to_string(code) + ")";
  }
}

class StbVorbisDecoder final : public VorbisDecoder {
 public:
  // Null `vorbis`: the stream did not open.
  StbVorbisDecoder(stb_vorbis* vorbis, VorbisBytes bytes)
      : vorbis_(vorbis), bytes_(std::move(bytes)) {}
  ~StbVorbisDecoder() override {
    if (vorbis_) stb_vorbis_close(vorbis_);
  }
  StbVorbisDecoder(const StbVorbisDecoder&) = delete;
  StbVorbisDecoder& operator=(const StbVorbisDecoder&) = delete;

  long Rate() const override { return static_cast<long>(stb_vorbis_get_info(vorbis_).sample_rate); }
  int Channels() const override { return stb_vorbis_get_info(vorbis_).channels; }

  long Decode(std::int16_t* out, std::size_t frames) override {
    const int channels = Channels();
    return stb_vorbis_get_samples_short_interleaved(vorbis_, channels, out,
                                                    static_cast<int>(frames) * channels);
  }

  bool Rewind() override { return stb_vorbis_seek_start(vorbis_) != 0; }

 private:
  stb_vorbis* vorbis_;
  // What an in-memory stream decodes from: the decoder reads it in place.
  VorbisBytes bytes_;
};

// The decoder `open` opens within a fresh allocation budget, or null with `error` filled.
template <typename Open>
std::unique_ptr<VorbisDecoder> OpenWithin(Open open, VorbisBytes bytes, std::string* error) {
  allocations = Allocations{true, kAllocationBudget, {}};
  int code = 0;
  stb_vorbis* vorbis = open(&code);
  if (!vorbis) {
    for (void* p : allocations.live) std::free(p);
  }
  // What it holds now is the decoder's, freed when it closes.
  allocations = Allocations{};
  if (!vorbis) {
    if (error) *error = VorbisProblem(code);
    return nullptr;
  }
  return std::make_unique<StbVorbisDecoder>(vorbis, std::move(bytes));
}

std::unique_ptr<VorbisDecoder> OpenBytes(VorbisBytes bytes, std::string* error) {
  if (bytes->size() > static_cast<std::size_t>(INT_MAX)) {
    if (error) *error = "too large";
    return nullptr;
  }
  if (std::string problem = CheckVorbisComments(bytes->data(), bytes->size()); !problem.empty()) {
    if (error) *error = problem;
    return nullptr;
  }
  const std::vector<std::uint8_t>& data = *bytes;
  return OpenWithin(
      [&data](int* code) {
        return stb_vorbis_open_memory(data.data(), static_cast<int>(data.size()), code, nullptr);
      },
      std::move(bytes), error);
}

// Read whole, so that its headers are checked before the decoder sees them; a music file is a
// few hundred kilobytes.
std::unique_ptr<VorbisDecoder> OpenFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read the file";
    return nullptr;
  }
  auto bytes = std::make_shared<std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(in),
                                                           std::istreambuf_iterator<char>());
  return OpenBytes(std::move(bytes), error);
}

}  // namespace

const VorbisLibrary kStbVorbis{&OpenFile, &OpenBytes};

}  // namespace platform::sdl

#endif  // defined(__EMSCRIPTEN__) || defined(RUNGS_STB_VORBIS)
