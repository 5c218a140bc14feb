#!/usr/bin/env bash
# Builds the folder-registry fuzzer with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs it for FUZZ_SECONDS (default 20) from
# the committed seed corpus. New inputs go to a scratch corpus in the build
# folder; the committed seeds are only read. Usage: run.sh [build-dir]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$(cd "${1:-$root/build}" 2>/dev/null && pwd || { mkdir -p "${1:-$root/build}"; cd "${1:-$root/build}" && pwd; })"
out="$build/fuzz/folder_access"
mkdir -p "$out/found"
binary="$out/registry_fuzz"
sources=("$here/registry_fuzz.cpp" "$root/src/folder_access/folder_registry.cpp" "$root/src/folder_access/path_rules.cpp")
if [[ ! -x "$binary" ]] || [[ -n "$(find "${sources[@]}" "$root/src/folder_access" -newer "$binary" -name '*.[ch]*' 2>/dev/null)" ]]; then
  clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I "$root/src" "${sources[@]}" -o "$binary"
fi
cd "$out"
# -timeout: one input may take at most 10 s; -rss_limit_mb keeps memory bounded.
"$binary" -max_total_time="${FUZZ_SECONDS:-20}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$out/" "$out/found" "$here/corpus"
