#!/usr/bin/env bash
# The path-check fuzzer (real_path_fuzz.cpp), built and run for FUZZ_SECONDS
# (default 20) by ../build_and_run.sh. It makes its own small tree of
# folders and links in its temporary folder. Usage: run.sh [build-dir]
set -euo pipefail
exec "$(dirname "$0")/../build_and_run.sh" fs_service real_path_fuzz "${1:-}" \
  fs_service/real_path.cpp fs_service/scopes.cpp
