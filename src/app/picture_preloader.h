#pragma once

#include "platform/component.h"

namespace app {

struct Scene;

// Asks the renderer to get ready the large pictures the next screen draws first, while the
// present one shows, so that no frame has to read and stretch them: the next level's
// background while a level is played, the background of the level the game screen opens at
// from the menus and the messages, the shop's and the options' from the main menu, the main
// menu's from them, from the pause question and for the first frame. Draws nothing.
class PicturePreloader : public platform::Component {
 public:
  explicit PicturePreloader(const Scene& scene) : scene_(scene) {}
  // The main menu's background, where the game opens, over the whole screen: called as soon
  // as the scene is loaded, so that it is read while the store opens and the screens are laid
  // out. The first frame takes it as laid out, and waits for it.
  static void PrepareOpeningScreen(const Scene& scene);
  void Tick() override;

 private:
  bool MenuScreenShown() const;
  const Scene& scene_;
  bool started_ = false;
};

}  // namespace app
