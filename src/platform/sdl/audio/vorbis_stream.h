#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/audio/resampler.h"
#include "platform/sdl/audio/sound_source.h"

namespace platform::sdl {

// An Ogg Vorbis sound decoded a block at a time as it is read, from its file or from bytes in
// memory. Only the headers are read when it opens. The decoder is libvorbisfile; in the
// browser stb_vorbis, a far smaller download.
class VorbisStream final : public SoundSource {
 public:
  // Null with `error` filled (a few words) when the file cannot be opened or is not Ogg Vorbis.
  static std::unique_ptr<VorbisStream> OpenFile(const std::string& path, int mixRate,
                                                std::string* error);
  // The bytes stay shared with whoever else holds them.
  static std::unique_ptr<VorbisStream> OpenBytes(
      std::shared_ptr<const std::vector<std::uint8_t>> bytes, int mixRate, std::string* error);
  ~VorbisStream() override;
  VorbisStream(const VorbisStream&) = delete;
  VorbisStream& operator=(const VorbisStream&) = delete;

  std::size_t Read(std::int16_t* out, std::size_t frames, bool loop) override;

 private:
  // About 23 ms at 44.1 kHz: small enough to decode inside one audio callback.
  static constexpr std::size_t kBlockFrames = 1024;
  static constexpr int kMaxChannels = 8;

  // The decoding library's state.
  struct Decoder;

  VorbisStream();
  // Takes the stream's layout once the decoder is open; false with `error` filled.
  bool Start(long rate, int channels, int mixRate, std::string* error);
  // Decodes the next block into the resampler; false at the end of the sound.
  bool DecodeBlock(bool loop);

  std::unique_ptr<Decoder> decoder_;
  int channels_ = 0;
  std::unique_ptr<Resampler> resampler_;
  bool decodedSinceStart_ = false;
  bool ended_ = false;
};

}  // namespace platform::sdl
