#include "support/board_solver.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace test_support {

namespace {

// Adjacent swaps that sort `order` (bubble sort), each given by its left position.
std::vector<int> SortingSwaps(std::vector<int> order) {
  std::vector<int> swaps;
  for (std::size_t pass = 0; pass < order.size(); ++pass) {
    for (std::size_t c = 0; c + 1 < order.size(); ++c) {
      if (order[c] > order[c + 1]) {
        std::swap(order[c], order[c + 1]);
        swaps.push_back(static_cast<int>(c));
      }
    }
  }
  return swaps;
}

// Whether `finish[j]`, the column head j ends at, has a body of head j's character for all j.
bool Matches(const Columns& columns, const std::vector<int>& finish) {
  for (std::size_t j = 0; j < columns.size(); ++j) {
    if (columns[j].head.character != columns[static_cast<std::size_t>(finish[j])].body.character) {
      return false;
    }
  }
  return true;
}

}  // namespace

namespace {

std::vector<int> Walk(const Columns& columns, const float* homeY) {
  std::size_t ends = 0;
  for (const GameplayClass::LineDrawnHeader& column : columns) ends += column.lineDrawn.size();
  std::vector<int> arrivals;
  for (std::size_t start = 0; start < columns.size(); ++start) {
    std::size_t column = start;
    float y = homeY ? *homeY : columns[start].head.position.CenterY();
    // Every step goes strictly down, so a walk crosses each rung end at most once.
    for (std::size_t step = 0; step <= ends; ++step) {
      const std::vector<GameplayClass::LineDrawn>& list = columns[column].lineDrawn;
      auto next = std::find_if(list.begin(), list.end(),
                               [y](const GameplayClass::LineDrawn& e) { return e.lineIni.y > y; });
      if (next == list.end()) break;
      y = next->lineEnd.y;
      column = next->left ? column + 1 : column - 1;
    }
    arrivals.push_back(static_cast<int>(column));
  }
  return arrivals;
}

}  // namespace

std::vector<int> Arrivals(const Columns& columns) {
  return Walk(columns, nullptr);
}

std::vector<int> Arrivals(const Columns& columns, float homeY) {
  return Walk(columns, &homeY);
}

std::vector<int> WinningRungs(const Columns& columns) {
  const std::vector<int> arrivals = Arrivals(columns);
  // headAt[c]: the head that the rungs on the board bring to column c.
  std::vector<int> headAt(columns.size());
  for (std::size_t j = 0; j < arrivals.size(); ++j) {
    headAt[static_cast<std::size_t>(arrivals[j])] = static_cast<int>(j);
  }
  // finish[j]: the column head j must end at; every assignment of heads to bodies of their
  // own character is tried, the one needing the fewest rungs kept.
  std::vector<int> finish(columns.size());
  std::iota(finish.begin(), finish.end(), 0);
  std::vector<int> best;
  bool found = false;
  do {
    if (!Matches(columns, finish)) continue;
    std::vector<int> order;
    for (std::size_t c = 0; c < columns.size(); ++c) {
      order.push_back(finish[static_cast<std::size_t>(headAt[c])]);
    }
    std::vector<int> swaps = SortingSwaps(order);
    if (!found || swaps.size() < best.size()) best = swaps;
    found = true;
  } while (std::next_permutation(finish.begin(), finish.end()));
  return best;
}

bool Solvable(const Columns& columns) {
  std::vector<int> finish(columns.size());
  std::iota(finish.begin(), finish.end(), 0);
  do {
    if (Matches(columns, finish)) return true;
  } while (std::next_permutation(finish.begin(), finish.end()));
  return false;
}

}  // namespace test_support
