#!/usr/bin/env bash
# Times the generation of the three stand-in basemap styles on two cores,
# the way a clean CI build runs it, against the one-minute budget.
#   bench/tiles/run.sh [path to morvenna-kafelki]
set -euo pipefail
tool=${1:-build/morvenna-kafelki}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
start=$(date +%s.%N)
taskset -c 0,1 "$tool" zastepcze --wyjscie "$out" --watki 2 2>&1 | tail -1
end=$(date +%s.%N)
awk -v s="$start" -v e="$end" 'BEGIN { t = e - s; printf "Dwa rdzenie: %.1f s, %.2f budżetu 60 s.\n", t, t / 60 }'
