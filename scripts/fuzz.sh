#!/usr/bin/env bash
# Builds the libFuzzer target of the log file parser with clang in build/fuzz and runs it
# for a bounded time (GUSTREL_FUZZ_SECONDS, default 25; 0 skips it), starting from the
# test fixtures and the sample logs. Fails when the fuzzer finds a crash; the input that
# caused it is kept in build/fuzz/crashes/.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

seconds=${GUSTREL_FUZZ_SECONDS:-25}
((seconds > 0)) || exit 0

build=build/fuzz
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DGUSTREL_FUZZ=ON "${launcher[@]}" >/dev/null
cmake --build "$build" --target fuzz_readlogdata

corpus=$(mktemp -d /tmp/gustrel-fuzz.XXXXXX)
trap 'rm -rf "$corpus"' EXIT
mkdir -p "$build/crashes"
echo "Fuzzing the log file parser for ${seconds} s"
# The corpus grows in the temporary folder; the seed folders are only read.
"$build/tests/fuzz_readlogdata" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
  -print_final_stats=1 -artifact_prefix="$build/crashes/" \
  "$corpus" tests/data/logimport samples/WIND_SPD 2>"$build/fuzz.log" || {
  tail -n 60 "$build/fuzz.log" >&2
  echo "The fuzzer found a crash in the log file parser (input in $build/crashes/)" >&2
  exit 1
}
grep -E '^stat::number_of_executed_units|^Done' "$build/fuzz.log" || true
