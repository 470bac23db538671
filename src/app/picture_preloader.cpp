#include "app/picture_preloader.h"

#include <cstddef>

#include "app/scene_loader.h"
#include "gameplay/gameplay.h"
#include "menus/main_menu.h"
#include "platform/gui/geometry_internal.h"
#include "platform/services.h"
#include "state/globals.h"

namespace app {

namespace {

// A background as the screens draw it: cropped at the sides to fill its rectangle.
void PrepareBackground(const platform::TexturePtr& picture, const GUIClass::Rectangle& place) {
  platform::gui_detail::Piece piece;
  if (!picture ||
      !platform::gui_detail::PlacePicture(place.Get(), picture->Width(), picture->Height(),
                                          platform::ScaleMode::ScaleAndCrop, &piece)) {
    return;
  }
  platform::renderer().Prepare(picture, piece.dest, piece.uv);
}

}  // namespace

void PicturePreloader::Tick() {
  if (!scene_.gameplay || !scene_.mainMenu) return;
  const Gameplay& game = *scene_.gameplay;
  using State = GameplayClass::GameState;
  const auto prepareLevel = [&game](int32_t level) {
    const auto index =
        static_cast<std::size_t>(BackgroundIndexOf(level, game.backgroundImage.size()));
    if (index < game.backgroundImage.size()) {
      PrepareBackground(game.backgroundImage[index], game.backgroundRect);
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
        PrepareBackground(menu.backgroundImage.front(), menu.background);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace app
