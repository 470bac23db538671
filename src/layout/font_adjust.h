#pragma once

#include "platform/component.h"
#include "platform/font.h"
#include "platform/gui/style.h"

// Picks the skin's fonts from the screen height once at start-up, then removes itself.
class FontAdjust : public platform::Component {
 public:
  platform::Skin* guiSkin = nullptr;
  // Large for tall screens, medium, small.
  platform::FontPtr buttonFont;
  platform::FontPtr buttonMediumFont;
  platform::FontPtr buttonSmallFont;
  platform::FontPtr textFont;
  platform::FontPtr textMediumFont;
  platform::FontPtr textSmallFont;

  void Init() override;

 private:
  friend struct FontAdjustTestPeer;
};
