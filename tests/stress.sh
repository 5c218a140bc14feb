#!/usr/bin/env bash
# Looks for races before CI does: runs the host tests, the page tests and the
# end-to-end tests ROUNDS times each while one busy process per core keeps
# every core loaded. The host tests of every build folder given run with
# CTest's --repeat until-fail, so each test runs up to ROUNDS times and stops
# at its first failure. A failed round does not stop the run: every round is
# run, and the run ends with the list of failed ones (and fails if there are
# any). The busy processes are ended by their ids when it is over.
# STRESS_PARTS picks the kinds of tests (any of host, page, e2e; all by default).
#   tests/stress.sh ROUNDS BUILD [MORE-BUILDS...]   (make test-stress)
set -uo pipefail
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

parts=" ${STRESS_PARTS:-host page e2e} "
wanted() { [[ "$parts" == *" $1 "* ]]; }
failed=()
# Runs one round (its name, then the command) and notes it when it fails.
round() {
  local name="$1"
  shift
  echo "== $name ($(date -u +%H:%M:%S))"
  "$@" || { failed+=("$name"); echo "!! Nie przeszło: $name"; }
}

started=$SECONDS
wanted host && for build in "${builds[@]}"; do
  round "Testy hosta ($build), do $rounds razy każdy" \
    ctest --test-dir "$build" --output-on-failure -j "$cores" --repeat until-fail:"$rounds"
done
wanted page && for ((n = 1; n <= rounds; n++)); do
  round "Testy strony, runda $n/$rounds" npx vitest run
done
first="$(cd "${builds[0]}" && pwd)"
wanted e2e && for ((n = 1; n <= rounds; n++)); do
  round "Testy end-to-end, runda $n/$rounds" \
    env MORVENNA_BUILD_DIR="$first" MORVENNA_BINARY="$first/morvenna" node e2e/run.mjs
done
minutes=$(( (SECONDS - started) / 60 ))
if [[ ${#failed[@]} -gt 0 ]]; then
  echo "Nie przeszły (${#failed[@]}) w $minutes min:"
  printf '  %s\n' "${failed[@]}"
  exit 1
fi
echo "Wszystkie rundy przeszły ($rounds) w $minutes min."
