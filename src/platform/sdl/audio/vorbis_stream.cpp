// What the stream does the same over either decoder: the file's kind, its layout checked,
// the reads turned into stereo, and the loop.
#include "platform/sdl/audio/vorbis_stream.h"

#include <array>
#include <filesystem>

namespace platform::sdl {

namespace {

// Damaged stretches skipped in a row before the stream is taken to have ended.
constexpr int kMaxHoles = 64;

// The stereo pair of a Vorbis channel layout: front left and front right (the centre sits
// between them in layouts of three channels and more, but four).
std::size_t RightChannel(int channels) {
  if (channels == 1) return 0;
  return channels == 2 || channels == 4 ? 1 : 2;
}

}  // namespace

VorbisStream::VorbisStream(std::unique_ptr<VorbisDecoder> decoder) : decoder_(std::move(decoder)) {}

std::unique_ptr<VorbisStream> VorbisStream::Start(std::unique_ptr<VorbisDecoder> decoder,
                                                  int mixRate, std::string* error) {
  if (!decoder) return nullptr;
  if (decoder->Rate() != mixRate) {
    if (error) {
      *error = "a sample rate of " + std::to_string(decoder->Rate()) + " Hz, not the " +
               std::to_string(mixRate) + " Hz the game's sounds are made at";
    }
    return nullptr;
  }
  if (decoder->Channels() < 1 || decoder->Channels() > kMaxChannels) {
    if (error) *error = std::to_string(decoder->Channels()) + " channels";
    return nullptr;
  }
  return std::unique_ptr<VorbisStream>(new VorbisStream(std::move(decoder)));
}

std::unique_ptr<VorbisStream> VorbisStream::OpenFile(const std::string& path, int mixRate,
                                                     std::string* error,
                                                     const VorbisLibrary& library) {
  // A folder or a device would open, and a pipe would block the read.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    if (error) *error = std::filesystem::exists(path, ec) ? "not a file" : "no such file";
    return nullptr;
  }
  return Start(library.OpenFile(path, error), mixRate, error);
}

std::unique_ptr<VorbisStream> VorbisStream::OpenBytes(VorbisBytes bytes, int mixRate,
                                                      std::string* error,
                                                      const VorbisLibrary& library) {
  if (!bytes) bytes = std::make_shared<const std::vector<std::uint8_t>>();
  return Start(library.OpenBytes(std::move(bytes), error), mixRate, error);
}

std::size_t VorbisStream::DecodeStereo(std::int16_t* out, std::size_t frames, bool loop) {
  std::array<std::int16_t, kBlockFrames * kMaxChannels> block;
  const int channels = decoder_->Channels();
  bool wrapped = false;
  for (int holes = 0; holes < kMaxHoles;) {
    const long got = decoder_->Decode(block.data(), frames);
    if (got == VorbisDecoder::kHole) {
      ++holes;
      continue;
    }
    if (got > 0) {
      const auto step = static_cast<std::size_t>(channels);
      const std::size_t right = RightChannel(channels);
      for (std::size_t f = 0; f < static_cast<std::size_t>(got); ++f) {
        out[f * kMixChannels] = block[f * step];
        out[f * kMixChannels + 1] = block[f * step + right];
      }
      decodedSinceStart_ = true;
      return static_cast<std::size_t>(got);
    }
    // At its end a loop goes on from the start, once per read; a stream with nothing in it
    // ends instead.
    if (got < 0 || !loop || wrapped || !decodedSinceStart_ || !decoder_->Rewind()) return 0;
    wrapped = true;
    decodedSinceStart_ = false;
  }
  return 0;
}

std::size_t VorbisStream::Read(std::int16_t* out, std::size_t frames, bool loop) {
  std::size_t written = 0;
  while (written < frames && !ended_) {
    const std::size_t got =
        DecodeStereo(out + written * kMixChannels, std::min(frames - written, kBlockFrames), loop);
    if (got == 0) ended_ = true;
    written += got;
  }
  return written;
}

}  // namespace platform::sdl
