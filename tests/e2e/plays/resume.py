#!/usr/bin/python3
"""A game left on level 3 and resumed after a restart: RESUME GAME continues at level 3 with
the rungs of the won levels, which the level's winning rungs need."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import ladder  # noqa: E402
from rungs_driver import Failure, Game, back_key, main, tap, texts, wait  # noqa: E402

VICTORY = "CONGRATULATIONS!\n\nYOU HAVE EARNED 10 COINS."
PAUSE_LATER_LEVEL = ("BACK TO THE MENU?\n\nYOU MAY CONTINUE THIS GAME LATER ACCESSING THE "
                     "OPTION 'RESUME GAME' FROM MENU.")


def win_lines(game, new, all_rungs, name):
    """Draws `new`, presses PLAY, waits for the heads and closes the victory message."""
    lines = game.drag_lines(new) + [wait(2)] + tap("gameplay.playButton", 0)
    lines += [wait(game.descent_frames(len(all_rungs))), texts(name)]
    return lines + tap("messageBox.button", 3)


def next_rungs(game):
    """The stored rungs, and the rungs that win the stored deal below them."""
    stored = game.store()
    old = game.saved_rungs(stored)
    heads, bodies = game.deal(stored)
    return old, game.solving_rungs(heads, bodies, old)


def wins(game, rungs, stored):
    heads, bodies = game.deal(stored)
    arrivals = ladder.arrival_columns(rungs, game.head_start_y())
    return all(heads[i] == bodies[arrivals[i]] for i in range(4))


def play(rungs, work):
    game = Game(rungs, os.path.join(work, "game"), dt=0.05)
    new_game = [wait(2)] + tap("mainMenu.newGameButton", 3)

    # Level 1: the deal is read from the store, then played again with the same seed.
    game.run(new_game).expect_ok()
    old, new = next_rungs(game)
    run = game.run(new_game + win_lines(game, new, new, "won1.txt")).expect_ok()
    run.expect_text("won1.txt", VICTORY)
    game.expect_store(savedLevel=2, levelConfig=1)

    # Level 2 after a restart, then leave level 3 through the pause question and quit.
    old, new = next_rungs(game)
    run = game.run(tap("mainMenu.resumeButton", 3) + [texts("level2.txt")] +
                   win_lines(game, new, old + new, "won2.txt") + [texts("level3.txt")] +
                   back_key() + [texts("paused.txt")] + tap("messageDialog.button[0]") +
                   [texts("menu.txt")] + back_key() + [texts("never.txt")]).expect_ok()
    run.expect_text("level2.txt", "2", "Level")
    run.expect_text("won2.txt", VICTORY)
    run.expect_text("level3.txt", "3", "Level")
    run.expect_text("paused.txt", PAUSE_LATER_LEVEL)
    run.expect_text("menu.txt", "RESUME GAME", "Button")
    run.expect_in_order(["effect 2", "effect 1", "quit"], run.events())
    if os.path.exists(os.path.join(game.work, "never.txt")):
        run.fail("the script went on after the quit")
    stored = game.expect_store(savedLevel=3, levelRecord=3, credits=120)

    # The next start resumes level 3 on the board of levels 1 and 2.
    old, new = next_rungs(game)
    if len(old) < 2 or wins(game, new, stored):
        raise Failure("level 3's rungs %s win without the stored rungs %s: the play would not "
                      "notice them missing" % (new, old))
    run = game.run([wait(2), texts("menu.txt")] + tap("mainMenu.resumeButton", 3) +
                   [texts("level3.txt")] + win_lines(game, new, old + new, "won3.txt") +
                   [texts("level4.txt")]).expect_ok()
    run.expect_text("menu.txt", "RESUME GAME", "Button")
    run.expect_text("level3.txt", "3", "Level")
    run.expect_text("won3.txt", VICTORY)
    run.expect_text("level4.txt", "4", "Level")
    stored = game.expect_store(savedLevel=4, levelRecord=4, credits=130)
    game.expect_saved_rungs(old + new, "after level 3", stored)


if __name__ == "__main__":
    sys.exit(main(play))
