/*
 * Checks how locale names become a system language and how the desktop device deals random
 * numbers, keeps its screen size and measures time. The environment is first turned into an
 * ordered list of locales, and the first one that is Portuguese or English then decides. The
 * variables are read through a lookup function passed in, so the tests don't touch the environment
 * of the process.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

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
    // The code before the separator must match as a whole, in either case: "PT-pt" is Portuguese,
    // while "ptx" and "p" are not.
    EXPECT_EQ(LanguageOfLocale(c.language), c.expected) << '"' << c.language << '"';
  }
}

TEST(SystemLanguageTest, TheFirstPortugueseOrEnglishLocaleOfTheEnvironmentWins) {
  using Environment = std::map<std::string, std::string>;
  struct Case {
    Environment environment;
    SystemLanguage expected;
  } cases[] = {
      {{}, SystemLanguage::Other},
      {{{"LANG", "pt_BR.UTF-8"}}, SystemLanguage::Portuguese},
      {{{"LC_MESSAGES", "pt_PT.UTF-8"}, {"LANG", "en_US.UTF-8"}}, SystemLanguage::Portuguese},
      {{{"LC_ALL", "pt_BR.UTF-8"}, {"LC_MESSAGES", "en_GB"}, {"LANG", "en_US"}},
       SystemLanguage::Portuguese},
      {{{"LC_ALL", "en_US.UTF-8"}, {"LANGUAGE", "pt_BR:pt"}}, SystemLanguage::English},
      {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "pt_BR"}}, SystemLanguage::Portuguese},
      // A locale of neither language hands over to the next one.
      {{{"LC_ALL", "C"}, {"LANG", "pt_BR.UTF-8"}}, SystemLanguage::Portuguese},
      {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "de:fr:pt_BR:en"}}, SystemLanguage::Portuguese},
      {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "::en_GB:pt"}}, SystemLanguage::English},
      {{{"LANG", "fr_FR.UTF-8"}, {"LANGUAGE", "fr:de"}}, SystemLanguage::Other},
      {{{"LANG", "POSIX"}}, SystemLanguage::Other},
  };
  for (const Case& c : cases) {
    // Gives null for a variable that is not set, as getenv does, which keeps it apart from one set
    // to an empty string. The pointer belongs to the map in the case, which outlives the call.
    const auto variable = [&c](const char* name) -> const char* {
      auto it = c.environment.find(name);
      return it == c.environment.end() ? nullptr : it->second.c_str();
    };
    std::string shown;
    for (const auto& [name, value] : c.environment) shown += name + "=" + value + " ";
    // With LANG "de_DE.UTF-8" and LANGUAGE "de:fr:pt_BR:en", the German and French entries are
    // passed over and pt_BR wins because it stands before en.
    EXPECT_EQ(LanguageOfLocales(LocalesOfEnvironment(variable)), c.expected) << shown;
  }
}

TEST(SystemLanguageTest, LanguageIsAListAndItsEmptyEntriesAreSkipped) {
  const auto variable = [](const char* name) -> const char* {
    if (std::string(name) == "LANGUAGE") return "pt_BR::en:";
    if (std::string(name) == "LANG") return "de_DE";
    return nullptr;
  };
  // LANG comes before the entries of LANGUAGE, and the empty entries between and after the colons
  // leave no gaps in the list.
  EXPECT_EQ(LocalesOfEnvironment(variable), (std::vector<std::string>{"de_DE", "pt_BR", "en"}));
}

TEST(DesktopDeviceTest, DealsTheSameNumbersAsTheHeadlessDeviceForASeed) {
  DesktopDevice desktop(1280, 720, 42, SystemLanguage::English);
  DummyDevice::Config config;
  config.seed = 42;
  DummyDevice headless(config, nullptr);
  for (int i = 0; i < 50; ++i) {
    // Stops at the first difference, since two sequences that have parted would only repeat the
    // failure.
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
  // The two calls may follow each other within one tick of the clock, so a time of zero is
  // accepted.
  EXPECT_GE(device.DeltaTime(), 0.0f);
  EXPECT_FALSE(device.QuitRequested());
  device.Quit();
  EXPECT_TRUE(device.QuitRequested());
}

}  // namespace
}  // namespace platform::sdl
