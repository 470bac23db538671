"""The ladder rule of the board, and the rungs that win a deal.

A rung is (column, left_y, right_y): it joins `column` at left_y to `column + 1` at right_y,
in screen pixels (y grows downwards).
"""

import itertools


class LadderError(Exception):
    pass


def arrival_columns(rungs, start_y):
    """For each column, the column at whose body its head arrives.

    A head goes down its column, takes the first rung end strictly below the height it has
    reached, follows the rung to its other end and goes on from there; the strict comparison
    keeps it from taking the rung it has just crossed back.
    """
    ends = {column: [] for column in range(4)}
    for column, left_y, right_y in rungs:
        ends[column].append((left_y, column + 1, right_y))
        ends[column + 1].append((right_y, column, left_y))
    for column in ends:
        ends[column].sort()
    arrivals = []
    for start in range(4):
        column, y = start, start_y
        for _ in range(len(rungs) + 1):
            below = [end for end in ends[column] if end[0] > y]
            if not below:
                break
            _, column, y = below[0]
        else:
            raise LadderError("the route from column %d does not end" % start)
        arrivals.append(column)
    return arrivals


def swaps_for(order):
    """Adjacent swaps, top to bottom, that take the contents [0, 1, 2, 3] to `order`
    (order[c]: what ends at column c); a rung between c and c + 1 swaps their contents."""
    contents, swaps = list(range(4)), []
    for column in range(4):
        j = contents.index(order[column])
        while j > column:
            contents[j - 1], contents[j] = contents[j], contents[j - 1]
            swaps.append(j - 1)
            j -= 1
    return swaps


def winning_swaps(heads, bodies, arrivals):
    """The fewest adjacent swaps that, placed below the rungs whose routes are `arrivals`,
    bring every head to a body of its own character."""
    best = None
    for final in itertools.permutations(range(4)):
        # final[i]: the body column the head of column i must reach.
        if any(heads[i] != bodies[final[i]] for i in range(4)):
            continue
        order = [None] * 4
        for i in range(4):
            order[final[i]] = arrivals[i]
        swaps = swaps_for(order)
        if best is None or len(swaps) < len(best):
            best = swaps
    if best is None:
        raise LadderError("no rungs win heads %s over bodies %s" % (heads, bodies))
    return best


def place_swaps(swaps, rungs, top, bottom, step):
    """Level rungs for `swaps`, each `step` pixels below every rung end already on its two
    columns (and at least `step` below `top`), so that the new rungs come after the old ones
    on every route. Raises LadderError when they would not fit above `bottom`."""
    lowest = [top] * 4
    for column, left_y, right_y in rungs:
        lowest[column] = max(lowest[column], left_y)
        lowest[column + 1] = max(lowest[column + 1], right_y)
    placed = []
    for column in swaps:
        y = int(max(lowest[column], lowest[column + 1])) + step
        if y >= bottom:
            raise LadderError("no room for a rung between columns %d and %d below y %d" %
                              (column, column + 1, y - step))
        lowest[column] = lowest[column + 1] = y
        placed.append((column, y, y))
    return placed


def solving_rungs(heads, bodies, rungs, start_y, top, bottom, step):
    """The rungs to add to `rungs` so that every head reaches a body of its character; checked
    against the ladder rule before they are returned."""
    swaps = winning_swaps(heads, bodies, arrival_columns(rungs, start_y))
    new = place_swaps(swaps, rungs, top, bottom, step)
    arrivals = arrival_columns(rungs + new, start_y)
    if any(heads[i] != bodies[arrivals[i]] for i in range(4)):
        raise LadderError("planned rungs %s do not win %s over %s" % (new, heads, bodies))
    return new
