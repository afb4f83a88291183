#!/usr/bin/env bash
# Where a benchmark's resident memory lies at its highest: the process is sampled every 50 ms, the
# mappings (/proc/PID/smaps) are kept from the sample with the largest RSS, and summed by kind
# (heap, other anonymous memory, each file mapped) with the anonymous part of each.
#   Usage: bench/resident.sh [BUILD_DIR] [FILTER]
#   e.g.   bench/resident.sh build 'BM_PlayThroughPeak/4'
# The sampling misses peaks shorter than 50 ms and costs the benchmark a little time, so the
# benchmark's own figures are not to be read from this run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
filter="${2:-BM_PlayThroughPeak/4}"
exe="$build/bench/bench_memory"
[[ -x "$exe" ]] || { echo "build first: no $exe" >&2; exit 1; }
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$exe" --benchmark_filter="$filter" \
  >"$scratch/bench.txt" 2>&1 &
pid=$!
most=0
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
  if [[ -n "$rss" && "$rss" -gt "$most" ]] && cp "/proc/$pid/smaps" "$scratch/smaps.new" 2>/dev/null; then
    most=$rss
    mv "$scratch/smaps.new" "$scratch/smaps"
  fi
  sleep 0.05
done
wait "$pid" || { cat "$scratch/bench.txt" >&2; exit 1; }
grep -E '^(BM_|Headless)' "$scratch/bench.txt" || true
[[ -s "$scratch/smaps" ]] || { echo "no sample taken" >&2; exit 1; }

awk -v most="$most" '
  /^[0-9a-f]+-[0-9a-f]+ / {
    name = (NF >= 6) ? $6 : "[anonymous]"
    if (name ~ /^\//) { n = split(name, part, "/"); name = part[n] }
    next
  }
  /^Rss:/ { rss[name] += $2; total += $2 }
  /^Anonymous:/ { anon[name] += $2; anonTotal += $2 }
  END {
    # The mappings are read just after the status that showed the largest RSS: the process may
    # have moved on between the two reads (a short benchmark may be ending), so both are shown.
    printf "largest RSS sampled: %.1f MiB; in the mappings read then %.1f: anonymous %.1f, file-backed %.1f\n",
           most / 1024, total / 1024, anonTotal / 1024, (total - anonTotal) / 1024
    printf "%10s %10s  %s\n", "RSS MiB", "anon MiB", "mapping"
    fflush()  # the header before the sorted rows, whichever awk this is
    for (m in rss) if (rss[m] >= 256) printf "%10.2f %10.2f  %s\n", rss[m] / 1024, anon[m] / 1024, m | "sort -rn"
    close("sort -rn")
  }' "$scratch/smaps"
