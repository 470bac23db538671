"""The end-to-end harness: runs the real rungs program and reads what it left behind.

A play makes a Game (one data directory), runs scripts against it in the scripted headless
mode, and checks what each run left: the trace, the texts drawn in a repaint, the store
(--dump-store), the layout (--dump-layout). Between runs it can read the store to decide what
the next script does, for instance the rungs that win the deal now on the board (ladder.py).
Both kinds of play use it: the Python plays (plays/*.py) directly, the line plays
(plays/*.play) through run_play.py.

The environment variable RUNGS_E2E_ASSETS, when set, is passed to every run that reads the
scene as --assets (to play another scene).
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile

import ladder

SIZE = "960x640"
SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RUN_TIMEOUT = 120
# Heights on the columns are kept this far apart: more than the gap the game demands between
# rung ends (1.5 times the line width, 9 pixels at this size).
RUNG_STEP = 16


class Failure(Exception):
    pass


def unescape(text):
    """Undoes the texts file's escapes (\\n for a line break, \\\\ for a backslash)."""
    out, i = [], 0
    while i < len(text):
        if text[i] == "\\" and i + 1 < len(text):
            out.append("\n" if text[i + 1] == "n" else text[i + 1])
            i += 2
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def assets_options():
    assets = os.environ.get("RUNGS_E2E_ASSETS")
    return ["--assets", os.path.abspath(assets)] if assets else []


def read_texts(path):
    """The texts of the repaint written by a `texts` script line, as (style, text) pairs."""
    rows = []
    with open(path, encoding="utf-8") as f:
        for row in f.read().splitlines():
            # x y w h style text; the text may hold spaces.
            parts = row.split(" ", 5)
            rows.append((parts[4], unescape(parts[5])) if len(parts) == 6 else ("", ""))
    return rows


class Run:
    """What one run of the program left: its status, output, trace and texts files."""

    def __init__(self, name, completed, work):
        self.name = name
        self.returncode = completed.returncode
        self.stdout = completed.stdout
        self.stderr = completed.stderr
        self.work = work
        trace = os.path.join(work, "trace.txt")
        self.has_trace = os.path.exists(trace)
        self.trace = []
        if self.has_trace:
            with open(trace, encoding="utf-8") as f:
                self.trace = f.read().splitlines()

    def fail(self, what):
        raise Failure("%s: %s" % (self.name, what))

    def expect_ok(self):
        if self.returncode != 0:
            self.fail("exit status %d; stderr:\n%s" % (self.returncode, self.stderr))
        return self

    def texts(self, name):
        """The texts of the repaint written by `texts NAME`, as (style, text) pairs."""
        path = os.path.join(self.work, name)
        if not os.path.exists(path):
            self.fail("no texts file %s was written" % name)
        return [row for row in read_texts(path) if row != ("", "")]

    def styles_of(self, name, text):
        return [style for style, drawn in self.texts(name) if drawn == text]

    def expect_text(self, name, text, style=None):
        styles = self.styles_of(name, text)
        if not styles or (style is not None and style not in styles):
            self.fail("%s lacks %r%s; drawn:\n%s" % (
                name, text, "" if style is None else " in style " + style,
                "\n".join("%s %r" % row for row in self.texts(name))))

    def expect_no_text(self, name, text):
        if self.styles_of(name, text):
            self.fail("%s holds %r" % (name, text))

    def events(self):
        """The trace lines a player hears or feels, in order (sounds, music, vibration, quit)."""
        return [line for line in self.trace
                if line.split(" ")[0] in ("effect", "music", "vibrate", "quit")]

    def expect_events(self, expected):
        if self.events() != expected:
            self.fail("heard %s, expected %s" % (self.events(), expected))

    def flushes(self):
        return [line for line in self.trace if line.startswith("flush ")]

    def expect_in_order(self, expected, lines=None):
        """`expected` appears in the trace (or `lines`) in this order, other lines between."""
        lines = self.trace if lines is None else lines
        position = 0
        for want in expected:
            try:
                position = lines.index(want, position) + 1
            except ValueError:
                self.fail("trace lacks %r in order %s; trace:\n%s" %
                          (want, expected, "\n".join(lines)))


class Game:
    """One player's data directory, played by successive runs of the program."""

    def __init__(self, rungs, work, language="en", seed=1, dt=0.02):
        self.rungs = rungs
        self.work = work
        self.data_dir = os.path.join(work, "data")
        self.language = language
        self.seed = seed
        self.dt = dt
        self.runs = 0
        self._layout = None
        os.makedirs(work, exist_ok=True)

    def env(self):
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        env.pop("SDL_PREFERRED_LOCALES", None)
        return env

    def call(self, args, env=None, timeout=RUN_TIMEOUT):
        """Runs `rungs ARGS` in the work directory as it is given, and returns the finished
        process."""
        try:
            return subprocess.run([self.rungs] + args, cwd=self.work, env=env or self.env(),
                                  capture_output=True, text=True, timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure("rungs %s did not end within %d s" % (" ".join(args), timeout))

    def call_run(self, args, env=None, timeout=RUN_TIMEOUT):
        """`call`, as a Run: with the trace the run left in the work directory, if any."""
        self.runs += 1
        name = "%s, run %d" % (os.path.basename(self.work), self.runs)
        return Run(name, self.call(args, env, timeout), self.work)

    def run(self, lines, data_dir=None, language=None, env=None, options=(), timeout=RUN_TIMEOUT):
        """Runs the script `lines` (a list of script lines) and returns its Run."""
        script = os.path.join(self.work, "script.txt")
        with open(script, "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
        return self.run_script(script, data_dir, language, env, options, timeout)

    def run_script(self, script, data_dir=None, language=None, env=None, options=(),
                   timeout=RUN_TIMEOUT):
        """Runs the script file `script` in the headless mode, the trace in trace.txt of the
        work directory, `options` added; returns its Run."""
        trace = os.path.join(self.work, "trace.txt")
        if os.path.exists(trace):
            os.remove(trace)
        language = self.language if language is None else language
        args = ["--headless", "--size", SIZE, "--seed", str(self.seed), "--dt", str(self.dt),
                "--data-dir", data_dir or self.data_dir, "--script", script, "--trace", trace]
        if language:
            args += ["--system-language", language]
        return self.call_run(args + assets_options() + list(options), env, timeout)

    def store_lines(self, data_dir=None):
        """`rungs --dump-store` of the data directory: key=value lines, sorted by key."""
        dump = self.call(["--dump-store", "--data-dir", data_dir or self.data_dir])
        if dump.returncode != 0:
            raise Failure("--dump-store failed: %s" % dump.stderr)
        return dump.stdout.splitlines()

    def store(self, data_dir=None):
        return dict(line.split("=", 1) for line in self.store_lines(data_dir))

    def expect_store(self, **expected):
        stored = self.store()
        for key, value in expected.items():
            if value is None:
                if key in stored:
                    raise Failure("the store holds %s=%s" % (key, stored[key]))
            elif stored.get(key) != str(value):
                raise Failure("the store holds %s=%s, expected %s" %
                              (key, stored.get(key), value))
        return stored

    def layout(self):
        """Every named rectangle of the scene at SIZE, as --dump-layout prints it."""
        if self._layout is None:
            dump = self.call(["--dump-layout", "--size", SIZE] + assets_options())
            if dump.returncode != 0:
                raise Failure("--dump-layout failed: %s" % dump.stderr)
            self._layout = json.loads(dump.stdout)
        return self._layout

    def rect(self, path):
        rect = self.layout().get(path)
        if rect is None:
            raise Failure("the layout has no rectangle %s" % path)
        return rect

    def column_line(self, column):
        return self.rect("gameplay.lineDrawnHeader[%d].line" % column)

    def column_x(self, column):
        line = self.column_line(column)
        return line["screenLeft"] + line["width"] // 2

    # The board as the store holds it.

    def deal(self, stored=None):
        stored = stored or self.store()
        heads = [int(stored["%dHead" % c]) for c in range(4)]
        bodies = [int(stored["%dBody" % c]) for c in range(4)]
        return heads, bodies

    def saved_rungs(self, stored=None):
        stored = stored or self.store()
        rungs = []
        for column in range(3):
            for k in range(int(stored.get("%dCount" % column, "0"))):
                rungs.append((column, float(stored["%dIniY%d" % (column, k)]),
                              float(stored["%dEndY%d" % (column, k)])))
        return rungs

    def expect_saved_rungs(self, drawn, when, stored=None):
        """The store holds exactly the rungs `drawn` (in any order)."""
        saved = self.saved_rungs(stored)
        if sorted(saved) != sorted((c, float(a), float(b)) for c, a, b in drawn):
            raise Failure("%s the store holds rungs %s, drawn were %s" % (when, saved, drawn))

    def head_start_y(self):
        head = self.rect("gameplay.lineDrawnHeader[0].head.position")
        return head["screenTop"] + head["height"] // 2

    def solving_rungs(self, heads, bodies, rungs):
        line = self.column_line(0)
        top, bottom = line["screenTop"], line["screenTop"] + line["height"] - RUNG_STEP
        try:
            return ladder.solving_rungs(heads, bodies, rungs, self.head_start_y(), top, bottom,
                                        RUNG_STEP)
        except ladder.LadderError as error:
            raise Failure(str(error))

    def descent_frames(self, rung_count):
        """Frames enough for every head to arrive: a route is at most the way down plus one
        crossing per rung, walked at the scene's speed (given for a screen 300 pixels high)."""
        with open(os.path.join(SOURCE_DIR, "assets", "scene.json"), encoding="utf-8") as f:
            speed = json.load(f)["gameplay"]["speed"]
        height = int(SIZE.split("x")[1])
        per_second = speed * height / 300.0
        body = self.rect("gameplay.lineDrawnHeader[0].body.position")
        way = body["screenTop"] + body["height"] - self.head_start_y()
        way += rung_count * (self.column_x(1) - self.column_x(0))
        return int(way / per_second / self.dt * 1.2) + 10

    def drag_lines(self, rungs):
        """Script lines that draw `rungs`, each from its left column to its right column."""
        return ["drag %d %d %d %d" % (self.column_x(c), left_y, self.column_x(c + 1), right_y)
                for c, left_y, right_y in rungs]


# Script lines shared by the plays.

def wait(frames):
    return "wait %d" % frames


def tap(path, settle=2):
    return ["tap " + path, wait(settle)]


def back_key(settle=2):
    return ["key escape", wait(settle)]


def texts(name):
    return "texts " + name


def main(play):
    """Runs `play(rungs, work)` in a fresh temporary directory; exit 0 when it passes."""
    if len(sys.argv) != 2:
        print("usage: %s RUNGS" % sys.argv[0], file=sys.stderr)
        return 2
    rungs = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix="rungs-play-")
    try:
        play(rungs, work)
    except Failure as failure:
        print("%s: %s" % (os.path.basename(sys.argv[0]), failure), file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0
