#!/bin/sh
# Builds the libFuzzer targets (clang) in BUILD_DIR and runs each for SECONDS from its seed
# corpus in tests/fuzz/corpus/<name>/ (new inputs go to BUILD_DIR/corpus/<name>/), after
# replaying the regression cases in tests/fuzz/regressions/<name>/. Prints the runs and the
# crashes of each target; exits 1 when any target crashed (its input is in BUILD_DIR/crashes/,
# to be added to the regression cases once fixed).
# SECONDS "quick" (make test): a fixed number of runs from a fixed seed and the seed corpus
# alone, so that the same tree passes or fails the same way on every machine.
set -eu
build=${1:-build-fuzz}
seconds=${2:-60}
jobs=${JOBS:-2}
src=$(cd "$(dirname "$0")/.." && pwd)

CC=clang-14 CXX=clang++-14 cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DRUNGS_TESTS=OFF -DRUNGS_FUZZ=ON >/dev/null
cmake --build "$build" -j "$jobs" --target fuzz-targets >/dev/null

# What the libraries beneath the targets leak is theirs (see the file).
export LSAN_OPTIONS="suppressions=$src/tests/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# A crash of an earlier run is that run's finding, not this one's.
rm -rf "$build/crashes"
mkdir -p "$build/crashes"
failed=0
total_runs=0
for name in script png_check png_decode wav_check sound_decoding scene stored_values store_file asset_listing; do
  target="$build/fuzz_$name"
  regressions="$src/tests/fuzz/regressions/$name"
  if [ -d "$regressions" ] && [ -n "$(ls -A "$regressions")" ]; then
    if ! "$target" -runs=1 "$regressions"/* >"$build/$name.regressions.log" 2>&1; then
      echo "fuzz_$name: a regression case fails again (see $build/$name.regressions.log)"
      failed=1
    fi
  fi
  log="$build/$name.log"
  status=0
  if [ "$seconds" = quick ]; then
    # Runs that take a few seconds on a slow machine: the store target opens a database a run.
    case $name in
      store_file) runs_asked=40 ;;
      scene) runs_asked=2000 ;;
      stored_values) runs_asked=5000 ;;
      sound_decoding) runs_asked=5000 ;;
      *) runs_asked=20000 ;;
    esac
    fresh="$build/corpus-quick/$name"
    rm -rf "$fresh"
    mkdir -p "$fresh"
    "$target" -runs="$runs_asked" -seed=1 -max_len=65536 -timeout=20 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$build/crashes/$name-" \
      "$fresh" "$src/tests/fuzz/corpus/$name" >"$log" 2>&1 || status=$?
  else
    mkdir -p "$build/corpus/$name"
    "$target" -max_total_time="$seconds" -max_len=65536 -timeout=20 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$build/crashes/$name-" \
      "$build/corpus/$name" "$src/tests/fuzz/corpus/$name" >"$log" 2>&1 || status=$?
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  crashes=$(ls "$build/crashes" | grep -c "^$name-" || true)
  if [ "$seconds" = quick ]; then
    echo "fuzz_$name: ${runs:-0} runs from seed 1, $crashes crashes"
  else
    echo "fuzz_$name: ${runs:-0} runs in ${seconds} s, $crashes crashes"
  fi
  total_runs=$((total_runs + ${runs:-0}))
  if [ "$status" -ne 0 ] || [ "$crashes" -ne 0 ]; then
    echo "fuzz_$name: failed (status $status); last lines of $log:"
    tail -n 20 "$log"
    failed=1
  fi
done
echo "fuzzing: $total_runs runs in all"
exit $failed
