/*
 * Builds a playable session in two steps: Load installs the services and reads the scene, Begin
 * adds the store and sets up the host that runs the components. Start chains both and drops the
 * session if either fails. Until Begin has got its store, host_ is null and Host() must not be
 * called.
 */
#include "app/game_session.h"

#include "app/picture_preloader.h"

namespace app {

std::unique_ptr<GameSession> GameSession::Start(platform::Services services,
                                                const SceneSources& sources,
                                                const StoreOpener& openStore, std::string* error) {
  std::unique_ptr<GameSession> session = Load(services, sources, error);
  if (!session || !session->Begin(openStore)) return nullptr;
  return session;
}

std::unique_ptr<GameSession> GameSession::Load(platform::Services services,
                                               const SceneSources& sources, std::string* error) {
  platform::Install(services);
  LoadedScene loaded = LoadScene(sources, *services.renderer, *services.audio);
  if (!loaded.scene) {
    *error = loaded.error;
    return nullptr;
  }
  PicturePreloader::PrepareOpeningScreen(*loaded.scene);
  // The constructor is private, so std::make_unique cannot reach it.
  std::unique_ptr<GameSession> session(new GameSession());
  session->services_ = services;
  session->scene_ = std::move(loaded.scene);
  return session;
}

bool GameSession::Begin(const StoreOpener& openStore) {
  services_.store = openStore();
  if (services_.store == nullptr) return false;  // the opener said why
  // Installed again because Load installed the services before this store was known.
  platform::Install(services_);
  host_ = std::make_unique<platform::Host>(*services_.gui, *services_.input, *services_.renderer);
  const Scene& scene = *scene_;
  // The flag is true only for the main menu, whose Init hook runs last.
  for (const auto& component : scene.creationOrder)
    host_->Add(component, component.get() == scene.mainMenu.get());
  // Last, so that it sees what this frame's hooks made of the game.
  host_->Add(std::make_shared<PicturePreloader>(scene));
  host_->SetDrawOrder(scene.drawOrder);
  host_->InitAll();
  return true;
}

GameSession::~GameSession() {
  // The components go before the services they were drawing with.
  host_.reset();
  scene_.reset();
}

}  // namespace app
