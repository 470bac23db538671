#pragma once

#include <cstdint>
#include <vector>

#include "gameplay/gameplay_class.h"
#include "gameplay/package_state.h"
#include "layout/gui_class.h"

// One priced set of characters and the rule by which its state reaches them.
class Package {
 public:
  int32_t price = 0;
  // Indices into the game screen's character list, in slot order.
  std::vector<int32_t> character;
  GUIClass::Rectangle button;  // the package's tab in the shop

  PackageState GetState() const { return state; }
  // Also gives the state to every listed character that exists in `characterList`.
  void SetState(std::vector<GameplayClass::Character>& characterList, PackageState newState);
  bool Locked() const { return state == PackageState::LOCKED; }
  // The characters keep their state until the next start-up copies it onto them.
  void Unlock() { state = PackageState::UNLOCKED; }

 private:
  PackageState state = PackageState::LOCKED;
};
