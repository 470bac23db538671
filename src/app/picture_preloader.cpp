#include "app/picture_preloader.h"

#include <cstddef>

#include "app/scene_loader.h"
#include "gameplay/gameplay.h"
#include "menus/main_menu.h"
#include "menus/options_menu.h"
#include "menus/package_menu.h"
#include "platform/gui/geometry_internal.h"
#include "platform/services.h"
#include "state/globals.h"

namespace app {

namespace {

// A background as the screens draw it: cropped at the sides to fill `place`.
void PrepareBackground(const platform::TexturePtr& picture, const RectF& place) {
  platform::gui_detail::Piece piece;
  if (!picture || !platform::gui_detail::PlacePicture(place, picture->Width(), picture->Height(),
                                                      platform::ScaleMode::ScaleAndCrop, &piece)) {
    return;
  }
  platform::renderer().Prepare(picture, piece.dest, piece.uv);
}

void PrepareBackground(const platform::TexturePtr& picture, const GUIClass::Rectangle& place) {
  PrepareBackground(picture, place.Get());
}

// A picture read ahead at its own size: its file, not a stretch of it.
void ReadAhead(const platform::TexturePtr& picture) {
  if (!picture) return;
  const RectF own{0.0f, 0.0f, static_cast<float>(picture->Width()),
                  static_cast<float>(picture->Height())};
  platform::renderer().Prepare(picture, own, {0.0f, 0.0f, 1.0f, 1.0f});
}

// The faces the heads on the board put on when they reach their bodies.
void ReadEndingFaces(const Gameplay& game) {
  for (const GameplayClass::LineDrawnHeader& column : game.lineDrawnHeader) {
    const auto index = static_cast<std::size_t>(column.head.character);
    if (column.head.character < 0 || index >= game.character.size()) continue;
    ReadAhead(game.character[index].correctHead);
    ReadAhead(game.character[index].wrongHead);
  }
}

}  // namespace

void PicturePreloader::PrepareOpeningScreen(const Scene& scene) {
  if (!scene.mainMenu || scene.mainMenu->backgroundImage.empty()) return;
  const platform::Renderer& renderer = platform::renderer();
  const RectF screen{0.0f, 0.0f, static_cast<float>(renderer.ScreenWidth()),
                     static_cast<float>(renderer.ScreenHeight())};
  PrepareBackground(scene.mainMenu->backgroundImage.front(), screen);
}

void PicturePreloader::Tick() {
  if (!scene_.gameplay || !scene_.mainMenu) return;
  const MainMenu& menu = *scene_.mainMenu;
  const auto prepareMenu = [&menu] {
    if (!menu.backgroundImage.empty()) {
      PrepareBackground(menu.backgroundImage.front(), menu.background);
    }
  };
  // The picture behind the shop and the options screen, one tap from the main menu.
  const auto prepareScreens = [&menu] {
    if (menu.backgroundImage.size() > 1) {
      PrepareBackground(menu.backgroundImage[1], menu.background);
    }
  };
  if (!started_) {
    // The game opens at the main menu: its background is read beside the first frame's other
    // work, and nothing else competes with that frame.
    started_ = true;
    prepareMenu();
    return;
  }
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
      ReadEndingFaces(game);
      break;
    // The level the game screen opens at next is the one saved. The main menu also opens the
    // shop and the options; they go back to it, whose background stays ready meanwhile.
    case State::HIDDEN:
      prepareLevel(Globals::savedLevel);
      if (menu.state == MainMenu::MenuState::VISIBLE) prepareScreens();
      if (MenuScreenShown()) prepareMenu();
      break;
    case State::VICTORY:
    case State::LOSE:
      prepareLevel(Globals::savedLevel);
      break;
    case State::PAUSED:
      prepareMenu();
      break;
    default:
      break;
  }
}

bool PicturePreloader::MenuScreenShown() const {
  const auto shown = MainMenu::MenuState::VISIBLE;
  return (scene_.packageMenu && scene_.packageMenu->state == shown) ||
         (scene_.optionsMenu && scene_.optionsMenu->state == shown);
}

}  // namespace app
