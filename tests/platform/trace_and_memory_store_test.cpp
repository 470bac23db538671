/*
 * Checks the platform pieces that record instead of act. Trace turns calls into text lines, kept
 * in memory or written to a file; MemoryStore keeps typed values by key; TracingStore forwards to
 * an inner store and logs at each flush which keys were written through it. The tests compare
 * whole lines, so they also fix the text format.
 */
#include "platform/trace.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "platform/dummy/memory_store.h"
#include "platform/dummy/tracing_store.h"
#include "platform/sqlite/store_test_support.h"

namespace platform {
namespace {

using Lines = std::vector<std::string>;

TEST(Trace, FormatsFloatsAsTheShortestTextThatReadsBack) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {{0.5f, "0.5"},     {1.0f, "1"},       {0.1f, "0.1"},
                        {-2.25f, "-2.25"}, {1e-10f, "1e-10"}, {16777216.0f, "16777216"}};
  for (const Case& c : cases) EXPECT_EQ(Trace::FormatFloat(c.value), c.text);

  // These values are checked by reading them back, down to the smallest denormal and up to the
  // largest finite float. `back` starts at 0, which is none of them, so text that fails to parse
  // fails the comparison too.
  for (float v : {0.3f, 1.0f / 3.0f, 123456.789f, std::numeric_limits<float>::denorm_min(),
                  std::numeric_limits<float>::max()}) {
    const std::string text = Trace::FormatFloat(v);
    float back = 0;
    std::from_chars(text.data(), text.data() + text.size(), back);
    EXPECT_EQ(back, v) << text;
  }
}

TEST(Trace, LogTextStaysOnOneLine) {
  Trace trace;
  // Line breaks come out as a backslash and a letter, so one call stays one line.
  trace.Log("two\nlines\r");
  trace.Effect(3);
  trace.Music(0);
  trace.MusicStop();
  EXPECT_EQ(trace.Lines(), (Lines{"log two\\nlines\\r", "effect 3", "music 0", "music stop"}));
}

TEST(Trace, FileGetsEachLineAsItHappens) {
  store_test::TempDir temp;
  const std::filesystem::path dir = temp.path();
  const std::string path = (dir / "trace.txt").string();
  std::string error;
  auto trace = Trace::OpenFile(path, &error);
  ASSERT_TRUE(trace) << error;
  trace->Vibrate();
  trace->Quit();
  // Readable before the trace is closed: a run that crashes keeps what it wrote.
  EXPECT_EQ(store_test::ReadFile(path), "vibrate\nquit\n");
  // A trace that writes to a file keeps no lines in memory.
  EXPECT_TRUE(trace->Lines().empty());

  // The directory does not exist, so opening yields null and the error has to name the path.
  auto bad = Trace::OpenFile((dir / "missing" / "trace.txt").string(), &error);
  EXPECT_FALSE(bad);
  EXPECT_NE(error.find("missing/trace.txt"), std::string::npos) << error;
}

TEST(MemoryStore, AbsentKeysAndKeysOfTheOtherKindGiveTheDefault) {
  MemoryStore store;
  EXPECT_EQ(store.GetInt("credits", 7), 7);
  EXPECT_FALSE(store.HasKey("credits"));
  store.SetInt("credits", 30);
  store.SetFloat("ratio", 0.25f);
  EXPECT_EQ(store.GetInt("credits", 7), 30);
  EXPECT_EQ(store.GetInt("Credits", 7), 7);  // keys are case-sensitive
  EXPECT_FLOAT_EQ(store.GetFloat("ratio", 1.0f), 0.25f);
  // A value of the other kind is not converted: the caller's default comes back as if the key were
  // absent.
  EXPECT_EQ(store.GetInt("ratio", -1), -1);
  EXPECT_FLOAT_EQ(store.GetFloat("credits", 2.5f), 2.5f);
  store.SetFloat("credits", 1.5f);  // a new value may change the kind
  EXPECT_FLOAT_EQ(store.GetFloat("credits", 0), 1.5f);
  // The second write to "credits" replaced the integer, so the key is listed once.
  EXPECT_EQ(store.All(), (std::vector<std::pair<std::string, KeyValueStore::Value>>{
                             {"credits", 1.5f}, {"ratio", 0.25f}}));
}

TEST(TracingStore, FlushNamesTheKeysWrittenSinceThePreviousFlushSorted) {
  MemoryStore inner;
  Trace trace;
  TracingStore store(inner, trace);
  // Written behind the tracing store's back, so no flush line names it, though reads through the
  // tracing store still find it.
  inner.SetInt("untouched", 1);
  store.SetInt("sound", 1);
  store.SetInt("credits", 10);
  store.SetFloat("level0", 0.5f);
  store.SetInt("credits", 20);  // the value at the flush is the last one written
  store.Flush();
  store.SetFloat("level0", 0.75f);
  store.Flush();
  // With nothing written since the last flush, the line is a bare "flush", and the inner store is
  // flushed all the same.
  store.Flush();
  EXPECT_EQ(trace.Lines(),
            (Lines{"flush credits=20 level0=0.5 sound=1", "flush level0=0.75", "flush"}));
  EXPECT_EQ(inner.Flushes(), 3);
  EXPECT_EQ(inner.GetInt("credits", 0), 20);
  EXPECT_EQ(store.GetInt("untouched", 0), 1);
  EXPECT_EQ(store.All().size(), 4u);
}

}  // namespace
}  // namespace platform
