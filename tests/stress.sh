#!/usr/bin/env bash
# Looks for races before CI does: runs the host tests, the page tests and the
# end-to-end tests ROUNDS times each while one busy process per core keeps
# every core loaded. The host tests of every build folder given run with
# CTest's --repeat until-fail, so a test that fails once in ROUNDS runs stops
# the run. The busy processes are ended by their ids when it is over.
#   tests/stress.sh ROUNDS BUILD [MORE-BUILDS...]   (make test-stress)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds="${1:?rounds}"
shift
builds=("$@")
[[ ${#builds[@]} -gt 0 ]] || { echo "usage: tests/stress.sh ROUNDS BUILD [MORE-BUILDS...]" >&2; exit 2; }
cores="$(nproc)"

busy=()
end_load() {
  for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${busy[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap end_load EXIT
trap 'exit 130' INT TERM
for ((core = 0; core < cores; core++)); do
  sh -c 'while :; do :; done' &
  busy+=("$!")
done
echo "Obciążenie: $cores procesów zajmujących po rdzeniu; $rounds powtórzeń każdego testu."

started=$SECONDS
for build in "${builds[@]}"; do
  echo "== Testy hosta ($build), do $rounds razy każdy"
  ctest --test-dir "$build" --output-on-failure -j "$cores" --repeat until-fail:"$rounds"
done
for ((round = 1; round <= rounds; round++)); do
  echo "== Testy strony, runda $round/$rounds"
  npx vitest run
done
first="$(cd "${builds[0]}" && pwd)"
for ((round = 1; round <= rounds; round++)); do
  echo "== Testy end-to-end, runda $round/$rounds"
  MORVENNA_BUILD_DIR="$first" MORVENNA_BINARY="$first/morvenna" node e2e/run.mjs
done
echo "Wszystkie rundy przeszły ($rounds) w $(( (SECONDS - started) / 60 )) min."
