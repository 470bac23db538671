// Sound clips in whole PCM WAV files are decoded when first played; every other file is
// decoded, and judged, when loaded.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/sdl/wav_check.h"

namespace platform::sdl {
namespace {

// Writes the lowest byte first, as WAV headers store numbers: 22050 is 0x5622 and becomes the
// bytes 22 56 00 00.
std::string U32(std::uint32_t v) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
  return bytes;
}

std::string U16(std::uint16_t v) {
  return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

// The size field counts the body alone. An odd body gets a zero byte that the size leaves out, so
// that the next chunk starts at an even offset: "abc" has size 3 but takes 12 bytes with its
// header and padding.
std::string Chunk(const std::string& id, const std::string& body) {
  std::string chunk = id + U32(static_cast<std::uint32_t>(body.size())) + body;
  if (body.size() % 2 == 1) chunk += '\0';
  return chunk;
}

// "fmt " for 16-bit samples of `channels` at 22050 Hz, in format `tag` (1: PCM).
std::string Format(std::uint16_t channels, std::uint16_t tag = 1) {
  // Bytes of one frame, two for each channel: 2 in mono, 4 in stereo. The byte rate is this times
  // the sample rate.
  const std::uint16_t block = static_cast<std::uint16_t>(channels * 2);
  return Chunk("fmt ",
               U16(tag) + U16(channels) + U32(22050) + U32(22050u * block) + U16(block) + U16(16));
}

std::string Riff(const std::string& chunks) {
  // The RIFF size leaves out its own 8-byte header but counts "WAVE", hence the 4.
  return "RIFF" + U32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

class ClipDecodingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tests make no sound, whatever the machine has.
    if (const char* before = std::getenv("SDL_AUDIODRIVER")) driver_ = before;
    // Must come before the libraries are opened and an SdlAudio is made, because SDL reads the
    // variable when audio starts.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    ASSERT_TRUE(libraries_.Open(0, &error)) << error;
    std::string pattern = (std::filesystem::temp_directory_path() / "rungs-clips-XXXXXX").string();
    // mkdtemp replaces the X letters in place, so the pattern is a writable string and holds the
    // real folder name only after the call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    if (driver_) {
      setenv("SDL_AUDIODRIVER", driver_->c_str(), 1);
    } else {
      unsetenv("SDL_AUDIODRIVER");
    }
  }

  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = (dir_ / name).string();
    // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
    // before the path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  // Empty when the variable was not set, so that TearDown unsets it again instead of leaving it as
  // an empty string.
  std::optional<std::string> driver_;
  SdlLibraries libraries_;
  std::filesystem::path dir_;
};

TEST_F(ClipDecodingTest, OnlyWholePcmWavFilesPassTheCheck) {
  const std::string samples(4000, '\x10');
  const std::string whole = Riff(Format(1) + Chunk("data", samples));
  std::string shortOfItsSize = whole;
  // The data chunk still claims 4000 bytes, but only 3900 are left.
  shortOfItsSize.resize(whole.size() - 100);
  struct Case {
    const char* name;
    std::string bytes;
    bool waits;
  } cases[] = {
      {"whole", whole, true},
      {"stereo, after an odd-sized chunk",
       Riff(Format(2) + Chunk("LIST", "abc") + Chunk("data", samples)), true},
      {"cut short", shortOfItsSize, false},
      {"samples before the format", Riff(Chunk("data", samples) + Format(1)), false},
      {"no samples", Riff(Format(1)), false},
      {"half a stereo frame at the end", Riff(Format(2) + Chunk("data", samples + "ab")), false},
      {"floating point samples", Riff(Format(1, 3) + Chunk("data", samples)), false},
      {"not RIFF", "OggS" + samples, false},
  };
  for (const Case& c : cases) {
    // The check returns a reason, and an empty string means the file passed and its decoding can
    // wait. Each case overwrites the same file.
    EXPECT_EQ(CheckWavFile(Write("clip.wav", c.bytes)).empty(), c.waits) << c.name;
  }
  EXPECT_FALSE(CheckWavFile((dir_ / "missing.wav").string()).empty());
  EXPECT_FALSE(CheckWavFile(dir_.string()).empty()) << "a folder";
}

TEST_F(ClipDecodingTest, AClipIsDecodedWhenFirstPlayedAndAFailureIsSaidOnce) {
  std::vector<std::string> log;
  SdlAudio audio([&log](const std::string& line) { log.push_back(line); });
  ASSERT_TRUE(audio.Mixing());
  const std::string wav = Riff(Format(1) + Chunk("data", std::string(44100, '\0')));
  std::string error;
  AudioClipPtr kept = audio.LoadClip(Write("kept.wav", wav), &error);
  const std::string gonePath = Write("gone.wav", wav);
  AudioClipPtr gone = audio.LoadClip(gonePath, &error);
  ASSERT_TRUE(kept && gone) << error;
  // Removed after loading succeeded, so the loss can only come out when the clip is decoded.
  std::filesystem::remove(gonePath);

  audio.Effects().SetClip(kept);
  audio.Effects().Play();
  EXPECT_TRUE(audio.Effects().IsPlaying());
  EXPECT_NE(dynamic_cast<const SdlClip&>(*kept).Sound(Voice::Effects), nullptr);
  EXPECT_TRUE(log.empty());

  // Its file went away before it first played: silent, as without a mixer, and said once.
  for (int i = 0; i < 2; ++i) {
    // The second round finds the failure already known: the log still holds one line, and the
    // voice counts as playing both times.
    audio.Music().SetClip(gone);
    audio.Music().Play();
    EXPECT_TRUE(audio.Music().IsPlaying());
  }
  ASSERT_EQ(log.size(), 1u);
  // A match at position 0 tests for a prefix; the reason that follows it is left open.
  EXPECT_EQ(log[0].rfind("rungs: " + gonePath + ": cannot read the sound clip: ", 0), 0u) << log[0];
}

}  // namespace
}  // namespace platform::sdl
