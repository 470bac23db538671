#pragma once

#include <vector>

#include "menus/hub_links.h"

class FontAdjust;
class MainMenu;

namespace platform {
class Component;
class Skin;
}  // namespace platform

// The components of one scene. The scene file names none of the references between them: every
// screen reaches the others through the main menu, and the windows draw with the scene's skin.
struct SceneComponents {
  platform::Skin* skin = nullptr;
  FontAdjust* fontAdjust = nullptr;  // may be left out (the tests' scenes have none)
  MainMenu* mainMenu = nullptr;
  // Every other component, as the main menu holds them.
  HubLinks others;
};

// Sets every reference a component holds to another component or to the skin. The one place
// they are made, for the scene loader and the tests' scene alike.
void LinkScene(const SceneComponents& scene);

// The order in which the components draw in every GUI event: the screens, the coin counter,
// the help (whose window and dim lie over the counter), then the message box and the dialog on
// top. A component left out of `scene` is left out of the order.
std::vector<platform::Component*> DrawOrder(const SceneComponents& scene);
