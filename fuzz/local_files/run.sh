#!/usr/bin/env bash
# The range-header fuzzer (ranges_fuzz.cpp), built and run for FUZZ_SECONDS
# (default 20) by ../build_and_run.sh. Usage: run.sh [build-dir]
set -euo pipefail
exec "$(dirname "$0")/../build_and_run.sh" local_files ranges_fuzz "${1:-}" local_files/byte_ranges.cpp
