#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "platform/sqlite/kill_vfs.h"
#include "platform/sqlite/sqlite_store.h"
#include "platform/sqlite/store_test_support.h"
#include "support/test_scene.h"

namespace test_support {
using namespace board;
namespace {

struct Stored {
  int credits, savedLevel, levelRecord, package2;
  friend bool operator==(const Stored& a, const Stored& b) {
    return a.credits == b.credits && a.savedLevel == b.savedLevel &&
           a.levelRecord == b.levelRecord && a.package2 == b.package2;
  }
};

Stored Read(const std::string& directory) {
  platform::SqliteStore store(directory);
  return {store.GetInt("credits", 100), store.GetInt("savedLevel", 1),
          store.GetInt("levelRecord", 1), store.GetInt("package2", 0)};
}

// The child: a real store under the counting file layer, level 20 played up to the heads'
// arrival, killed before the k-th change the victory makes to the disk.
int WinLevel20(const std::string& directory, long k) {
  kill_vfs::Install(0);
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
  kill_vfs::Arm(k);
  game.RunHeads();
  return game.gameplay.gameState == GameState::VICTORY ? 0 : 3;
}

// Winning level 20 stores 10 coins, the unlocked package 2, level 21 and the record: a kill
// before any write of it leaves all of that or none.
TEST(VictoryCommit, AKillAtAnyWriteOfAVictoryKeepsAllOfItOrNone) {
  const Stored before{100, 1, 1, 0};
  const Stored after{110, 21, 21, 1};
  long kills = 0;
  int whole = 0;
  for (long k = 1; k < 1000; ++k) {
    store_test::TempDir dir;
    int status = store_test::RunInChild([&] { return WinLevel20(dir.path(), k); });
    if (status == 0) {
      EXPECT_TRUE(Read(dir.path()) == after);
      break;
    }
    ASSERT_EQ(status, -1) << "the victory failed by itself before write " << k;
    ++kills;
    const Stored left = Read(dir.path());
    EXPECT_TRUE(left == before || left == after)
        << "killed before write " << k << ": credits " << left.credits << ", savedLevel "
        << left.savedLevel << ", levelRecord " << left.levelRecord << ", package2 "
        << left.package2;
    whole += left == after ? 1 : 0;
  }
  EXPECT_GT(kills, 2) << "the victory hardly wrote";
  std::cout << "victory: killed at each of its " << kills << " writes; " << whole
            << " left the victory stored, the others none of it\n";
}

}  // namespace
}  // namespace test_support
