/*
 * Checks a store of named ints and floats that collects changes in memory and saves them as one
 * text in a storage. A fake storage in the fixture holds the texts and can be told to fail, and a
 * log collects what the store reports. Each call of Open builds a new store over the same storage,
 * which plays a reloaded page or a second tab. The tests cover saving, exact round trips, damaged
 * texts, refused reads and writes, and saves made by another page.
 */
#include "platform/web/web_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/web/store_text.h"

namespace platform::web {
namespace {

// localStorage as the store sees it: named texts, a write counter, and switches for a
// storage that refuses writes or cannot be read at all.
class FakeStorage : public TextStorage {
 public:
  // Three results are kept apart: a failure gives no text and an error, an unknown name gives
  // neither, and a found one gives its text with an empty error. The failure is tested first, so
  // the texts survive while they cannot be read.
  ReadResult Read(const std::string& name) override {
    if (!readError.empty()) return {std::nullopt, readError};
    const auto found = texts.find(name);
    if (found == texts.end()) return {};
    return {found->second, ""};
  }
  // A refusal leaves both the texts and the counter as they were, so `writes` counts successful
  // saves only. `error` must not be null when a refusal is set up.
  bool Write(const std::string& name, const std::string& text, std::string* error) override {
    if (!writeError.empty()) {
      *error = writeError;
      return false;
    }
    texts[name] = text;
    ++writes;
    return true;
  }

  std::map<std::string, std::string> texts;
  std::string readError;
  std::string writeError;
  int writes = 0;
};

class WebStoreTest : public ::testing::Test {
 protected:
  // The log callback keeps a pointer to the fixture, so a store must not outlive its test.
  WebStore Open() {
    return WebStore(storage, "rungs.store",
                    [this](const std::string& line) { log.push_back(line); });
  }

  FakeStorage storage;
  std::vector<std::string> log;
};

TEST_F(WebStoreTest, WritesWaitInMemoryUntilFlushWritesThemAllAtOnce) {
  WebStore store = Open();
  store.SetInt("credits", 110);
  store.SetInt("savedLevel", 4);
  EXPECT_EQ(store.GetInt("credits", 0), 110);
  EXPECT_EQ(storage.writes, 0);

  store.Flush();
  // Two changed keys cost one write, because the whole store is saved as a single text.
  EXPECT_EQ(storage.writes, 1);
  WebStore reopened = Open();
  EXPECT_EQ(reopened.GetInt("credits", 0), 110);
  EXPECT_EQ(reopened.GetInt("savedLevel", 0), 4);
  EXPECT_TRUE(log.empty());
}

// The first flush has no change to save and the last one follows a flush that already saved it,
// which leaves one write for three flushes.
TEST_F(WebStoreTest, FlushWithoutChangesWritesNothing) {
  WebStore store = Open();
  store.Flush();
  store.SetInt("music", 0);
  store.Flush();
  store.Flush();
  EXPECT_EQ(storage.writes, 1);
}

TEST_F(WebStoreTest, UnflushedWritesAreLostWhenThePageCloses) {
  {
    WebStore store = Open();
    store.SetInt("credits", 120);
    store.Flush();
    // The store is destroyed with this change still pending. Reading 120 afterwards shows that
    // destruction does not save.
    store.SetInt("credits", 130);
  }
  EXPECT_EQ(Open().GetInt("credits", 0), 120);
}

TEST_F(WebStoreTest, ValuesAndKeysReadBackExactly) {
  // Keys are words on a line of the stored text, so spaces, tabs, line breaks, percent signs and
  // the empty key would break it if they were stored as they are.
  const std::vector<std::string> keys = {"credits", "package12",   "two words", "100%",
                                         "ção",     "line\nbreak", "",          "tab\there"};
  const std::vector<int> ints = {0, -1, std::numeric_limits<int>::min(),
                                 std::numeric_limits<int>::max()};
  // Includes negative zero, the smallest positive float, the largest finite one and both
  // infinities, where a careless conversion to text loses the value.
  const std::vector<float> floats = {1.5f,
                                     0.1f,
                                     -0.0f,
                                     1e-45f,
                                     3.4028235e38f,
                                     std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity()};
  {
    WebStore store = Open();
    for (std::size_t i = 0; i < keys.size(); ++i) store.SetInt(keys[i], static_cast<int>(i));
    for (std::size_t i = 0; i < ints.size(); ++i) store.SetInt("i" + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i) {
      store.SetFloat("f" + std::to_string(i), floats[i]);
    }
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.Flush();
  }
  WebStore store = Open();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // The defaults, -99 here and 7 below, are not among the stored values, so a missing key cannot
    // pass for a correct one.
    EXPECT_EQ(store.GetInt(keys[i], -99), static_cast<int>(i)) << "key '" << keys[i] << "'";
  }
  for (std::size_t i = 0; i < ints.size(); ++i) {
    EXPECT_EQ(store.GetInt("i" + std::to_string(i), 7), ints[i]);
  }
  for (std::size_t i = 0; i < floats.size(); ++i) {
    const float back = store.GetFloat("f" + std::to_string(i), 7.0f);
    EXPECT_EQ(back, floats[i]);
    // Negative zero compares equal to zero, so its sign needs a check of its own.
    EXPECT_EQ(std::signbit(back), std::signbit(floats[i]));
  }
  // NaN is unequal even to itself and cannot go through the EXPECT_EQ loop.
  EXPECT_TRUE(std::isnan(store.GetFloat("nan", 0.0f)));
  EXPECT_TRUE(log.empty());
}

TEST_F(WebStoreTest, TheStoredTextIsOneLinePerKeyUnderAHeader) {
  WebStore store = Open();
  store.SetInt("sound", 1);
  store.SetFloat("ScreenHeight", 720.5f);
  store.Flush();
  // The keys come out sorted, not in the order they were set: the capital S of ScreenHeight sorts
  // before the small s of sound.
  EXPECT_EQ(storage.texts["rungs.store"], "rungs-store 1\nfloat ScreenHeight 720.5\nint sound 1\n");
}

// `readable` lists every key that must survive the damage; the size check in the test rejects any
// further one.
struct DamagedCase {
  const char* name;
  const char* text;
  std::map<std::string, int> readable;
};

class DamagedTextTest : public WebStoreTest, public ::testing::WithParamInterface<DamagedCase> {};

// Opening alone must copy the damaged text aside and log one line, before anything is saved.
TEST_P(DamagedTextTest, WhatCannotBeReadIsAbsentAndKeptAside) {
  storage.texts["rungs.store"] = GetParam().text;
  WebStore store = Open();

  for (const auto& [key, value] : GetParam().readable) {
    EXPECT_EQ(store.GetInt(key, -1), value) << key;
  }
  EXPECT_EQ(store.All().size(), GetParam().readable.size());
  EXPECT_EQ(storage.texts["rungs.store.unreadable"], GetParam().text);
  // Stops the test here when the count differs, since log[0] is read next.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("localStorage 'rungs.store'"), std::string::npos) << log[0];
  EXPECT_NE(log[0].find("'rungs.store.unreadable'"), std::string::npos) << log[0];

  // The first save writes back only what was read, clean.
  store.Flush();
  // No value was set, yet the flush has to write: had the damaged text stayed, this second opening
  // would log again.
  WebStore reopened = Open();
  EXPECT_EQ(reopened.All().size(), GetParam().readable.size());
  EXPECT_EQ(log.size(), 1u);
}

// Without a known header the whole text is refused; with one, only the bad lines are lost.
// 99999999999 exceeds the int range, %G1 is not hexadecimal and %4 lacks a digit. The case names
// become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Texts, DamagedTextTest,
    ::testing::Values(
        DamagedCase{"NotAStore", "{\"credits\": 500}", {}},
        DamagedCase{"HeaderOfAnotherVersion", "rungs-store 2\nint credits 5\n", {}},
        DamagedCase{
            "IntTooLarge", "rungs-store 1\nint credits 99999999999\nint sound 1\n", {{"sound", 1}}},
        DamagedCase{
            "FloatUnderInt", "rungs-store 1\nint credits 1.5\nint music 0\n", {{"music", 0}}},
        DamagedCase{"FloatNotANumber", "rungs-store 1\nfloat h abc\nint music 0\n", {{"music", 0}}},
        DamagedCase{"UnknownKind", "rungs-store 1\nbool sound 1\nint music 1\n", {{"music", 1}}},
        DamagedCase{"BrokenEscape", "rungs-store 1\nint a%G1 1\nint b%4 2\nint c 3\n", {{"c", 3}}},
        DamagedCase{"ExtraWords", "rungs-store 1\nint credits 5 6\nint c 3\n", {{"c", 3}}},
        DamagedCase{"TruncatedLastLine",
                    "rungs-store 1\nint credits 140\nint savedLev",
                    {{"credits", 140}}}),
    [](const ::testing::TestParamInfo<DamagedCase>& caseInfo) { return caseInfo.param.name; });

// Of two lines for one key the later wins, so 6 is read. Neither oddity counts as damage: nothing
// is logged and no rewrite is left pending.
TEST_F(WebStoreTest, WindowsLineEndsAndRepeatedKeysStillRead) {
  storage.texts["rungs.store"] = "rungs-store 1\r\nint credits 5\r\nint credits 6\r\n";
  WebStore store = Open();
  EXPECT_EQ(store.GetInt("credits", 0), 6);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(store.HasPendingWrites());
}

TEST_F(WebStoreTest, AStorageThatCannotBeReadStartsWithDefaults) {
  storage.readError = "SecurityError: access is denied";
  WebStore store = Open();
  EXPECT_EQ(store.GetInt("credits", 100), 100);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("SecurityError"), std::string::npos) << log[0];
}

TEST_F(WebStoreTest, ARefusedSaveStaysPendingAndIsReportedOnce) {
  WebStore store = Open();
  std::vector<bool> saving;
  // The callback is told about changes between working and failing only, so two refusals in a row
  // add a single false.
  store.OnSaveState([&saving](bool now) { saving.push_back(now); });
  store.SetInt("credits", 140);
  store.Flush();
  EXPECT_TRUE(saving.empty()) << "a save that works is no news";

  storage.writeError = "QuotaExceededError";
  store.SetInt("credits", 150);
  store.Flush();
  store.SetInt("credits", 160);
  store.Flush();
  EXPECT_TRUE(store.HasPendingWrites());
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("QuotaExceededError"), std::string::npos) << log[0];
  EXPECT_EQ(saving, std::vector<bool>{false});
  // Reading still works while writes are refused, and neither 150 nor 160 has reached the storage.
  EXPECT_EQ(Open().GetInt("credits", 0), 140) << "the last saved state stays whole";

  // Space freed: the next save writes everything the refused ones held.
  storage.writeError.clear();
  // No new value is set before this flush; the refused changes are still pending and are saved
  // now.
  store.Flush();
  EXPECT_FALSE(store.HasPendingWrites());
  EXPECT_EQ(Open().GetInt("credits", 0), 160);
  EXPECT_EQ(saving, (std::vector<bool>{false, true}));

  storage.writeError = "QuotaExceededError";
  store.SetInt("credits", 170);
  store.Flush();
  EXPECT_EQ(saving, (std::vector<bool>{false, true, false})) << "a new refusal is told again";
}

// Two tabs of the game share one storage. A page whose store another page has saved over holds
// older progress: it must never write that over the newer, and must say so once.
TEST_F(WebStoreTest, APageNeverWritesOverWhatAnotherPageSaved) {
  struct Case {
    const char* between;  // what happens to the storage after this page read it
    // A plain function pointer, so the lambdas cannot capture and receive the storage as a
    // parameter.
    void (*act)(FakeStorage& storage);
    bool savedElsewhere;
  } cases[] = {
      {"nothing", [](FakeStorage&) {}, false},
      {"another page saves",
       [](FakeStorage& shared) {
         shared.texts["rungs.store"] = EncodeStore({{"credits", 300}});
       },
       true},
      {"another page saves the same values",
       [](FakeStorage& shared) {
         // Exactly what this page itself saved last, so the text is unchanged and does not count
         // as another page's save.
         shared.texts["rungs.store"] = EncodeStore({{"credits", 100}, {"x", 0}});
       },
       false},
      {"the site's data is cleared", [](FakeStorage& shared) { shared.texts.clear(); }, true},
      {"another key changes", [](FakeStorage& shared) { shared.texts["other"] = "1"; }, false},
      {"the storage cannot be read for a moment",
       [](FakeStorage& shared) { shared.readError = "SecurityError"; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.between);
    // The cases share one fixture, so texts, errors and the write counter start afresh for each.
    storage = FakeStorage();
    storage.texts["rungs.store"] = EncodeStore({{"credits", 100}});
    log.clear();
    WebStore store = Open();
    int told = 0;
    store.OnChangedElsewhere([&told] { ++told; });
    // This page's own saves are not another page's.
    store.SetInt("x", 0);
    store.Flush();
    ASSERT_EQ(storage.writes, 1);

    // Acts after this page's own save, so the store has to compare with what it last wrote, not
    // with what it first read.
    c.act(storage);
    const std::map<std::string, std::string> before = storage.texts;
    store.SetInt("credits", 200);
    store.Flush();
    // The second attempt shows that the refusal lasts and that the callback and the log are not
    // repeated.
    store.SetInt("credits", 210);
    store.Flush();
    // Lets the Open below read again. No flush follows, so finding 210 there proves that the save
    // went through while reading failed.
    storage.readError.clear();
    EXPECT_EQ(store.ChangedElsewhere(), c.savedElsewhere);
    if (c.savedElsewhere) {
      // For the cleared storage `before` is empty, so the old progress must not be brought back
      // either.
      EXPECT_EQ(storage.texts, before) << "older progress written over newer";
      EXPECT_EQ(told, 1);
      ASSERT_EQ(log.size(), 1u);
      EXPECT_NE(log[0].find("another tab or window"), std::string::npos) << log[0];
    } else {
      EXPECT_EQ(Open().GetInt("credits", 0), 210);
      EXPECT_EQ(told, 0);
    }
  }
}

}  // namespace
}  // namespace platform::web
