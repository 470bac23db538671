#pragma once

#include <string>

#include "platform/store.h"

// Key names of the saved board and the limits that keep a hand-edited or damaged store from
// crashing the game. Values inside the limits are used exactly as stored.
namespace stored {

// Far above anything play can reach, and far enough below the int limit that adding coins
// or levels can never overflow.
constexpr int kMaxCredits = 1'000'000'000;
constexpr int kMaxLevel = 1'000'000;
// Rungs between one pair of columns; a screen has room for far fewer.
constexpr int kMaxRungsPerPair = 1000;
constexpr int kColumns = 4;

// "0Count", "2Head": an index followed by a word.
std::string ColumnKey(int index, const char* word);
// "1IniY0": a column, a word and a rung index.
std::string RungKey(int column, const char* word, int rung);

// The stored head and body characters can be dealt: all name a character of the list (of
// `characterCount` entries; unchecked when negative), heads and bodies hold the same
// characters, and at least two different ones, so that a deal can ever be accepted.
bool ArrangementUsable(platform::KeyValueStore& store, int characterCount);

// "savedLevel", read so that resuming it cannot fail: below 1 reads as 1, above the limit as
// the limit, and a level whose resume would deal a stored arrangement that is unusable reads
// as 1 (nothing to resume).
int ReadSavedLevel(platform::KeyValueStore& store, bool levelConfig, int characterCount);

}  // namespace stored
