#!/usr/bin/env bash
# Peak resident memory (VmHWM) of a headless play-through of every puzzle and the parents'
# page at content scale 2, and of the real game in a window under Xvfb from launch to the
# title standing for 10 s.   Usage: bench/memory.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
exe="$build/bench/bench_game"
game="$build/game/pellimore"
[[ -x "$exe" && -x "$game" ]] || { echo "build first: no $exe or $game" >&2; exit 1; }
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$exe" --benchmark_filter=PlayThroughPeakMemory \
  --benchmark_format=csv 2>/dev/null | awk -F, '/PlayThrough/ { printf "play-through of 12 puzzles and the parents'"'"' page, headless @2x: peak RSS %.1f MB\n", $NF }'

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cat > "$scratch/run.sh" <<INNER
#!/usr/bin/env bash
export XDG_DATA_HOME="$scratch/data" SDL_AUDIODRIVER=dummy
"$game" --frames 450 >/dev/null 2>&1 &
pid=\$!
hwm=0
while kill -0 \$pid 2>/dev/null; do
  h=\$(awk '/^VmHWM:/ { print \$2 }' /proc/\$pid/status 2>/dev/null || echo 0)
  [[ -n "\$h" && "\$h" -gt "\$hwm" ]] && hwm=\$h
  sleep 0.2
done
echo "\$hwm"
INNER
chmod +x "$scratch/run.sh"
kb=$(xvfb-run -a -s "-screen 0 960x640x24" "$scratch/run.sh")
awk -v kb="$kb" 'BEGIN { printf "game in a 960x640 window under Xvfb, splash to title (15 s): peak RSS %.1f MB\n", kb / 1024 }'
