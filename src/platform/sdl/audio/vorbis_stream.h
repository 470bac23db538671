#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/audio/resampler.h"
#include "platform/sdl/audio/sound_source.h"

struct stb_vorbis;

namespace platform::sdl {

// An Ogg Vorbis sound decoded a block at a time as it is read, from its file or from bytes in
// memory. Only the headers are read when it opens.
class VorbisStream final : public SoundSource {
 public:
  // Null with `error` filled (a few words) when the file cannot be opened or is not Ogg Vorbis.
  static std::unique_ptr<VorbisStream> OpenFile(const std::string& path, int mixRate,
                                                std::string* error);
  static std::unique_ptr<VorbisStream> OpenBytes(std::vector<std::uint8_t> bytes, int mixRate,
                                                 std::string* error);
  ~VorbisStream() override;
  VorbisStream(const VorbisStream&) = delete;
  VorbisStream& operator=(const VorbisStream&) = delete;

  std::size_t Read(std::int16_t* out, std::size_t frames, bool loop) override;

 private:
  VorbisStream(stb_vorbis* vorbis, std::vector<std::uint8_t> bytes)
      : vorbis_(vorbis), bytes_(std::move(bytes)) {}
  static std::unique_ptr<VorbisStream> Finish(std::unique_ptr<VorbisStream> stream, int mixRate,
                                              std::string* error);
  // Decodes the next block into the resampler; false at the end of the sound.
  bool DecodeBlock(bool loop);

  stb_vorbis* vorbis_;
  std::vector<std::uint8_t> bytes_;  // what an in-memory stream decodes from
  std::unique_ptr<Resampler> resampler_;
  bool decodedSinceStart_ = false;
  bool ended_ = false;
};

}  // namespace platform::sdl
