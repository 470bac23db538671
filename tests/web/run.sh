#!/bin/sh
# make test-web: the browser test of the web build in BUILD_DIR (see web_test.mjs).
# playwright-core comes from npm by the committed lock into BUILD_DIR/node, once; it drives
# Debian's Chromium and never downloads a browser.
#
#   tests/web/run.sh BUILD_DIR
set -eu

build=${1:?usage: tests/web/run.sh BUILD_DIR}
mkdir -p "$build"
build=$(cd "$build" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
node_dir=$build/node

fail() {
  echo "test-web: $*" >&2
  exit 1
}

[ -f "$build/site/index.html" ] || fail "$build/site/index.html: not found (run make web first)"
command -v node >/dev/null || fail "node not found: install Debian's nodejs package"
command -v npm >/dev/null || fail "npm not found: install Debian's npm package"
chromium=${RUNGS_CHROMIUM:-/usr/bin/chromium}
[ -x "$chromium" ] || fail "$chromium not found: install Debian's chromium package"

if ! cmp -s "$here/package-lock.json" "$node_dir/package-lock.json" ||
  [ ! -f "$node_dir/node_modules/playwright-core/package.json" ]; then
  rm -rf "$node_dir"
  mkdir -p "$node_dir"
  cp "$here/package.json" "$here/package-lock.json" "$node_dir/"
  # Playwright's own browser download stays off: the test uses Debian's Chromium.
  (cd "$node_dir" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --ignore-scripts) ||
    fail "npm ci of playwright-core failed"
fi

rm -rf "$build/test-output"
RUNGS_WEB_SITE=$build/site RUNGS_WEB_NODE_DIR=$node_dir RUNGS_WEB_OUT=$build/test-output \
  RUNGS_CHROMIUM=$chromium node --test "$here/web_test.mjs"
echo "test-web: screenshots in $build/test-output"
