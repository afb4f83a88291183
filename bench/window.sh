#!/usr/bin/env bash
# The frame benchmarks of bench_game in a real window (the window renderer) under Xvfb.
#   Usage: bench/window.sh [BUILD_DIR] [google-benchmark flags...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"; shift || true
exe="$build/bench/bench_game"
[[ -x "$exe" ]] || { echo "no $exe: build first" >&2; exit 1; }
unset SDL_VIDEODRIVER
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1920x1280x24" \
  "$exe" --benchmark_filter='^Window/' --benchmark_counters_tabular=true "$@" 2>/dev/null
