#!/usr/bin/env bash
# CPU use of the real game while the title stands still: the game runs in a 960x640 window
# under Xvfb; after the splash (6 s) /proc/PID/stat is sampled over 10 s.
#   Usage: bench/title_cpu.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
game="$build/game/pellimore"
[[ -x "$game" ]] || { echo "no $game: build first" >&2; exit 1; }
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cat > "$scratch/run.sh" <<INNER
#!/usr/bin/env bash
export XDG_DATA_HOME="$scratch/data" SDL_AUDIODRIVER=dummy
"$game" >/dev/null 2>&1 &
pid=\$!
ticks() { awk '{ print \$14 + \$15 }' /proc/\$pid/stat; }
sleep 6
a=\$(ticks); s=\$(date +%s%N)
sleep 10
b=\$(ticks); e=\$(date +%s%N)
kill \$pid; wait \$pid 2>/dev/null || true
hz=\$(getconf CLK_TCK)
awk -v a="\$a" -v b="\$b" -v s="\$s" -v e="\$e" -v hz="\$hz" 'BEGIN {
  wall = (e - s) / 1e9; cpu = (b - a) / hz
  printf "title standing still in a window, %.1f s: %.2f s CPU = %.1f%% of one core\n", wall, cpu, 100 * cpu / wall }'
INNER
chmod +x "$scratch/run.sh"
xvfb-run -a -s "-screen 0 960x640x24" "$scratch/run.sh"
