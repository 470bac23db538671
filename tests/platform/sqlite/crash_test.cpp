#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <random>

#include "platform/sqlite/sqlite_store.h"
#include "store_test_support.h"

using platform::SqliteStore;
using store_test::TempDir;

namespace {

// Keys that every flush changes together: a torn write would make them disagree.
struct Counter {
  int a = 0;
  int b = 0;
  float half = 0.0f;
};

Counter ReadCounter(SqliteStore& store) {
  return {store.GetInt("counter.a", 0), store.GetInt("counter.b", 0),
          store.GetFloat("counter.half", 0.0f)};
}

// The child: counts on from what is stored, flushing every step, and reports the value it
// found once the store is open, then each counter value once its flush has returned.
[[noreturn]] void CountForever(const std::string& directory, int reportFd) {
  try {
    SqliteStore store(directory);
    int n = store.GetInt("counter.a", 0);
    if (write(reportFd, &n, sizeof n) != sizeof n) _exit(5);
    for (;;) {
      ++n;
      store.SetInt("counter.a", n);
      store.SetFloat("counter.half", static_cast<float>(n) / 2.0f);
      store.SetInt("counter.b", n);
      store.Flush();
      if (store.LastFlushFailed()) _exit(4);
      if (write(reportFd, &n, sizeof n) != sizeof n) _exit(5);
    }
  } catch (...) {
    _exit(3);
  }
}

int LastReported(int fd) {
  int last = 0;
  int value = 0;
  while (read(fd, &value, sizeof value) == sizeof value) last = value;
  return last;
}

// RUNGS_KILL_SECONDS (make fuzz) runs longer than the few seconds of make test.
int KillSeconds() {
  const char* text = std::getenv("RUNGS_KILL_SECONDS");
  return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : 0;
}

TEST(SqliteStoreCrash, AKillAtAnyMomentLosesNothingFlushedAndTearsNothing) {
  TempDir dir;
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> delayMicroseconds(0, 40000);
  const int seconds = KillSeconds() > 0 ? KillSeconds() : 15;
  const int maxKills = KillSeconds() > 0 ? 1 << 30 : 150;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int flushed = 0;
  int seen = 0;
  int kills = 0;
  for (; kills < maxKills && std::chrono::steady_clock::now() < deadline; ++kills) {
    int pipeFds[2];
    ASSERT_EQ(pipe2(pipeFds, O_CLOEXEC), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      CountForever(dir.path(), pipeFds[1]);
    }
    close(pipeFds[1]);
    // Every other kill falls while the store opens; the others once it is open, so that the
    // flushes are hit however slow the machine is to open the store.
    int opened = 0;
    int reported = 0;
    if (kills % 2 == 1 && read(pipeFds[0], &opened, sizeof opened) == sizeof opened) {
      reported = opened;
    }
    usleep(static_cast<useconds_t>(delayMicroseconds(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status))
        << "the writer stopped by itself with status " << WEXITSTATUS(status);
    flushed = std::max({flushed, reported, LastReported(pipeFds[0])});
    close(pipeFds[0]);

    SqliteStore store(dir.path());
    Counter counter = ReadCounter(store);
    ASSERT_EQ(counter.a, counter.b) << "after kill " << kills;
    ASSERT_EQ(counter.half, static_cast<float>(counter.a) / 2.0f) << "after kill " << kills;
    ASSERT_GE(counter.a, flushed) << "a flushed value was lost after kill " << kills;
    ASSERT_GE(counter.a, seen) << "the counter went back after kill " << kills;
    seen = counter.a;
  }
  // How far the writer gets between kills depends on the machine's load; that it flushes at all
  // is what shows the kills landed inside its work.
  EXPECT_GT(seen, 0) << "the writer never got to flush";
  std::cout << "kill harness: " << kills << " kills at random, " << seen
            << " flushes seen, every store whole, 0 losses of a flushed value\n";
}

}  // namespace
