#include "menus/framed_screen.h"

#include "gameplay/gameplay.h"
#include "platform/gui/gui.h"
#include "platform/services.h"

void FramedScreen::Tick() {
  if (Visible() && mainMenu->BackPressed()) escape = true;
}

void FramedScreen::BeginFrame(const std::string& title) {
  mainMenu->DrawScreenFrame(title);
  platform::gui().BeginGroup(mainMenu->aspectRect.Get());
}

bool FramedScreen::EndFrame() {
  platform::gui().EndGroup();
  // The game screen's menu button stands in the same corner and serves as the back button.
  return mainMenu->gameplay->menuButton.DrawButton("") || escape;
}
