#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"

namespace platform {

class Gui;
class Input;
class Renderer;

// Owns the components of the scene and runs the frame:
//   every Tick, every LateTick, then one layout event, one event per input of the frame and
//   one repaint event, each running every DrawGui in draw order.
class Host {
 public:
  Host(Gui& gui, Input& input, Renderer& renderer);

  // Components are created in the order they are added. The one marked `initLast` has its
  // Init run after every other component's. Draw order is the order given here unless
  // SetDrawOrder says otherwise.
  void Add(std::shared_ptr<Component> component, bool initLast = false);
  void SetDrawOrder(std::vector<Component*> order);

  // Runs every Init hook in creation order (the initLast one last).
  void InitAll();
  // One frame. The backend has already advanced its input and clock for it.
  void RunFrame();

  const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }

 private:
  void RemoveDestroyed();
  void RunGuiEvents();

  Gui& gui_;
  Input& input_;
  Renderer& renderer_;
  std::vector<std::shared_ptr<Component>> components_;
  Component* initLast_ = nullptr;
  std::vector<Component*> drawOrder_;
};

}  // namespace platform
