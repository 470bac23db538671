#include "gameplay/gameplay.h"
#include "menus/main_menu.h"
#include "menus/package_menu.h"
#include "state/globals.h"

// The hub's form: the stored states go to the shop's packages and the game's characters.
void Globals::Load(MainMenu& mainMenu) {
  Load(mainMenu.packageMenu->package, mainMenu.gameplay->character);
}
