#!/bin/sh
# Regenerates every asset into a temporary directory and compares it byte for
# byte with the committed assets/, the scene file (tools/make_scene.py) too.
# Exit 0: identical; exit 1: the differing, missing or stale files are listed.
set -u

tools=$(cd "$(dirname "$0")" && pwd)
assets=$(cd "$tools/../assets" && pwd)
fresh=$(mktemp -d -t rungs-assets.XXXXXX) || exit 2
trap 'rm -rf "$fresh"' EXIT INT TERM

if ! /usr/bin/python3 "$tools/make_assets.py" "$fresh"; then
  echo "check_assets: make_assets.py failed" >&2
  exit 1
fi

status=0
for file in $(cd "$fresh" && find . -type f | sort); do
  name=${file#./}
  if [ ! -f "$assets/$name" ]; then
    echo "missing in assets/: $name"
    status=1
  elif ! cmp -s "$fresh/$name" "$assets/$name"; then
    echo "differs: $name"
    status=1
  fi
done
for file in $(cd "$assets" && find . -type f ! -name scene.json | sort); do
  name=${file#./}
  if [ ! -f "$fresh/$name" ]; then
    echo "not made by the generator: $name"
    status=1
  fi
done
if ! /usr/bin/python3 "$tools/make_scene.py" "$fresh/scene.json"; then
  echo "check_assets: make_scene.py failed" >&2
  exit 1
fi
if ! cmp -s "$fresh/scene.json" "$assets/scene.json"; then
  echo "differs: scene.json (run tools/make_scene.py)"
  status=1
fi
exit $status
