#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/types.h"

namespace platform {

class Gui;
enum class GuiEventType;
class Input;
class Renderer;

// Owns the components of the scene and runs the frame:
//   every Tick, every LateTick, then one layout event, one event per input of the frame and
//   one repaint event, each running every DrawGui in draw order.
class Host {
 public:
  Host(Gui& gui, Input& input, Renderer& renderer);

  // Components are created in the order they are added. The one marked `initLast` has its
  // Init run after every other component's (several such run last in the order added). Draw
  // order is the order given here unless SetDrawOrder says otherwise; components that the
  // given order leaves out draw after it, in the order added.
  void Add(std::shared_ptr<Component> component, bool initLast = false);
  void SetDrawOrder(std::vector<Component*> order);

  // Runs every Init hook in creation order (the initLast one last).
  void InitAll();
  // One frame. The backend has already advanced its input and clock for it.
  void RunFrame();

  const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }

 private:
  // Runs `hook` on every live component of `order`, skipping those destroyed meanwhile.
  template <typename Hook>
  static void RunHook(const std::vector<std::shared_ptr<Component>>& order, Hook hook);
  void RemoveDestroyed();
  void RunGuiEvents();
  void RunGuiEvent(GuiEventType type, Vec2 pointer, std::string_view key,
                   const std::vector<std::shared_ptr<Component>>& order);
  std::vector<std::shared_ptr<Component>> InitOrder() const;
  // Fills `order`, emptied first, with the components in draw order.
  void FillDrawOrder(std::vector<std::shared_ptr<Component>>& order) const;
  void FollowTouch();
  void ForgetLiftedTouch();

  Gui& gui_;
  Input& input_;
  Renderer& renderer_;
  std::vector<std::shared_ptr<Component>> components_;
  // In the order they were added.
  std::vector<Component*> initLast_;
  std::vector<Component*> drawOrder_;
  // Screen pixels, origin top-left: where the pointer was last seen.
  Vec2 pointer_;
  // The lists a frame walks, kept between frames (empty) so that a steady frame allocates
  // nothing.
  std::vector<std::shared_ptr<Component>> hookOrder_;
  std::vector<std::shared_ptr<Component>> drawList_;
};

}  // namespace platform
