#include <algorithm>
#include <cmath>

#include "platform/services.h"
#include "state/globals.h"
#include "state/stored_values.h"

using stored::ColumnKey;
using stored::kColumns;
using stored::RungKey;
using Column = GameplayClass::LineDrawnHeader;

namespace {

// Every pair of neighbouring columns is named by its left column.
int LeftColumns(const std::vector<Column>& board) {
  return std::clamp(static_cast<int>(board.size()) - 1, 0, kColumns - 1);
}

int Columns(const std::vector<Column>& board) {
  return std::min(static_cast<int>(board.size()), kColumns);
}

float CentreX(const Column& column) {
  return static_cast<float>(column.line.realLeft + column.line.realWidth / 2);
}

// Writes the rungs of one pair once each, from the left column's entries.
void SaveRungs(platform::KeyValueStore& store, int c, const Column& column) {
  int n = 0;
  for (const GameplayClass::LineDrawn& end : column.lineDrawn) {
    if (!end.left) continue;
    store.SetFloat(RungKey(c, "IniY", n), end.lineIni.y);
    store.SetFloat(RungKey(c, "EndY", n), end.lineEnd.y);
    ++n;
  }
  store.SetInt(ColumnKey(c, "Count"), n);
}

// A rung drawn on a screen of height `savedHeight` lies on it; anything else did not come
// from the game and is left out.
bool OnSavedScreen(float y, float savedHeight) {
  return std::isfinite(y) && y >= 0.0f && y <= savedHeight;
}

void LoadRungs(platform::KeyValueStore& store, int c, std::vector<Column>& board, float savedHeight,
               float screenHeight) {
  int count = store.GetInt(ColumnKey(c, "Count"), 0);
  // No screen holds that many rungs: the count is garbage, and its rungs with it.
  if (count > stored::kMaxRungsPerPair) count = 0;
  float xc = CentreX(board[c]);
  float xn = CentreX(board[c + 1]);
  for (int k = 0; k < count; ++k) {
    float a = store.GetFloat(RungKey(c, "IniY", k), 0.0f);
    float b = store.GetFloat(RungKey(c, "EndY", k), 0.0f);
    if (!OnSavedScreen(a, savedHeight) || !OnSavedScreen(b, savedHeight)) continue;
    a = (a * screenHeight) / savedHeight;
    b = (b * screenHeight) / savedHeight;
    board[c].lineDrawn.emplace_back(Vec2{xc, a}, Vec2{xn, b}, true);
    board[c + 1].lineDrawn.emplace_back(Vec2{xn, b}, Vec2{xc, a}, false);
  }
}

int ReadCharacter(platform::KeyValueStore& store, int j, const char* word, int characterCount) {
  int stored = store.GetInt(ColumnKey(j, word), 0);
  bool named = characterCount < 0 || (stored >= 0 && stored < characterCount);
  return named ? stored : 0;
}

}  // namespace

void Globals::SaveLevel(int level, const std::vector<Column>& lineDrawnHeader) {
  platform::KeyValueStore& store = platform::store();
  // The levels that start with a cleared board keep the counts the preceding PLAY stored.
  bool skip = level % 5 == 1 && level < 56;
  for (int c = 0; c < LeftColumns(lineDrawnHeader); ++c) {
    if (level == 1) {
      store.SetInt(ColumnKey(c, "Count"), 0);
      levelConfig = false;
      store.SetInt("levelConfig", 0);
    } else if (!skip) {
      SaveRungs(store, c, lineDrawnHeader[c]);
    }
  }
  for (int j = 0; j < Columns(lineDrawnHeader); ++j) {
    store.SetInt(ColumnKey(j, "Target"), lineDrawnHeader[j].head.line);
  }
  store.SetInt("ScreenHeight", platform::device().ScreenHeight());
  savedLevel = level;
  store.SetInt("savedLevel", savedLevel);
  if (levelRecord < level) {
    levelRecord = level;
    store.SetInt("levelRecord", levelRecord);
  }
  FlushStore();
}

void Globals::LoadLevel(std::vector<Column>& lineDrawnHeader,
                        std::vector<int32_t>& lastHeadTarget) {
  platform::KeyValueStore& store = platform::store();
  int screen = platform::device().ScreenHeight();
  int saved = store.GetInt("ScreenHeight", screen);
  // A height that cannot be divided by reads as absent: no rescaling.
  if (saved < 1) saved = screen;
  for (int c = 0; c < LeftColumns(lineDrawnHeader); ++c) {
    LoadRungs(store, c, lineDrawnHeader, static_cast<float>(saved), static_cast<float>(screen));
  }
  // Each column takes ends from the pairs on both sides, so it is put in order once all are in.
  for (Column& column : lineDrawnHeader) column.SortRungs();
  lastHeadTarget.clear();
  for (int j = 0; j < kColumns; ++j) {
    int target = store.GetInt(ColumnKey(j, "Target"), j);
    lastHeadTarget.push_back(target >= 0 && target < kColumns ? target : j);
  }
}

void Globals::SaveLevelConfig(const std::vector<Column>& lineDrawnHeader) {
  platform::KeyValueStore& store = platform::store();
  for (int j = 0; j < Columns(lineDrawnHeader); ++j) {
    store.SetInt(ColumnKey(j, "Head"), lineDrawnHeader[j].head.character);
    store.SetInt(ColumnKey(j, "Body"), lineDrawnHeader[j].body.character);
  }
  levelConfig = true;
  store.SetInt("levelConfig", 1);
  FlushStore();
}

void Globals::LoadLevelConfig(std::vector<int32_t>& configHead, std::vector<int32_t>& configBody) {
  platform::KeyValueStore& store = platform::store();
  configHead.clear();
  configBody.clear();
  for (int j = 0; j < kColumns; ++j) {
    configHead.push_back(ReadCharacter(store, j, "Head", characterCount));
    configBody.push_back(ReadCharacter(store, j, "Body", characterCount));
  }
}
