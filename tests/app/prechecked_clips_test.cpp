#include "app/prechecked_clips.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/scene_loader.h"
#include "platform/dummy/silent_audio.h"
#include "support/recording_renderer.h"
#include "test_dir.h"

namespace {

const std::string kSmallScene = std::string(RUNGS_TEST_SOURCE_DIR) + "/tests/app/scenes/small";

// The silent audio, counting what it is asked to load.
class CountingAudio : public platform::SilentAudio {
 public:
  CountingAudio() : SilentAudio(nullptr) {}
  platform::AudioClipPtr LoadClip(const std::string& path, std::string* error) override {
    ++loads[path];
    return SilentAudio::LoadClip(path, error);
  }
  std::map<std::string, int> loads;
};

TEST(PrecheckedClips, HandsOutWhatTheAudioMadeOnceThenAsksAgain) {
  TestDir dir;
  const std::string there = dir.Write("there.wav", "");
  const std::string gone = dir.Path() + "/gone.wav";
  struct Case {
    const char* name;
    std::string path;
    bool checkedAhead;
  };
  const Case cases[] = {
      {"checked ahead, loads", there, true},
      {"checked ahead, refused", gone, true},
      {"not in the list, loads", there, false},
      {"not in the list, refused", gone, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CountingAudio reference;
    std::string referenceError;
    const platform::AudioClipPtr referenceClip = reference.LoadClip(c.path, &referenceError);
    const bool referenceLoads = referenceClip != nullptr;

    CountingAudio audio;
    app::PrecheckedClips clips(
        audio, c.checkedAhead ? std::vector<std::string>{c.path} : std::vector<std::string>{});
    while (clips.CheckNext()) {
    }
    const int aheadLoads = audio.loads[c.path];
    EXPECT_EQ(aheadLoads, c.checkedAhead ? 1 : 0);

    std::string error = "untouched";
    platform::AudioClipPtr clip = clips.LoadClip(c.path, &error);
    EXPECT_EQ(clip != nullptr, referenceLoads);
    if (referenceLoads) {
      EXPECT_EQ(clip->Name(), referenceClip->Name());
    } else {
      EXPECT_EQ(error, referenceError);
    }
    // Only a clip not checked ahead reaches the audio now.
    EXPECT_EQ(audio.loads[c.path], 1);
    // A second ask is the audio's again, as it would be without the list.
    clips.LoadClip(c.path, &error);
    EXPECT_EQ(audio.loads[c.path], 2);
  }
}

TEST(PrecheckedClips, CheckNextGoesThroughTheListOnce) {
  CountingAudio audio;
  app::PrecheckedClips clips(audio, {"a.wav", "b.wav", "c.wav"});
  EXPECT_TRUE(clips.CheckNext());
  EXPECT_TRUE(clips.CheckNext());
  EXPECT_FALSE(clips.CheckNext());
  EXPECT_FALSE(clips.CheckNext());
  EXPECT_EQ(audio.loads, (std::map<std::string, int>{{"a.wav", 1}, {"b.wav", 1}, {"c.wav", 1}}));
  app::PrecheckedClips none(audio, {});
  EXPECT_FALSE(none.CheckNext());
}

// The scene loaded over clips checked ahead is the scene loaded without: the same clips, and
// not one clip file opened while it loads.
TEST(PrecheckedClips, SceneLoadFindsEveryClipCheckedAhead) {
  const std::vector<std::string> files = app::ClipFilesUnder(kSmallScene);
  ASSERT_EQ(files.size(), 7u);
  CountingAudio audio;
  app::PrecheckedClips clips(audio, files);
  while (clips.CheckNext()) {
  }
  const std::map<std::string, int> ahead = audio.loads;
  platform::RecordingRenderer renderer{960, 640};
  app::LoadedScene loaded = app::LoadScene(
      {kSmallScene + "/scene.json", kSmallScene, app::kSystemFontDir}, renderer, clips);
  ASSERT_EQ(loaded.error, "");
  EXPECT_EQ(audio.loads, ahead);
  const auto& loadedClips = loaded.scene->audioManager->audioClip;
  ASSERT_EQ(loadedClips.size(), 7u);
  for (std::size_t i = 0; i < loadedClips.size(); ++i) {
    EXPECT_EQ(loadedClips[i]->Name(), "clip" + std::to_string(i));
    EXPECT_EQ(static_cast<platform::SilentClip&>(*loadedClips[i]).Index(), static_cast<int>(i));
  }
}

TEST(PrecheckedClips, ClipFilesAreTheOggAndWavFilesUnderTheFolder) {
  TestDir dir;
  std::filesystem::create_directories(dir.Path() + "/sounds/deep");
  for (const char* name : {"b.ogg", "sounds/a.WAV", "sounds/deep/c.ogg", "picture.png",
                           "sounds/notes.txt", "sounds/ogg"}) {
    dir.Write(name, "");
  }
  EXPECT_EQ(app::ClipFilesUnder(dir.Path()),
            (std::vector<std::string>{dir.Path() + "/b.ogg", dir.Path() + "/sounds/a.WAV",
                                      dir.Path() + "/sounds/deep/c.ogg"}));
  EXPECT_TRUE(app::ClipFilesUnder(dir.Path() + "/missing").empty());
}

}  // namespace
