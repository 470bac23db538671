// The shipped skin: every style the game and the scene name is there, and every text style
// reads against what it is drawn on.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "layout_session.h"

namespace {

// Relative luminance of a colour with channels 0..1 (sRGB).
float Luminance(const ColorRGBA& c) {
  auto linear = [](float v) {
    return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float Contrast(const ColorRGBA& a, const ColorRGBA& b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The colours a text of the picture's middle is seen on: the face of a button or badge.
std::vector<ColorRGBA> Middle(const platform::Texture& picture) {
  return {picture.GetPixel(picture.Width() / 2, picture.Height() / 2)};
}

// A grid of samples over a whole background picture.
std::vector<ColorRGBA> Samples(const platform::Texture& picture) {
  std::vector<ColorRGBA> colours;
  for (int i = 1; i < 12; ++i) {
    for (int j = 1; j < 12; ++j) {
      colours.push_back(picture.GetPixel(picture.Width() * i / 12, picture.Height() * j / 12));
    }
  }
  return colours;
}

class SkinTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    laid_ = LaidOutScene::Open(960, 640, &error);
    ASSERT_TRUE(laid_) << error;
  }

  const platform::Skin& Skin() const { return *laid_->Scene().skin; }
  const std::string& StyleOf(const std::string& path) const {
    return laid_->Scene().rectangles.Find(path)->rectangle->style;
  }

  std::unique_ptr<LaidOutScene> laid_;
};

// The font choice gives the side labels the text font by name; a misspelt one would keep the
// bold button font and stand out from the other labels.
TEST_F(SkinTest, SideLabelsTakeTheTextFont) {
  ASSERT_TRUE(laid_);
  for (const char* name : {"LeftLabel", "RightLabel"}) {
    const platform::Style* style = Skin().TryFind(name);
    ASSERT_NE(style, nullptr) << "the skin has no style " << name;
    EXPECT_EQ(style->font, Skin().label.font) << name;
  }
}

// Text in the regular text font needs more contrast than the bold button font.
TEST_F(SkinTest, EveryTextStyleReadsOnWhatItIsDrawnOn) {
  ASSERT_TRUE(laid_);
  // Styles drawn with an empty caption only: pictures and panels.
  std::set<std::string> textless;
  for (const char* path :
       {"gameplay.menuButton", "gameplay.playButton", "help.helpButton", "help.closeButton",
        "help.window", "messageBox.window", "messageDialog.window"}) {
    textless.insert(StyleOf(path));
  }
  // The dim behind the message windows.
  textless.insert("Dim");
  const std::set<std::string> regular = {"Label", "LeftLabel", "RightLabel"};
  // Where the styles without a picture of their own are drawn.
  const platform::Style* panel = Skin().TryFind(StyleOf("help.window"));
  ASSERT_TRUE(panel && panel->normal.background);
  const std::vector<ColorRGBA> onPanel = Middle(*panel->normal.background);
  const std::vector<ColorRGBA> onScreenBackground =
      Samples(*laid_->Scene().mainMenu->backgroundImage.at(1));
  const std::set<std::string> overScreenBackground = {StyleOf("mainMenu.titleButton"),
                                                      StyleOf("optionsMenu.language.label")};

  std::vector<const platform::Style*> styles = {&Skin().label, &Skin().button, &Skin().box};
  for (const platform::Style& s : Skin().customStyles) styles.push_back(&s);
  for (const platform::Style* style : styles) {
    if (textless.count(style->name)) continue;
    const float needed = regular.count(style->name) ? 4.5f : 3.0f;
    for (const platform::StyleState* state : {&style->normal, &style->hover, &style->active}) {
      const platform::TexturePtr& picture =
          state->background ? state->background : style->normal.background;
      const std::vector<ColorRGBA> behind =
          picture ? Middle(*picture)
                  : (overScreenBackground.count(style->name) ? onScreenBackground : onPanel);
      for (const ColorRGBA& colour : behind) {
        EXPECT_GE(Contrast(state->textColor, colour), needed)
            << style->name << ": text (" << state->textColor.r << ", " << state->textColor.g << ", "
            << state->textColor.b << ") on (" << colour.r << ", " << colour.g << ", " << colour.b
            << ")";
      }
    }
  }
}

}  // namespace
