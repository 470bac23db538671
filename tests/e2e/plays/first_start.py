#!/usr/bin/python3
"""First start on an empty data directory: the main menu in the system language, RESUME GAME
disabled, 100 coins and record 1; nothing is stored before a game starts."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from rungs_driver import Failure, Game, main, tap, texts, wait  # noqa: E402

ENGLISH = ["NEW GAME", "RESUME GAME", "PACKAGES", "OPTIONS", "EXIT"]
PORTUGUESE = ["NOVO JOGO", "CONTINUAR", "PACOTES", "OPÇÕES", "SAIR"]

# (case, --system-language, locale environment, the menu's captions)
CASES = [
    ("option en", "en", {}, ENGLISH),
    ("option pt", "pt", {}, PORTUGUESE),
    ("locale pt_BR", "", {"LANG": "pt_BR.UTF-8"}, PORTUGUESE),
    ("locale en_GB", "", {"LANG": "en_GB.UTF-8"}, ENGLISH),
    # A locale without a language is not Portuguese.
    ("locale C", "", {"LANG": "C.UTF-8"}, ENGLISH),
]


def check_case(rungs, work, case, language, locale, captions):
    game = Game(rungs, os.path.join(work, case.replace(" ", "_")), language=language)
    env = game.env()
    for name in ("LANG", "LANGUAGE", "LC_ALL"):
        env.pop(name, None)
    env.update(locale)
    # RESUME GAME is only a label: tapping it changes nothing.
    run = game.run([wait(2), texts("menu.txt")] + tap("mainMenu.resumeButton") +
                   [texts("after_resume.txt")], env=env).expect_ok()
    new_game, resume = captions[0], captions[1]
    for caption in captions:
        run.expect_text("menu.txt", caption, "ButtonDisabled" if caption == resume else "Button")
    run.expect_text("menu.txt", "100", "Coins")
    run.expect_text("menu.txt", "1", "Record")
    run.expect_text("after_resume.txt", new_game, "Button")
    run.expect_text("after_resume.txt", resume, "ButtonDisabled")
    if run.events() != ["music 0"]:
        run.fail("%s: expected only the menu music, heard %s" % (case, run.events()))
    if run.flushes():
        run.fail("%s: the menu stored %s" % (case, run.flushes()))
    if game.store():
        raise Failure("%s: the store is not empty: %s" % (case, game.store()))


def play(rungs, work):
    for case in CASES:
        check_case(rungs, work, *case)


if __name__ == "__main__":
    sys.exit(main(play))
