#!/usr/bin/env bash
# Builds one libFuzzer target with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) into <build-dir>/fuzz/<folder> and runs it for
# FUZZ_SECONDS (default 20) from the folder's committed seed corpus. New
# inputs go to a scratch corpus in the build folder; the committed seeds are
# only read. The target is rebuilt when one of its sources, or a source or
# header beside them or in src/common, is newer than it, with the host's
# warnings (cmake/warnings.cmake), each an error. The target runs with
# a temporary folder of its own, removed afterwards.
#   fuzz/build_and_run.sh <folder under fuzz/> <target> <build-dir> <sources under src/...>
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
folder="$1"
target="$2"
build_arg="${3:-$root/build}"
shift 3
build="$(cd "$build_arg" 2>/dev/null && pwd || { mkdir -p "$build_arg"; cd "$build_arg" && pwd; })"
out="$build/fuzz/$folder"
mkdir -p "$out/found"
binary="$out/$target"
sources=("$here/$folder/$target.cpp")
watched=("$here/$folder" "$root/src/common")
for source in "$@"; do
  sources+=("$root/src/$source")
  watched+=("$(dirname "$root/src/$source")")
done
if [[ ! -x "$binary" ]] || [[ -n "$(find "${watched[@]}" -newer "$binary" -name '*.[ch]*' 2>/dev/null)" ]]; then
  clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -Wall -Wextra -Wshadow -Wconversion -Wno-sign-conversion -Werror \
    -I "$root/src" "${sources[@]}" -o "$binary"
fi
scratch="$(mktemp -d "${TMPDIR:-/tmp}/morvenna-fuzz-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
cd "$out"
# -timeout: one input may take at most 10 s; -rss_limit_mb keeps memory bounded.
TMPDIR="$scratch" "$binary" -max_total_time="${FUZZ_SECONDS:-20}" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$out/" "$out/found" "$here/$folder/corpus"
