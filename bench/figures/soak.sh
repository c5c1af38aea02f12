#!/usr/bin/env bash
# A long session on the main window: 500 rounds of open, type, find, replace all, save and close over
# 22 documents (bench/EditorSoakBench). The anonymous memory that each later 100 rounds add, beside
# what the first 100 added (first use, caches), must stay within noise: at most 256 KB per 100 rounds.
set -euo pipefail
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$bench_dir/lib.sh"
any_wanted editor-soak || exit 0

ours=$(program EditorSoakBench)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home"
mkdir -m 700 "$scratch/run"
readings=$(HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/run" XDG_CONFIG_HOME="$scratch/home/.config" \
  XDG_DATA_HOME="$scratch/home/.local/share" QT_QPA_PLATFORM=offscreen "$ours" 500)
# first: KB the first 100 rounds added; later: the largest KB any later 100 rounds added.
read -r first later < <(awk '$1 == "soak-rounds" { kb[$2] = $4; last = $2 }
  END { worst = 0; for (r = 200; r <= last; r += 100) { g = kb[r] - kb[r - 100]; if (g > worst) worst = g }
        print kb[100] - kb[0], worst }' <<< "$readings")
report editor-soak-per-100 "$later" KB first-100 "$first" "at most 256 KB per later 100 rounds" under 256
