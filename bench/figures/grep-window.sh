#!/usr/bin/env bash
# The grep window's search as its user waits for it: the real window, offscreen, from the click on
# "検索開始(&F)" until it is idle and painted with "終了しました。", over the grep figure's tree of
# 10,000 files (GREP_FILES and GREP_MB make it smaller), best of three, beside rg -i -c on the same
# tree (the window's search is blind to case, as it opens):
#   grep-window-few    "needle", one hit in every file (goal within 3x)
#   grep-window-many   "FIXME", dozens of hits in every file (goal within 3x)
set -euo pipefail
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$bench_dir/lib.sh"
wanted grep-window || exit 0

ours=$(program GrepWindowBench)
tree=$(grep_tree "${GREP_FILES:-10000}" "${GREP_MB:-500}")

# The window keeps its settings and histories in a home of its own.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/run"

# window_seconds FIND HITS: the best of three runs of the window, each checked to list HITS rows.
window_seconds() {
  local best="" out rows t
  for _ in 1 2 3; do
    out=$(HOME="$home" XDG_RUNTIME_DIR="$home/run" "$ours" "$tree" "*.txt" "$1")
    read -r rows t <<<"$out"
    if [ "$rows" != "$2" ]; then
      echo "grep-window: $rows rows for $1, rg finds $2" >&2
      return 1
    fi
    best=$(smaller_of "$t" "$best")
  done
  echo "$best"
}

for kind in few many; do
  wanted "grep-window-$kind" || continue
  find=needle
  [ "$kind" = many ] && find=FIXME
  hits=$(rg -i --count-matches "$find" "$tree" | awk -F: '{ s += $NF } END { print s + 0 }')
  window=$(window_seconds "$find" "$hits")
  report "grep-window-$kind" "$window" s rg "$(best_seconds rg -i -c "$find" "$tree")" "within 3x ($hits hits)" le 3
done
