#!/usr/bin/env bash
# Peak resident memory (VmHWM) of a headless play-through of every puzzle and the parents'
# page at content scale 2, and of the real game in a window under Xvfb from launch to the
# title standing for 10 s, with its resident memory (VmRSS) on the title at the end.
# bench_memory (bench/memory.cpp) gives the title, round-trip and @2x/@4x play-through figures.
#   Usage: bench/memory.sh [BUILD_DIR]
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
hwm=0 rss=0
while kill -0 \$pid 2>/dev/null; do
  h=\$(awk '/^VmHWM:/ { print \$2 }' /proc/\$pid/status 2>/dev/null || echo 0)
  r=\$(awk '/^VmRSS:/ { print \$2 }' /proc/\$pid/status 2>/dev/null || echo 0)
  [[ -n "\$h" && "\$h" -gt "\$hwm" ]] && hwm=\$h
  [[ -n "\$r" && "\$r" -gt 0 ]] && rss=\$r
  sleep 0.2
done
echo "\$hwm \$rss"
INNER
chmod +x "$scratch/run.sh"
read -r kb rsskb < <(xvfb-run -a -s "-screen 0 960x640x24" "$scratch/run.sh")
awk -v kb="$kb" -v r="$rsskb" 'BEGIN { printf "game in a 960x640 window under Xvfb, splash to title (15 s): peak RSS %.1f MiB, on the title %.1f MiB\n", kb / 1024, r / 1024 }'
