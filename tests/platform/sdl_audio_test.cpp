/*
 * Checks clip loading, the two players and the opening of the sound device, with SDL on its dummy
 * driver. The fixture opens the SDL libraries and writes a one-second WAV file into a fresh
 * directory; a test then builds an SdlAudio, loads the clip and drives the players. What SdlAudio
 * has to say goes to a log callback, whose lines are counted and matched. The environment picks
 * the driver, so a variable must be set before the SdlAudio that should see it.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_libraries.h"

namespace platform::sdl {
namespace {

// Writes a WAV file of `samples` 8-bit mono samples of silence at 8000 Hz.
void WriteWav(const std::string& path, std::uint32_t samples) {
  // Both writers put the low byte first, as RIFF needs, whatever the machine's byte order: 8000 is
  // 0x1F40 and goes out as 40 1F 00 00.
  auto u32 = [](std::ofstream& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [](std::ofstream& out, std::uint16_t v) {
    out.put(static_cast<char>(v & 0xFF));
    out.put(static_cast<char>(v >> 8));
  };
  std::ofstream out(path, std::ios::binary);
  out << "RIFF";
  // The RIFF size leaves out its own first 8 bytes: the 44-byte header gives 36, so 8000 samples
  // of one byte make 8036.
  u32(out, 36 + samples);
  out << "WAVEfmt ";
  u32(out, 16);
  u16(out, 1);  // PCM
  u16(out, 1);  // mono
  u32(out, 8000);
  u32(out, 8000);
  u16(out, 1);
  u16(out, 8);
  out << "data";
  u32(out, samples);
  // 8-bit PCM is unsigned, so silence is the middle value 0x80; zeros would be the lowest level.
  for (std::uint32_t i = 0; i < samples; ++i) out.put(static_cast<char>(0x80));
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  // The old value is copied before setenv, which may invalidate the pointer getenv gave. An unset
  // variable leaves saved_ empty, so the destructor can tell it from one set to an empty string.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* before = std::getenv(name)) saved_ = before;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (saved_) {
      setenv(name_.c_str(), saved_->c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
  }

 private:
  std::string name_;
  std::optional<std::string> saved_;
};

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(libraries_.Open(0, &error)) << error;
    // mkdtemp replaces the X's in place, so it needs a writable buffer, and pattern then holds the
    // name of the directory made.
    std::string pattern = (std::filesystem::temp_directory_path() / "rungs-audio-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    clipPath_ = dir_ + "/clip.wav";
    WriteWav(clipPath_, 8000);  // one second
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // Tests make no sound, whatever the machine has.
  ScopedEnv driver_{"SDL_AUDIODRIVER", "dummy"};
  // Declared after driver_, so it is destroyed first, while the dummy driver is still set.
  SdlLibraries libraries_;
  std::string dir_;
  std::string clipPath_;
};

TEST_F(SdlAudioTest, PlayersPlayPauseAndStopTheirClip) {
  std::vector<std::string> log;
  SdlAudio audio([&log](const std::string& line) { log.push_back(line); });
  ASSERT_TRUE(audio.Mixing());
  EXPECT_TRUE(log.empty());
  std::string error;
  AudioClipPtr clip = audio.LoadClip(clipPath_, &error);
  ASSERT_TRUE(clip) << error;

  for (AudioPlayer* player : {&audio.Effects(), &audio.Music()}) {
    EXPECT_FALSE(player->IsPlaying());
    player->Play();  // no clip yet
    EXPECT_FALSE(player->IsPlaying());
    player->SetClip(clip);
    player->SetLoop(true);
    player->Play();
    EXPECT_TRUE(player->IsPlaying());
    player->Pause();
    EXPECT_FALSE(player->IsPlaying());  // paused is not playing
    player->Play();
    EXPECT_TRUE(player->IsPlaying());
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
  }
  // The two players have voices of their own.
  audio.Effects().Play();
  audio.Music().Play();
  audio.Effects().Stop();
  EXPECT_TRUE(audio.Music().IsPlaying());
}

TEST_F(SdlAudioTest, ClipsThatCannotBeReadAreOneLineNamingTheFile) {
  SdlAudio audio({});
  const std::string garbage = dir_ + "/garbage.ogg";
  std::ofstream(garbage) << "not a sound";
  const std::string empty = dir_ + "/empty.ogg";
  // Braces matter: with parentheses this would declare a variable named empty instead of making a
  // file.
  std::ofstream{empty};
  const std::string folder = dir_ + "/folder.ogg";
  std::filesystem::create_directory(folder);
  for (const std::string& path :
       {dir_ + "/missing.wav", dir_ + "/missing.ogg", garbage, empty, folder}) {
    std::string error;
    EXPECT_EQ(audio.LoadClip(path, &error), nullptr);
    EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

TEST_F(SdlAudioTest, WithoutADeviceFallsBackToTheDummyDriverAndSaysSo) {
  ScopedEnv missing("SDL_AUDIODRIVER", "no-such-driver");
  std::vector<std::string> log;
  {
    SdlAudio audio([&log](const std::string& line) { log.push_back(line); });
    EXPECT_TRUE(audio.Mixing());
    std::string error;
    EXPECT_TRUE(audio.LoadClip(clipPath_, &error)) << error;
  }
  // Counted once audio is gone, so the single line stands for its whole life, loading and shutdown
  // included.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].rfind("rungs: no audio device (", 0), 0u) << log[0];
  EXPECT_NE(log[0].find("): playing silently"), std::string::npos) << log[0];
}

// A browser's device waits for the first touch: a clip played before it waits at its start,
// and sounds to its end once the device is open. Without sound at all it is said once.
TEST_F(SdlAudioTest, ADeviceOpenedLaterPlaysWhatWaitedFromItsStart) {
  const auto playsOutWithin = [](const AudioPlayer& player, int ms) {
    for (int waited = 0; waited < ms && player.IsPlaying(); waited += 10) SDL_Delay(10);
    return !player.IsPlaying();
  };
  std::vector<std::string> log;
  {
    SdlAudio audio([&log](const std::string& line) { log.push_back(line); }, true);
    ASSERT_TRUE(audio.Mixing());
    std::string error;
    AudioClipPtr clip = audio.LoadClip(clipPath_, &error);  // one second
    ASSERT_TRUE(clip) << error;
    audio.Effects().SetClip(clip);
    audio.Effects().Play();
    // 1500 ms is longer than the 1000 ms clip, so a player that had been mixed would have finished
    // by now.
    EXPECT_FALSE(playsOutWithin(audio.Effects(), 1500)) << "mixed before the device opened";
    audio.OpenDevice();
    audio.OpenDevice();  // once only
    EXPECT_TRUE(playsOutWithin(audio.Effects(), 5000));
    EXPECT_TRUE(log.empty()) << log.front();
  }
  // The subsystem is down again: the next start chooses its driver anew.
  ScopedEnv missing("SDL_AUDIODRIVER", "no-such-driver");
  // A late opening that fails ends with Mixing false, unlike the immediate start in the test
  // above, which goes on mixing silently.
  SdlAudio silent([&log](const std::string& line) { log.push_back(line); }, true);
  silent.OpenDevice();
  EXPECT_FALSE(silent.Mixing());
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].rfind("rungs: no audio device (", 0), 0u) << log[0];
}

TEST(SilentPlayerTest, KeepsThePlayingStateWithoutAMixer) {
  SdlPlayer player(nullptr, Voice::Music);
  player.Play();
  EXPECT_FALSE(player.IsPlaying());
  // With null for the mixer and in the clip, IsPlaying can rest on nothing but the calls made and
  // whether a clip is set.
  player.SetClip(std::make_shared<SdlClip>("menu", AudioOutput::kRate, nullptr));
  player.Play();
  EXPECT_TRUE(player.IsPlaying());
  player.Pause();
  EXPECT_FALSE(player.IsPlaying());
  player.Play();
  player.SetClip(nullptr);  // a new clip stops the old one
  EXPECT_FALSE(player.IsPlaying());
}

}  // namespace
}  // namespace platform::sdl
