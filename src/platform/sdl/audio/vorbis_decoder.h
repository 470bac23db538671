#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::sdl {

// One Ogg Vorbis stream in a decoding library, read from its start in blocks.
class VorbisDecoder {
 public:
  virtual ~VorbisDecoder() = default;
  virtual long Rate() const = 0;
  virtual int Channels() const = 0;
  // Decodes up to `frames` frames into `out`, interleaved in the stream's own channels: how
  // many it wrote, 0 at the end, kHole where a damaged stretch was skipped.
  virtual long Decode(std::int16_t* out, std::size_t frames) = 0;
  // Back to the first frame; false when it cannot.
  virtual bool Rewind() = 0;

  static constexpr long kHole = -1;
};

using VorbisBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

// A decoding library's two ways in. Each gives null with `error` filled (a few words) when the
// stream cannot be opened. `OpenFile` is given a regular file; `OpenBytes` keeps its bytes.
struct VorbisLibrary {
  std::unique_ptr<VorbisDecoder> (*OpenFile)(const std::string& path, std::string* error);
  std::unique_ptr<VorbisDecoder> (*OpenBytes)(VorbisBytes bytes, std::string* error);
};

// libvorbisfile, the reference decoder: the desktop's.
extern const VorbisLibrary kLibvorbis;
// stb_vorbis, a far smaller download: the browser's, and the desktop tests'.
extern const VorbisLibrary kStbVorbis;

// The library this build plays with.
#ifdef __EMSCRIPTEN__
inline const VorbisLibrary& kBuildVorbis = kStbVorbis;
#else
inline const VorbisLibrary& kBuildVorbis = kLibvorbis;
#endif

}  // namespace platform::sdl
