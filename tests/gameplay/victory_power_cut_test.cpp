#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "platform/sqlite/open_store.h"
#include "platform/sqlite/power_cut_vfs.h"
#include "platform/sqlite/sqlite_store.h"
#include "platform/sqlite/store_test_support.h"
#include "support/test_scene.h"

namespace test_support {
using namespace board;
namespace {

struct Stored {
  int credits, savedLevel, levelRecord, package2;
  friend bool operator==(const Stored&, const Stored&) = default;
};

std::string Describe(const Stored& s) {
  return "credits " + std::to_string(s.credits) + ", savedLevel " + std::to_string(s.savedLevel) +
         ", levelRecord " + std::to_string(s.levelRecord) + ", package2 " +
         std::to_string(s.package2);
}

// Through the game's own opening, so that a store it would move aside counts as lost.
Stored Read(const std::string& directory, std::vector<std::string>* messages) {
  platform::OpenedStore opened = platform::OpenStore(directory);
  *messages = opened.messages;
  platform::KeyValueStore& store = *opened.store;
  return {store.GetInt("credits", 100), store.GetInt("savedLevel", 1),
          store.GetInt("levelRecord", 1), store.GetInt("package2", 0)};
}

// The child: level 20 played on a real store up to the heads' arrival; the syncs are counted
// from the descent on. True when the victory was saved without a failure.
bool WinLevel20(const std::string& directory, long cutAt, power_cut_vfs::Loss loss,
                std::uint32_t seed) {
  platform::SqliteStore disk(directory);
  TestScene game;
  platform::Services services = platform::Installed();
  services.store = &disk;
  platform::Install(services);
  game.InitAll();
  game.NewGame();
  game.Level() = 20;
  game.SolveBoard();
  GameplayTestPeer::PressPlay(game.gameplay);
  power_cut_vfs::Arm(cutAt, loss, seed);
  game.RunHeads();
  return game.gameplay.gameState == GameState::VICTORY && !disk.LastFlushFailed() &&
         disk.PendingCount() == 0;
}

// Winning level 20 stores 10 coins, the unlocked package 2, level 21 and the record. The power
// cut before any sync of it leaves all of that or none, and once the game has the victory on
// screen and saved, all of it.
TEST(VictoryPowerCut, KeepsAllOfTheVictoryOrNoneAndAllOnceSaved) {
  const Stored before{100, 1, 1, 0};
  const Stored after{110, 21, 21, 1};
  std::vector<std::pair<power_cut_vfs::Loss, std::uint32_t>> ways = {
      {power_cut_vfs::Loss::Drop, 1}};
  for (int seed = 1; seed <= power_cut_vfs::ScrambleSeeds(2); ++seed) {
    ways.emplace_back(power_cut_vfs::Loss::Scramble, static_cast<std::uint32_t>(seed));
  }
  long cuts = 0;
  int kept = 0;
  for (const auto& [loss, seed] : ways) {
    for (long k = 1;; ++k) {
      ASSERT_LT(k, 200) << "the victory never ends";
      store_test::TempDir dir;
      platform::OpenStore(dir.path());  // the store as the game left it before the level
      const power_cut_vfs::Outcome outcome = power_cut_vfs::RunUntilCut(
          [&, loss = loss, seed = seed] { return WinLevel20(dir.path(), k, loss, seed); });
      ++cuts;
      std::vector<std::string> messages;
      const Stored left = Read(dir.path(), &messages);
      SCOPED_TRACE("power cut before sync " + std::to_string(k) + " of the victory" +
                   (loss == power_cut_vfs::Loss::Scramble
                        ? ", scrambled with seed " + std::to_string(seed)
                        : ", unsynced writes dropped"));
      EXPECT_TRUE(messages.empty()) << messages[0];
      if (outcome.saved) {
        EXPECT_TRUE(left == after) << "the saved victory was lost: " << Describe(left);
      } else {
        EXPECT_TRUE(left == before || left == after) << Describe(left);
      }
      kept += left == after ? 1 : 0;
      if (outcome.finished) {
        EXPECT_TRUE(outcome.saved) << "the victory failed by itself";
        EXPECT_GT(outcome.syncs, 1) << "the victory hardly synced";
        break;
      }
    }
  }
  std::cout << "victory: the power cut at each sync, " << cuts << " cuts in " << ways.size()
            << " ways; " << kept << " kept the victory, the others none of it\n";
}

}  // namespace
}  // namespace test_support
