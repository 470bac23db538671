#!/usr/bin/python3
"""The game folders reach the machine only through src/platform/'s interfaces.

No file of src/layout, src/state, src/gameplay or src/menus includes, directly or through the
project's headers, SDL, SQLite, nlohmann-json or emscripten, nor a backend's folder
(src/platform/sdl, sqlite, web, dummy, fonts) or fontconfig. Checked three ways:
  - the sources: every #include, followed through the project's own headers;
  - compile_commands.json of the build: no game file's compile line names an include
    directory of SDL, SQLite, JSON or emscripten;
  - the compiler's dependency files, where the build has them: no header a game object was
    compiled from lies in those places.

  check_game_includes.py SOURCE_DIR BUILD_DIR
  check_game_includes.py --self-test
"""

import json
import os
import re
import shlex
import sys
import tempfile

GAME_FOLDERS = ("layout", "state", "gameplay", "menus")
# Include names that are a backend's or a third party's.
FORBIDDEN_NAME = re.compile(r"(^|/)(SDL[^/]*\.h$|SDL2/)|sqlite3|nlohmann|emscripten|fontconfig|"
                            r"^platform/(sdl|sqlite|web|dummy|fonts)/")
# Include directories and dependency paths that are.
FORBIDDEN_PATH = re.compile(r"/SDL2(/|$)|sqlite3|/nlohmann(/|$)|emscripten|/fontconfig(/|$)|"
                            r"/src/platform/(sdl|sqlite|web|dummy|fonts)(/|$)")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def game_files(source_dir):
    for folder in GAME_FOLDERS:
        root = os.path.join(source_dir, "src", folder)
        for directory, _, names in os.walk(root):
            for name in sorted(names):
                if name.endswith((".h", ".cpp")):
                    yield os.path.join(directory, name)


def includes(path):
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1), match.group(2)


def resolve(source_dir, including, name):
    """The project file a quoted include names, or None (a system header)."""
    for base in (os.path.dirname(including), os.path.join(source_dir, "src")):
        candidate = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(candidate):
            return candidate
    return None


def check_sources(source_dir):
    """Every include reached from a game file, through the project's headers."""
    problems = []
    src = os.path.join(source_dir, "src")
    for start in game_files(source_dir):
        chain = {start: [os.path.relpath(start, source_dir)]}
        pending = [start]
        while pending:
            path = pending.pop()
            for number, kind, name in includes(path):
                where = chain[path] + ["%s:%d: %s" % (os.path.relpath(path, source_dir), number,
                                                      name)]
                target = resolve(source_dir, path, name) if kind == '"' else None
                relative = os.path.relpath(target, src) if target else name
                if FORBIDDEN_NAME.search(name) or FORBIDDEN_NAME.search(relative):
                    problems.append(" -> ".join(where[1:]) + "  (from %s)" % where[0])
                elif target and target not in chain:
                    chain[target] = where
                    pending.append(target)
    return problems


def compile_entries(source_dir, build_dir):
    path = os.path.join(build_dir, "compile_commands.json")
    with open(path, encoding="utf-8") as f:
        entries = json.load(f)
    folders = [os.path.join(os.path.realpath(source_dir), "src", d) + os.sep for d in GAME_FOLDERS]
    for entry in entries:
        file = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        if any(file.startswith(folder) for folder in folders):
            words = entry.get("arguments") or shlex.split(entry["command"])
            yield file, entry["directory"], words


INCLUDE_FLAGS = ("-isystem", "-iquote", "-idirafter", "-I")


def include_directory(words, i):
    """The include directory that words[i] gives (as "-I DIR" or "-IDIR"), or None."""
    for flag in INCLUDE_FLAGS:
        if words[i] == flag:
            return words[i + 1] if i + 1 < len(words) else None
        if words[i].startswith(flag):
            return words[i][len(flag):]
    return None


def check_compile_lines(source_dir, build_dir):
    problems, seen = [], set()
    for file, _, words in compile_entries(source_dir, build_dir):
        seen.update(d for d in GAME_FOLDERS if "/src/%s/" % d in file)
        for i, word in enumerate(words):
            directory = include_directory(words, i)
            if directory and FORBIDDEN_PATH.search(directory):
                problems.append("%s is compiled with the include directory %s" %
                                (os.path.relpath(file, source_dir), directory))
    for folder in GAME_FOLDERS:
        if folder not in seen:
            problems.append("compile_commands.json has no compile line of src/%s" % folder)
    return problems


def depfile_paths(text):
    # "target: dep dep \<newline> dep"; a space inside a path is written "\ ".
    body = text.split(":", 1)[1] if ":" in text else ""
    body = body.replace("\\\n", " ").replace("\\ ", "\0")
    return [word.replace("\0", " ") for word in body.split()]


def check_depfiles(source_dir, build_dir):
    problems, read = [], 0
    for file, directory, words in compile_entries(source_dir, build_dir):
        if "-o" not in words:
            continue
        depfile = os.path.join(directory, words[words.index("-o") + 1]) + ".d"
        if not os.path.isfile(depfile):
            continue
        read += 1
        with open(depfile, encoding="utf-8") as f:
            for dependency in depfile_paths(f.read()):
                if FORBIDDEN_PATH.search(os.path.realpath(os.path.join(directory, dependency))):
                    problems.append("%s is compiled from %s" %
                                    (os.path.relpath(file, source_dir), dependency))
                    break
    return problems, read


def check(source_dir, build_dir):
    problems = check_sources(source_dir)
    problems += check_compile_lines(source_dir, build_dir)
    dep_problems, read = check_depfiles(source_dir, build_dir)
    return problems + dep_problems, read


def self_test():
    """The checker finds a backend header reached through a platform header, a backend
    folder's header, and an SDL include directory on a game file's compile line."""
    with tempfile.TemporaryDirectory() as root:
        def write(relative, text):
            path = os.path.join(root, relative)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        write("src/platform/interface.h", "#pragma once\n#include <SDL.h>\n")
        write("src/platform/clean.h", "#pragma once\n#include <vector>\n")
        write("src/layout/a.cpp", '#include "platform/interface.h"\n')
        write("src/state/b.cpp", '#include "platform/dummy/memory_store.h"\n')
        write("src/gameplay/c.cpp", '#include "platform/clean.h"\n')
        write("src/menus/d.cpp", '#include "platform/clean.h"\n')
        write("src/platform/dummy/memory_store.h", "#pragma once\n")
        entries = [{"directory": root, "file": os.path.join(root, "src", d, f),
                    "command": "c++ -I%s/src %s -c %s" % (
                        root, "-isystem /usr/include/SDL2" if d == "gameplay" else "", f)}
                   for d, f in (("layout", "a.cpp"), ("state", "b.cpp"), ("gameplay", "c.cpp"),
                                ("menus", "d.cpp"))]
        write("compile_commands.json", json.dumps(entries))
        problems, _ = check(root, root)
        expected = ["src/layout/a.cpp", "src/state/b.cpp", "src/gameplay/c.cpp is compiled"]
        missing = [e for e in expected if not any(e in p for p in problems)]
        clean = [p for p in problems if "menus/d.cpp" in p]
        if missing or clean or len(problems) != 3:
            print("self-test: expected problems for %s, found:\n%s" %
                  (expected, "\n".join(problems)), file=sys.stderr)
            return 1
    return 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    if len(sys.argv) != 3:
        print("usage: check_game_includes.py SOURCE_DIR BUILD_DIR | --self-test", file=sys.stderr)
        return 2
    if self_test() != 0:
        return 1
    problems, read = check(sys.argv[1], sys.argv[2])
    for problem in problems:
        print("game folders reach a backend: " + problem, file=sys.stderr)
    print("checked the game folders' sources, compile lines and %d dependency files" % read)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
