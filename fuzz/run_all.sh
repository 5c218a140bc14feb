#!/usr/bin/env bash
# Runs every fuzz/<module>/run.sh at the same time (make test-fuzz). Each
# fuzzer builds into and writes to <build-dir>/fuzz/<module>/ of its own;
# its output goes to run.log there and is shown whole when it has ended, one
# fuzzer after another, so the outputs do not mix. Fails when any fuzzer fails.
#   fuzz/run_all.sh [build-dir]
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build_arg="${1:-$here/../build}"
mkdir -p "$build_arg"
build="$(cd "$build_arg" && pwd)"

names=()
pids=()
for script in "$here"/*/run.sh; do
  [[ -x "$script" ]] || continue
  name="$(basename "$(dirname "$script")")"
  mkdir -p "$build/fuzz/$name"
  "$script" "$build" > "$build/fuzz/$name/run.log" 2>&1 &
  names+=("$name")
  pids+=("$!")
done

failed=()
for i in "${!pids[@]}"; do
  status=0
  wait "${pids[$i]}" || status=$?
  echo "== Fuzzer ${names[$i]} (kod wyjścia $status)"
  cat "$build/fuzz/${names[$i]}/run.log"
  ((status == 0)) || failed+=("${names[$i]}")
done
if [[ ${#failed[@]} -gt 0 ]]; then
  echo "Nie przeszły fuzzery: ${failed[*]}" >&2
  exit 1
fi
echo "Fuzzery przeszły (${#names[@]})."
