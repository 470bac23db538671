// The music voice streams its clip (the game's Ogg music) and fades out when stopped.

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/audio/vorbis_stream.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_libraries.h"

namespace platform::sdl {
namespace {

constexpr int kOutputRate = AudioOutput::kRate;  // the mixer's rate, the device's too
constexpr double kPi = 3.14159265358979323846;

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* before = std::getenv(name)) saved_ = before;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (saved_) {
      setenv(name_.c_str(), saved_->c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> saved_;
};

void PutLe(std::ofstream& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// One second of a steady 440 Hz tone at half scale, 16-bit mono at 22050 Hz.
void WriteTone(const std::string& path) {
  constexpr std::uint32_t kRate = 22050;
  std::ofstream out(path, std::ios::binary);
  out << "RIFF";
  PutLe(out, 36 + kRate * 2, 4);
  out << "WAVEfmt ";
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);
  PutLe(out, 1, 2);
  PutLe(out, kRate, 4);
  PutLe(out, kRate * 2, 4);
  PutLe(out, 2, 2);
  PutLe(out, 16, 2);
  out << "data";
  PutLe(out, kRate * 2, 4);
  for (std::uint32_t i = 0; i < kRate; ++i) {
    const double v = 0.5 * std::sin(2 * kPi * 440.0 * i / kRate);
    PutLe(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767))), 2);
  }
}

// The RMS of every 10 ms of raw S16LE stereo output.
std::vector<double> Levels(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
  constexpr std::size_t kBlock = kOutputRate / 100;
  std::vector<double> levels;
  const std::size_t frames = bytes.size() / 4;
  for (std::size_t start = 0; start + kBlock <= frames; start += kBlock) {
    double sum = 0;
    for (std::size_t f = start; f < start + kBlock; ++f) {
      const auto* p = reinterpret_cast<const unsigned char*>(&bytes[f * 4]);
      const auto left = static_cast<std::int16_t>(p[0] | (p[1] << 8));
      sum += static_cast<double>(left) * left;
    }
    levels.push_back(std::sqrt(sum / kBlock) / 32768.0);
  }
  return levels;
}

class SdlMusicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "rungs-music-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  static std::string Asset(const std::string& name) {
    return std::string(RUNGS_TEST_SOURCE_DIR) + "/assets/sounds/" + name;
  }

  std::string dir_;
};

TEST_F(SdlMusicTest, TheGamesMusicStreamsFromItsFileAndNewMusicStartsAtOnceAfterAStop) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  SdlLibraries libraries;
  std::string error;
  ASSERT_TRUE(libraries.Open(0, &error)) << error;
  std::vector<std::string> log;
  SdlAudio audio([&log](const std::string& line) { log.push_back(line); });
  ASSERT_TRUE(audio.Mixing());
  AudioClipPtr menu = audio.LoadClip(Asset("menu_music.ogg"), &error);
  AudioClipPtr descent = audio.LoadClip(Asset("descent_music.ogg"), &error);
  AudioClipPtr click = audio.LoadClip(Asset("click.wav"), &error);
  ASSERT_TRUE(menu && descent && click) << error;

  // Ogg is decoded as it plays, for the music from its file and for an effect (the web's are
  // Ogg) from its bytes in memory; a WAV effect is decoded whole.
  const auto& descentClip = dynamic_cast<const SdlClip&>(*descent);
  EXPECT_NE(dynamic_cast<VorbisStream*>(descentClip.Sound(Voice::Music).get()), nullptr);
  EXPECT_NE(dynamic_cast<VorbisStream*>(descentClip.Sound(Voice::Effects).get()), nullptr);
  EXPECT_NE(
      dynamic_cast<PcmSound*>(dynamic_cast<const SdlClip&>(*click).Sound(Voice::Effects).get()),
      nullptr);

  AudioPlayer& music = audio.Music();
  music.SetLoop(true);
  music.SetClip(menu);
  music.Play();
  EXPECT_TRUE(music.IsPlaying());
  audio.Effects().SetClip(click);
  audio.Effects().Play();
  EXPECT_TRUE(audio.Effects().IsPlaying());
  EXPECT_TRUE(music.IsPlaying());

  // Stopped: no longer playing for the game at once, while the sound fades out; a second stop
  // changes nothing, and the next music starts straight away.
  music.Stop();
  EXPECT_FALSE(music.IsPlaying());
  music.Stop();
  EXPECT_FALSE(music.IsPlaying());
  music.SetClip(descent);
  music.Play();
  EXPECT_TRUE(music.IsPlaying());

  // Paused music is not playing; played again, it starts over.
  music.Pause();
  EXPECT_FALSE(music.IsPlaying());
  music.Stop();
  music.Play();
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(SdlMusicTest, StoppedMusicFadesOutOverAMomentWhileAStoppedEffectEndsAtOnce) {
  const std::string output = dir_ + "/output.raw";
  const std::string tone = dir_ + "/tone.wav";
  WriteTone(tone);
  {
    // The disk driver writes what the mixer makes, at the pace a sound card would take it.
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", output);
    SdlLibraries libraries;
    std::string error;
    ASSERT_TRUE(libraries.Open(0, &error)) << error;
    SdlAudio audio({});
    ASSERT_TRUE(audio.Mixing());
    AudioClipPtr clip = audio.LoadClip(tone, &error);
    ASSERT_TRUE(clip) << error;
    for (AudioPlayer* player : {&audio.Music(), &audio.Effects()}) {
      player->SetClip(clip);
      player->SetLoop(true);
      player->Play();
      SDL_Delay(300);
      player->Stop();
      SDL_Delay(500);
    }
  }
  const std::vector<double> levels = Levels(output);
  ASSERT_FALSE(levels.empty());
  const double steady = *std::max_element(levels.begin(), levels.end());
  ASSERT_GT(steady, 0.3);  // the tone was heard
  // Each stop is a run of blocks from full level down to silence; count the blocks between.
  std::vector<int> descents;
  int between = -1;
  for (std::size_t i = 1; i < levels.size(); ++i) {
    if (levels[i - 1] > 0.9 * steady && levels[i] <= 0.9 * steady) between = 0;
    if (between >= 0 && levels[i] < 0.01 * steady) {
      descents.push_back(between);
      between = -1;
    } else if (between >= 0) {
      ++between;
    }
  }
  ASSERT_EQ(descents.size(), 2u);
  // Music: a fade of about 200 ms (10 ms blocks); the effect: gone within one block.
  EXPECT_GE(descents[0], 10);
  EXPECT_LE(descents[0], 35);
  EXPECT_LE(descents[1], 1);
}

}  // namespace
}  // namespace platform::sdl
