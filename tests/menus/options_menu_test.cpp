/*
 * Plays the options screen through a test scene: taps pick options, and the tests compare
 * captions, sound and music traces, the Globals and the stored values. A choice changes Globals at
 * once, while the store is written when the screen is left, by the back key or the back button.
 * Mark is taken just before an action, so that the Since helpers report that action alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/test_scene.h"

namespace {

using HubTest = test_support::ScreensSceneTest;

// Differs from clip 1, so a trace can tell the group's own click from the clip played when sound
// comes back.
constexpr int kSoundGroupClip = 3;

class OptionsTest : public HubTest {
 protected:
  void Open() {
    Start();
    TapInBackground(mainMenu.optionsButton);
    ASSERT_TRUE(OptionsShown());
  }
  // Option 0 is yes and 1 is no for sound, music and vibration; for the language 0 is Portuguese
  // and 1 is English.
  void Choose(GUIClass::RadioGroup& group, int option) {
    TapInFrame(group.button[static_cast<std::size_t>(option)]);
  }
  std::vector<std::string> FlushesSince(std::size_t mark) const {
    std::vector<std::string> flushes;
    for (const std::string& line : TraceSince(mark)) {
      if (line.rfind("flush", 0) == 0) flushes.push_back(line);
    }
    return flushes;
  }
};

TEST_F(OptionsTest, ChoosingEnglishTranslatesEveryCaptionButTheLanguageNames) {
  memoryStore.SetInt("language", 0);
  Open();
  for (const char* text : {"OPÇÕES", "IDIOMA:", "EFEITOS SONOROS:", "MÚSICA:", "VIBRAÇÃO:", "SIM",
                           "NÃO", "PORTUGUÊS", "ENGLISH"}) {
    EXPECT_TRUE(Shows(text)) << text;
  }
  EXPECT_EQ(StyleOf("PORTUGUÊS"), "RadioOn");
  EXPECT_EQ(StyleOf("ENGLISH"), "RadioOff");

  const std::size_t mark = Mark();
  Choose(optionsMenu.language, 1);
  EXPECT_EQ(Globals::language, 1);
  for (const char* text : {"OPTIONS", "LANGUAGE:", "SOUND FX:", "MUSIC:", "VIBRATION:", "YES", "NO",
                           "PORTUGUÊS", "ENGLISH"}) {
    EXPECT_TRUE(Shows(text)) << text;
  }
  EXPECT_FALSE(Shows("IDIOMA:"));
  EXPECT_EQ(StyleOf("ENGLISH"), "RadioOn");
  EXPECT_EQ(EffectsSince(mark), std::vector<int>{1});
  EXPECT_EQ(StoredInt("language"), 0) << "stored only when the screen is left";
}

TEST_F(OptionsTest, SwitchingSoundOffPlaysTheGroupsClickAndOnPlaysClipOne) {
  optionsMenu.sound.audioIndex = kSoundGroupClip;
  Open();
  std::size_t mark = Mark();
  // The click is played under the old setting, so switching off is still heard. Switching on finds
  // the click muted, and clip 1 is played after the change instead.
  Choose(optionsMenu.sound, 1);
  EXPECT_FALSE(Globals::sound);
  EXPECT_EQ(EffectsSince(mark), std::vector<int>{kSoundGroupClip})
      << "the click sounds before the setting changes";

  mark = Mark();
  Choose(optionsMenu.sound, 0);
  EXPECT_TRUE(Globals::sound);
  EXPECT_EQ(EffectsSince(mark), std::vector<int>{1}) << "the group's own click was muted";
}

TEST_F(OptionsTest, SwitchingMusicStopsItAtOnceAndStartsTheMenuMusicAgain) {
  Open();
  std::size_t mark = Mark();
  Choose(optionsMenu.music, 1);
  EXPECT_FALSE(Globals::music);
  EXPECT_EQ(MusicSince(mark), std::vector<std::string>{"music stop"});

  mark = Mark();
  Choose(optionsMenu.music, 0);
  EXPECT_TRUE(Globals::music);
  EXPECT_EQ(MusicSince(mark), std::vector<std::string>{"music 0"});
  EXPECT_EQ(audio.Music().Calls().back(), "Play") << "from its beginning";
}

TEST_F(OptionsTest, VibrationOnlyChangesTheSetting) {
  Open();
  const std::size_t mark = Mark();
  Choose(optionsMenu.vibration, 1);
  EXPECT_FALSE(Globals::vibration);
  EXPECT_EQ(MusicSince(mark), std::vector<std::string>{});
  EXPECT_EQ(FlushesSince(mark), std::vector<std::string>{});
}

TEST(OptionsLeaving, BackKeyAndBackButtonStoreTheSameFourValues) {
  for (bool byKey : {true, false}) {
    SCOPED_TRACE(byKey ? "back key" : "back button");
    // A fresh scene for each way out, so the second pass cannot find values that the first one
    // stored.
    test_support::TestScene hub(test_support::TestScene::Layout::Screens);
    hub.Start();
    hub.TapInBackground(hub.mainMenu.optionsButton);
    hub.TapInFrame(hub.optionsMenu.language.button[0]);
    hub.TapInFrame(hub.optionsMenu.music.button[1]);
    hub.TapInFrame(hub.optionsMenu.vibration.button[1]);
    const std::size_t mark = hub.Mark();
    if (byKey) {
      hub.Back();
    } else {
      hub.Tap(hub.gameplay.menuButton);
    }
    EXPECT_TRUE(hub.MenuShown());
    EXPECT_FALSE(hub.OptionsShown());
    EXPECT_EQ(hub.EffectsSince(mark), std::vector<int>{1});
    // The whole line is compared, so one flush has to carry all four values, including the sound
    // setting of 1 that was not touched here.
    const std::vector<std::string> lines = hub.TraceSince(mark);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "flush language=0 music=0 sound=1 vibration=0"),
              lines.end());
    EXPECT_EQ(hub.StoredInt("language"), 0);
    EXPECT_FALSE(hub.optionsMenu.escape);
  }
}

TEST_F(OptionsTest, ABackKeyPressedOnAnotherScreenDoesNotLeaveTheOptionsLater) {
  Start();
  // This press comes before the options open; the extra frame below gives a remembered press the
  // chance to close them.
  Back();
  TapInBackground(mainMenu.optionsButton);
  Frame();
  EXPECT_TRUE(OptionsShown());
}

}  // namespace
