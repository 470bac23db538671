/*
 * Wires the components of a scene into a star with the main menu at its centre, and lists them in
 * drawing order. Only bare pointers are copied, so the components and the skin must outlive their
 * use and stay owned elsewhere.
 */
#include "menus/scene_links.h"

#include <initializer_list>

#include "gameplay/gameplay.h"
#include "layout/font_adjust.h"
#include "menus/audio_manager.h"
#include "menus/credits.h"
#include "menus/help.h"
#include "menus/main_menu.h"
#include "menus/message_box.h"
#include "menus/message_dialog.h"
#include "menus/options_menu.h"
#include "menus/package_menu.h"

// Needs every screen and window to be present, as it writes into them without a test; only
// `fontAdjust` may be null. The audio manager and the skin are merely stored.
void LinkScene(const SceneComponents& scene) {
  MainMenu& hub = *scene.mainMenu;
  hub.audioManager = scene.audioManager;
  hub.gameplay = scene.gameplay;
  hub.packageMenu = scene.packageMenu;
  hub.optionsMenu = scene.optionsMenu;
  hub.help = scene.help;
  hub.credits = scene.credits;
  hub.messageBox = scene.messageBox;
  hub.messageDialog = scene.messageDialog;
  hub.guiSkin = scene.skin;

  scene.gameplay->mainMenu = &hub;
  scene.packageMenu->mainMenu = &hub;
  scene.optionsMenu->mainMenu = &hub;
  scene.help->mainMenu = &hub;
  scene.credits->mainMenu = &hub;

  scene.messageBox->guiSkin = scene.skin;
  scene.messageDialog->guiSkin = scene.skin;
  if (scene.fontAdjust) scene.fontAdjust->guiSkin = scene.skin;
}

std::vector<platform::Component*> DrawOrder(const SceneComponents& scene) {
  std::vector<platform::Component*> order;
  // The element type is spelled out because the pointers have different classes. A null pointer
  // stays null when converted to the base, so the test below still finds it.
  for (platform::Component* component : std::initializer_list<platform::Component*>{
           scene.fontAdjust, scene.audioManager, scene.mainMenu, scene.gameplay, scene.packageMenu,
           scene.optionsMenu, scene.credits, scene.help, scene.messageBox, scene.messageDialog}) {
    if (component) order.push_back(component);
  }
  return order;
}
