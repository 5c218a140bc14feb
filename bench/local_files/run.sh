#!/usr/bin/env bash
# Builds and runs the local-file benchmark: a 1 GiB file served in ranges
# through serve_local_file beside `cat` of the same file, in one run.
#   bench/local_files/run.sh [runs] [file]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="$root/build-bench/local_files"
cmake -S "$here" -B "$out" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out" -j 4 --target serve_local_file_bench >/dev/null
"$out/serve_local_file_bench" "$@"
