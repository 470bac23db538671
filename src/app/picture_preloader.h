#pragma once

#include "platform/component.h"

namespace app {

struct Scene;

// Asks the renderer to get ready the large pictures the next screen draws first, while the
// present one shows, so that no frame has to read and stretch them: the next level's
// background while a level is played, the background of the level the game screen opens at
// from the menus and the messages, the main menu's from the pause question and for the first
// frame. Draws nothing.
class PicturePreloader : public platform::Component {
 public:
  explicit PicturePreloader(const Scene& scene) : scene_(scene) {}
  void Tick() override;

 private:
  const Scene& scene_;
  bool started_ = false;
};

}  // namespace app
