#include "menus/package.h"

void Package::SetState(std::vector<GameplayClass::Character>& characterList,
                       PackageState newState) {
  state = newState;
  for (int32_t c : character) {
    // Asset data may name a character the list lacks; a negative index is as absent.
    if (c >= 0 && static_cast<size_t>(c) < characterList.size()) {
      characterList[static_cast<size_t>(c)].state = newState;
    }
  }
}
