#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "gameplay/gameplay.h"
#include "menus/main_menu.h"
#include "menus/package_menu.h"
#include "platform/services.h"
#include "state/globals.h"

namespace {

using Columns = std::vector<GameplayClass::LineDrawnHeader>;
using Characters = std::vector<GameplayClass::Character>;
using Indices = std::vector<int32_t>;

// Attempts of the shuffle before it makes an unsolved deal itself; far more than a fair
// generator ever needs, but a generator that keeps repeating one solved deal cannot hang it.
constexpr int kMaxDeals = 1000;

void ClearBoard(Columns& columns) {
  for (GameplayClass::LineDrawnHeader& column : columns) column.Clear();
}

// Equal slot numbers share a character; more slots mean more different characters.
Indices SlotsOf(int32_t level) {
  if (level <= 5) return {0, 0, 0, 1};
  if (level <= 10) return {0, 0, 1, 1};
  if (level <= 15) return {0, 0, 1, 2};
  return {0, 1, 2, 3};
}

std::size_t DistinctSlots(const Indices& slots) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (i == 0 || slots[i] != slots[i - 1]) ++count;
  }
  return count;
}

bool Contains(const Indices& list, int32_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

bool Acquired(const Characters& characters, std::size_t index) {
  return characters[index].state == PackageState::ACQUIRED;
}

const std::vector<Package>* Packages(const MainMenu* mainMenu) {
  if (mainMenu == nullptr || mainMenu->packageMenu == nullptr) return nullptr;
  return &mainMenu->packageMenu->package;
}

// The characters the level draws from: the selected package's in listed order, or every
// acquired one. Indices that name no character and repeats are dropped, since a repeat would
// give two slots one character.
Indices CandidatePool(const Characters& characters, const std::vector<Package>* packages) {
  Indices listed;
  const int32_t selected = Globals::selectedPackage;
  if (selected < 0) {
    for (std::size_t i = 0; i < characters.size(); ++i) {
      if (Acquired(characters, i)) listed.push_back(static_cast<int32_t>(i));
    }
  } else if (packages != nullptr && static_cast<std::size_t>(selected) < packages->size()) {
    listed = (*packages)[static_cast<std::size_t>(selected)].character;
  }
  Indices pool;
  for (int32_t c : listed) {
    const bool named = c >= 0 && static_cast<std::size_t>(c) < characters.size();
    if (named && !Contains(pool, c)) pool.push_back(c);
  }
  return pool;
}

// A pool with fewer characters than the level's slots takes the missing ones from the
// acquired characters, then from all, so that every slot gets a character of its own. A
// large enough pool is left as it is.
void TopUpPool(Indices& pool, const Characters& characters, std::size_t needed) {
  for (bool acquiredOnly : {true, false}) {
    for (std::size_t i = 0; i < characters.size() && pool.size() < needed; ++i) {
      const int32_t c = static_cast<int32_t>(i);
      if (acquiredOnly && !Acquired(characters, i)) continue;
      if (!Contains(pool, c)) pool.push_back(c);
    }
  }
}

// Takes a random entry out of `pool`.
int32_t DrawFrom(Indices& pool) {
  const int size = static_cast<int>(pool.size());
  const int k = std::clamp(platform::device().RandomRange(0, size), 0, size - 1);
  const int32_t drawn = pool[static_cast<std::size_t>(k)];
  pool.erase(pool.begin() + k);
  return drawn;
}

// Four entries naming columns: a damaged store or an odd list cannot make the shuffle read
// outside a deal. A bad entry becomes its own column.
void KeepTargetsOnBoard(Indices& targets, std::size_t columns) {
  targets.resize(columns, -1);
  for (std::size_t i = 0; i < columns; ++i) {
    if (targets[i] < 0 || static_cast<std::size_t>(targets[i]) >= columns) {
      targets[i] = static_cast<int32_t>(i);
    }
  }
}

// With the rungs as `targets` records them, some head would arrive at another character.
bool Unsolved(const Indices& heads, const Indices& bodies, const Indices& targets) {
  for (std::size_t i = 0; i < heads.size(); ++i) {
    if (heads[i] != bodies[static_cast<std::size_t>(targets[i])]) return true;
  }
  return false;
}

// Only one character on every head and body: no deal can ever be unsolved.
bool OneCharacter(const Indices& heads, const Indices& bodies) {
  auto differs = [&](int32_t c) { return c != heads.front(); };
  return std::none_of(heads.begin(), heads.end(), differs) &&
         std::none_of(bodies.begin(), bodies.end(), differs);
}

// A solved deal with more than one character: head 0 meets a body of its own character, and
// some other body has another one (else every head would be head 0's too). Swapping the two
// makes head 0 arrive at the other character.
void MakeUnsolved(const Indices& heads, Indices& bodies, const Indices& targets) {
  const std::size_t arrival = static_cast<std::size_t>(targets[0]);
  for (std::size_t k = 0; k < bodies.size(); ++k) {
    if (bodies[k] != heads[0]) {
      std::swap(bodies[k], bodies[arrival]);
      return;
    }
  }
}

// One attempt: heads and bodies permuted independently, drawn head and body alternately.
void Deal(const Indices& configHead, const Indices& configBody, Indices& heads, Indices& bodies) {
  Indices headPool = configHead;
  Indices bodyPool = configBody;
  heads.clear();
  bodies.clear();
  for (std::size_t i = 0; i < configHead.size(); ++i) {
    heads.push_back(DrawFrom(headPool));
    bodies.push_back(DrawFrom(bodyPool));
  }
}

bool Finite(const GameplayClass::LineDrawn& rung) {
  return std::isfinite(rung.lineIni.y) && std::isfinite(rung.lineEnd.y);
}

// Whether `rung`, the next from the top between its two columns, lies wholly below the last
// rung kept between them. `kept` is the left column's list, in the order the rungs came.
// Rescaling keeps the order of heights, so only a damaged store fails this.
bool ClearOfPairAbove(const std::vector<GameplayClass::LineDrawn>& kept,
                      const GameplayClass::LineDrawn& rung) {
  const auto last = std::find_if(kept.rbegin(), kept.rend(),
                                 [](const GameplayClass::LineDrawn& end) { return end.left; });
  if (last == kept.rend()) return true;
  return rung.lineIni.y > last->lineIni.y && rung.lineEnd.y > last->lineEnd.y;
}

}  // namespace

// One picture per block of five levels, starting again after the last.
int32_t BackgroundIndexOf(int32_t level, std::size_t pictures) {
  if (pictures == 0) return 0;
  return ((level - 1) / 5) % static_cast<int32_t>(pictures);
}

void Gameplay::LeaveOutCrossingRungs() {
  // The lists come sorted by height, so each pair's rungs arrive from the top.
  std::vector<std::pair<std::size_t, GameplayClass::LineDrawn>> stored;
  for (std::size_t c = 0; c + 1 < lineDrawnHeader.size(); ++c) {
    for (const GameplayClass::LineDrawn& end : lineDrawnHeader[c].lineDrawn) {
      if (end.left) stored.emplace_back(c, end);
    }
  }
  for (GameplayClass::LineDrawnHeader& column : lineDrawnHeader) column.lineDrawn.clear();
  std::size_t leftOut = 0;
  for (const auto& [c, rung] : stored) {
    GameplayClass::LineDrawnHeader& left = lineDrawnHeader[c];
    GameplayClass::LineDrawnHeader& right = lineDrawnHeader[c + 1];
    if (!Finite(rung) || !ClearOfPairAbove(left.lineDrawn, rung)) {
      ++leftOut;
      continue;
    }
    left.lineDrawn.push_back(rung);
    right.lineDrawn.emplace_back(rung.lineEnd, rung.lineIni, false);
  }
  for (GameplayClass::LineDrawnHeader& column : lineDrawnHeader) column.SortRungs();
  if (leftOut == 0) return;
  platform::device().Log("left out " + std::to_string(leftOut) + " of the " +
                         std::to_string(stored.size()) +
                         " stored rungs: they cross or meet another between the same columns,"
                         " or a height is not a number");
}

void Gameplay::LoadLevel(int _level, bool resume) {
  // A level below 1 only comes from a damaged store; it would pick a picture before the first.
  level = std::max(_level, 1);
  backgroundIndex = BackgroundIndexOf(level, backgroundImage.size());
  const int32_t r = level % 5;
  const bool clears = r == 1 && level <= 54;
  if (clears) ClearBoard(lineDrawnHeader);

  if (resume) {
    Globals::LoadLevel(lineDrawnHeader, lastHeadTarget);
    LeaveOutCrossingRungs();
    const Indices storedTargets = lastHeadTarget;
    if (r != 1 || Globals::levelConfig) {
      LoadLevelLines();
      Globals::LoadLevelConfig(configHead, configBody);
    } else {
      LoadLevelConfig();
    }
    // The pre-drawn rungs only come with a cleared board; on a kept board the stored targets
    // are the routes of its rungs, which LoadLevelLines does not know.
    if (!clears) lastHeadTarget = storedTargets;
    if (!Globals::levelConfig) Shuffle();
  } else {
    if (r == 1) {
      const Indices routes = lastHeadTarget;
      LoadLevelConfig();
      // From level 56 on the rungs stay: the routes of the last run still hold.
      if (!clears) lastHeadTarget = routes;
    }
    Shuffle();
  }

  const int w = backgroundRect.realWidth;
  const int h = backgroundRect.realHeight;
  const std::size_t dealt =
      std::min({lineDrawnHeader.size(), configHead.size(), configBody.size()});
  for (std::size_t i = 0; i < dealt; ++i) {
    lineDrawnHeader[i].Set(static_cast<int>(i), configHead[i], configBody[i], w, h);
  }
  Globals::SaveLevelConfig(lineDrawnHeader);
  gameState = GameplayClass::GameState::STOPPED;
  canSave = true;
  saved = false;
}

void Gameplay::LoadLevelConfig() {
  LoadLevelLines();
  configHead = SlotsOf(level);
  configBody = configHead;
  LoadLevelCharacter();
}

void Gameplay::LoadLevelCharacter() {
  Indices pool = CandidatePool(character, Packages(mainMenu));
  TopUpPool(pool, character, DistinctSlots(configHead));

  int32_t previousSlot = -1;
  int32_t current = -1;
  for (std::size_t i = 0; i < configHead.size(); ++i) {
    if (configHead[i] != previousSlot) {
      // Only a character list shorter than the slots runs the pool dry: the slot then
      // shares the character before it.
      if (!pool.empty()) current = DrawFrom(pool);
      previousSlot = configHead[i];
    }
    configHead[i] = std::max(current, 0);
    configBody[i] = configHead[i];
  }
}

void Gameplay::Shuffle() {
  const std::size_t columns = std::min(configHead.size(), configBody.size());
  configHead.resize(columns);
  configBody.resize(columns);
  if (columns == 0) return;
  KeepTargetsOnBoard(lastHeadTarget, columns);

  Indices heads;
  Indices bodies;
  Deal(configHead, configBody, heads, bodies);
  if (!OneCharacter(heads, bodies)) {
    int attempts = 1;
    while (!Unsolved(heads, bodies, lastHeadTarget) && attempts < kMaxDeals) {
      Deal(configHead, configBody, heads, bodies);
      ++attempts;
    }
    if (!Unsolved(heads, bodies, lastHeadTarget)) MakeUnsolved(heads, bodies, lastHeadTarget);
  }
  configHead = heads;
  configBody = bodies;
}
