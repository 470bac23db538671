/*
 * Checks that the dummy device's random numbers can be replayed from a seed and stay in a
 * half-open range, and that its side effects can be read back as text. Two devices built from
 * equal seeds serve as each other's reference. The order of draws matters, because each device
 * advances its own generator.
 */
#include "platform/dummy/dummy_device.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace platform {
namespace {

std::vector<int> Draw(DummyDevice& device, int count, int min, int max) {
  std::vector<int> values;
  for (int i = 0; i < count; ++i) values.push_back(device.RandomRange(min, max));
  return values;
}

DummyDevice::Config Seeded(std::uint32_t seed) {
  DummyDevice::Config config;
  config.seed = seed;
  return config;
}

TEST(DummyDevice, FixedSeedGivesTheSameSequenceOnEveryMachine) {
  // mt19937 seeded with 5489 starts 3499211612, 581869302, 3890346734, 3586334585, 545404204
  // on every standard library; the reduction to [0, 10) is ours, so these values are fixed.
  DummyDevice device(Seeded(5489), nullptr);
  // Each expected value equals the raw output modulo 10, for example 3499211612 gives 2 and
  // 3586334585 gives 5.
  EXPECT_EQ(Draw(device, 5, 0, 10), (std::vector<int>{2, 2, 4, 5, 4}));

  DummyDevice again(Seeded(5489), nullptr);
  const auto first = Draw(again, 50, -3, 1000);
  DummyDevice replay(Seeded(5489), nullptr);
  EXPECT_EQ(Draw(replay, 50, -3, 1000), first);
  DummyDevice differs(Seeded(5490), nullptr);
  EXPECT_NE(Draw(differs, 50, -3, 1000), first);
}

TEST(DummyDevice, RandomRangeStaysWithinBounds) {
  struct Case {
    int min;
    int max;
  };
  const Case cases[] = {
      {0, 1}, {0, 4}, {-5, 5}, {7, 9}, {INT_MIN, INT_MAX}, {INT_MAX - 1, INT_MAX}};
  DummyDevice device(Seeded(1), nullptr);
  for (const Case& c : cases) {
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
      const int v = device.RandomRange(c.min, c.max);
      ASSERT_GE(v, c.min) << c.min << ".." << c.max;
      ASSERT_LT(v, c.max) << c.min << ".." << c.max;
      sawMin = sawMin || v == c.min;
    }
    // The subtraction is widened because INT_MAX - INT_MIN overflows int. Wide ranges are exempt,
    // since 2000 draws need not hit their minimum.
    if (static_cast<long long>(c.max) - c.min <= 10) {
      EXPECT_TRUE(sawMin) << c.min << ".." << c.max;
    }
  }
}

TEST(DummyDevice, EmptyRangeGivesMinAndLeavesTheSequenceAlone) {
  DummyDevice device(Seeded(9), nullptr);
  DummyDevice reference(Seeded(9), nullptr);
  EXPECT_EQ(device.RandomRange(4, 4), 4);
  EXPECT_EQ(device.RandomRange(4, -2), 4);
  // Equal draws afterwards show that neither the empty nor the reversed range consumed a generator
  // step.
  EXPECT_EQ(Draw(device, 10, 0, 100), Draw(reference, 10, 0, 100));
}

TEST(DummyDevice, NoticeableCallsReachTheTrace) {
  Trace trace;
  DummyDevice device(DummyDevice::Config{}, &trace);
  EXPECT_FALSE(device.QuitRequested());
  device.Vibrate();
  device.Log("960, 640");
  device.Quit();
  EXPECT_TRUE(device.QuitRequested());
  // The two QuitRequested queries leave no line; the three actions appear in call order.
  EXPECT_EQ(trace.Lines(), (std::vector<std::string>{"vibrate", "log 960, 640", "quit"}));
}

}  // namespace
}  // namespace platform
