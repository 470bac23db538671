#!/usr/bin/python3
"""The back key: the pause question on the game screen (not while the heads run), leaving the
shop and the options screen, quitting from the menu; a press that closes the help window does
nothing else, and the next press acts as usual."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from rungs_driver import Game, back_key, main, tap, texts, wait  # noqa: E402

PAUSE = "BACK TO THE MENU?"
START = [wait(2)]


def check_pause(rungs, work):
    game = Game(rungs, os.path.join(work, "pause"), dt=0.05)
    run = game.run(START + tap("mainMenu.newGameButton", 3) + back_key() + [texts("paused.txt")] +
                   tap("messageDialog.button[1]") + [texts("resumed.txt")] +
                   tap("gameplay.playButton", 5) + back_key() + [texts("running.txt")] +
                   [wait(game.descent_frames(0))] + tap("messageDialog.button[1]", 3) +
                   back_key() + tap("messageDialog.button[0]") + [texts("menu.txt")]
                   ).expect_ok()
    run.expect_text("paused.txt", PAUSE)
    run.expect_text("paused.txt", "YES")
    run.expect_text("paused.txt", "NO")
    run.expect_no_text("resumed.txt", PAUSE)
    run.expect_text("resumed.txt", "1", "Level")
    run.expect_no_text("running.txt", PAUSE)
    run.expect_text("menu.txt", "NEW GAME")
    # The question sounds when it opens and each answer clicks; the press while the heads run
    # is ignored, so only the defeat sounds in between.
    run.expect_in_order(["music stop", "effect 2", "effect 1", "music 6", "effect 1",
                         "music stop", "effect 2", "effect 1", "effect 2", "effect 1",
                         "music 0"], run.events())
    if len([e for e in run.events() if e == "effect 2"]) != 3:
        run.fail("expected three questions, heard %s" % run.events())


# (screen, the lines that open it, a text it shows, the events up to the return to the menu)
LEAVING = [
    ("shop", tap("mainMenu.packageButton"), "PLAY", ["music 0", "effect 1", "effect 1"]),
    ("options", tap("mainMenu.optionsButton"), "LANGUAGE:", ["music 0", "effect 1", "effect 1"]),
]


def check_leaving(rungs, work, screen, opening, shown, events):
    game = Game(rungs, os.path.join(work, "leave_" + screen))
    run = game.run(START + opening + [texts("screen.txt")] + back_key() + [texts("menu.txt")]
                   ).expect_ok()
    run.expect_text("screen.txt", shown)
    run.expect_text("menu.txt", "NEW GAME")
    run.expect_no_text("menu.txt", shown)
    run.expect_events(events)


def check_quit(rungs, work):
    game = Game(rungs, os.path.join(work, "quit"))
    run = game.run(START + back_key() + [wait(5), texts("never.txt")]).expect_ok()
    run.expect_events(["music 0", "quit"])
    if os.path.exists(os.path.join(game.work, "never.txt")):
        run.fail("the program went on after quitting")


# (screen, the lines that open it, its help's first paragraph, a text of the screen, the text
# the second press leads to, the events up to and including the second press)
HELP = [
    ("menu", [], "NEW GAME - Start a new game with acquired characters.", "NEW GAME", None,
     ["music 0", "effect 1", "quit"]),
    ("game", tap("mainMenu.newGameButton", 3),
     "You need to connect the heads with their correct bodies.", "1", PAUSE,
     ["music 0", "music stop", "effect 1", "effect 1", "effect 2"]),
    ("shop", tap("mainMenu.packageButton"),
     "Here you can see the characters, buy new packages and start a new game with a specific "
     "package.", "PLAY", "NEW GAME", ["music 0", "effect 1", "effect 1", "effect 1"]),
    ("options", tap("mainMenu.optionsButton"),
     "Here you can change some game settings such as language, eg.", "LANGUAGE:", "NEW GAME",
     ["music 0", "effect 1", "effect 1", "effect 1"]),
]


def check_help(rungs, work, screen, opening, paragraph, shown, second, events):
    game = Game(rungs, os.path.join(work, "help_" + screen))
    run = game.run(START + opening + tap("help.helpButton") + [texts("open.txt")] + back_key() +
                   [texts("closed.txt")] + back_key() + [texts("second.txt")]).expect_ok()
    run.expect_text("open.txt", paragraph)
    run.expect_no_text("closed.txt", paragraph)
    run.expect_text("closed.txt", shown)
    run.expect_no_text("closed.txt", PAUSE)
    if second is None:
        if os.path.exists(os.path.join(game.work, "second.txt")):
            run.fail("the second press did not quit")
    else:
        run.expect_text("second.txt", second)
    run.expect_events(events)
    # Only the second press may leave the options screen, which stores the settings.
    if screen == "options" and len(run.flushes()) != 1:
        run.fail("expected the settings stored once, on leaving: %s" % run.flushes())


def play(rungs, work):
    check_pause(rungs, work)
    for case in LEAVING:
        check_leaving(rungs, work, *case)
    check_quit(rungs, work)
    for case in HELP:
        check_help(rungs, work, *case)


if __name__ == "__main__":
    sys.exit(main(play))
