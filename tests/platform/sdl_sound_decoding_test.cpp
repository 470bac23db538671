// Clips decoded into the mixer's layout: WAV converted once, Ogg streamed in blocks that join
// exactly, loops that run on without a seam, and cut files that end rather than crash.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/asset_file.h"
#include "platform/sdl/audio/vorbis_comment_check.h"
#include "platform/sdl/audio/vorbis_stream.h"
#include "platform/sdl/audio/wav_decoding.h"

namespace platform::sdl {
namespace {

constexpr int kRate = 22050;  // the mixer's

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

// A clip at any rate the check lets through is converted whole by SDL to the mixer's rate:
// its length there, and a steady value kept. (384 kHz once moved a resampler of ours past its
// input.)
TEST(WavDecodingTest, SamplesAreConvertedOnceToTheMixersLayoutAndRate) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> file;
    int left;
    int right;
    std::size_t frames;
  } cases[] = {
      // 8-bit samples are unsigned: 0xC0 is a quarter of full scale above the middle.
      {"8-bit mono at 8 kHz", Wav(1, 8000, 8, {0xC0}, 4000), 16384, 16384, 11025},
      {"16-bit mono at the mixer's rate", Wav(1, 22050, 16, {0x10, 0x27}, 11025), 10000, 10000,
       11025},
      {"16-bit stereo at 44.1 kHz", Wav(2, 44100, 16, {0xE8, 0x03, 0x18, 0xFC}, 22050), 1000, -1000,
       11025},
      {"16-bit stereo at 48 kHz", Wav(2, 48000, 16, {0xE8, 0x03, 0x18, 0xFC}, 48000), 1000, -1000,
       22050},
      {"24-bit mono at 96 kHz", Wav(1, 96000, 24, {0x00, 0x10, 0x27}, 96000), 10000, 10000, 22050},
      {"8-bit mono at 384 kHz, 5000 frames", Wav(1, 384000, 8, {0xC0}, 5000), 16384, 16384, 287},
      {"16-bit stereo at 384 kHz, a second", Wav(2, 384000, 16, {0xE8, 0x03, 0x18, 0xFC}, 384000),
       1000, -1000, 22050},
  };
  for (const Case& c : cases) {
    std::string error;
    const PcmPtr pcm = DecodeWav(c.file, kRate, &error);
    ASSERT_NE(pcm, nullptr) << c.name << ": " << error;
    const std::size_t frames = pcm->size() / kMixChannels;
    EXPECT_EQ(frames, c.frames) << c.name;
    // Away from the ends, where a resampler rings, a steady value stays what it was.
    for (std::size_t f = 100; f + 100 < frames; ++f) {
      ASSERT_NEAR((*pcm)[f * 2], c.left, 40) << c.name << " at frame " << f;
      ASSERT_NEAR((*pcm)[f * 2 + 1], c.right, 40) << c.name << " at frame " << f;
    }
  }
}

// What a clip decodes to is capped in bytes, not seconds: 599 frames at 1 Hz are a 644-byte
// file and would be 208 MB at the mixer's rate.
TEST(WavDecodingTest, AClipThatWouldDecodeToMoreThanTheCapIsRefusedInOneLine) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> file;
    bool decodes;
  } cases[] = {
      {"599 s at 1 Hz", Wav(1, 1, 8, {0xC0}, 599), false},
      {"200 s of 8-bit mono at 8 kHz", Wav(1, 8000, 8, {0xC0}, 8000 * 200), false},
      {"ten frames at 1 Hz", Wav(1, 1, 16, {0x10, 0x27}, 10), true},
      {"90 s at the mixer's rate", Wav(1, 22050, 16, {0x10, 0x27}, 22050 * 90), true},
  };
  for (const Case& c : cases) {
    std::string error;
    const PcmPtr pcm = DecodeWav(c.file, kRate, &error);
    EXPECT_EQ(pcm != nullptr, c.decodes) << c.name << ": " << error;
    if (pcm) {
      EXPECT_LE(pcm->size() * sizeof(std::int16_t), kMaxDecodedBytes) << c.name;
    } else {
      EXPECT_NE(error.find("MB"), std::string::npos) << c.name << ": " << error;
      EXPECT_EQ(error.find('\n'), std::string::npos) << c.name << ": " << error;
    }
  }
}

std::string TestSound(const std::string& name) {
  return std::string(RUNGS_TEST_SOURCE_DIR) + "/tests/platform/sounds/" + name;
}

// Each Ogg decoder the builds ship: libvorbisfile on the desktop, stb_vorbis in the browser.
struct Decoder {
  const char* name;
  const VorbisLibrary* library;
};

class VorbisStreamTest : public ::testing::TestWithParam<Decoder> {
 protected:
  const VorbisLibrary& Library() const { return *GetParam().library; }
};

std::string DecoderName(const ::testing::TestParamInfo<Decoder>& param) {
  return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Decoders, VorbisStreamTest,
                         ::testing::Values(Decoder{"Libvorbis", &kLibvorbis},
                                           Decoder{"StbVorbis", &kStbVorbis}),
                         DecoderName);

TEST_P(VorbisStreamTest, StreamedInSmallReadsItIsTheWholeDecodeAndItsLoopHasNoSeam) {
  const std::string path = Asset("descent_music.ogg");
  std::string error;
  std::unique_ptr<VorbisStream> stream =
      VorbisStream::OpenBytes(ReadFile(path), kRate, &error, Library());
  ASSERT_NE(stream, nullptr) << error;
  const std::vector<std::int16_t> whole = ReadAll(*stream, 60 * kRate, 60 * kRate, false);
  const std::size_t length = whole.size() / kMixChannels;
  // Ten seconds at the clips' rate, which is the mixer's.
  EXPECT_EQ(length, 10u * kRate);

  // From its file, in reads of a size that fits nothing.
  stream = VorbisStream::OpenFile(path, kRate, &error, Library());
  ASSERT_NE(stream, nullptr) << error;
  EXPECT_EQ(ReadAll(*stream, length + 5000, 777, false), whole);

  // Looping, the end runs straight into the start: the second time round is the first again,
  // frame for frame.
  stream = VorbisStream::OpenFile(path, kRate, &error, Library());
  ASSERT_NE(stream, nullptr) << error;
  const std::vector<std::int16_t> looped = ReadAll(*stream, 2 * length + 100, 1000, true);
  ASSERT_EQ(looped.size(), (2 * length + 100) * kMixChannels);
  EXPECT_LE(MaxStep(looped, length - 2000, length + 2000), MaxStep(whole, 0, length));
  EXPECT_TRUE(
      std::equal(whole.begin(), whole.end(), looped.begin() + static_cast<long>(whole.size())));
}

TEST_P(VorbisStreamTest, AFileCutShortIsRefusedInItsHeadersAndEndsEarlyInItsSamples) {
  const Bytes file = ReadFile(Asset("descent_music.ogg"));
  const auto cut = [&file](std::size_t size) {
    return std::make_shared<const std::vector<std::uint8_t>>(
        file->begin(), file->begin() + static_cast<long>(size));
  };
  std::string error;
  for (const std::size_t size : {std::size_t{0}, std::size_t{27}, std::size_t{200}}) {
    EXPECT_EQ(VorbisStream::OpenBytes(cut(size), kRate, &error, Library()), nullptr)
        << size << " bytes";
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
  // Half the file: what is there plays, and then the sound ends.
  std::unique_ptr<VorbisStream> stream =
      VorbisStream::OpenBytes(cut(file->size() / 2), kRate, &error, Library());
  ASSERT_NE(stream, nullptr) << error;
  const std::vector<std::int16_t> once = ReadAll(*stream, 20 * kRate, 1024, false);
  EXPECT_GT(once.size(), 2u * kRate * kMixChannels);
  EXPECT_LT(once.size(), 8u * kRate * kMixChannels);
}

// A stream the mixer cannot play as it is, refused when it opens with a line naming why,
// rather than played at the wrong speed or with the wrong channels.
TEST_P(VorbisStreamTest, AStreamOfAnotherRateIsRefusedWhenItOpens) {
  std::string error;
  EXPECT_EQ(VorbisStream::OpenFile(TestSound("rate_44100.ogg"), kRate, &error, Library()), nullptr);
  EXPECT_NE(error.find("44100 Hz"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// libvorbisfile reads every link of a chained stream and refuses one whose layout differs
// from the first; stb_vorbis reads the first link only, and so plays it alone.
TEST_P(VorbisStreamTest, AChainedStreamPlaysItsLinksOrIsRefusedWhenALinkDiffers) {
  std::string error;
  const bool everyLink = &Library() == &kLibvorbis;
  std::unique_ptr<VorbisStream> stream =
      VorbisStream::OpenFile(TestSound("chained.ogg"), kRate, &error, Library());
  ASSERT_NE(stream, nullptr) << error;
  // 0.3 s and then 0.2 s.
  const std::size_t first = kRate * 3 / 10;
  EXPECT_EQ(ReadAll(*stream, 5 * kRate, 512, false).size() / kMixChannels,
            everyLink ? first + kRate / 5 : first);

  stream = VorbisStream::OpenFile(TestSound("chained_other_layout.ogg"), kRate, &error, Library());
  if (everyLink) {
    EXPECT_EQ(stream, nullptr);
    EXPECT_NE(error.find("link 2"), std::string::npos) << error;
  } else {
    ASSERT_NE(stream, nullptr) << error;
    EXPECT_EQ(ReadAll(*stream, 5 * kRate, 512, false).size() / kMixChannels, first);
  }
}

// The browser's decoder against the desktop's, on the game's clips and on files of other
// layouts: the same number of frames, and the same sound within a rounding step or two.
TEST(VorbisDecodersTest, StbVorbisDecodesWhatLibvorbisfileDoes) {
  for (const std::string& path : {Asset("descent_music.ogg"), Asset("menu_music.ogg"),
                                  TestSound("stereo.ogg"), TestSound("six_channels.ogg")}) {
    std::string error;
    std::unique_ptr<VorbisStream> reference =
        VorbisStream::OpenFile(path, kRate, &error, kLibvorbis);
    ASSERT_NE(reference, nullptr) << path << ": " << error;
    std::unique_ptr<VorbisStream> stb = VorbisStream::OpenFile(path, kRate, &error, kStbVorbis);
    ASSERT_NE(stb, nullptr) << path << ": " << error;
    const std::vector<std::int16_t> expected = ReadAll(*reference, 120 * kRate, 1024, false);
    const std::vector<std::int16_t> got = ReadAll(*stb, 120 * kRate, 1024, false);
    ASSERT_EQ(got.size(), expected.size()) << path;
    int largest = 0;
    for (std::size_t i = 0; i < got.size(); ++i) {
      largest = std::max(largest, std::abs(got[i] - expected[i]));
    }
    EXPECT_LE(largest, 2) << path;
    // Left and right are the file's front pair, not one channel twice.
    if (path.find("stereo") != std::string::npos || path.find("six") != std::string::npos) {
      EXPECT_NE(MaxStep(expected, 0, expected.size() / kMixChannels), 0) << path;
      bool sidesDiffer = false;
      for (std::size_t f = 0; f < got.size() / kMixChannels && !sidesDiffer; ++f) {
        sidesDiffer = got[f * kMixChannels] != got[f * kMixChannels + 1];
      }
      EXPECT_TRUE(sidesDiffer) << path;
    }
  }
}

// Where a page's body starts, and where the next page does.
std::pair<std::size_t, std::size_t> Page(const std::vector<std::uint8_t>& file, std::size_t at) {
  const std::size_t segments = file[at + 26];
  std::size_t body = at + 27 + segments;
  std::size_t end = body;
  for (std::size_t s = 0; s < segments; ++s) end += file[at + 27 + s];
  return {body, end};
}

void PutU32(std::vector<std::uint8_t>& file, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    file[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// stb_vorbis trusts the lengths in a comment header: one past its packet had it write before
// its buffer or free pointers it never set. Such a header is refused before it reads it.
TEST(VorbisCommentCheckTest, ACommentHeaderWhoseLengthsRunPastItsPacketIsRefused) {
  const Bytes whole = ReadFile(TestSound("stereo.ogg"));
  const std::size_t comments = Page(*whole, Page(*whole, 0).second).first;
  const std::size_t vendor = comments + 7;
  const auto vendorLength = static_cast<std::size_t>((*whole)[vendor]);
  const std::size_t count = vendor + 4 + vendorLength;
  struct Case {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> damage;
    bool whole;
  } cases[] = {
      {"as encoded", [](std::vector<std::uint8_t>&) {}, true},
      {"a vendor past its packet", [&](auto& f) { PutU32(f, vendor, 0xFFFFFFFF); }, false},
      {"a vendor just past its packet", [&](auto& f) { PutU32(f, vendor, 4000); }, false},
      {"more comments than it holds", [&](auto& f) { PutU32(f, count, 0x40000000); }, false},
      {"a comment past its packet",
       [&](auto& f) {
         PutU32(f, count, 1);
         PutU32(f, count + 4, 0x7FFFFFFF);
       },
       false},
      {"cut in its comment header", [&](auto& f) { f.resize(comments + 9); }, false},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> file = *whole;
    c.damage(file);
    EXPECT_EQ(CheckVorbisComments(file.data(), file.size()).empty(), c.whole) << c.name;
    std::string error;
    const auto stream = VorbisStream::OpenBytes(
        std::make_shared<const std::vector<std::uint8_t>>(file), kRate, &error, kStbVorbis);
    EXPECT_EQ(stream != nullptr, c.whole) << c.name << ": " << error;
    if (!c.whole) {
      EXPECT_NE(error.find("comment header"), std::string::npos) << c.name << ": " << error;
    }
  }
}

}  // namespace
}  // namespace platform::sdl
