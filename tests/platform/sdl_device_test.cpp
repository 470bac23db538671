#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/dummy/dummy_device.h"
#include "platform/sdl/sdl_device.h"

namespace platform::sdl {
namespace {

TEST(SystemLanguageTest, FirstLocaleDecidesByItsLanguageCode) {
  struct Case {
    const char* language;
    SystemLanguage expected;
  } cases[] = {
      {"pt", SystemLanguage::Portuguese},    {"pt_BR", SystemLanguage::Portuguese},
      {"PT-pt", SystemLanguage::Portuguese}, {"en", SystemLanguage::English},
      {"en_US", SystemLanguage::English},    {"es", SystemLanguage::Other},
      {"ptx", SystemLanguage::Other},        {"p", SystemLanguage::Other},
      {"", SystemLanguage::Other},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LanguageOfLocale(c.language), c.expected) << '"' << c.language << '"';
  }
}

TEST(SystemLanguageTest, DetectionReadsSdlsPreferredLocales) {
  struct Case {
    const char* locales;
    SystemLanguage expected;
  } cases[] = {
      {"pt_BR", SystemLanguage::Portuguese},
      {"en_GB,pt_PT", SystemLanguage::English},
      {"de_DE,pt_BR", SystemLanguage::Other},  // only the first counts
  };
  for (const Case& c : cases) {
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, c.locales);
    EXPECT_EQ(DetectSystemLanguage(), c.expected) << c.locales;
  }
  SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, nullptr);
}

TEST(DesktopDeviceTest, DealsTheSameNumbersAsTheHeadlessDeviceForASeed) {
  DesktopDevice desktop(1280, 720, 42, SystemLanguage::English);
  DummyDevice::Config config;
  config.seed = 42;
  DummyDevice headless(config, nullptr);
  for (int i = 0; i < 50; ++i) {
    ASSERT_EQ(desktop.RandomRange(0, 1000), headless.RandomRange(0, 1000)) << "draw " << i;
  }
  EXPECT_EQ(desktop.RandomRange(5, 5), 5);
}

TEST(DesktopDeviceTest, KeepsTheScreenAndMeasuresFrames) {
  DesktopDevice device(1920, 1080, 1, SystemLanguage::Portuguese);
  EXPECT_EQ(device.ScreenWidth(), 1920);
  EXPECT_EQ(device.ScreenHeight(), 1080);
  EXPECT_EQ(device.GetSystemLanguage(), SystemLanguage::Portuguese);
  EXPECT_FLOAT_EQ(device.DeltaTime(), 1.0f / 60.0f);  // before any frame was measured
  device.BeginFrame();
  device.BeginFrame();
  EXPECT_GE(device.DeltaTime(), 0.0f);
  EXPECT_FALSE(device.QuitRequested());
  device.Quit();
  EXPECT_TRUE(device.QuitRequested());
}

}  // namespace
}  // namespace platform::sdl
