/*
 * Checks silent audio by the text it leaves: a trace shared by the music and effects players, and
 * the music player's own list of calls. The fixture loads three one-byte files as clips 0, 1 and
 * 2. The tests then drive the players and compare the lines with what would have been heard.
 */
#include "platform/dummy/silent_audio.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sqlite/store_test_support.h"

namespace platform {
namespace {

using Lines = std::vector<std::string>;

class SilentAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = temp.path();
    for (const char* name : {"menu.ogg", "click.wav", "lost.wav"}) {
      // The temporary stream closes at the end of this statement, so the byte is written before
      // LoadClip is called.
      std::ofstream(dir / name) << "x";
      std::string error;
      clips.push_back(audio.LoadClip((dir / name).string(), &error));
      ASSERT_TRUE(clips.back()) << error;
    }
  }
  store_test::TempDir temp;
  std::filesystem::path dir;
  // Declared before audio, which is given its address, so it is built first and outlives it.
  Trace trace;
  SilentAudio audio{&trace};
  std::vector<AudioClipPtr> clips;
};

TEST_F(SilentAudioTest, ClipsAreNumberedInLoadOrderAndMissingFilesRefused) {
  EXPECT_EQ(clips[1]->Name(), "click");
  std::string error;
  EXPECT_FALSE(audio.LoadClip((dir / "absent.wav").string(), &error));
  EXPECT_NE(error.find("absent.wav"), std::string::npos) << error;
  EXPECT_FALSE(audio.LoadClip(dir.string(), &error));  // a directory is no clip
  // Refused files take no number.
  std::ofstream(dir / "won.wav") << "x";
  // SetUp's clips took 0 to 2 and the two refused loads took nothing, so this one is 3.
  auto won = audio.LoadClip((dir / "won.wav").string(), &error);
  audio.Effects().SetClip(won);
  audio.Effects().Play();
  EXPECT_EQ(trace.Lines(), (Lines{"effect 3"}));
}

TEST_F(SilentAudioTest, PlayersTraceWhatAPlayerWouldHear) {
  SilentPlayer& music = audio.Music();
  SilentPlayer& effects = audio.Effects();
  music.Stop();  // nothing playing: nothing to hear
  music.SetClip(clips[0]);
  EXPECT_FALSE(music.IsPlaying());
  music.Play();
  EXPECT_TRUE(music.IsPlaying());
  effects.SetClip(clips[1]);
  effects.Play();
  effects.Play();  // a restart is heard again
  effects.Stop();
  music.Stop();
  EXPECT_FALSE(music.IsPlaying());
  music.Play();
  music.Pause();
  EXPECT_FALSE(music.IsPlaying());
  // The first Stop and the Pause add no line here, though the call list below has both;
  // effects.Stop() adds none either.
  EXPECT_EQ(trace.Lines(), (Lines{"music 0", "effect 1", "effect 1", "music stop", "music 0"}));
  EXPECT_EQ(music.Calls(), (Lines{"Stop", "SetClip 0", "Play", "Stop", "Play", "Pause"}));
}

TEST_F(SilentAudioTest, PlayerWithoutClipStaysSilent) {
  audio.Effects().Play();
  audio.Music().SetClip(nullptr);
  audio.Music().Play();
  EXPECT_FALSE(audio.Effects().IsPlaying());
  EXPECT_FALSE(audio.Music().IsPlaying());
  EXPECT_TRUE(trace.Lines().empty());
}

}  // namespace
}  // namespace platform
