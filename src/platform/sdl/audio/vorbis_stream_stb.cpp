#ifdef __EMSCRIPTEN__

#include <array>
#include <climits>
#include <filesystem>

#include "platform/sdl/audio/vorbis_stream.h"

// The browser build decodes Ogg Vorbis with stb_vorbis (Debian's libstb-dev), compiled here:
// a far smaller download than libvorbis and libogg. Its own code is not held to the warnings
// of ours.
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
#include <stb_vorbis.h>
#pragma GCC diagnostic pop

namespace platform::sdl {

namespace {

std::string VorbisProblem(int code) {
  switch (code) {
    case VORBIS_file_open_failure:
      return "cannot read the file";
    case VORBIS_outofmem:
      return "out of memory";
    case VORBIS_unexpected_eof:
      return "the file ends in its headers";
    case VORBIS_missing_capture_pattern:
    case VORBIS_invalid_first_page:
      return "not an Ogg Vorbis file";
    default:
      return "not a readable Ogg Vorbis stream (error " + std::to_string(code) + ")";
  }
}

}  // namespace

struct VorbisStream::Decoder {
  stb_vorbis* vorbis = nullptr;
  // What an in-memory stream decodes from: the decoder reads it in place.
  std::shared_ptr<const std::vector<std::uint8_t>> bytes;

  ~Decoder() {
    if (vorbis) stb_vorbis_close(vorbis);
  }
};

VorbisStream::VorbisStream() = default;
VorbisStream::~VorbisStream() = default;

std::unique_ptr<VorbisStream> VorbisStream::OpenFile(const std::string& path, int mixRate,
                                                     std::string* error) {
  // A folder or a device would open, and a pipe would block the read.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    if (error) *error = std::filesystem::exists(path, ec) ? "not a file" : "no such file";
    return nullptr;
  }
  std::unique_ptr<VorbisStream> stream(new VorbisStream());
  stream->decoder_ = std::make_unique<Decoder>();
  int code = 0;
  stream->decoder_->vorbis = stb_vorbis_open_filename(path.c_str(), &code, nullptr);
  if (!stream->decoder_->vorbis) {
    if (error) *error = VorbisProblem(code);
    return nullptr;
  }
  const stb_vorbis_info info = stb_vorbis_get_info(stream->decoder_->vorbis);
  if (!stream->Start(static_cast<long>(info.sample_rate), info.channels, mixRate, error)) {
    return nullptr;
  }
  return stream;
}

std::unique_ptr<VorbisStream> VorbisStream::OpenBytes(
    std::shared_ptr<const std::vector<std::uint8_t>> bytes, int mixRate, std::string* error) {
  if (!bytes) bytes = std::make_shared<const std::vector<std::uint8_t>>();
  if (bytes->size() > static_cast<std::size_t>(INT_MAX)) {
    if (error) *error = "too large";
    return nullptr;
  }
  std::unique_ptr<VorbisStream> stream(new VorbisStream());
  stream->decoder_ = std::make_unique<Decoder>();
  stream->decoder_->bytes = std::move(bytes);
  const std::vector<std::uint8_t>& data = *stream->decoder_->bytes;
  int code = 0;
  stream->decoder_->vorbis =
      stb_vorbis_open_memory(data.data(), static_cast<int>(data.size()), &code, nullptr);
  if (!stream->decoder_->vorbis) {
    if (error) *error = VorbisProblem(code);
    return nullptr;
  }
  const stb_vorbis_info info = stb_vorbis_get_info(stream->decoder_->vorbis);
  if (!stream->Start(static_cast<long>(info.sample_rate), info.channels, mixRate, error)) {
    return nullptr;
  }
  return stream;
}

bool VorbisStream::DecodeBlock(bool loop) {
  std::array<short, kBlockFrames * kMixChannels> block;
  for (int attempt = 0; attempt < 2; ++attempt) {
    // The decoder hands over every stream as stereo: a mono one on both sides.
    const int frames =
        stb_vorbis_get_samples_short_interleaved(decoder_->vorbis, static_cast<int>(kMixChannels),
                                                 block.data(), static_cast<int>(block.size()));
    if (frames > 0) {
      decodedSinceStart_ = true;
      resampler_->Put(block.data(), static_cast<std::size_t>(frames));
      return true;
    }
    // At the end a loop goes on from the start through the same resampler, so that the seam
    // is resampled like any other join; a stream with nothing in it ends instead.
    if (!loop || !decodedSinceStart_ || !stb_vorbis_seek_start(decoder_->vorbis)) return false;
    decodedSinceStart_ = false;
  }
  return false;
}

}  // namespace platform::sdl

#endif  // __EMSCRIPTEN__
