#!/usr/bin/env bash
# Times the asset generator over the whole asset set: a cold run into an
# empty folder, a run with nothing changed, and a run after one source
# changed. Usage: bench/assets.sh [BUILD_DIR] [JOBS]   (defaults: build, 8)
# The art is copied to a scratch folder, so the repository is never touched.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
jobs="${2:-8}"
tool="$build/tools/assetgen/assetgen"
[[ -x "$tool" ]] || { echo "no $tool: build first (scripts/build $build)" >&2; exit 1; }

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cp -r "$root/art" "$scratch/art"

run() {  # label, then the tool's arguments
    local label="$1"; shift
    local start end
    start=$(date +%s.%N)
    local out
    out="$("$tool" --art "$scratch/art" --out "$scratch/out" --jobs "$jobs" "$@")"
    end=$(date +%s.%N)
    printf '%-28s %6.2f s   (%s)\n' "$label" "$(echo "$end - $start" | bc)" "${out#assetgen: }"
}

echo "assetgen over $(ls "$root/art" | wc -l) art folders, $jobs jobs, $(nproc) cores on this machine"
run "cold (empty folder)"
run "incremental (no change)"
echo "<!-- touched -->" >> "$scratch/art/board/star.svg"
run "incremental (one SVG)"
echo "# touched" >> "$scratch/art/sounds/chime.txt"
run "incremental (one sound)"
sed -i 's/^white .*/white             #fffffe/' "$scratch/art/palette.txt"
run "palette changed"
echo "files: $(find "$scratch/out" -type f -not -path '*/.assetgen/*' | wc -l)," \
     "$(du -sh --exclude=.assetgen "$scratch/out" | cut -f1)"
