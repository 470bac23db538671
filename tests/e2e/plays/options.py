#!/usr/bin/python3
"""Options: ENGLISH -> PORTUGUÊS and back at once, the clips of switching sound and music,
nothing stored while the screen is open, the four settings stored on leaving (by the back
button and by the back key) and kept after a restart whatever the system language."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from rungs_driver import Failure, Game, back_key, main, tap, texts, wait  # noqa: E402

ENGLISH = ["OPTIONS", "LANGUAGE:", "SOUND FX:", "MUSIC:", "VIBRATION:", "YES", "NO"]
PORTUGUESE = ["OPÇÕES", "IDIOMA:", "EFEITOS SONOROS:", "MÚSICA:", "VIBRAÇÃO:", "SIM", "NÃO"]
OPEN = [wait(2)] + tap("mainMenu.optionsButton")
PORTUGUESE_BUTTON = "optionsMenu.language.button[0]"
ENGLISH_BUTTON = "optionsMenu.language.button[1]"


def expect_options(run, name, captions, absent, selected_language):
    for caption in captions:
        run.expect_text(name, caption)
    for caption in absent:
        if caption not in captions:
            run.expect_no_text(name, caption)
    # The language names are not translated; the chosen one is drawn selected.
    names = ["PORTUGUÊS", "ENGLISH"]
    run.expect_text(name, names[selected_language], "ButtonSelected")
    run.expect_text(name, names[1 - selected_language], "Button")


def check_switching(rungs, work):
    """Every switch shows or sounds at once; ending the program on the screen stores nothing."""
    game = Game(rungs, os.path.join(work, "switching"))
    run = game.run(OPEN + [texts("english.txt")] + tap(PORTUGUESE_BUTTON) +
                   [texts("portuguese.txt")] + tap(ENGLISH_BUTTON) + [texts("again.txt")] +
                   tap("optionsMenu.sound.button[1]") + tap(PORTUGUESE_BUTTON) +
                   tap("optionsMenu.sound.button[0]") + tap("optionsMenu.music.button[1]") +
                   tap("optionsMenu.music.button[0]") + tap("optionsMenu.sound.button[1]")
                   ).expect_ok()
    expect_options(run, "english.txt", ENGLISH, PORTUGUESE, 1)
    expect_options(run, "portuguese.txt", PORTUGUESE, ENGLISH, 0)
    expect_options(run, "again.txt", ENGLISH, PORTUGUESE, 1)
    run.expect_events([
        "music 0",
        "effect 1",  # OPTIONS
        "effect 1", "effect 1",  # PORTUGUÊS, ENGLISH
        "effect 1",  # sound off: the group's click, while sound was still on
        # PORTUGUÊS with sound off: silent
        "effect 1",  # sound on: the screen's own click, the group's is muted
        "effect 1", "music stop",  # music off
        "effect 1", "music 0",  # music on starts the menu music again
        "effect 1",  # sound off
    ])
    if run.flushes() or game.store():
        raise Failure("settings were stored while the options screen was open: %s" %
                      run.flushes())


def check_stored(rungs, work):
    game = Game(rungs, os.path.join(work, "stored"))
    # Portuguese, no sound, no vibration; left by the back button.
    run = game.run(OPEN + tap(PORTUGUESE_BUTTON) + tap("optionsMenu.sound.button[1]") +
                   tap("optionsMenu.vibration.button[1]") + tap("gameplay.menuButton") +
                   [texts("menu.txt")]).expect_ok()
    run.expect_text("menu.txt", "NOVO JOGO")
    run.expect_in_order(["flush language=0 music=1 sound=0 vibration=0"])
    game.expect_store(language=0, sound=0, music=1, vibration=0)

    # The stored language beats the system's; with sound off nothing is heard. Back to
    # English with sound, left by the back key.
    run = game.run([wait(2), texts("menu.txt")] + tap("mainMenu.optionsButton") +
                   [texts("options.txt")] + tap(ENGLISH_BUTTON) +
                   tap("optionsMenu.sound.button[0]") + back_key() + [texts("menu_en.txt")],
                   language="en").expect_ok()
    run.expect_text("menu.txt", "NOVO JOGO")
    run.expect_no_text("menu.txt", "NEW GAME")
    expect_options(run, "options.txt", PORTUGUESE, ENGLISH, 0)
    run.expect_text("options.txt", "NÃO", "ButtonSelected")
    run.expect_text("menu_en.txt", "NEW GAME")
    run.expect_events(["music 0", "effect 1", "effect 1"])
    game.expect_store(language=1, sound=1, music=1, vibration=0)

    run = game.run([wait(2), texts("menu.txt")], language="pt").expect_ok()
    run.expect_text("menu.txt", "NEW GAME")


def play(rungs, work):
    check_switching(rungs, work)
    check_stored(rungs, work)


if __name__ == "__main__":
    sys.exit(main(play))
