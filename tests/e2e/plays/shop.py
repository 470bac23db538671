#!/usr/bin/python3
"""The shop: tab 2, BUY with exactly enough coins, the question answered NO and then YES, the
coins counting down, and PLAY with the bought package."""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from rungs_driver import SOURCE_DIR, Failure, Game, main, tap, texts, wait  # noqa: E402

QUESTION = "BUY THIS PACKAGE FOR 100 COINS?"


def package_characters(index):
    with open(os.path.join(SOURCE_DIR, "assets", "scene.json"), encoding="utf-8") as f:
        return set(json.load(f)["packageMenu"]["package"][index]["character"])


def shown_coins(run, name):
    coins = [text for style, text in run.texts(name) if style == "Coins"]
    if len(coins) != 1 or not coins[0].isdigit():
        run.fail("%s shows coins %s" % (name, coins))
    return int(coins[0])


def play(rungs, work):
    game = Game(rungs, os.path.join(work, "game"))
    run = game.run(
        [wait(2)] + tap("mainMenu.packageButton") + [texts("shop.txt")] +
        tap("packageMenu.package[1].button") + [texts("tab2.txt")] +
        tap("packageMenu.buyButton") + [texts("question.txt")] +
        tap("messageDialog.button[1]") + [texts("refused.txt")] +
        tap("packageMenu.buyButton") + tap("messageDialog.button[0]", 5) +
        [texts("counting.txt"), wait(80), texts("bought.txt")] +
        tap("packageMenu.playButton", 3) + [texts("game.txt")]).expect_ok()

    run.expect_text("shop.txt", "PACKAGES")
    run.expect_text("shop.txt", "1", "TabHover")
    run.expect_text("shop.txt", "PLAY")
    run.expect_no_text("shop.txt", "BUY")
    # Package 2 can be bought from the start; its price stands in the price badge.
    run.expect_text("tab2.txt", "2", "TabHover")
    run.expect_text("tab2.txt", "100   ", "Price")
    run.expect_text("tab2.txt", "BUY")
    run.expect_no_text("tab2.txt", "PLAY")
    run.expect_text("question.txt", QUESTION)
    run.expect_text("question.txt", "YES")
    run.expect_text("question.txt", "NO")
    run.expect_text("refused.txt", "BUY")
    if shown_coins(run, "refused.txt") != 100:
        run.fail("NO changed the coins")
    counting = shown_coins(run, "counting.txt")
    if not 0 < counting < 100:
        run.fail("the coins jumped to %d instead of counting down" % counting)
    if shown_coins(run, "bought.txt") != 0:
        run.fail("the coins did not count down to 0")
    run.expect_text("bought.txt", "PLAY")
    run.expect_no_text("bought.txt", "BUY")
    if "Price" in [style for style, _ in run.texts("bought.txt")]:
        run.fail("the price is still shown after the purchase")
    run.expect_text("game.txt", "1", "Level")

    # Vibration is on from the start, so the purchase vibrates.
    run.expect_events(["music 0", "effect 1", "effect 1", "effect 2", "effect 1", "effect 2",
                       "effect 1", "vibrate", "effect 1", "effect 1", "music stop"])
    # The package is stored before the coins, each when it changes.
    flushes = run.flushes()
    bought = [i for i, line in enumerate(flushes) if "package1=2" in line.split()]
    paid = [i for i, line in enumerate(flushes) if line == "flush credits=0"]
    if not bought or not paid or bought[0] > paid[0]:
        run.fail("expected the package stored, then the coins; flushes:\n" + "\n".join(flushes))

    stored = game.expect_store(credits=0, package1=2, selectedPackage=1, savedLevel=1)
    heads, bodies = game.deal(stored)
    if not set(heads + bodies) <= package_characters(1):
        raise Failure("the game with package 2 deals heads %s and bodies %s" % (heads, bodies))


if __name__ == "__main__":
    sys.exit(main(play))
