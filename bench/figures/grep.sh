#!/usr/bin/env bash
# The grep tool's run over a tree of 10,000 files (500 MB) in 100 folders, half Shift-JIS and half
# UTF-8, each holding the word "needle" once (GREP_FILES and GREP_MB make the tree smaller):
#   grep-search        a search run listing every hit, best of three, beside rg -c (goal within 3x)
#   grep-search-grep   the same run beside GNU grep -r -c, for reference (same goal)
#   grep-replace       a replace run rewriting every file (each safely on the disk when the run
#                      ends), beside find ... sed -i followed by one sync (goal within 2x); once each,
#                      on a fresh copy of the tree whose copying is on the disk before the clock starts
# Every side is a whole run of a program, in seconds.
set -euo pipefail
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$bench_dir/lib.sh"
any_wanted grep-search grep-search-grep grep-replace || exit 0

ours=$(program GrepBench)
files=${GREP_FILES:-10000}
megabytes=${GREP_MB:-500}
tree=$(grep_tree "$files" "$megabytes")

# Both sides must see one hit per file, or the figure compares different work.
hits=$("$ours" search "$tree" "*.txt" needle)
peer_hits=$(rg -c needle "$tree" | awk -F: '{ s += $NF } END { print s }')
if [ "$hits" != "$files" ] || [ "$peer_hits" != "$files" ]; then
  echo "grep: $hits hits (rg: $peer_hits), expected $files" >&2
  exit 1
fi

if wanted grep-search || wanted grep-search-grep; then
  search=$(best_seconds "$ours" search "$tree" "*.txt" needle)
  wanted grep-search && report grep-search "$search" s rg "$(best_seconds rg -c needle "$tree")" "within 3x" le 3
  wanted grep-search-grep && report grep-search-grep "$search" s grep \
    "$(best_seconds env LC_ALL=C grep -r -c needle "$tree")" "within 3x" le 3
fi

if wanted grep-replace; then
  work="$BENCH_DATA/grep-work"
  rm -rf "$work"; cp -a "$tree" "$work"; sync
  replace=$(seconds_of "$ours" replace "$work" "*.txt" needle pin)
  if [ "$(grep -r -l -F pin "$work" | wc -l)" != "$files" ]; then
    echo "grep-replace: not every file was changed" >&2
    exit 1
  fi
  rm -rf "$work"; cp -a "$tree" "$work"; sync
  sed_time=$(seconds_of sh -c 'find "$1" -name "*.txt" -exec sed -i "s/needle/pin/g" {} + && sync' sh "$work")
  rm -rf "$work"
  report grep-replace "$replace" s sed+sync "$sed_time" "within 2x" le 2
fi
