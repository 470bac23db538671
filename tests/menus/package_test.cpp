/*
 * Checks how a package passes its state on to characters, which it refers to by index in a list
 * handed in by the caller. SetState changes the package and its listed characters, while Unlock
 * changes the package alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "menus/package.h"

namespace {

using Characters = std::vector<GameplayClass::Character>;

std::vector<PackageState> States(const Characters& characters) {
  std::vector<PackageState> states;
  for (const auto& c : characters) states.push_back(c.state);
  return states;
}

TEST(Package, SetStateReachesOnlyTheListedCharactersThatExist) {
  Characters characters(10);
  Package package;
  package.character = {2, 5, 40, -1};
  package.SetState(characters, PackageState::ACQUIRED);
  EXPECT_EQ(package.GetState(), PackageState::ACQUIRED);
  for (int i = 0; i < 10; ++i) {
    // Of the listed 2, 5, 40 and -1, the last two lie outside the ten characters and are skipped;
    // the others keep their initial LOCKED.
    bool listed = i == 2 || i == 5;
    EXPECT_EQ(characters[i].state, listed ? PackageState::ACQUIRED : PackageState::LOCKED) << i;
  }
}

TEST(Package, UnlockLeavesTheCharactersAsTheyWere) {
  Characters characters(3);
  Package package;
  package.character = {0, 1};
  EXPECT_TRUE(package.Locked());
  package.Unlock();
  EXPECT_EQ(package.GetState(), PackageState::UNLOCKED);
  EXPECT_EQ(States(characters), std::vector<PackageState>(3, PackageState::LOCKED));
  package.SetState(characters, PackageState::UNLOCKED);
  EXPECT_EQ(States(characters),
            (std::vector<PackageState>{PackageState::UNLOCKED, PackageState::UNLOCKED,
                                       PackageState::LOCKED}));
}

TEST(Package, LockedOnlyWhileLocked) {
  // With no characters to reach, SetState still changes the package's own state.
  Characters none;
  Package package;
  for (PackageState state :
       {PackageState::LOCKED, PackageState::UNLOCKED, PackageState::ACQUIRED}) {
    package.SetState(none, state);
    EXPECT_EQ(package.Locked(), state == PackageState::LOCKED);
  }
}

}  // namespace
