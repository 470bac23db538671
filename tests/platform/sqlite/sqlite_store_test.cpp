#include "platform/sqlite/sqlite_store.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "store_test_support.h"

using platform::SqliteStore;
using store_test::RunInChild;
using store_test::TempDir;

namespace {

TEST(SqliteStore, FloatsComeBackBitForBitAfterReopening) {
  const float values[] = {0.1f,
                          -0.0f,
                          400.0f,
                          1.0f / 3.0f,
                          FLT_MAX,
                          -FLT_MAX,
                          FLT_MIN,
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  TempDir dir;
  {
    SqliteStore store(dir.path());
    for (size_t i = 0; i < std::size(values); ++i)
      store.SetFloat("f" + std::to_string(i), values[i]);
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.Flush();
    ASSERT_FALSE(store.LastFlushFailed());
  }
  SqliteStore store(dir.path());
  for (size_t i = 0; i < std::size(values); ++i) {
    float read = store.GetFloat("f" + std::to_string(i), 7.0f);
    EXPECT_EQ(std::bit_cast<uint32_t>(read), std::bit_cast<uint32_t>(values[i])) << values[i];
  }
  EXPECT_TRUE(std::isnan(store.GetFloat("nan", 0.0f)));
}

TEST(SqliteStore, IntsKeysAndKindsStayApart) {
  TempDir dir;
  const std::string hostile = "x'); DROP TABLE entries; --";
  {
    SqliteStore store(dir.path());
    store.SetInt("Count", 1);
    store.SetInt("count", 2);
    store.SetInt("min", std::numeric_limits<int>::min());
    store.SetInt("max", std::numeric_limits<int>::max());
    store.SetFloat("whole", 100.0f);
    store.SetInt(hostile, 5);
    store.Flush();
  }
  SqliteStore store(dir.path());
  EXPECT_EQ(store.GetInt("Count", 0), 1);
  EXPECT_EQ(store.GetInt("count", 0), 2);
  EXPECT_EQ(store.GetInt("min", 0), std::numeric_limits<int>::min());
  EXPECT_EQ(store.GetInt("max", 0), std::numeric_limits<int>::max());
  EXPECT_EQ(store.GetInt(hostile, 0), 5);
  // A float that happens to be whole is still a float: read as an int it is absent.
  EXPECT_EQ(store.GetFloat("whole", 0.0f), 100.0f);
  EXPECT_EQ(store.GetInt("whole", -1), -1);
  EXPECT_EQ(store.GetFloat("Count", -1.0f), -1.0f);
  EXPECT_TRUE(store.HasKey("whole"));
  EXPECT_FALSE(store.HasKey("COUNT"));
  EXPECT_EQ(store.GetInt("absent", 42), 42);
}

// Writes reach the disk at a flush, and what is still pending when the store closes (a save
// that failed earlier) is saved then.
TEST(SqliteStore, WritesAreSeenAtOnceButReachTheDiskAtAFlushOrAtTheClose) {
  TempDir dir;
  {
    SqliteStore store(dir.path());
    store.SetInt("kept", 1);
    store.Flush();
    store.SetInt("kept", 2);
    store.SetInt("unflushed", 3);
    EXPECT_EQ(store.GetInt("kept", 0), 2);
    EXPECT_EQ(store.GetInt("unflushed", 0), 3);
    EXPECT_EQ(store.PendingCount(), 2u);
    SqliteStore onDisk(dir.path(), SqliteStore::Mode::ReadOnly);
    EXPECT_EQ(onDisk.GetInt("kept", 0), 1);
    EXPECT_FALSE(onDisk.HasKey("unflushed"));
  }
  SqliteStore store(dir.path());
  EXPECT_EQ(store.GetInt("kept", 0), 2);
  EXPECT_EQ(store.GetInt("unflushed", 0), 3);
}

TEST(SqliteStore, AllListsEveryKeySortedByKey) {
  TempDir dir;
  SqliteStore store(dir.path());
  store.SetInt("b", 2);
  store.SetFloat("a", 0.5f);
  store.SetInt("B", 3);
  auto all = store.All();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].first, "B");
  EXPECT_EQ(all[1].first, "a");
  EXPECT_EQ(std::get<float>(all[1].second), 0.5f);
  EXPECT_EQ(all[2].first, "b");
}

// The file (or its whole directory) disappears while the game runs: the next flush writes the
// whole state into a new file instead of into the deleted one.
TEST(SqliteStore, FlushAfterTheFileWasRemovedRecreatesItWithEverything) {
  for (bool wholeDirectory : {false, true}) {
    SCOPED_TRACE(wholeDirectory ? "directory removed" : "file removed");
    TempDir dir;
    std::string data = dir / "data";
    std::filesystem::create_directory(data);
    {
      // Many pages in the database file, and a few of them changed again in its log.
      SqliteStore first(data);
      for (int i = 0; i < 300; ++i) first.SetInt("early" + std::to_string(i), i);
      first.Flush();
    }
    {
      SqliteStore store(data);
      store.SetInt("early", 1);
      store.Flush();
      if (wholeDirectory) {
        std::filesystem::remove_all(data);
      } else {
        std::filesystem::remove(data + "/store.sqlite3");
      }
      store.SetInt("late", 2);
      store.Flush();
      EXPECT_FALSE(store.LastFlushFailed());
    }
    SqliteStore reopened(data);
    EXPECT_EQ(reopened.GetInt("early", 0), 1);
    EXPECT_EQ(reopened.GetInt("early299", 0), 299);
    EXPECT_EQ(reopened.GetInt("late", 0), 2);
  }
}

// A disk that is full (here: a file size limit) fails the flush; the writes stay pending and
// readable, one line says so (not one per failed save), and the next flush once there is room
// saves them.
TEST(SqliteStore, FailedFlushKeepsItsWritesForTheNextOne) {
  TempDir dir;
  int status = RunInChild([&] {
    signal(SIGXFSZ, SIG_IGN);
    SqliteStore store(dir.path());
    std::vector<std::string> lines;
    store.SetLogSink([&](const std::string& line) { lines.push_back(line); });
    store.SetInt("before", 1);
    store.Flush();
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    rlimit tight = limit;
    tight.rlim_cur = 64 * 1024;
    setrlimit(RLIMIT_FSIZE, &tight);
    for (int i = 0; i < 5000; ++i) store.SetInt("key" + std::to_string(i), i);
    store.Flush();
    if (!store.LastFlushFailed()) return 1;
    if (store.PendingCount() != 5000 || store.GetInt("key4999", 0) != 4999) return 2;
    if (lines.size() != 1 || lines[0].find(store.path()) == std::string::npos) return 3;
    // Saving again and again while the disk stays full: retried every time, said once.
    for (int i = 0; i < 3; ++i) {
      store.SetInt("again", i);
      store.Flush();
    }
    if (!store.LastFlushFailed() || lines.size() != 1) return 5;
    setrlimit(RLIMIT_FSIZE, &limit);
    store.Flush();
    if (store.LastFlushFailed() || store.PendingCount() != 0) return 4;
    if (lines.size() != 2 || lines[1].find("after an earlier failure") == std::string::npos) {
      return 6;
    }
    return 0;
  });
  ASSERT_EQ(status, 0);
  SqliteStore reopened(dir.path());
  EXPECT_EQ(reopened.GetInt("before", 0), 1);
  EXPECT_EQ(reopened.GetInt("key4999", 0), 4999);
}

// The journal takes its room when the store opens, on the disk and not as a hole, and
// keeps it from one save to the next: a save on a nearly full disk needs no new room.
TEST(SqliteStore, TheJournalHoldsItsRoomFromTheStart) {
  TempDir dir;
  const std::string journal = dir / "store.sqlite3-journal";
  auto room = [&] {
    struct stat st {};
    EXPECT_EQ(stat(journal.c_str(), &st), 0);
    return std::pair{st.st_size, st.st_blocks * 512};
  };
  {
    SqliteStore store(dir.path());
    EXPECT_EQ(room().first, 32768);
    EXPECT_GE(room().second, 32768);
    for (int i = 0; i < 200; ++i) store.SetFloat("0IniY" + std::to_string(i), 1.5f);
    store.SetInt("credits", 110);
    store.Flush();
    EXPECT_FALSE(store.LastFlushFailed());
    EXPECT_EQ(room().first, 32768);
  }
  SqliteStore reopened(dir.path());
  EXPECT_EQ(reopened.GetInt("credits", 0), 110);
  EXPECT_EQ(room().first, 32768);
}

// A save that failed on a full disk is tried again when the store closes: saved when room came
// back, and said in one line when it did not.
TEST(SqliteStore, AFailedSaveIsMadeAtTheCloseOrSaidLost) {
  struct Case {
    const char* name;
    bool roomBack;
    const char* line;  // what the line at the close starts with
  };
  const Case cases[] = {
      {"room came back", true, "saved the game to "},
      {"the disk is still full", false, "could not save the game to "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    int status = RunInChild([&] {
      signal(SIGXFSZ, SIG_IGN);
      std::vector<std::string> lines;
      {
        SqliteStore store(dir.path());
        store.SetLogSink([&](const std::string& line) { lines.push_back(line); });
        store.SetInt("before", 1);
        store.Flush();
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        rlimit tight = limit;
        tight.rlim_cur = 64 * 1024;
        setrlimit(RLIMIT_FSIZE, &tight);
        for (int i = 0; i < 5000; ++i) store.SetInt("key" + std::to_string(i), i);
        store.Flush();
        if (!store.LastFlushFailed() || lines.size() != 1) return 1;
        if (c.roomBack) setrlimit(RLIMIT_FSIZE, &limit);
      }
      if (lines.size() != 2 || lines[1].rfind(c.line, 0) != 0) return 2;
      if (lines[1].find(dir.path()) == std::string::npos) return 3;
      return 0;
    });
    ASSERT_EQ(status, 0);
    SqliteStore reopened(dir.path());
    EXPECT_EQ(reopened.GetInt("before", 0), 1);
    EXPECT_EQ(reopened.HasKey("key4999"), c.roomBack);
  }
}

}  // namespace
