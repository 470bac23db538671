#!/usr/bin/python3
"""The Debian package, as a user gets it: built with CPack from the build folder, unpacked
into a scratch root, and the program there run headless from another folder, with no build
or source tree to lean on; then the desktop entry, the AppStream metadata and the package
itself checked with Debian's own tools. A build made by `make deb` (with Debian's hardening
flags) must also leave lintian no hardening tag.

    package_test.py BUILD_DIR
"""

import glob
import os
import shutil
import subprocess
import sys
import tempfile

SKIPPED = 77
TIMEOUT = 120
TOOLS = ("cpack", "dpkg-deb", "dpkg-shlibdeps", "lintian", "desktop-file-validate",
         "appstreamcli")
SCRIPT = "wait 3\ntexts menu.txt\nscreenshot menu.png\n"


class Failure(Exception):
    pass


def run(args, what, cwd=None, env=None):
    try:
        done = subprocess.run(args, cwd=cwd, env=env, capture_output=True, text=True,
                              timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        raise Failure("%s did not end within %d s" % (what, TIMEOUT))
    if done.returncode != 0:
        raise Failure("%s failed (status %d):\n%s%s" % (what, done.returncode, done.stdout,
                                                        done.stderr))
    return done


def build_package(build_dir, out):
    run(["cpack", "--config", os.path.join(build_dir, "CPackConfig.cmake"), "-B", out],
        "cpack")
    debs = glob.glob(os.path.join(out, "*.deb"))
    if len(debs) != 1:
        raise Failure("cpack made %d .deb files in %s" % (len(debs), out))
    return debs[0]


def check_depends(deb):
    depends = run(["dpkg-deb", "-f", deb, "Depends"], "dpkg-deb -f").stdout.strip()
    names = [d.strip().split(" ")[0] for d in depends.replace("|", ",").split(",") if d.strip()]
    development = [n for n in names if n.endswith("-dev") or n.endswith("-dev:any")]
    linked = ("libsdl2", "libpng16", "libdeflate")
    if development or not all(any(n.startswith(lib) for n in names) for lib in linked):
        raise Failure("the package depends on '%s': runtime libraries expected" % depends)


def play_installed(root, work):
    """Runs the installed program from a folder of its own; the tree is moved first, so only a
    lookup relative to the program can find the assets."""
    moved = root + "-moved"
    os.rename(root, moved)
    programs = [path for path in glob.glob(os.path.join(moved, "usr", "*", "rungs"))
                if os.path.isfile(path) and os.access(path, os.X_OK)]
    if len(programs) != 1:
        raise Failure("the package holds %d programs named rungs" % len(programs))
    program = programs[0]
    elsewhere = os.path.join(work, "elsewhere")
    os.makedirs(elsewhere)
    with open(os.path.join(elsewhere, "menu.script"), "w", encoding="utf-8") as f:
        f.write(SCRIPT)
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    run([program, "--headless", "--size", "480x270", "--system-language", "en", "--data-dir",
         os.path.join(work, "data"), "--script", "menu.script"], "the installed program",
        cwd=elsewhere, env=env)
    with open(os.path.join(elsewhere, "menu.txt"), encoding="utf-8") as f:
        texts = f.read()
    if "NEW GAME" not in texts or not os.path.getsize(os.path.join(elsewhere, "menu.png")):
        raise Failure("the installed program drew no main menu; its texts:\n%s" % texts)
    return moved


def check_metadata(root):
    run(["desktop-file-validate", os.path.join(root, "usr/share/applications/rungs.desktop")],
        "desktop-file-validate")
    metainfo = glob.glob(os.path.join(root, "usr/share/metainfo/*.metainfo.xml"))
    if len(metainfo) != 1:
        raise Failure("the package holds %d metainfo files" % len(metainfo))
    run(["appstreamcli", "validate", "--no-net", metainfo[0]], "appstreamcli validate")
    for size in (16, 48, 128, 256, 512):
        icon = os.path.join(root, "usr/share/icons/hicolor/%dx%d/apps/rungs.png" % (size, size))
        if not os.path.isfile(icon):
            raise Failure("no icon %s" % icon)


def hardened(build_dir):
    """True when the build was made with Debian's hardening flags (make deb)."""
    cache = os.path.join(build_dir, "CMakeCache.txt")
    with open(cache, encoding="utf-8") as text:
        return any(line.strip() == "RUNGS_DEBIAN_HARDENING:BOOL=ON" for line in text)


def check_lintian(deb, build_dir):
    done = subprocess.run(["lintian", "--tag-display-limit", "0", "--display-info", deb],
                          capture_output=True, text=True, timeout=TIMEOUT)
    lines = done.stdout.splitlines()
    errors = [line for line in lines if line.startswith("E:")]
    # A hardened build must leave lintian nothing to say about hardening, not even a hint.
    if hardened(build_dir):
        errors += [line for line in lines if " hardening-" in line]
    if errors or done.returncode != 0:
        raise Failure("lintian (status %d):\n%s%s" % (done.returncode, done.stdout, done.stderr))


def main():
    if len(sys.argv) != 2:
        print("usage: %s BUILD_DIR" % sys.argv[0], file=sys.stderr)
        return 2
    missing = [tool for tool in TOOLS if shutil.which(tool) is None]
    if missing:
        print("skipped: %s not installed" % ", ".join(missing))
        return SKIPPED
    work = tempfile.mkdtemp(prefix="rungs-package-")
    try:
        deb = build_package(os.path.abspath(sys.argv[1]), os.path.join(work, "out"))
        check_depends(deb)
        root = os.path.join(work, "root")
        run(["dpkg-deb", "-x", deb, root], "dpkg-deb -x")
        root = play_installed(root, work)
        check_metadata(root)
        check_lintian(deb, os.path.abspath(sys.argv[1]))
    except Failure as failure:
        print("package_test: %s" % failure, file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
