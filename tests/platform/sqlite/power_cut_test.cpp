/*
 * Runs the store's first start and save under a file layer that cuts the power at a chosen sync,
 * then opens what is left on the disk. For each way of losing unsynced writes, the sync number k
 * grows until a run gets to its end. Whether that run reported its save as done decides how
 * strictly the reopened store is judged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/sqlite/open_store.h"
#include "power_cut_vfs.h"
#include "store_test_support.h"

using store_test::TempDir;

namespace {

struct Cut {
  power_cut_vfs::Loss loss;
  std::uint32_t seed;
};

// One cut that drops writes, then one that scrambles them for each seed from 1 up to what
// ScrambleSeeds returns; a return of 3 would give four cuts.
std::vector<Cut> Cuts() {
  std::vector<Cut> cuts = {{power_cut_vfs::Loss::Drop, 1}};
  for (int seed = 1; seed <= power_cut_vfs::ScrambleSeeds(3); ++seed) {
    cuts.push_back({power_cut_vfs::Loss::Scramble, static_cast<std::uint32_t>(seed)});
  }
  return cuts;
}

// The first start and its first save, with the power cut before each of its syncs in turn
// and once after it: what is left is no store or a whole one that opens as it is, and once
// the save said it went through, the saved value.
TEST(FirstStartPowerCut, LeavesNoStoreOrAWholeOneAndKeepsWhatItSaved) {
  long cuts = 0;
  for (const Cut& cut : Cuts()) {
    for (long k = 1;; ++k) {
      // The loop has no end of its own, so this stops a start that keeps syncing.
      ASSERT_LT(k, 200) << "the first start never ends";
      TempDir dir;
      const std::string data = dir / "data";
      const power_cut_vfs::Outcome outcome = power_cut_vfs::RunUntilCut([&] {
        power_cut_vfs::Arm(k, cut.loss, cut.seed);
        bool failed = false;
        platform::OpenedStore opened =
            platform::OpenStore(data, [&](const std::string&) { failed = true; });
        opened.store->SetInt("credits", 130);
        opened.store->Flush();
        // True only if no failure reached the callback either, since a failed Flush may be
        // reported there.
        return opened.persistent && opened.messages.empty() && !failed;
      });
      SCOPED_TRACE("power cut before sync " + std::to_string(k) +
                   (cut.loss == power_cut_vfs::Loss::Scramble
                        ? ", scrambled with seed " + std::to_string(cut.seed)
                        : ", unsynced writes dropped"));
      ++cuts;
      if (outcome.finished) {
        EXPECT_TRUE(outcome.saved) << "the start failed by itself";
      }
      if (!std::filesystem::exists(data + "/store.sqlite3")) {
        // A missing store is fine before the save is confirmed, and a loss after it.
        EXPECT_FALSE(outcome.saved) << "the store is gone after the game saved it";
      } else {
        platform::OpenedStore again = platform::OpenStore(data);
        ASSERT_TRUE(again.messages.empty()) << again.messages[0];
        EXPECT_TRUE(again.persistent);
        const int credits = again.store->GetInt("credits", 100);
        if (outcome.saved) {
          EXPECT_EQ(credits, 130) << "the save was lost after it said it went through";
        } else {
          // 100 is the fallback: the cut came before the save took hold.
          EXPECT_TRUE(credits == 100 || credits == 130) << credits;
        }
      }
      // A finished run had no sync number k to be cut at, so a larger k would add nothing.
      if (outcome.finished) {
        EXPECT_GT(outcome.syncs, 2) << "the start hardly synced";
        break;
      }
    }
  }
  std::cout << "first start: the power cut at each sync, " << cuts << " cuts in " << Cuts().size()
            << " ways, no store torn, no save lost\n";
}

}  // namespace
