#!/bin/sh
# make bench-web: Lighthouse over the web build in BUILD_DIR (see lighthouse.mjs). Lighthouse
# comes from npm by the committed lock into BUILD_DIR/lighthouse, once; it drives Debian's
# Chromium.
#
#   tools/web/bench.sh BUILD_DIR [RUNS]
set -eu

build=${1:?usage: tools/web/bench.sh BUILD_DIR [RUNS]}
runs=${2:-3}
build=$(cd "$build" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
node_dir=$build/lighthouse

fail() {
  echo "bench-web: $*" >&2
  exit 1
}

[ -f "$build/site/index.html" ] || fail "$build/site/index.html: not found (run make web first)"
command -v npm >/dev/null || fail "npm not found: install Debian's npm package"
chromium=${CHROME_PATH:-/usr/bin/chromium}
[ -x "$chromium" ] || fail "$chromium not found: install Debian's chromium package"

if ! cmp -s "$here/lighthouse/package-lock.json" "$node_dir/package-lock.json" ||
  [ ! -x "$node_dir/node_modules/.bin/lighthouse" ]; then
  rm -rf "$node_dir"
  mkdir -p "$node_dir"
  cp "$here/lighthouse/package.json" "$here/lighthouse/package-lock.json" "$node_dir/"
  (cd "$node_dir" && npm ci --no-audit --no-fund --ignore-scripts) || fail "npm ci of lighthouse failed"
fi

CHROME_PATH=$chromium node "$here/lighthouse.mjs" "$build/site" "$node_dir" "$build/lighthouse-out" "$runs"
echo "bench-web: the reports are in $build/lighthouse-out"
