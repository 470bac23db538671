/*
 * Checks how FontAdjust spreads three sizes of button and text fonts over a skin, depending on the
 * height of the installed device. AdjustAt is the common path: it installs a dummy device, fills
 * in the skin and fonts, runs Init and puts the former services back. The tests then read the
 * skin, or the state of the FontAdjust itself, after Init has returned.
 */
#include "layout/font_adjust.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dummy/dummy_device.h"
#include "platform/services.h"
#include "support/recording_renderer.h"

namespace {

using platform::FontPtr;
using platform::RecordingRenderer;

// Six separate font objects, so that comparing pointers tells both the size and the kind that was
// picked.
struct Fonts {
  FontPtr buttonSmall = RecordingRenderer::MakeFont("button-small", 10);
  FontPtr buttonMedium = RecordingRenderer::MakeFont("button-medium", 20);
  FontPtr button = RecordingRenderer::MakeFont("button-large", 30);
  FontPtr textSmall = RecordingRenderer::MakeFont("text-small", 11);
  FontPtr textMedium = RecordingRenderer::MakeFont("text-medium", 21);
  FontPtr text = RecordingRenderer::MakeFont("text-large", 31);
};

platform::Style Named(const std::string& name) {
  platform::Style style;
  style.name = name;
  return style;
}

// Runs FontAdjust's Init on a screen of the given height over `skin`.
void AdjustAt(int screenHeight, platform::Skin& skin, const Fonts& fonts, FontAdjust& adjust) {
  platform::DummyDevice::Config config;
  config.width = 1600;
  config.height = screenHeight;
  platform::DummyDevice device(config, nullptr);
  // The device lives only as long as this call, so the former services must be back before it
  // returns; otherwise the installed pointer would dangle.
  const platform::Services previous = platform::Installed();
  platform::Services services = previous;
  services.device = &device;
  platform::Install(services);

  // Skin and fonts have to be in place before Init, which does all its work in that one call.
  adjust.guiSkin = &skin;
  adjust.buttonFont = fonts.button;
  adjust.buttonMediumFont = fonts.buttonMedium;
  adjust.buttonSmallFont = fonts.buttonSmall;
  adjust.textFont = fonts.text;
  adjust.textMediumFont = fonts.textMedium;
  adjust.textSmallFont = fonts.textSmall;
  adjust.Init();
  platform::Install(previous);
}

TEST(FontAdjust, ScreenHeightPicksTheSizeClassWithTheBoundsInTheLowerClass) {
  const Fonts fonts;
  struct Case {
    int height;
    FontPtr button;
    FontPtr text;
  };
  // Each bound appears with the height just above it: 720 is still small and 721 medium, 1200
  // still medium and 1201 large.
  const Case cases[] = {
      {480, fonts.buttonSmall, fonts.textSmall},
      {720, fonts.buttonSmall, fonts.textSmall},
      {721, fonts.buttonMedium, fonts.textMedium},
      {1200, fonts.buttonMedium, fonts.textMedium},
      {1201, fonts.button, fonts.text},
      {2160, fonts.button, fonts.text},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("screen height " + std::to_string(c.height));
    // A fresh skin and a fresh FontAdjust per case, because Init destroys the object it ran on and
    // fonts left from the last case could hide a missing assignment.
    platform::Skin skin;
    FontAdjust adjust;
    AdjustAt(c.height, skin, fonts, adjust);
    EXPECT_EQ(skin.button.font, c.button);
    EXPECT_EQ(skin.box.font, c.button);
    EXPECT_EQ(skin.label.font, c.text);
  }
}

TEST(FontAdjust, CustomStylesTakeTheButtonFontAndTheSideLabelsTheTextFont) {
  const Fonts fonts;
  platform::Skin skin;
  // The lower-case "leftlabel" must get the button font: style names are matched with their exact
  // case.
  for (const char* name : {"RightLabel", "Title", "TabHover", "LeftLabel", "leftlabel"}) {
    skin.customStyles.push_back(Named(name));
  }
  FontAdjust adjust;
  // Height 900 lies between 721 and 1200, hence the medium fonts below.
  AdjustAt(900, skin, fonts, adjust);

  for (const platform::Style& style : skin.customStyles) {
    const bool sideLabel = style.name == "LeftLabel" || style.name == "RightLabel";
    EXPECT_EQ(style.font, sideLabel ? fonts.textMedium : fonts.buttonMedium) << style.name;
  }
  EXPECT_EQ(skin.customStyles.size(), 5u) << "no style is added";
}

TEST(FontAdjust, RemovesItselfAfterInit) {
  const Fonts fonts;
  platform::Skin skin;
  FontAdjust adjust;
  ASSERT_FALSE(adjust.Destroyed());
  AdjustAt(720, skin, fonts, adjust);
  EXPECT_TRUE(adjust.Destroyed());
}

}  // namespace
