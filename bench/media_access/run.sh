#!/usr/bin/env bash
# Builds and runs the image-download benchmark: fetch_image of a 100 MiB image
# from loopback beside `curl -o /dev/null` of the same address, in one run.
set -euo pipefail
exec "$(dirname "$0")/../build_and_run.sh" media_access fetch_image_bench "$@"
