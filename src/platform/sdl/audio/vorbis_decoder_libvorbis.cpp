/*
 * Reads Ogg Vorbis streams through libvorbisfile, in builds other than Emscripten's, and offers
 * them through the VorbisLibrary table at the end. Either way in makes a decoder, opens it from a
 * path or from shared bytes, and hands it out only once its layout is known, so a caller never
 * holds a half-open one. In-memory streams reach the library through three callbacks that share
 * one read position.
 */
#ifndef __EMSCRIPTEN__

#include <algorithm>
#include <cstring>

#include "platform/sdl/audio/vorbis_decoder.h"

// The header's own callback tables are unused statics here.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace platform::sdl {

namespace {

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

// An in-memory stream's bytes and where the decoder reads them.
struct Bytes {
  VorbisBytes data;
  std::size_t at = 0;
};

// Counts in items of `size` bytes, as fread does, and gives whole items only: with 3 bytes left, a
// request for 8 items of 1 byte copies 3, and the next one returns 0, the end of the data.
std::size_t ReadBytes(void* out, std::size_t size, std::size_t count, void* source) {
  auto& in = *static_cast<Bytes*>(source);
  const std::vector<std::uint8_t>& data = *in.data;
  const std::size_t wanted = size == 0 ? 0 : std::min(count, (data.size() - in.at) / size);
  if (wanted == 0) return 0;
  std::memcpy(out, data.data() + in.at, wanted * size);
  in.at += wanted * size;
  return wanted;
}

int SeekBytes(void* source, ogg_int64_t offset, int whence) {
  auto& in = *static_cast<Bytes*>(source);
  const auto size = static_cast<ogg_int64_t>(in.data->size());
  const ogg_int64_t base = whence == SEEK_SET   ? 0
                           : whence == SEEK_CUR ? static_cast<ogg_int64_t>(in.at)
                                                : size;
  // Compared without adding first, so that a huge offset cannot overflow. At 40 of 100 bytes,
  // SEEK_CUR takes -40 to 60; a refused seek leaves the position as it was.
  if (offset < -base || offset > size - base) return -1;
  in.at = static_cast<std::size_t>(base + offset);
  return 0;
}

long TellBytes(void* source) {
  return static_cast<long>(static_cast<Bytes*>(source)->at);
}

class LibvorbisDecoder final : public VorbisDecoder {
 public:
  explicit LibvorbisDecoder(VorbisBytes bytes = nullptr) { bytes_.data = std::move(bytes); }
  ~LibvorbisDecoder() override {
    if (open_) ov_clear(&file_);
  }
  LibvorbisDecoder(const LibvorbisDecoder&) = delete;
  LibvorbisDecoder& operator=(const LibvorbisDecoder&) = delete;

  bool OpenFile(const std::string& path, std::string* error) {
    return Opened(ov_fopen(path.c_str(), &file_), error);
  }

  // The library keeps the address of `bytes_`, so the decoder must stay where it is while open. No
  // close callback is set, as the shared pointer frees the bytes.
  bool OpenBytes(std::string* error) {
    ov_callbacks callbacks{};
    callbacks.read_func = &ReadBytes;
    callbacks.seek_func = &SeekBytes;
    callbacks.tell_func = &TellBytes;
    return Opened(ov_open_callbacks(&bytes_, &file_, nullptr, 0, callbacks), error);
  }

  long Rate() const override { return rate_; }
  int Channels() const override { return channels_; }

  long Decode(std::int16_t* out, std::size_t frames) override {
    const std::size_t frameBytes = static_cast<std::size_t>(channels_) * sizeof(std::int16_t);
    int section = 0;
    // The 0, 2, 1 ask for little-endian, 16-bit, signed samples. A call may give fewer frames than
    // asked before the end: in stereo, 1024 bytes returned are 256 frames.
    const long bytes = ov_read(&file_, reinterpret_cast<char*>(out),
                               static_cast<int>(frames * frameBytes), 0, 2, 1, &section);
    // The library's own code for a hole is another number than kHole, so it is translated; other
    // errors pass through as negative values.
    if (bytes == OV_HOLE) return kHole;
    if (bytes < 0) return bytes;
    return bytes / static_cast<long>(frameBytes);
  }

  bool Rewind() override { return ov_pcm_seek(&file_, 0) == 0; }

 private:
  bool Opened(int code, std::string* error) {
    if (code != 0) {
      if (error) *error = VorbisProblem(code);
      return false;
    }
    // Set before the layout is read, so that the destructor still clears the file when ReadLayout
    // refuses it.
    open_ = true;
    return ReadLayout(error);
  }

  // The layout of the first link; a chained stream's later links must have the same, as every
  // block is read with it.
  bool ReadLayout(std::string* error) {
    const vorbis_info* first = ov_info(&file_, 0);
    if (!first) {
      if (error) *error = "no Vorbis stream";
      return false;
    }
    rate_ = first->rate;
    channels_ = first->channels;
    const long links = ov_streams(&file_);
    for (long link = 1; link < links; ++link) {
      const vorbis_info* info = ov_info(&file_, static_cast<int>(link));
      if (!info || info->rate != rate_ || info->channels != channels_) {
        if (error) {
          *error = "link " + std::to_string(link + 1) +
                   " of its chained streams differs from the "
                   "first in its channels or rate";
        }
        return false;
      }
    }
    // Having read every link's headers, libvorbisfile would go on from the last one.
    if (links > 1 && ov_pcm_seek(&file_, 0) != 0) {
      if (error) *error = "cannot go back to the start of its chained streams";
      return false;
    }
    return true;
  }

  OggVorbis_File file_{};
  bool open_ = false;
  Bytes bytes_;
  long rate_ = 0;
  int channels_ = 0;
};

std::unique_ptr<VorbisDecoder> OpenFile(const std::string& path, std::string* error) {
  auto decoder = std::make_unique<LibvorbisDecoder>();
  if (!decoder->OpenFile(path, error)) return nullptr;
  return decoder;
}

std::unique_ptr<VorbisDecoder> OpenBytes(VorbisBytes bytes, std::string* error) {
  auto decoder = std::make_unique<LibvorbisDecoder>(std::move(bytes));
  if (!decoder->OpenBytes(error)) return nullptr;
  return decoder;
}

}  // namespace

// External despite being const, because the header declares it extern.
const VorbisLibrary kLibvorbis{&OpenFile, &OpenBytes};

}  // namespace platform::sdl

#endif  // __EMSCRIPTEN__
