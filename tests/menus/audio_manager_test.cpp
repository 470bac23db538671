/*
 * Checks when AudioManager lets a clip reach the effects or the music player, judged by the call
 * logs the silent players keep. Globals::sound and Globals::music decide whether something may
 * start, and music also waits until its player is idle. A player set on the manager takes
 * precedence over the one in the installed platform services; the table tests use that to give
 * each case an empty log, while the others go through the fixture's platform players.
 */
#include "menus/audio_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/dummy/silent_audio.h"
#include "platform/services.h"
#include "state/globals.h"

namespace {

using Calls = std::vector<std::string>;

class AudioManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = {Globals::sound, Globals::music};
    previous_ = platform::Installed();
    // Starts from a copy of the installed services, so only the audio entry differs while a test
    // runs.
    platform::Services services = previous_;
    services.audio = &audio;
    platform::Install(services);
    // Seven clips make 0 to 6 the valid indices and 7 the first one past the end. The number given
    // to a clip is the one its "SetClip" entry shows.
    for (int i = 0; i < 7; ++i) {
      manager.audioClip.push_back(
          std::make_shared<platform::SilentClip>("clip" + std::to_string(i), i));
    }
  }
  void TearDown() override {
    platform::Install(previous_);
    Globals::sound = saved_.first;
    Globals::music = saved_.second;
  }

  const Calls& Effects() { return audio.Effects().Calls(); }
  const Calls& Music() { return audio.Music().Calls(); }

  platform::SilentAudio audio{nullptr};
  AudioManager manager;

 private:
  std::pair<bool, bool> saved_;
  platform::Services previous_;
};

TEST_F(AudioManagerTest, EffectsPlayOnlyWhileSoundIsOnAndTheIndexNamesAClip) {
  struct Case {
    const char* name;
    bool sound;
    int index;
    Calls effects;
  };
  const Case cases[] = {
      {"sound on", true, 3, {"SetClip 3", "Play"}},
      {"sound off", false, 3, {}},
      {"negative index", true, -1, {}},
      {"index past the clips", true, 7, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new player per case starts with an empty log, so each expectation lists only the calls of
    // that case.
    platform::SilentAudio fresh(nullptr);
    manager.audioSource = &fresh.Effects();
    Globals::sound = c.sound;
    manager.PlayAudio(c.index);
    EXPECT_EQ(fresh.Effects().Calls(), c.effects);
  }
  // The platform's players must have stayed untouched, as the manager had an effects player of its
  // own in each case.
  EXPECT_TRUE(Effects().empty());
  EXPECT_TRUE(Music().empty());
}

TEST_F(AudioManagerTest, MusicStartsOnlyWhenOnAndNothingIsPlaying) {
  struct Case {
    const char* name;
    bool music;
    bool alreadyPlaying;
    int index;
    Calls added;
  };
  const Case cases[] = {
      {"music on, player idle", true, false, 0, {"SetClip 0", "Play"}},
      {"music off", false, false, 0, {}},
      // The descent music must not replace the menu music still sounding.
      {"another clip still playing", true, true, 6, {}},
      {"index past the clips", true, false, 9, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::SilentAudio fresh(nullptr);
    manager.musicSource = &fresh.Music();
    if (c.alreadyPlaying) {
      fresh.Music().SetClip(manager.audioClip[0]);
      fresh.Music().Play();
    }
    // Preparing a sounding player logs "SetClip 0" and "Play" itself; remembering the length lets
    // the check look only at what PlayMusic added.
    const size_t before = fresh.Music().Calls().size();
    Globals::music = c.music;
    manager.PlayMusic(c.index);
    const Calls& calls = fresh.Music().Calls();
    EXPECT_EQ(Calls(calls.begin() + static_cast<long>(before), calls.end()), c.added);
  }
}

TEST_F(AudioManagerTest, ANewEffectCutsOffTheOneSoundingAndTheSameOneRestarts) {
  Globals::sound = true;
  manager.PlayAudio(2);
  manager.PlayAudio(1);
  manager.PlayAudio(1);
  // Unlike music, effects do not wait for an idle player. The clip is set again even when it is
  // the same one, so the second request for clip 1 starts it over.
  EXPECT_EQ(Effects(), (Calls{"SetClip 2", "Play", "SetClip 1", "Play", "SetClip 1", "Play"}));
  EXPECT_TRUE(Music().empty());
}

TEST_F(AudioManagerTest, TurningSoundOffLeavesTheSoundingEffectAlone) {
  Globals::sound = true;
  manager.PlayAudio(4);
  // The flag is only consulted when an effect is asked for, so switching it off blocks clip 1 but
  // sends no stop for clip 4.
  Globals::sound = false;
  manager.PlayAudio(1);
  EXPECT_EQ(Effects(), (Calls{"SetClip 4", "Play"}));
  EXPECT_TRUE(audio.Effects().IsPlaying());
}

TEST_F(AudioManagerTest, StopAndPauseReachTheMusicPlayerWhateverTheSetting) {
  Globals::music = true;
  manager.PlayMusic(0);
  // Switched off before the calls below, to show that pausing and stopping do not look at the
  // flag.
  Globals::music = false;
  manager.PauseMusic();
  manager.StopMusic();
  EXPECT_FALSE(audio.Music().IsPlaying());
  EXPECT_TRUE(Effects().empty());
  // Stopped, the player takes other music at once.
  Globals::music = true;
  // Starts only because StopMusic left the player idle; were clip 0 still sounding, this request
  // would be dropped.
  manager.PlayMusic(6);
  EXPECT_EQ(Music(), (Calls{"SetClip 0", "Play", "Pause", "Stop", "SetClip 6", "Play"}));
}

TEST_F(AudioManagerTest, PlayersOfItsOwnTakePrecedenceOverThePlatformPlayers) {
  platform::SilentAudio own(nullptr);
  manager.audioSource = &own.Effects();
  manager.musicSource = &own.Music();
  Globals::sound = true;
  Globals::music = true;
  manager.PlayAudio(5);
  manager.PlayMusic(0);
  EXPECT_EQ(own.Effects().Calls(), (Calls{"SetClip 5", "Play"}));
  EXPECT_EQ(own.Music().Calls(), (Calls{"SetClip 0", "Play"}));
  EXPECT_TRUE(Effects().empty());
  EXPECT_TRUE(Music().empty());
}

}  // namespace
