#!/usr/bin/env bash
# Runs `make test`: first `make deps`, the missing Debian and npm packages,
# so that every lane finds what it runs already there; then make build, then
# the test stages (make test-<stage>) in lanes. Each argument is one lane, its
# stages one after another ("host asan fuzz"); the lanes run at the same time,
# so that one lane's waits (browsers, one long test) leave the cores to the
# other. The first lane, the longest, runs at the normal priority and the
# others at a lower one (nice 10): they take the cores it leaves, so that it
# is not drawn out by sharing them, as its waits and its browsers' frames cost
# CPU for as long as it runs. A lane given with --beside-build needs only the
# installed packages: it starts with the build, on the cores the build
# leaves, at the lowest priority (nice 19), so that it does not draw out the
# build, which every other lane waits for; when the build ends it gets the
# lower priority of the other lanes (run as root; others cannot raise a
# priority, so there it has the lower one from the start).
# A stage's output goes to test-results/stages/<stage>.log and is shown whole
# when the stage ends, so the lanes' outputs do not mix. A failed stage does
# not stop the stages after it (their failures are worth seeing in the same
# run) but fails the whole; a failed install or build starts no lane after
# it, as nothing can be tested.
# The run ends with one line per stage: its wall time, whether it passed, the
# CPU time its processes used and the machine's load average when it ended, so
# the slowest stage, and the one that takes the cores from the others, show at
# once.
#   tests/test_stages.sh [--beside-build LANE]... LANE...
#   e.g. tests/test_stages.sh --beside-build "lint" --beside-build "page" "e2e" "asan fuzz"
set -uo pipefail
cd "$(dirname "$0")/.."
beside_build=()
while [[ "${1:-}" == --beside-build ]]; do
  [[ $# -ge 2 ]] || break
  beside_build+=("$2")
  shift 2
done
[[ $# -gt 0 ]] || { echo "usage: tests/test_stages.sh [--beside-build LANE]... LANE..." >&2; exit 2; }

logs="test-results/stages"
results="$(mktemp -d "${TMPDIR:-/tmp}/morvenna-stages-XXXXXX")"
trap 'rm -rf "$results"' EXIT
mkdir -p "$logs"
started=$SECONDS

# "12 s" or "3 min 04 s".
span() {
  local s="$1"
  if ((s >= 60)); then printf '%d min %02d s' $((s / 60)) $((s % 60)); else printf '%d s' "$s"; fi
}

# Whole seconds of CPU (user plus system) the children used, from the last
# line of `times`: "1m2.5s 0m3.1s".
cpu_seconds() {
  awk 'END { total = 0; for (i = 1; i <= NF; i++) { split($i, part, "m"); total += part[1] * 60 + part[2] } printf "%d", total }' "$1" 2>/dev/null || echo 0
}

# Runs one stage (its name and the make target) with its output in its log,
# shows the log whole when it ends, and writes the stage's line and status.
stage() {
  local name="$1" target="$2" begun=$SECONDS status=0
  echo "== Etap $name: make $target ($(date -u +%H:%M:%S)), zapis w $logs/$name.log"
  # The subshell's `times` gives the CPU its children used (user and system),
  # which on a machine whose cores are all busy says more than the wall time.
  (
    "${MAKE:-make}" --no-print-directory "$target" > "$logs/$name.log" 2>&1
    code=$?
    times > "$results/$name.cpu"
    exit "$code"
  ) || status=$?
  local took=$((SECONDS - begun)) load verdict cpu
  cpu="$(cpu_seconds "$results/$name.cpu")"
  load="$(cut -d' ' -f1-3 /proc/loadavg)"
  if ((status == 0)); then verdict='przeszedł'; else verdict='NIE PRZESZEDŁ'; fi
  {
    flock 9
    echo "== Etap $name: $verdict po $(span "$took")"
    cat "$logs/$name.log"
    echo "== Koniec etapu $name"
  } 9> "$results/.output-lock"
  printf '%-6s %12s  %-14s procesor %12s  obciążenie %s\n' "$name" "$(span "$took")" "$verdict" "$(span "$cpu")" "$load" > "$results/$name"
  echo "$status" > "$results/$name.status"
  return "$status"
}

report() {
  echo
  echo "Czas etapów (rdzeni: $(nproc)):"
  local name
  for name in "$@"; do
    [[ -f "$results/$name" ]] && printf '  %s' "$(cat "$results/$name")" && echo
  done
  printf '  %-6s %12s\n' razem "$(span $((SECONDS - started)))"
}

# Starts a lane in the background at the priority (nice value) $2, or the
# normal one when it is empty: its stages one after another, each taking the
# lane's priority as it stands when the stage starts.
start_lane() {
  local lane="$1" priority="$2" names
  read -ra names <<< "$lane"
  stages+=("${names[@]}")
  (
    # Under the lock the build's end takes (below): a lane beside the build
    # that gets here after it ended takes the other lanes' priority.
    {
      flock 8
      [[ -e "$results/built" && "$priority" == "$beside" ]] && priority=$lower
      [[ -z "$priority" ]] || renice -n "$priority" -p "$BASHPID" > /dev/null
    } 8> "$results/.priority-lock"
    for name in "${names[@]}"; do stage "$name" "test-$name" || true; done
  ) &
  lanes+=("$!")
}

# The process $1 and every process under it.
family() {
  ps -e -o pid=,ppid= | awk -v root="$1" '
    { parent[$1] = $2 }
    END { for (p in parent) { q = p; while (q != root && q in parent && q > 1) q = parent[q]; if (q == root) print p } }'
}

# Gives every thread of the process $2 and of the processes under it the
# priority $1 (a thread's priority is its own; threads and processes started
# after it take their starter's).
renice_family() {
  local pid task
  for pid in $(family "$2"); do
    for task in /proc/"$pid"/task/*; do renice -n "$1" -p "${task##*/}" > /dev/null 2>&1 || true; done
  done
}

stages=(deps)
lanes=()
if ! stage deps deps; then
  report "${stages[@]}"
  exit 1
fi
lower=10
beside=$lower
((EUID == 0)) && beside=19
for lane in "${beside_build[@]}"; do start_lane "$lane" "$beside"; done
beside_lanes=("${lanes[@]}")
stages+=(build)
stage build build
built=$?
{
  flock 8
  touch "$results/built"
  if ((beside != lower)); then
    # Twice: a thread started while the first pass walked its family.
    for pass in 1 2; do
      for pid in "${beside_lanes[@]}"; do renice_family "$lower" "$pid"; done
    done
  fi
} 8> "$results/.priority-lock"
if ((built == 0)); then
  priority=
  for lane in "$@"; do
    start_lane "$lane" "$priority"
    priority=$lower
  done
fi
for pid in "${lanes[@]}"; do wait "$pid"; done

report "${stages[@]}"
for name in "${stages[@]}"; do
  [[ "$(cat "$results/$name.status" 2>/dev/null)" == 0 ]] || exit 1
done
