#!/usr/bin/python3
"""Runs one end-to-end play of the real rungs program and checks what it left behind.

A play is tests/e2e/plays/NAME.play, read line by line (`#` starts a comment line):

  run SCRIPT [OPTION ...]    runs `rungs --headless --size 960x640 --seed 1 --dt 0.02
                             --data-dir D --script SCRIPT --trace trace.txt OPTION ...` in the
                             play's working directory; SCRIPT is relative to the plays folder
                             and is expanded first (below)
  call OPTION ...            runs `rungs OPTION ...` with nothing added (for command lines)
  write NAME TEXT            writes TEXT and a line break to the file NAME of the play's
                             working directory (for scripts that must be broken); \n in TEXT
                             breaks the line
  file PATH, no-file PATH    PATH exists, does not exist
  copy-dir SOURCE TARGET     copies the folder SOURCE to TARGET (to break a copy of a scene)
  exit N                     the last run ended with status N (default: a run must end with 0)
  stderr TEXT                the last run's standard error contains TEXT
  stdout TEXT                the last run's standard output contains TEXT
  trace LINE                 the trace holds LINE, after the line matched by the previous `trace`
  no-trace LINE              the trace of the last run holds no line LINE
  text FILE TEXT             the texts file FILE holds a drawn text equal to TEXT
  no-text FILE TEXT          ... holds none
  store KEY=VALUE            `rungs --dump-store` of the play's data directory prints that line
  no-store KEY               ... prints no line for KEY
  pixel FILE X Y RRGGBB      the screenshot FILE has that colour at pixel X Y (origin top-left)
  layout WxH                 runs `rungs --dump-layout --size WxH`; the checks below use it
  layout-has PATH            ... names the rectangle PATH
  layout-on-screen PATH      ... PATH lies on the screen as drawn and is not empty
  columns-ordered            ... the four columns stand left to right without overlapping

Scripts may name points by rectangle, so that they do not depend on the scene's layout:
{PATH@FX,FY} becomes "X Y", the point at the fractions FX, FY of the rectangle PATH as drawn
(from `rungs --dump-layout`). A line {solve} becomes the drags of the rungs that win the
level on the board: the script up to that line is first run with a scratch data directory
(same seed, so the same deal), and the arrangement it stored decides the rungs.

In every argument, {work} is the play's working directory, {data} its data directory,
{plays} the plays folder and {source} the source tree. Each play runs in a fresh temporary
directory. The environment variable RUNGS_E2E_ASSETS, when set, is passed to `run` as
--assets (to play another scene).

Running the program and reading what it left is the harness's (rungs_driver.py); the rungs of
{solve} are ladder.py's. This file reads the play and checks.
"""

import json
import os
import re
import shutil
import sys
import tempfile

import ladder
from rungs_driver import SOURCE_DIR, Failure, Game, assets_options, read_texts, unescape

# Longer than a Python play's runs: a line play's script may play many levels in one run.
PLAY_RUN_TIMEOUT = 600


class PlayFailure(Exception):
    pass


class Play:
    def __init__(self, rungs, plays_dir, work):
        # No --system-language unless the play gives one.
        self.game = Game(rungs, work, language="", seed=1, dt=0.02)
        self.plays_dir = plays_dir
        self.work = work
        self.data_dir = self.game.data_dir
        self.result = None
        self.exit_checked = True
        self.trace_pos = 0

    def harness(self, what, *args):
        try:
            return what(*args)
        except Failure as failure:
            raise PlayFailure(str(failure))

    def take(self, what, *args):
        """Runs the program by the harness's `what(*args)`; the checks below read that run."""
        self.check_previous_exit()
        self.result = self.harness(what, *args)
        self.exit_checked = False
        self.trace_pos = 0

    def call(self, args):
        self.take(self.game.call_run, args, None, PLAY_RUN_TIMEOUT)

    def layout(self):
        return self.harness(self.game.layout)

    def dump_layout(self, size):
        self.call(["--dump-layout", "--size", size] + assets_options())
        self.expect_exit(0)
        self.checked_layout = json.loads(self.result.stdout)
        self.checked_size = [int(v) for v in size.split("x")]

    def checked_rect(self, path):
        rect = self.checked_layout.get(path)
        if rect is None:
            raise PlayFailure("the layout has no rectangle %s" % path)
        return rect

    def expect_on_screen(self, path):
        r = self.checked_rect(path)
        w, h = self.checked_size
        if (r["width"] <= 0 or r["height"] <= 0 or r["screenLeft"] < 0 or r["screenTop"] < 0 or
                r["screenLeft"] + r["width"] > w or r["screenTop"] + r["height"] > h):
            raise PlayFailure("%s lies off the %dx%d screen: %s" % (path, w, h, r))

    def expect_columns_ordered(self):
        lines = [self.checked_rect("gameplay.lineDrawnHeader[%d].line" % c) for c in range(4)]
        for left, right in zip(lines, lines[1:]):
            if left["screenLeft"] + left["width"] > right["screenLeft"]:
                raise PlayFailure("columns overlap or are out of order: %s %s" % (left, right))

    def point(self, path, fx, fy):
        rect = self.layout().get(path)
        if rect is None:
            raise PlayFailure("the layout has no rectangle %s" % path)
        return (int(rect["screenLeft"] + fx * rect["width"]),
                int(rect["screenTop"] + fy * rect["height"]))

    def column_centre(self, column, fy):
        rect = self.layout()["gameplay.lineDrawnHeader[%d].line" % column]
        return (rect["screenLeft"] + rect["width"] // 2, int(rect["screenTop"] + fy * rect["height"]))

    def solving_drags(self, prefix, options):
        """The drags that win the deal the script `prefix` leaves on an empty board."""
        probe_dir = os.path.join(self.work, "probe-data")
        shutil.rmtree(probe_dir, ignore_errors=True)
        probe = os.path.join(self.work, "probe.txt")
        with open(probe, "w", encoding="utf-8") as f:
            f.write(prefix)
        self.take(self.game.run_script, probe, probe_dir, None, None, options, PLAY_RUN_TIMEOUT)
        self.expect_exit(0)
        heads, bodies = self.harness(self.game.deal, self.harness(self.game.store, probe_dir))
        try:
            swaps = ladder.winning_swaps(heads, bodies, list(range(4)))
        except ladder.LadderError as error:
            raise PlayFailure(str(error))
        drags = []
        for k, column in enumerate(swaps):
            fy = 0.15 + 0.7 * (k + 1) / (len(swaps) + 1)
            (x1, y1), (x2, y2) = self.column_centre(column, fy), self.column_centre(column + 1, fy)
            drags.append("drag %d %d %d %d\n" % (x1, y1, x2, y2))
        return "".join(drags)

    def expand_script(self, text, options):
        lines = text.splitlines(keepends=True)
        for i, line in enumerate(lines):
            if line.strip() == "{solve}":
                lines[i] = self.solving_drags("".join(lines[:i]), options)
        def point(match):
            x, y = self.point(match.group(1), float(match.group(2)), float(match.group(3)))
            return "%d %d" % (x, y)
        return re.sub(r"\{([^{}@]+)@([0-9.]+),([0-9.]+)\}", point, "".join(lines))

    def run_script(self, script, options):
        with open(os.path.join(self.plays_dir, script), encoding="utf-8") as f:
            text = self.expand_script(f.read(), options)
        expanded = os.path.join(self.work, os.path.basename(script))
        with open(expanded, "w", encoding="utf-8") as f:
            f.write(text)
        self.take(self.game.run_script, expanded, self.data_dir, None, None, options,
                  PLAY_RUN_TIMEOUT)

    def check_previous_exit(self):
        if self.result is not None and not self.exit_checked:
            self.expect_exit(0)

    def expect_exit(self, status):
        if self.result is None:
            raise PlayFailure("exit before any run")
        self.exit_checked = True
        if self.result.returncode != status:
            raise PlayFailure("exit status %d, expected %d; stderr:\n%s" %
                              (self.result.returncode, status, self.result.stderr))

    def trace_lines(self):
        if self.result is None or not self.result.has_trace:
            raise PlayFailure("the run wrote no trace")
        return self.result.trace

    def expect_trace(self, line):
        lines = self.trace_lines()
        for i in range(self.trace_pos, len(lines)):
            if lines[i] == line:
                self.trace_pos = i + 1
                return
        raise PlayFailure("trace lacks %r after line %d; trace:\n%s" %
                          (line, self.trace_pos, "\n".join(lines)))

    def expect_no_trace(self, line):
        if line in self.trace_lines():
            raise PlayFailure("trace holds %r" % line)

    def drawn_texts(self, name):
        path = os.path.join(self.work, name)
        if not os.path.exists(path):
            raise PlayFailure("the run wrote no texts file %s" % name)
        return [text for _, text in read_texts(path)]

    def expect_text(self, name, text, present):
        texts = self.drawn_texts(name)
        # The play writes a line break as \n, as the texts file does.
        if (unescape(text) in texts) != present:
            raise PlayFailure("%s %s %r; texts:\n%s" % (name, "lacks" if present else "holds",
                                                          text, "\n".join(texts)))

    def store_lines(self):
        return self.harness(self.game.store_lines)

    def expect_store(self, line):
        lines = self.store_lines()
        if line not in lines:
            raise PlayFailure("store lacks %r; store:\n%s" % (line, "\n".join(lines)))

    def expect_no_store(self, key):
        if any(line.startswith(key + "=") for line in self.store_lines()):
            raise PlayFailure("store holds %s" % key)

    def expect_pixel(self, name, x, y, colour):
        from PIL import Image
        with Image.open(os.path.join(self.work, name)) as picture:
            r, g, b = picture.convert("RGB").getpixel((int(x), int(y)))
        found = "%02x%02x%02x" % (r, g, b)
        if found != colour.lower():
            raise PlayFailure("%s pixel %s %s is %s, expected %s" % (name, x, y, found, colour))

    def expect_output(self, stream, text):
        found = getattr(self.result, stream)
        if text not in found:
            raise PlayFailure("%s lacks %r:\n%s" % (stream, text, found))

    def expand(self, word):
        return (word.replace("{work}", self.work).replace("{data}", self.data_dir)
                .replace("{plays}", self.plays_dir)
                .replace("{source}", SOURCE_DIR))

    def step(self, words):
        command, args = words[0], [self.expand(w) for w in words[1:]]
        rest = " ".join(args)
        if command == "run":
            self.run_script(args[0], args[1:])
        elif command == "call":
            self.call(args)
        elif command == "write":
            with open(os.path.join(self.work, args[0]), "w", encoding="utf-8") as f:
                f.write(" ".join(args[1:]).replace("\\n", "\n") + "\n")
        elif command == "copy-dir":
            shutil.copytree(args[0], args[1])
        elif command in ("file", "no-file"):
            if os.path.exists(rest) != (command == "file"):
                raise PlayFailure("%s %s" % (rest, "is missing" if command == "file" else "exists"))
        elif command == "exit":
            self.expect_exit(int(rest))
        elif command in ("stderr", "stdout"):
            self.expect_output(command, rest)
        elif command == "trace":
            self.expect_trace(rest)
        elif command == "no-trace":
            self.expect_no_trace(rest)
        elif command in ("text", "no-text"):
            self.expect_text(args[0], " ".join(args[1:]), command == "text")
        elif command == "store":
            self.expect_store(rest)
        elif command == "no-store":
            self.expect_no_store(rest)
        elif command == "layout":
            self.dump_layout(rest)
        elif command == "layout-has":
            self.checked_rect(rest)
        elif command == "layout-on-screen":
            self.expect_on_screen(rest)
        elif command == "columns-ordered":
            self.expect_columns_ordered()
        elif command == "pixel":
            self.expect_pixel(*args)
        else:
            raise PlayFailure("unknown play command %r" % command)


def main():
    if len(sys.argv) != 3:
        print("usage: run_play.py RUNGS PLAY_FILE", file=sys.stderr)
        return 2
    rungs, play_file = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory(prefix="rungs-e2e-") as work:
        play = Play(os.path.abspath(rungs), os.path.dirname(os.path.abspath(play_file)), work)
        with open(play_file, encoding="utf-8") as f:
            rows = f.read().splitlines()
        for number, row in enumerate(rows, 1):
            words = row.split()
            if not words or words[0].startswith("#"):
                continue
            try:
                play.step(words)
            except PlayFailure as failure:
                print("%s:%d: %s" % (play_file, number, failure), file=sys.stderr)
                return 1
        try:
            play.check_previous_exit()
        except PlayFailure as failure:
            print("%s: %s" % (play_file, failure), file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
