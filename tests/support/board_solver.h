#pragma once

#include <vector>

#include "gameplay/gameplay_class.h"

// The board solver of the tests and the benchmarks: the arrivals the rungs on a board lead to,
// and the rungs that win it. Pure: it reads the columns and changes nothing.
namespace test_support {

using Columns = std::vector<GameplayClass::LineDrawnHeader>;

// The column at whose body each head arrives with the rungs now on the board, walked by the
// rules of the descent: down from the centre of the head's rectangle, across the first rung end
// strictly below.
std::vector<int> Arrivals(const Columns& columns);
// The same with every head starting at height `homeY`, wherever the heads stand now.
std::vector<int> Arrivals(const Columns& columns, float homeY);

// The pairs of columns (the left column of each) of the rungs that, added in this order below
// every rung on the board, bring every head to a body of its own character; as few as can be.
// Empty when the board is solved already, or when no body is left for some head (then
// `Solvable` says false).
std::vector<int> WinningRungs(const Columns& columns);

// Whether every head has a body of its own character, no body taken twice.
bool Solvable(const Columns& columns);

}  // namespace test_support
