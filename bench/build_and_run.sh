#!/usr/bin/env bash
# Builds one host benchmark (Release) into build-bench/<folder> and runs it.
#   bench/build_and_run.sh <folder under bench/> <target> [arguments...]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
folder="$1"
target="$2"
shift 2
out="$root/build-bench/$folder"
cmake -S "$here/$folder" -B "$out" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out" -j 4 --target "$target" >/dev/null
"$out/$target" "$@"
