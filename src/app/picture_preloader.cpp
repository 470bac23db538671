#include "app/picture_preloader.h"

#include <cstddef>

#include "app/scene_loader.h"
#include "gameplay/gameplay.h"
#include "menus/main_menu.h"
#include "platform/services.h"
#include "state/globals.h"

namespace app {

void PicturePreloader::Tick() {
  if (!scene_.gameplay || !scene_.mainMenu) return;
  const Gameplay& game = *scene_.gameplay;
  using State = GameplayClass::GameState;
  const auto prepareLevel = [&game](int32_t level) {
    const auto index =
        static_cast<std::size_t>(BackgroundIndexOf(level, game.backgroundImage.size()));
    if (index < game.backgroundImage.size()) {
      platform::renderer().Prepare(game.backgroundImage[index], game.backgroundRect.Get());
    }
  };
  switch (game.gameState) {
    // The board: the next level's, should this one be won; a defeat goes back to level 1,
    // whose background the menus get ready.
    case State::STOPPED:
    case State::RUNNING:
      prepareLevel(game.Level() + 1);
      break;
    // The level the game screen opens at next is the one saved.
    case State::HIDDEN:
    case State::VICTORY:
    case State::LOSE:
      prepareLevel(Globals::savedLevel);
      break;
    case State::PAUSED: {
      const MainMenu& menu = *scene_.mainMenu;
      if (!menu.backgroundImage.empty()) {
        platform::renderer().Prepare(menu.backgroundImage.front(), menu.background.Get());
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace app
