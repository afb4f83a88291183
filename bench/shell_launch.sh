#!/usr/bin/env bash
# Wall time from exec to the first presented frame of the real game in a window under Xvfb
# (dynamic linking, window and renderer, start-up, splash pictures, first present), over N runs.
# Usage: bench/shell_launch.sh [BUILD_DIR] [RUNS]   (defaults: build, 20)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
runs="${2:-20}"
game="$build/game/pellimore"
[[ -x "$game" ]] || { echo "no $game: build first" >&2; exit 1; }
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cat > "$scratch/runs.sh" <<INNER
#!/usr/bin/env bash
export XDG_DATA_HOME="$scratch/data" SDL_AUDIODRIVER=dummy
"$game" --frames 1 >/dev/null 2>&1   # warm the caches once
for i in \$(seq $runs); do
  s=\$(date +%s%N)
  f=\$("$game" --frames 1 --report-first-frame 2>/dev/null | awk '/first-frame-at-ns/ { print \$2 }')
  echo \$(( (f - s) / 1000 ))
done
INNER
chmod +x "$scratch/runs.sh"
xvfb-run -a -s "-screen 0 960x640x24" "$scratch/runs.sh" | sort -n | awk -v n="$runs" '
  { t[NR] = $1 }
  END { printf "exec to first presented frame, %d runs: median %.1f ms, min %.1f ms, max %.1f ms\n",
        n, t[int((n + 1) / 2)] / 1000, t[1] / 1000, t[n] / 1000 }'
