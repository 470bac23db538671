#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/audio/sound_source.h"
#include "platform/sdl/audio/vorbis_decoder.h"

namespace platform::sdl {

// An Ogg Vorbis sound decoded a block at a time as it is read, from its file or from bytes in
// memory, by the build's decoder (or the one given). Only the headers are read when it opens.
// Its rate must be the mixer's: nothing of ours resamples in the audio callback.
class VorbisStream final : public SoundSource {
 public:
  // Null with `error` filled (a few words) when the file cannot be opened or is not Ogg Vorbis
  // the mixer can play.
  static std::unique_ptr<VorbisStream> OpenFile(const std::string& path, int mixRate,
                                                std::string* error,
                                                const VorbisLibrary& library = kBuildVorbis);
  // The bytes stay shared with whoever else holds them.
  static std::unique_ptr<VorbisStream> OpenBytes(VorbisBytes bytes, int mixRate, std::string* error,
                                                 const VorbisLibrary& library = kBuildVorbis);

  std::size_t Read(std::int16_t* out, std::size_t frames, bool loop) override;

 private:
  // About 23 ms at 22.05 kHz: small enough to decode inside one audio callback.
  static constexpr std::size_t kBlockFrames = 512;
  static constexpr int kMaxChannels = 8;

  explicit VorbisStream(std::unique_ptr<VorbisDecoder> decoder);
  // The stream, once its layout is one the mixer plays; null with `error` filled.
  static std::unique_ptr<VorbisStream> Start(std::unique_ptr<VorbisDecoder> decoder, int mixRate,
                                             std::string* error);
  // Decodes up to `frames` frames (at most a block) into `out` as stereo; 0 at the end.
  std::size_t DecodeStereo(std::int16_t* out, std::size_t frames, bool loop);

  std::unique_ptr<VorbisDecoder> decoder_;
  bool decodedSinceStart_ = false;
  bool ended_ = false;
};

}  // namespace platform::sdl
