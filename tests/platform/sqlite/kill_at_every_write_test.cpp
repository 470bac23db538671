#include <gtest/gtest.h>

#include <filesystem>

#include "kill_vfs.h"
#include "platform/sqlite/open_store.h"
#include "store_test_support.h"

using store_test::RunInChild;
using store_test::TempDir;

namespace {

// The first start, killed before each of its changes to the disk in turn: what is left is
// either no store or a whole one that the game opens as it is, and that --dump-store reads.
TEST(FirstStart, AKillAtAnyWriteLeavesNoStoreOrAWholeOne) {
  long kills = 0;
  for (long k = 1; k < 1000; ++k) {
    TempDir dir;
    const std::string data = dir / "data";
    int status = RunInChild([&] {
      kill_vfs::Install(k);
      platform::OpenedStore opened = platform::OpenStore(data);
      opened.store->SetInt("credits", 130);
      opened.store->Flush();
      return opened.persistent && opened.messages.empty() ? 0 : 3;
    });
    if (status == 0) break;  // the whole start ran without reaching write k
    ASSERT_EQ(status, -1) << "the start failed by itself before write " << k;
    ++kills;
    SCOPED_TRACE("killed before write " + std::to_string(k));
    if (!std::filesystem::exists(data + "/store.sqlite3")) continue;
    platform::OpenedStore read = platform::OpenStoreForReading(data);
    EXPECT_TRUE(read.messages.empty()) << read.messages[0];
    platform::OpenedStore again = platform::OpenStore(data);
    EXPECT_TRUE(again.messages.empty()) << again.messages[0];
    EXPECT_TRUE(again.persistent);
    const int credits = again.store->GetInt("credits", 100);
    EXPECT_TRUE(credits == 100 || credits == 130) << credits;
  }
  EXPECT_GT(kills, 3) << "the start hardly wrote";
  std::cout << "first start: killed at each of its " << kills << " writes, no store torn\n";
}

}  // namespace
