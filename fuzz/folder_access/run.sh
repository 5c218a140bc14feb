#!/usr/bin/env bash
# The folder-registry fuzzer (registry_fuzz.cpp), built and run for
# FUZZ_SECONDS (default 20) by ../build_and_run.sh. Usage: run.sh [build-dir]
set -euo pipefail
exec "$(dirname "$0")/../build_and_run.sh" folder_access registry_fuzz "${1:-}" \
  folder_access/folder_registry.cpp folder_access/path_rules.cpp
