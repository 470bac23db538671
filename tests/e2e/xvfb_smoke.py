#!/usr/bin/python3
"""Smoke test of the desktop build: the real window under Xvfb, driven by xdotool's mouse
through one won level (NEW GAME, the rungs that win the stored deal, PLAY, NEXT LEVEL), then
MENU, YES and the back key, which must end the program.

Exits 77 (skipped) when Xvfb or xdotool is missing. Every wait has a deadline.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from rungs_driver import Failure  # noqa: E402
import xvfb_desktop  # noqa: E402


def play_one_level(desktop):
    game = desktop.game
    # NEW GAME's point lies between two columns of the game screen: a repeated click is inert.
    stored = desktop.click_until("mainMenu.newGameButton", "level 1 deal",
                                 lambda s: s.get("levelConfig") == "1")
    new = desktop.play_to_victory(stored)
    # The victory stands over the board, in its own place.
    desktop.click("messageBox.resultButton")
    stored = desktop.wait_for_store("level 2 deal", lambda s: s.get("levelConfig") == "1")
    if stored.get("savedLevel") != "2" or len(game.saved_rungs(stored)) != len(new):
        raise Failure("after the victory the store holds %s" % stored)
    desktop.click("gameplay.menuButton")
    desktop.click("messageDialog.button[0]")
    desktop.key("Escape")
    desktop.wait_for_clean_end()


if __name__ == "__main__":
    sys.exit(xvfb_desktop.run("xvfb_smoke", ("Xvfb", "xdotool"), "1280x800x24", play_one_level))
