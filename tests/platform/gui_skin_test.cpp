/*
 * Exercises style lookup in a skin and what happens when a style or a font is missing. Lookups
 * return styles by reference, so the tests compare addresses to prove which object was found.
 * Complaints go to the installed device or, without one, to standard error, and are expected once
 * per name. The installed services are shared by the whole process, so a test that replaces them
 * puts the earlier ones back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gui/gui.h"
#include "platform/gui/style.h"
#include "platform/services.h"
#include "support/recording_renderer.h"

namespace platform {
namespace {

// Does nothing but collect log lines. The remaining overrides return fixed values because the
// interface demands them.
class LogDevice : public Device {
 public:
  int ScreenWidth() const override { return 0; }
  int ScreenHeight() const override { return 0; }
  float DeltaTime() const override { return 0.0f; }
  int RandomRange(int min, int) override { return min; }
  void Vibrate() override {}
  SystemLanguage GetSystemLanguage() const override { return SystemLanguage::English; }
  void Quit() override {}
  bool QuitRequested() const override { return false; }
  void Log(const std::string& line) override { lines.push_back(line); }

  std::vector<std::string> lines;
};

// Installs a device that keeps the log lines, for one test.
class SkinLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Installed();
    // Starting from a copy keeps the other services installed and swaps the device alone.
    Services services = saved_;
    services.device = &device;
    Install(services);
  }
  void TearDown() override { Install(saved_); }

  LogDevice device;

 private:
  Services saved_;
};

Style Named(const std::string& name) {
  Style style;
  style.name = name;
  return style;
}

TEST(Skin, FindsBuiltInsByEitherCaseAndCustomStylesByExactName) {
  Skin skin;
  // The custom style "label" is bait: the built-in must win, so the table below expects skin.label
  // for that name.
  skin.customStyles = {Named("LeftLabel"), Named("Tab"), Named("label")};
  struct Case {
    const char* name;
    const Style* expected;
  };
  const Case cases[] = {
      {"Label", &skin.label},
      {"label", &skin.label},
      {"Button", &skin.button},
      {"button", &skin.button},
      {"Box", &skin.box},
      {"box", &skin.box},
      {"LeftLabel", &skin.customStyles[0]},
      {"Tab", &skin.customStyles[1]},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(skin.TryFind(c.name), c.expected) << c.name;
    EXPECT_EQ(&skin.Find(c.name), c.expected) << c.name;
  }
  // Either case means the two spellings in the table, not a case-blind search: all capitals fail,
  // and a custom name must match letter for letter.
  EXPECT_EQ(skin.TryFind("leftlabel"), nullptr);
  EXPECT_EQ(skin.TryFind("LABEL"), nullptr);
}

TEST_F(SkinLogTest, UnknownNameGivesVisibleFallbackAndLogsOncePerName) {
  Skin skin;
  Style& first = skin.Find("RightLabel");
  Style& again = skin.Find("RightLabel");
  // A second unknown name must log again; the repeated "RightLabel" must not. That makes two lines
  // for three lookups.
  skin.Find("Shiny");
  EXPECT_EQ(&first, &again);
  EXPECT_NE(&first, &skin.label);
  // Text with zero alpha would hide the missing style on screen.
  EXPECT_GT(first.normal.textColor.a, 0.0f);
  ASSERT_EQ(device.lines.size(), 2u);
  EXPECT_NE(device.lines[0].find("\"RightLabel\""), std::string::npos) << device.lines[0];
  EXPECT_NE(device.lines[1].find("\"Shiny\""), std::string::npos) << device.lines[1];
}

TEST(Skin, LogsToStandardErrorWithoutDevice) {
  Services saved = Installed();
  Services none = saved;
  none.device = nullptr;
  Install(none);
  Skin skin;
  testing::internal::CaptureStderr();
  skin.Find("Nowhere");
  skin.Find("Nowhere");
  const std::string err = testing::internal::GetCapturedStderr();
  // Put back before the checks, so later tests never meet the missing device.
  Install(saved);
  // Counting newlines proves that two lookups wrote one line.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("\"Nowhere\""), std::string::npos) << err;
}

TEST_F(SkinLogTest, StyleWithoutAnyFontDrawsBackgroundButNoTextAndSaysSoOnce) {
  RecordingRenderer renderer(100, 100);
  Gui gui(renderer);
  Skin skin;  // no default font
  gui.SetSkin(&skin);
  Style plain = Named("Plain");
  plain.normal.background = renderer.CreateTexture(1, 1, PixelFormat::RGBA8, FilterMode::Point);
  // Two repaints separate what happens per frame from what happens once: two background draws, but
  // one log line.
  for (int frame = 0; frame < 2; ++frame) {
    gui.BeginEvent(GuiEventType::Repaint, {});
    gui.Label({0, 0, 50, 20}, "hello", plain);
    gui.EndEvent();
  }
  ASSERT_EQ(renderer.Draws().size(), 2u);
  EXPECT_EQ(renderer.Draws()[0].kind, RecordedDraw::Kind::Texture);
  EXPECT_TRUE(gui.LastRepaintTexts().empty());
  ASSERT_EQ(device.lines.size(), 1u);
  EXPECT_NE(device.lines[0].find("\"Plain\""), std::string::npos) << device.lines[0];
}

TEST(Skin, GuiFindStyleUsesCurrentSkinAndDefaultsWhenNoneSet) {
  RecordingRenderer renderer(100, 100);
  Gui gui(renderer);
  ASSERT_NE(gui.CurrentSkin(), nullptr);
  Skin skin;
  skin.customStyles = {Named("Tab")};
  gui.SetSkin(&skin);
  EXPECT_EQ(&gui.FindStyle("Tab"), &skin.customStyles[0]);
  // Passing null selects the default skin again, so a current skin is there even after a reset.
  gui.SetSkin(nullptr);
  EXPECT_NE(gui.CurrentSkin(), nullptr);
  EXPECT_NE(gui.CurrentSkin(), &skin);
}

}  // namespace
}  // namespace platform
