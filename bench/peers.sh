#!/usr/bin/env bash
# Our game beside the puzzle programs a parent would pick instead (GCompris's
# jigsaw activity, Palapeli with a puzzle open), measured in one run on one
# machine by the shared measuring script, then the ratios:
#   bench/peers.sh [--runs N] [--install] [BUILD_DIR]
# The measuring script is found at $PEER_BENCH, else ../shared/tools/peer-bench.sh
# beside the repository.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs=5; install=(); build="$root/build"
while (($#)); do
  case "$1" in
    --runs) runs="$2"; shift ;;
    --install) install=(--install) ;;
    *) build="$1" ;;
  esac
  shift
done
tool="${PEER_BENCH:-$root/../shared/tools/peer-bench.sh}"
[[ -f "$tool" ]] || tool="$root/../../shared/tools/peer-bench.sh"  # from a worktree
[[ -f "$tool" ]] || { echo "peers: no measuring script at $tool (set PEER_BENCH)" >&2; exit 1; }
"$root/scripts/build" "$build" >/dev/null
out="$build/peer-bench"
rm -rf "$out"

# The game measured as shipped: software renderer without a GL context, as on
# a machine without a GPU (the peers get Mesa's llvmpipe).
bash "$tool" "${install[@]}" --runs "$runs" --cold no --out "$out" \
  --only gcompris-puzzle,palapeli-puzzle,pellimore \
  --app "pellimore|Pellimore Puzzles|300|$build/game/pellimore"

# Ratios of the warm medians: peer / ours (above 1: ours is faster or smaller).
awk -F'\t' '
  NR == 1 { for (i = 1; i <= NF; i++) col[$i] = i; next }
  $2 == "warm" && $col["error"] == "" {
    n[$1]++
    for (k in want) v[$1, want[k], n[$1]] = $col[want[k]]
  }
  function med(s, key,   i, j, t, a, m) {
    m = n[s]; for (i = 1; i <= m; i++) a[i] = v[s, key, i] + 0
    for (i = 2; i <= m; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j+1] = a[j]; a[j+1] = t }
    return m % 2 ? a[(m+1)/2] : (a[m/2] + a[m/2+1]) / 2
  }
  BEGIN { split("map_ms paint_ms settle_ms tree_rss_kb cpu_idle_pct", want, " ") }
  END {
    if (!n["pellimore"]) { print "peers: no warm run of our game"; exit 1 }
    printf "\n%-18s %10s %10s %10s %12s %10s\n", "warm medians", "map ms", "paint ms", "settle ms", "memory MB", "idle CPU %"
    for (s in n) printf "%-18s %10.0f %10.0f %10.0f %12.1f %10.2f\n", s, med(s, "map_ms"), med(s, "paint_ms"), med(s, "settle_ms"), med(s, "tree_rss_kb") / 1024, med(s, "cpu_idle_pct")
    printf "\n%-18s %10s %10s %12s\n", "peer / ours", "map", "paint", "memory"
    for (s in n) if (s != "pellimore")
      printf "%-18s %9.1fx %9.1fx %11.1fx\n", s, med(s, "map_ms") / med("pellimore", "map_ms"), med(s, "paint_ms") / med("pellimore", "paint_ms"), med(s, "tree_rss_kb") / med("pellimore", "tree_rss_kb")
  }' "$out/runs.tsv"
