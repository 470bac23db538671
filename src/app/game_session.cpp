#include "app/game_session.h"

#include "app/picture_preloader.h"

namespace app {

std::unique_ptr<GameSession> GameSession::Start(platform::Services services,
                                                const SceneSources& sources,
                                                const StoreOpener& openStore, std::string* error) {
  platform::Install(services);
  LoadedScene loaded = LoadScene(sources, *services.renderer, *services.audio);
  if (!loaded.scene) {
    *error = loaded.error;
    return nullptr;
  }
  PicturePreloader::PrepareOpeningScreen(*loaded.scene);
  services.store = openStore();
  if (services.store == nullptr) return nullptr;  // the opener said why
  platform::Install(services);
  std::unique_ptr<GameSession> session(new GameSession());
  session->scene_ = std::move(loaded.scene);
  session->host_ =
      std::make_unique<platform::Host>(*services.gui, *services.input, *services.renderer);
  const Scene& scene = *session->scene_;
  for (const auto& component : scene.creationOrder)
    session->host_->Add(component, component.get() == scene.mainMenu.get());
  // Last, so that it sees what this frame's hooks made of the game.
  session->host_->Add(std::make_shared<PicturePreloader>(scene));
  session->host_->SetDrawOrder(scene.drawOrder);
  session->host_->InitAll();
  return session;
}

GameSession::~GameSession() {
  // The components go before the services they were drawing with.
  host_.reset();
  scene_.reset();
}

}  // namespace app
