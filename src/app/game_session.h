#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/scene_loader.h"
#include "platform/host.h"
#include "platform/services.h"

namespace app {

// The scene and the host that runs it, built over installed services.
class GameSession {
 public:
  // Null: the game cannot start; the opener has said why.
  using StoreOpener = std::function<platform::KeyValueStore*()>;

  // Installs `services`, loads the scene, then opens the store (so that a bad scene leaves
  // the stored game untouched) and runs every Init hook (the main menu's last). Null with the
  // one error line when the scene is bad.
  static std::unique_ptr<GameSession> Start(platform::Services services,
                                            const SceneSources& sources,
                                            const StoreOpener& openStore, std::string* error);
  // Start in two halves, for a caller that runs them in tasks of their own: Load installs
  // the services and loads the scene (null with the one error line when it is bad); Begin
  // opens the store and runs the Init hooks (false when the opener refused and said why).
  // Host() is there once Begin has returned true.
  static std::unique_ptr<GameSession> Load(platform::Services services, const SceneSources& sources,
                                           std::string* error);
  bool Begin(const StoreOpener& openStore);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  platform::Host& Host() { return *host_; }
  const Scene& GetScene() const { return *scene_; }

 private:
  GameSession() = default;

  platform::Services services_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<platform::Host> host_;
};

}  // namespace app
