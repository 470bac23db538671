/*
 * Wires the components of one scene together and lists them for drawing. LinkScene hands the main
 * menu its references and points the screens back at it, while DrawOrder reads the same struct and
 * changes nothing.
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

void LinkScene(const SceneComponents& scene) {
  MainMenu& hub = *scene.mainMenu;
  // Assigns only the HubLinks base of the menu, so its other members keep their values.
  static_cast<HubLinks&>(hub) = scene.others;
  hub.guiSkin = scene.skin;

  const HubLinks& c = scene.others;
  // These pointers are used unchecked and must be set; only fontAdjust may be null here.
  c.gameplay->mainMenu = &hub;
  c.packageMenu->mainMenu = &hub;
  c.optionsMenu->mainMenu = &hub;
  c.help->mainMenu = &hub;
  c.credits->mainMenu = &hub;

  c.messageBox->guiSkin = scene.skin;
  c.messageDialog->guiSkin = scene.skin;
  if (scene.fontAdjust) scene.fontAdjust->guiSkin = scene.skin;
}

std::vector<platform::Component*> DrawOrder(const SceneComponents& scene) {
  std::vector<platform::Component*> order;
  const HubLinks& c = scene.others;
  for (platform::Component* component : std::initializer_list<platform::Component*>{
           scene.fontAdjust, c.audioManager, scene.mainMenu, c.gameplay, c.packageMenu,
           c.optionsMenu, c.credits, c.help, c.messageBox, c.messageDialog}) {
    if (component) order.push_back(component);
  }
  return order;
}
