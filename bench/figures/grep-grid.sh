#!/usr/bin/env bash
# The grep tool's search with a million hits going into the result grid, sized after every file as
# the window sizes it, over a tree of 1,000 files of 1,000 lines that each hold the word "needle"
# (GRID_FILES and GRID_LINES make it smaller):
#   grep-grid          the run with the grid beside the same run with the grid shown but taking no
#                      rows, as a window stands open before its search starts (goal: taking the rows
#                      adds under 10 %)
#   grep-grid-rg       the run with the grid beside rg -n writing the same hits to a file (the search
#                      figure's goal, within 3x)
# Every side is a whole run of a program, best of three, in seconds.
set -euo pipefail
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$bench_dir/lib.sh"
any_wanted grep-grid || exit 0

ours=$(program GrepBench)
files=${GRID_FILES:-1000}
lines=${GRID_LINES:-1000}
tree=$(hit_tree "$files" "$lines")

# Every side must list every line, or the figure compares different work.
expected=$((files * lines))
rg_out="$BENCH_DATA/grep-grid-rg.txt"
grid_rows=$("$ours" search-grid "$tree" "*.txt" needle)
rg -n needle "$tree" >"$rg_out"
if [ "$grid_rows" != "$expected" ] || [ "$(wc -l <"$rg_out")" != "$expected" ]; then
  echo "grep-grid: $grid_rows grid rows (rg: $(wc -l <"$rg_out")), expected $expected" >&2
  exit 1
fi

with_grid=$(best_seconds "$ours" search-grid "$tree" "*.txt" needle)
without_grid=$(best_seconds "$ours" search-idle-grid "$tree" "*.txt" needle)
rg_time=$(best_seconds sh -c 'rg -n needle "$1" >"$2"' sh "$tree" "$rg_out")
rm -f "$rg_out"
wanted grep-grid && report grep-grid "$with_grid" s search "$without_grid" "under 1.1x" le 1.1
wanted grep-grid-rg && report grep-grid-rg "$with_grid" s rg "$rg_time" "within 3x" le 3
true
