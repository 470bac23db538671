/*
 * Checks the text form of stored values: a whole store dumped as sorted key=value lines, and
 * single floats formatted so that parsing the text gives the same float back.
 */
#include "platform/sqlite/dump_store.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/dummy/memory_store.h"

namespace {

TEST(DumpStore, OneSortedLinePerKeyWithTheShortestExactFloat) {
  platform::MemoryStore store;
  store.SetFloat("0IniY0", 400.0f);
  store.SetFloat("1EndY0", 0.1f);
  store.SetInt("credits", -3);
  store.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
  store.SetFloat("Big", 3.4028235e38f);
  // Keys sort by character code, so capitals come before small letters: "Big" stands ahead of
  // "credits" although it was set last.
  std::vector<std::string> expected = {"0IniY0=400", "1EndY0=0.1", "Big=3.4028235e+38",
                                       "credits=-3", "tiny=1e-45"};
  EXPECT_EQ(platform::DumpLines(store), expected);
}

TEST(DumpStore, EveryFloatTextReadsBackExactly) {
  const float values[] = {0.1f,     1.0f / 3.0f, 1234.5677f,
                          6.0e-39f, -0.0f,       std::numeric_limits<float>::infinity()};
  for (float value : values) {
    std::string text = platform::FormatStoredValue(value);
    float back = 0.0f;
    auto result = std::from_chars(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(result.ec, std::errc()) << text;
    EXPECT_EQ(back, value) << text;
    // -0.0f == 0.0f holds, so a lost minus sign would pass the comparison above.
    EXPECT_EQ(std::signbit(back), std::signbit(value)) << text;
  }
}

}  // namespace
