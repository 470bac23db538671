#include "layout/font_adjust.h"

#include "platform/services.h"

namespace {

// Screen heights up to these belong to the smaller class.
constexpr int kSmallMaxHeight = 720;
constexpr int kMediumMaxHeight = 1200;

struct FontPair {
  platform::FontPtr button;
  platform::FontPtr text;
};

void SetCustomStyleFont(platform::Skin& skin, const char* name, const platform::FontPtr& font) {
  for (platform::Style& style : skin.customStyles) {
    if (style.name == name) style.font = font;
  }
}

}  // namespace

void FontAdjust::Init() {
  if (guiSkin != nullptr) {
    const int height = platform::device().ScreenHeight();
    FontPair fonts{buttonFont, textFont};
    if (height <= kSmallMaxHeight) {
      fonts = {buttonSmallFont, textSmallFont};
    } else if (height <= kMediumMaxHeight) {
      fonts = {buttonMediumFont, textMediumFont};
    }
    platform::Skin& skin = *guiSkin;
    for (platform::Style& style : skin.customStyles) style.font = fonts.button;
    skin.button.font = fonts.button;
    skin.box.font = fonts.button;
    // The two side-aligned text styles are custom ones, so they take the text font last.
    skin.label.font = fonts.text;
    SetCustomStyleFont(skin, "LeftLabel", fonts.text);
    SetCustomStyleFont(skin, "RightLabel", fonts.text);
  }
  Destroy();
}
