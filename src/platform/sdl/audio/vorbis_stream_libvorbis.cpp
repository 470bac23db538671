#ifndef __EMSCRIPTEN__

#include "platform/sdl/audio/vorbis_stream.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>

// The header's own callback tables are unused statics here.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace platform::sdl {

namespace {

// Damaged pages skipped in a row before the stream is taken to have ended.
constexpr int kMaxAttempts = 64;

std::string VorbisProblem(int code) {
  switch (code) {
    case OV_EREAD:
      return "cannot read the file";
    case OV_ENOTVORBIS:
      return "not an Ogg Vorbis file";
    case OV_EVERSION:
      return "a Vorbis version this decoder does not read";
    case OV_EBADHEADER:
      return "its Vorbis headers are damaged";
    default:
      return "not a readable Ogg Vorbis stream (error " + std::to_string(code) + ")";
  }
}

// The stereo pair of a Vorbis channel layout: front left and front right (the centre sits
// between them in layouts of three channels and more, but four).
int RightChannel(int channels) {
  if (channels == 1) return 0;
  return channels == 2 || channels == 4 ? 1 : 2;
}

// An in-memory stream's bytes and where the decoder reads them.
struct Bytes {
  std::shared_ptr<const std::vector<std::uint8_t>> data;
  std::size_t at = 0;
};

// The stream's layout, as the decoder read it from the headers.
void ReadLayout(OggVorbis_File& file, long* rate, int* channels) {
  const vorbis_info* info = ov_info(&file, -1);
  *rate = info ? info->rate : 0;
  *channels = info ? info->channels : 0;
}

}  // namespace

struct VorbisStream::Decoder {
  OggVorbis_File file{};
  bool open = false;
  Bytes bytes;

  ~Decoder() {
    if (open) ov_clear(&file);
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
  if (const int code = ov_fopen(path.c_str(), &stream->decoder_->file); code != 0) {
    if (error) *error = VorbisProblem(code);
    return nullptr;
  }
  stream->decoder_->open = true;
  long rate = 0;
  int channels = 0;
  ReadLayout(stream->decoder_->file, &rate, &channels);
  if (!stream->Start(rate, channels, mixRate, error)) return nullptr;
  return stream;
}

std::unique_ptr<VorbisStream> VorbisStream::OpenBytes(
    std::shared_ptr<const std::vector<std::uint8_t>> bytes, int mixRate, std::string* error) {
  if (!bytes) bytes = std::make_shared<const std::vector<std::uint8_t>>();
  std::unique_ptr<VorbisStream> stream(new VorbisStream());
  stream->decoder_ = std::make_unique<Decoder>();
  stream->decoder_->bytes.data = std::move(bytes);
  ov_callbacks callbacks{};
  callbacks.read_func = [](void* out, std::size_t size, std::size_t count, void* source) {
    auto& in = *static_cast<Bytes*>(source);
    const std::vector<std::uint8_t>& data = *in.data;
    const std::size_t wanted = size == 0 ? 0 : std::min(count, (data.size() - in.at) / size);
    if (wanted == 0) return std::size_t{0};
    std::memcpy(out, data.data() + in.at, wanted * size);
    in.at += wanted * size;
    return wanted;
  };
  callbacks.seek_func = [](void* source, ogg_int64_t offset, int whence) {
    auto& in = *static_cast<Bytes*>(source);
    const auto size = static_cast<ogg_int64_t>(in.data->size());
    const ogg_int64_t base = whence == SEEK_SET   ? 0
                             : whence == SEEK_CUR ? static_cast<ogg_int64_t>(in.at)
                                                  : size;
    if (offset < -base || offset > size - base) return -1;
    in.at = static_cast<std::size_t>(base + offset);
    return 0;
  };
  callbacks.tell_func = [](void* source) {
    return static_cast<long>(static_cast<Bytes*>(source)->at);
  };
  if (const int code = ov_open_callbacks(&stream->decoder_->bytes, &stream->decoder_->file, nullptr,
                                         0, callbacks);
      code != 0) {
    if (error) *error = VorbisProblem(code);
    return nullptr;
  }
  stream->decoder_->open = true;
  long rate = 0;
  int channels = 0;
  ReadLayout(stream->decoder_->file, &rate, &channels);
  if (!stream->Start(rate, channels, mixRate, error)) return nullptr;
  return stream;
}

bool VorbisStream::DecodeBlock(bool loop) {
  std::array<std::int16_t, kBlockFrames * kMaxChannels> block;
  std::array<std::int16_t, kBlockFrames * kMixChannels> stereo;
  bool wrapped = false;
  for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
    int section = 0;
    const long bytes = ov_read(
        &decoder_->file, reinterpret_cast<char*>(block.data()),
        static_cast<int>(kBlockFrames * static_cast<std::size_t>(channels_) * sizeof(std::int16_t)),
        0, 2, 1, &section);
    // A damaged page (a hole) is skipped; the decoder carries on after it.
    if (bytes == OV_HOLE) continue;
    if (bytes > 0) {
      const auto step = static_cast<std::size_t>(channels_);
      const std::size_t frames = static_cast<std::size_t>(bytes) / (step * sizeof(std::int16_t));
      const auto right = static_cast<std::size_t>(RightChannel(channels_));
      for (std::size_t f = 0; f < frames; ++f) {
        stereo[f * kMixChannels] = block[f * step];
        stereo[f * kMixChannels + 1] = block[f * step + right];
      }
      decodedSinceStart_ = true;
      resampler_->Put(stereo.data(), frames);
      return true;
    }
    // At the end a loop goes on from the start through the same resampler, so that the seam
    // is resampled like any other join; a stream with nothing in it ends instead.
    if (bytes < 0 || !loop || wrapped || !decodedSinceStart_ ||
        ov_pcm_seek(&decoder_->file, 0) != 0) {
      return false;
    }
    wrapped = true;
    decodedSinceStart_ = false;
  }
  return false;
}

}  // namespace platform::sdl

#endif  // __EMSCRIPTEN__
