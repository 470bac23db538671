// Clips decoded into the mixer's layout: WAV converted once, Ogg streamed in blocks that join
// exactly, loops that run on without a seam, and cut files that end rather than crash.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/asset_file.h"
#include "platform/sdl/audio/resampler.h"
#include "platform/sdl/audio/vorbis_stream.h"
#include "platform/sdl/audio/wav_decoding.h"

namespace platform::sdl {
namespace {

constexpr int kRate = 44100;

std::string Asset(const std::string& name) {
  return std::string(RUNGS_TEST_SOURCE_DIR) + "/assets/sounds/" + name;
}

using Bytes = std::shared_ptr<const std::vector<std::uint8_t>>;

Bytes ReadFile(const std::string& path) {
  auto bytes = std::make_shared<std::vector<std::uint8_t>>();
  EXPECT_EQ(ReadAssetFile(path, bytes.get()), "");
  return bytes;
}

void Put(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A PCM WAV file of `frames` frames, each the bytes of `frame`.
std::vector<std::uint8_t> Wav(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                              const std::vector<std::uint8_t>& frame, std::uint32_t frames) {
  const auto size = static_cast<std::uint32_t>(frame.size()) * frames;
  std::vector<std::uint8_t> out{'R', 'I', 'F', 'F'};
  Put(out, 36 + size, 4);
  for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<std::uint8_t>(c));
  Put(out, 16, 4);
  Put(out, 1, 2);
  Put(out, channels, 2);
  Put(out, rate, 4);
  Put(out, rate * static_cast<std::uint32_t>(frame.size()), 4);
  Put(out, static_cast<std::uint32_t>(frame.size()), 2);
  Put(out, bits, 2);
  for (char c : std::string("data")) out.push_back(static_cast<std::uint8_t>(c));
  Put(out, size, 4);
  for (std::uint32_t f = 0; f < frames; ++f) out.insert(out.end(), frame.begin(), frame.end());
  return out;
}

// Everything a stream gives, read in reads of `block` frames.
std::vector<std::int16_t> ReadAll(SoundSource& sound, std::size_t frames, std::size_t block,
                                  bool loop) {
  std::vector<std::int16_t> out(frames * kMixChannels);
  std::size_t done = 0;
  while (done < frames) {
    const std::size_t got =
        sound.Read(out.data() + done * kMixChannels, std::min(block, frames - done), loop);
    done += got;
    if (got == 0) break;
  }
  out.resize(done * kMixChannels);
  return out;
}

int MaxStep(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
  int largest = 0;
  for (std::size_t f = from + 1; f < to; ++f) {
    largest =
        std::max(largest, std::abs(samples[f * kMixChannels] - samples[(f - 1) * kMixChannels]));
  }
  return largest;
}

// A sound's length at the new rate, and the same frames however it is fed: SDL's own audio
// stream fails both at some rates and block sizes.
TEST(ResamplerTest, FedInAnyBlocksItGivesTheSameFramesAndTheWholeLength) {
  constexpr std::size_t kFrames = 10007;
  std::vector<std::int16_t> input;
  for (std::size_t f = 0; f < kFrames; ++f) {
    const auto v =
        static_cast<std::int16_t>(std::lround(8000 * std::sin(0.01 * static_cast<double>(f))));
    input.push_back(v);
    input.push_back(static_cast<std::int16_t>(-v));
  }
  const auto resample = [&input](int from, int to, std::size_t block) {
    Resampler resampler(from, to);
    std::vector<std::int16_t> out;
    std::vector<std::int16_t> buffer(300 * kMixChannels);
    const auto take = [&] {
      while (const std::size_t got = resampler.Get(buffer.data(), 300)) {
        out.insert(out.end(), buffer.begin(),
                   buffer.begin() + static_cast<long>(got * kMixChannels));
      }
    };
    for (std::size_t f = 0; f < kFrames; f += block) {
      resampler.Put(input.data() + f * kMixChannels, std::min(block, kFrames - f));
      take();
    }
    resampler.Flush();
    take();
    return out;
  };
  for (const auto& [from, to] :
       {std::pair{8000, 44100}, std::pair{22050, 44100}, std::pair{22050, 48000},
        std::pair{32000, 44100}, std::pair{44100, 44100}}) {
    const std::vector<std::int16_t> whole = resample(from, to, kFrames);
    const std::size_t expected =
        (kFrames * static_cast<std::size_t>(to) + static_cast<std::size_t>(from) - 1) /
        static_cast<std::size_t>(from);
    EXPECT_EQ(whole.size() / kMixChannels, expected) << from << " to " << to;
    for (const std::size_t block : {std::size_t{1}, std::size_t{7}, std::size_t{1000}}) {
      EXPECT_EQ(resample(from, to, block), whole)
          << from << " to " << to << " in blocks of " << block;
    }
    if (from == to) {
      EXPECT_EQ(whole, input) << "the same rate changes nothing";
    }
  }
}

TEST(WavDecodingTest, SamplesAreConvertedOnceToTheMixersLayoutAndRate) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> file;
    int left;
    int right;
    std::size_t frames;
  } cases[] = {
      // 8-bit samples are unsigned: 0xC0 is a quarter of full scale above the middle.
      {"8-bit mono at 8 kHz", Wav(1, 8000, 8, {0xC0}, 4000), 16384, 16384, 22050},
      {"16-bit mono at 22.05 kHz", Wav(1, 22050, 16, {0x10, 0x27}, 11025), 10000, 10000, 22050},
      {"16-bit stereo at the mixer's rate", Wav(2, 44100, 16, {0xE8, 0x03, 0x18, 0xFC}, 22050),
       1000, -1000, 22050},
  };
  for (const Case& c : cases) {
    std::string error;
    const PcmPtr pcm = DecodeWav(c.file, kRate, &error);
    ASSERT_NE(pcm, nullptr) << c.name << ": " << error;
    const std::size_t frames = pcm->size() / kMixChannels;
    EXPECT_EQ(frames, c.frames) << c.name;
    // Away from the ends, where a resampler rings, a steady value stays what it was.
    for (std::size_t f = 200; f + 200 < frames; ++f) {
      ASSERT_NEAR((*pcm)[f * 2], c.left, 40) << c.name << " at frame " << f;
      ASSERT_NEAR((*pcm)[f * 2 + 1], c.right, 40) << c.name << " at frame " << f;
    }
  }
}

TEST(VorbisStreamTest, StreamedInSmallReadsItIsTheWholeDecodeAndItsLoopHasNoSeam) {
  const std::string path = Asset("descent_music.ogg");
  std::string error;
  std::unique_ptr<VorbisStream> stream = VorbisStream::OpenBytes(ReadFile(path), kRate, &error);
  ASSERT_NE(stream, nullptr) << error;
  const std::vector<std::int16_t> whole = ReadAll(*stream, 60 * kRate, 60 * kRate, false);
  const std::size_t length = whole.size() / kMixChannels;
  // Ten seconds at 22.05 kHz, twice the frames at the mixer's rate.
  EXPECT_EQ(length, 10u * kRate);

  // From its file, in reads of a size that fits nothing.
  stream = VorbisStream::OpenFile(path, kRate, &error);
  ASSERT_NE(stream, nullptr) << error;
  EXPECT_EQ(ReadAll(*stream, length + 5000, 777, false), whole);

  // Looping, the end runs into the start again through the same resampler: no step at the
  // seam beyond the music's own, and the second time round is the first again.
  stream = VorbisStream::OpenFile(path, kRate, &error);
  ASSERT_NE(stream, nullptr) << error;
  const std::vector<std::int16_t> looped = ReadAll(*stream, 2 * length + 100, 1000, true);
  ASSERT_EQ(looped.size(), (2 * length + 100) * kMixChannels);
  EXPECT_LE(MaxStep(looped, length - 2000, length + 2000), MaxStep(whole, 0, length));
  for (std::size_t f = 4000; f < length - 4000; f += 97) {
    ASSERT_NEAR(looped[(length + f) * kMixChannels], whole[f * kMixChannels], 2) << f;
  }
}

TEST(VorbisStreamTest, AFileCutShortIsRefusedInItsHeadersAndEndsEarlyInItsSamples) {
  const Bytes file = ReadFile(Asset("descent_music.ogg"));
  const auto cut = [&file](std::size_t size) {
    return std::make_shared<const std::vector<std::uint8_t>>(
        file->begin(), file->begin() + static_cast<long>(size));
  };
  std::string error;
  for (const std::size_t size : {std::size_t{0}, std::size_t{27}, std::size_t{200}}) {
    EXPECT_EQ(VorbisStream::OpenBytes(cut(size), kRate, &error), nullptr) << size << " bytes";
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
  // Half the file: what is there plays, and then the sound ends.
  std::unique_ptr<VorbisStream> stream =
      VorbisStream::OpenBytes(cut(file->size() / 2), kRate, &error);
  ASSERT_NE(stream, nullptr) << error;
  const std::vector<std::int16_t> once = ReadAll(*stream, 20 * kRate, 1024, false);
  EXPECT_GT(once.size(), 2u * kRate * kMixChannels);
  EXPECT_LT(once.size(), 8u * kRate * kMixChannels);
}

}  // namespace
}  // namespace platform::sdl
