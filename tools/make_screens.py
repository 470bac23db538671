#!/usr/bin/python3
"""Takes the screenshots of docs/screens/ with the headless program, in English.

Run: /usr/bin/python3 tools/make_screens.py RUNGS [SIZE] [OUT] [NAMES]
(RUNGS a built program, SIZE default 1200x800, the window, OUT default docs/screens, NAMES a
comma-separated list of the screenshots to keep, default all). The level is won
and lost with the rungs the end-to-end harness solves from the stored deal; the coins of the
not-enough-coins screen are set in the store with sqlite3.
"""

import os
import shutil
import sqlite3
import sys
import tempfile

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))

import rungs_driver  # noqa: E402
from rungs_driver import Game, tap, wait  # noqa: E402

NEW_GAME = [wait(2)] + tap("mainMenu.newGameButton", 3)


def shot(name):
    return "screenshot %s.png" % name


class Shooter:
    def __init__(self, rungs, work, out):
        self.game = Game(rungs, work, language="en", seed=3, dt=0.02)
        self.out = out

    def run(self, lines, data_dir=None):
        self.game.run(lines, data_dir=data_dir).expect_ok()

    def fresh(self, name):
        data = os.path.join(self.game.work, name)
        shutil.rmtree(data, ignore_errors=True)
        return data

    def deal_after(self, lines, data_dir):
        self.run(lines, data_dir)
        return self.game.deal(self.game.store(data_dir))

    def menus(self):
        data = self.fresh("menus")
        self.run([wait(2), shot("main-menu")] + tap("help.helpButton", 3) +
                 [shot("help-main-menu")] + tap("help.closeButton") +
                 tap("mainMenu.optionsButton", 3) + [shot("options")] +
                 tap("help.helpButton", 3) + [shot("help-options")] + tap("help.closeButton") +
                 tap("gameplay.menuButton") + tap("mainMenu.packageButton", 3) +
                 [shot("shop-acquired")] + tap("help.helpButton", 3) + [shot("help-shop")] +
                 tap("help.closeButton") + tap("packageMenu.package[1].button", 3) +
                 [shot("shop-unlocked")] + tap("packageMenu.buyButton", 3) +
                 [shot("buy-question")] + tap("messageDialog.button[1]") +
                 tap("packageMenu.package[2].button", 3) + [shot("shop-locked")], data)
        store = sqlite3.connect(os.path.join(data, "store.sqlite3"))
        store.execute("INSERT OR REPLACE INTO entries (key, value) VALUES ('credits', 50)")
        store.commit()
        store.close()
        self.run([wait(2)] + tap("mainMenu.packageButton", 3) +
                 tap("packageMenu.package[1].button", 3) + tap("packageMenu.buyButton", 3) +
                 [shot("not-enough-coins")], data)

    def game_screens(self):
        g = self.game
        data = self.fresh("game")
        heads, bodies = self.deal_after(NEW_GAME, data)
        rungs = g.solving_rungs(heads, bodies, [])
        shutil.rmtree(data)
        lines = (NEW_GAME + tap("help.helpButton", 3) + [shot("help-game")] +
                 tap("help.closeButton") + tap("gameplay.menuButton", 3) +
                 [shot("pause-question")] + tap("messageDialog.button[1]") +
                 g.drag_lines(rungs) + [wait(3), shot("game-with-rung")] +
                 tap("gameplay.playButton", 40) + [shot("game-running")] +
                 [wait(g.descent_frames(len(rungs))), shot("victory")] +
                 tap("messageBox.button", 3) + tap("gameplay.menuButton", 3) +
                 [shot("pause-question-later")] + tap("messageDialog.button[0]", 3) +
                 tap("mainMenu.newGameButton", 3) + [shot("new-game-question")])
        self.run(lines, data)

    def defeat(self):
        g = self.game
        data = self.fresh("defeat")
        heads, bodies = self.deal_after(NEW_GAME, data)
        shutil.rmtree(data)
        line = g.column_line(0)
        y = line["screenTop"] + line["height"] // 2
        # The rung between the first two columns, or none, that sends a head to a wrong body.
        for rungs in ([], [(0, y, y)], [(1, y, y)], [(2, y, y)]):
            arrivals = rungs_driver.ladder.arrival_columns(rungs, g.head_start_y())
            if any(heads[i] != bodies[arrivals[i]] for i in range(4)):
                break
        self.run(NEW_GAME + g.drag_lines(rungs) + [wait(2)] + tap("gameplay.playButton", 0) +
                 [wait(g.descent_frames(len(rungs))), shot("defeat")], data)


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: make_screens.py RUNGS [SIZE] [OUT] [NAMES]")
    rungs = os.path.abspath(sys.argv[1])
    rungs_driver.SIZE = sys.argv[2] if len(sys.argv) > 2 else "1200x800"
    # Rung ends well apart at any size (the game's minimum gap grows with the screen).
    rungs_driver.RUNG_STEP = int(rungs_driver.SIZE.split("x")[1]) // 16
    out = os.path.abspath(sys.argv[3] if len(sys.argv) > 3 else
                          os.path.join(HERE, "..", "docs", "screens"))
    names = sys.argv[4].split(",") if len(sys.argv) > 4 else None
    os.makedirs(out, exist_ok=True)
    work = tempfile.mkdtemp(prefix="rungs-screens-")
    try:
        shooter = Shooter(rungs, work, out)
        shooter.menus()
        shooter.game_screens()
        shooter.defeat()
        for name in sorted(os.listdir(work)):
            if name.endswith(".png") and (names is None or name[:-4] in names):
                shutil.copy(os.path.join(work, name), os.path.join(out, name))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
