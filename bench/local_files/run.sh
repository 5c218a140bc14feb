#!/usr/bin/env bash
# Builds and runs the local-file benchmark: a 1 GiB file served in ranges
# through serve_local_file beside `cat` of the same file, in one run.
#   bench/local_files/run.sh [runs] [file]
set -euo pipefail
exec "$(dirname "$0")/../build_and_run.sh" local_files serve_local_file_bench "$@"
