#include "platform/sdl/audio/vorbis_stream.h"

#include <array>
#include <climits>
#include <filesystem>

#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>

namespace platform::sdl {

namespace {

// About 23 ms at 44.1 kHz: small enough to decode inside one audio callback.
constexpr int kBlockFrames = 1024;
constexpr unsigned kMaxRate = 384000;

std::string VorbisProblem(int code) {
  switch (code) {
    case VORBIS_file_open_failure:
      return "cannot open the file";
    case VORBIS_outofmem:
      return "out of memory";
    case VORBIS_unexpected_eof:
      return "the file ends in its headers";
    case VORBIS_missing_capture_pattern:
    case VORBIS_invalid_first_page:
      return "not an Ogg file";
    default:
      return "not a readable Ogg Vorbis stream (error " + std::to_string(code) + ")";
  }
}

}  // namespace

std::unique_ptr<VorbisStream> VorbisStream::OpenFile(const std::string& path, int mixRate,
                                                     std::string* error) {
  // A folder or a device would open, and a pipe would block the read.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    if (error) *error = ec || !std::filesystem::exists(path, ec) ? "no such file" : "not a file";
    return nullptr;
  }
  int code = 0;
  stb_vorbis* vorbis = stb_vorbis_open_filename(path.c_str(), &code, nullptr);
  if (!vorbis) {
    if (error) *error = VorbisProblem(code);
    return nullptr;
  }
  return Finish(std::unique_ptr<VorbisStream>(new VorbisStream(vorbis, {})), mixRate, error);
}

std::unique_ptr<VorbisStream> VorbisStream::OpenBytes(std::vector<std::uint8_t> bytes, int mixRate,
                                                      std::string* error) {
  if (bytes.size() > INT_MAX) {
    if (error) *error = "too large";
    return nullptr;
  }
  int code = 0;
  stb_vorbis* vorbis =
      stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &code, nullptr);
  if (!vorbis) {
    if (error) *error = VorbisProblem(code);
    return nullptr;
  }
  // The decoder keeps pointing into the bytes: they move along with it, their buffer unchanged.
  return Finish(std::unique_ptr<VorbisStream>(new VorbisStream(vorbis, std::move(bytes))), mixRate,
                error);
}

std::unique_ptr<VorbisStream> VorbisStream::Finish(std::unique_ptr<VorbisStream> stream,
                                                   int mixRate, std::string* error) {
  const stb_vorbis_info info = stb_vorbis_get_info(stream->vorbis_);
  if (info.sample_rate == 0 || info.sample_rate > kMaxRate) {
    if (error) *error = "a sample rate of " + std::to_string(info.sample_rate) + " Hz";
    return nullptr;
  }
  // The decoder hands over every stream as stereo; only its rate is left to change.
  stream->resampler_ = std::make_unique<Resampler>(static_cast<int>(info.sample_rate), mixRate);
  return stream;
}

VorbisStream::~VorbisStream() {
  stb_vorbis_close(vorbis_);
}

bool VorbisStream::DecodeBlock(bool loop) {
  std::array<short, kBlockFrames * kMixChannels> block;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int frames = stb_vorbis_get_samples_short_interleaved(vorbis_, kMixChannels, block.data(),
                                                                static_cast<int>(block.size()));
    if (frames > 0) {
      decodedSinceStart_ = true;
      resampler_->Put(block.data(), static_cast<std::size_t>(frames));
      return true;
    }
    // At the end a loop goes on from the start through the same resampler, so that the seam
    // is resampled like any other join; a stream with nothing in it ends instead.
    if (!loop || !decodedSinceStart_ || !stb_vorbis_seek_start(vorbis_)) return false;
    decodedSinceStart_ = false;
  }
  return false;
}

std::size_t VorbisStream::Read(std::int16_t* out, std::size_t frames, bool loop) {
  std::size_t written = 0;
  while (written < frames) {
    written += resampler_->Get(out + written * kMixChannels, frames - written);
    if (written == frames || ended_) break;
    if (!DecodeBlock(loop)) {
      resampler_->Flush();
      ended_ = true;
    }
  }
  return written;
}

}  // namespace platform::sdl
