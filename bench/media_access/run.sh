#!/usr/bin/env bash
# Builds and runs the image-download benchmark: fetch_image of a 100 MiB image
# from loopback beside `curl -o /dev/null` of the same address, in one run.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="$root/build-bench/media_access"
cmake -S "$here" -B "$out" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out" -j 4 --target fetch_image_bench >/dev/null
"$out/fetch_image_bench" "$@"
