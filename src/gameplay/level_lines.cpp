#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "gameplay/gameplay.h"

namespace {

using LineDrawn = GameplayClass::LineDrawn;
using Columns = std::vector<GameplayClass::LineDrawnHeader>;

// Where a pre-drawn rung meets a column: the column's integer middle, or a percentage of its
// height (the two differ by half a pixel on an odd height).
struct Anchor {
  bool middle = false;
  float percent = 0.0f;
};

constexpr Anchor kMiddle{true, 0.0f};
constexpr Anchor Percent(float p) {
  return {false, p};
}

// A rung between column `left` and column `left` + 1.
struct PreDrawnRung {
  int left = 0;
  Anchor onLeft;
  Anchor onRight;
};

constexpr PreDrawnRung Level(int left, Anchor both) {
  return {left, both, both};
}

struct PreDrawnLevel {
  int32_t level = 0;
  std::vector<PreDrawnRung> rungs;
  // Where each column's head arrives when it follows exactly these rungs.
  std::array<int32_t, 4> targets{};
};

const std::vector<PreDrawnLevel>& PreDrawnLevels() {
  static const std::vector<PreDrawnLevel> levels = {
      {21, {Level(0, kMiddle), Level(2, kMiddle)}, {1, 0, 3, 2}},
      {26,
       {Level(0, kMiddle), Level(2, kMiddle), Level(1, Percent(25)), Level(1, Percent(75))},
       {2, 3, 0, 1}},
      {31, {Level(0, Percent(20)), Level(1, Percent(50)), Level(2, Percent(80))}, {3, 0, 1, 2}},
      {36,
       {Level(0, Percent(20)), Level(1, Percent(50)), Level(2, Percent(80)), Level(0, Percent(65)),
        Level(2, Percent(35))},
       {3, 1, 2, 0}},
      {41,
       {{0, Percent(40), Percent(60)},
        Level(1, Percent(30)),
        {2, Percent(60), Percent(40)},
        Level(1, Percent(80))},
       {2, 3, 0, 1}},
      {46,
       {Level(0, Percent(30)), Level(0, Percent(50)), Level(0, Percent(70)), Level(1, Percent(20)),
        Level(1, Percent(40)), Level(1, Percent(60)), Level(1, Percent(80)), Level(2, Percent(30)),
        Level(2, Percent(50)), Level(2, Percent(70))},
       {1, 0, 3, 2}},
  };
  return levels;
}

const PreDrawnLevel* FindPreDrawn(int32_t level) {
  for (const PreDrawnLevel& row : PreDrawnLevels()) {
    if (row.level == level) return &row;
  }
  return nullptr;
}

float YOn(const GUIClass::Rectangle& line, Anchor anchor) {
  return anchor.middle ? line.CenterY() : line.GetYPerc(anchor.percent);
}

// Both ends of the rung, each in its own column's list. A rung naming a column the board
// lacks is left out rather than written past the list.
void AddRung(Columns& columns, const PreDrawnRung& rung) {
  const std::size_t left = static_cast<std::size_t>(rung.left);
  if (left + 1 >= columns.size()) return;
  const GUIClass::Rectangle& leftLine = columns[left].line;
  const GUIClass::Rectangle& rightLine = columns[left + 1].line;
  const Vec2 onLeft{leftLine.CenterX(), YOn(leftLine, rung.onLeft)};
  const Vec2 onRight{rightLine.CenterX(), YOn(rightLine, rung.onRight)};
  columns[left].lineDrawn.emplace_back(onLeft, onRight, true);
  columns[left + 1].lineDrawn.emplace_back(onRight, onLeft, false);
}

}  // namespace

void Gameplay::LoadLevelLines() {
  lastHeadTarget.clear();
  const PreDrawnLevel* row = FindPreDrawn(level);
  if (row != nullptr) {
    for (const PreDrawnRung& rung : row->rungs) AddRung(lineDrawnHeader, rung);
    lastHeadTarget.assign(row->targets.begin(), row->targets.end());
  } else {
    lastHeadTarget = {0, 1, 2, 3};
  }
  for (GameplayClass::LineDrawnHeader& column : lineDrawnHeader) column.SortRungs();
}
