#pragma once

#include <utility>
#include <vector>

#include "gameplay/gameplay.h"

namespace bench {

// The column at whose body each head arrives with the rungs now on the board, walked by the
// rules of the descent: down from the head's home, across the first rung end strictly below.
std::vector<int> Arrivals(const Gameplay& gameplay);

// The pairs of columns (the left column of each) of the rungs that, added in this order below
// every rung on the board, bring every head to a body of its own character; as few as can be.
std::vector<int> WinningRungs(const Gameplay& gameplay);

}  // namespace bench
