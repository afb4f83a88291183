#!/usr/bin/env bash
# Our game beside a bare SDL2 window (bench/bare_window.c: the floor for a window and one
# frame) and the puzzle programs a parent would pick instead (Palapeli with a puzzle open,
# GCompris's jigsaw activity), in one run on one machine by the shared measuring script, then
# the ratios peer / ours and ours / bare window.
#   bench/peers.sh [--runs N] [--install] [--no-peers] [--out DIR] [BUILD_DIR]
# --install  the measuring script apt-gets the peers and its tools first (needs root)
# --no-peers only our game and the bare window (bench/run uses this)
# --out DIR  where the results go (default BUILD_DIR/peer-bench); DIR/peers.tsv holds the
#            warm medians, one program a line; DIR/ours and DIR/peers the measuring script's
#            own results (runs.tsv, summary.md, env.txt, shots/)
# The measuring script is found at $PEER_BENCH, else shared/tools/peer-bench.sh beside the
# repository. No run shows the rating request, which comes from the third launch on: every
# launch has a name of its own (pellimore.1, .2, ...), and the measuring script gives each name a
# profile of its own, launched twice (once uncounted, once measured).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs=5; install=(); peers=1; build="$root/build"; out=""
while (($#)); do
  case "$1" in
    --runs) runs="$2"; shift ;;
    --install) install=(--install) ;;
    --no-peers) peers=0 ;;
    --out) out="$2"; shift ;;
    *) build="$1" ;;
  esac
  shift
done
tool="${PEER_BENCH:-$root/../shared/tools/peer-bench.sh}"
[[ -f "$tool" ]] || tool="$root/../../shared/tools/peer-bench.sh"  # from a worktree
[[ -f "$tool" ]] || { echo "peers: no measuring script at $tool (set PEER_BENCH)" >&2; exit 1; }
"$root/scripts/build" "$build" >/dev/null
build="$(cd "$build" && pwd)"
out="${out:-$build/peer-bench}"
rm -rf "$out"
mkdir -p "$out"
out="$(cd "$out" && pwd)"

# The game measured as shipped on a machine without a GPU: SDL's software renderer without a
# GL context (its own choice here). The peers get Mesa's llvmpipe. Our game and the bare window
# take turns, one launch each a round (the first of a name has a brand-new profile and is not
# counted), so that a change of the machine's load falls on both alike. Both are started by the
# measuring script itself, with nothing between its exec and the program (a launching shell
# and its mktemp once cost our figure 2 ms that the bare window's did not carry).
progress() { awk '$2 ~ /^(first|warm)$/ { print "  " $1, $2, $3, $5, $6, $8, $13; fflush() }'; }
measure() { # subfolder, then the measuring script's options
  local dir="$out/$1"; shift
  bash "$tool" "$@" --cold no --out "$dir" 2>&1 | tee "$dir.log" | progress || true
  [[ -s "$dir/runs.tsv" ]] || { tail -20 "$dir.log" >&2; exit 1; }
}
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
if ((peers)); then
  measure peers "${install[@]+"${install[@]}"}" --runs "$runs" --only palapeli-puzzle,gcompris-puzzle
  install=()
fi
apps=()
for i in $(seq "$runs"); do
  apps+=(--app "pellimore.$i|Pellimore Puzzles|300|$build/game/pellimore"
         --app "bare-window.$i|Bare SDL window|300|$build/bench/bare_window")
done
measure ours "${install[@]+"${install[@]}"}" --runs 1 --no-peers "${apps[@]}"
echo "load average after:  $(cut -d' ' -f1-3 /proc/loadavg)"

# Warm medians (and ranges) of each program, then the ratios.
python3 - "$out/peers.tsv" "$out"/*/runs.tsv <<'PY'
import csv, re, statistics, sys

peers_tsv, runs = sys.argv[1], sys.argv[2:]
rows = [r for f in runs for r in csv.DictReader(open(f), delimiter="\t")
        if r["mode"] == "warm" and not r["error"] and r["paint_ms"] not in ("", "-1")]
for r in rows:
    r["scenario"] = re.sub(r"\.\d+$", "", r["scenario"])
names = {"pellimore": "Pellimore Puzzles (title)", "bare-window": "bare SDL2 window",
         "palapeli-puzzle": "Palapeli (puzzle open)", "gcompris-puzzle": "GCompris (jigsaw)"}
fields = {"map_ms": 1, "paint_ms": 1, "tree_rss_kb": 1 / 1024, "cpu_idle_pct": 1}
stats = {}
for prog in names:
    mine = [r for r in rows if r["scenario"] == prog]
    if mine:
        stats[prog] = {f: [float(r[f]) * k for r in mine] for f, k in fields.items()}
if "pellimore" not in stats:
    sys.exit("peers: no warm run of our game painted; see the logs beside " + " ".join(runs))

with open(peers_tsv, "w") as f:
    f.write("program\truns\tmap_ms\tpaint_ms\tpaint_ms_min\tpaint_ms_max\trss_mib\tidle_cpu_pct\n")
    for prog, s in stats.items():
        m = {k: statistics.median(v) for k, v in s.items()}
        f.write(f"{prog}\t{len(s['paint_ms'])}\t{m['map_ms']:.0f}\t{m['paint_ms']:.0f}\t"
                f"{min(s['paint_ms']):.0f}\t{max(s['paint_ms']):.0f}\t{m['tree_rss_kb']:.1f}\t"
                f"{m['cpu_idle_pct']:.2f}\n")

med = {p: {k: statistics.median(v) for k, v in s.items()} for p, s in stats.items()}
print("\nwarm medians (range over the runs)")
print(f"{'program':32} {'runs':>4} {'window mapped':>16} {'first paint':>16} {'RSS MiB':>14} {'idle CPU %':>14}")
for p, s in stats.items():
    rng = lambda f, fmt: f"{fmt.format(med[p][f])} ({fmt.format(min(s[f]))}-{fmt.format(max(s[f]))})"
    print(f"{names[p]:32} {len(s['paint_ms']):>4} {rng('map_ms', '{:.0f}'):>16} "
          f"{rng('paint_ms', '{:.0f}'):>16} {rng('tree_rss_kb', '{:.0f}'):>14} "
          f"{rng('cpu_idle_pct', '{:.2f}'):>14}")

def ratio(a, b):
    return f"{a / b:.2f}x" if b > 0 else "n/a (0)"
cols = [("map_ms", "window mapped"), ("paint_ms", "first paint"), ("tree_rss_kb", "RSS"),
        ("cpu_idle_pct", "idle CPU")]
ours = med["pellimore"]
print(f"\n{'ratio':32} " + " ".join(f"{c:>14}" for _, c in cols))
for p in ("palapeli-puzzle", "gcompris-puzzle"):
    if p in med:
        print(f"{names[p] + ' / ours':32} " + " ".join(f"{ratio(med[p][f], ours[f]):>14}" for f, _ in cols))
if "bare-window" in med:
    print(f"{'ours / bare window':32} " + " ".join(f"{ratio(ours[f], med['bare-window'][f]):>14}" for f, _ in cols))
    goal = 1.10 * med["bare-window"]["paint_ms"]
    verdict = "met" if ours["paint_ms"] <= goal else "missed"
    print(f"\nfirst paint {ours['paint_ms']:.0f} ms against the bare window's "
          f"{med['bare-window']['paint_ms']:.0f} ms: goal within 10 % ({goal:.0f} ms): {verdict}")
print(f"idle CPU on the title {ours['cpu_idle_pct']:.2f} % of one core: goal at most 1 %: "
      f"{'met' if ours['cpu_idle_pct'] <= 1 else 'missed'}")
PY
echo "results: $out (peers.tsv; ours/ and peers/: the measuring script's runs.tsv, summary.md, env.txt, shots/)"
