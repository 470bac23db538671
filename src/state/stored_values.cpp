/*
 * Builds the store's keys for the board and decides whether a saved level can still be dealt from
 * what is stored.
 */
#include "state/stored_values.h"

#include <algorithm>
#include <array>

namespace stored {

std::string ColumnKey(int index, const char* word) {
  return std::to_string(index) + word;
}

// Column 2, "IniY" and rung 5 give "2IniY5"; the word keeps the two numbers apart.
std::string RungKey(int column, const char* word, int rung) {
  return std::to_string(column) + word + std::to_string(rung);
}

bool ArrangementUsable(platform::KeyValueStore& store, int characterCount) {
  std::array<int, kColumns> heads{};
  std::array<int, kColumns> bodies{};
  for (int j = 0; j < kColumns; ++j) {
    heads[j] = store.GetInt(ColumnKey(j, "Head"), 0);
    bodies[j] = store.GetInt(ColumnKey(j, "Body"), 0);
  }
  auto named = [&](int c) { return characterCount < 0 || (c >= 0 && c < characterCount); };
  if (!std::all_of(heads.begin(), heads.end(), named)) return false;
  if (!std::all_of(bodies.begin(), bodies.end(), named)) return false;
  std::sort(heads.begin(), heads.end());
  std::sort(bodies.begin(), bodies.end());
  // Sorting drops the positions: every head must have its body, and a board of one repeated
  // character is refused.
  return heads == bodies && heads.front() != heads.back();
}

int ReadSavedLevel(platform::KeyValueStore& store, bool levelConfig, int characterCount) {
  int level = std::clamp(store.GetInt("savedLevel", 1), 1, kMaxLevel);
  // Level 7 always needs the arrangement, level 6 only when levelConfig is set; a needed but
  // unusable one means level 1.
  bool dealsStoredArrangement = level > 1 && (level % 5 != 1 || levelConfig);
  if (dealsStoredArrangement && !ArrangementUsable(store, characterCount)) return 1;
  return level;
}

}  // namespace stored
