#!/usr/bin/env bash
# The grep window's search as its user waits for it: the real window, offscreen, from the click on
# "検索開始(&F)" until it is idle and painted with "終了しました。", best of three:
#   grep-window-few          "needle" over the grep figure's tree of 10,000 files (GREP_FILES and
#                            GREP_MB make it smaller), one hit in every file, beside rg -i -c on the
#                            same tree (the window's search is blind to case, as it opens; goal
#                            within 3x)
#   grep-window-many         "FIXME" over the same tree, dozens of hits in every file (goal within 3x)
#   grep-window-mixed        "needle" over a tree of as many files of 50 MB in all (MIXED_MB), in
#                            Shift-JIS, EUC-JP, UTF-8 and UTF-16 in turn, beside rg -c -E shift_jis,
#                            a peer that decodes each file too (goal within 1.5x)
#   grep-window-rows-memory  the window's peak memory holding 1.09 million rows, their CSV export
#                            included: "needle" over the tree of 1,090 files of 1,000 lines that are
#                            all hits (ROWS_FILES and ROWS_LINES make it smaller); the smallest of
#                            three (goal under 250 MB)
#   grep-csv-export          then the CSV export of those rows from the window: the longest time the
#                            window's event loop stood still meanwhile, in ms, the smallest of three
#                            (goal under 100 ms, with the export's progress window shown); the file
#                            must hold a line for every row
set -euo pipefail
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$bench_dir/lib.sh"
any_wanted grep-window grep-csv-export || exit 0

ours=$(program GrepWindowBench)

# The window keeps its settings and histories in a home of its own.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/run"

# window_run TREE FIND [CSV]: one run of the window: rows, seconds, peak bytes [, export figures].
window_run() { HOME="$home" XDG_RUNTIME_DIR="$home/run" "$ours" "$1" "*.txt" "$2" ${3:+"$3"}; }

# window_seconds TREE FIND HITS: the best of three runs of the window, each checked to list HITS rows.
window_seconds() {
  local best="" rows t
  for _ in 1 2 3; do
    read -r rows t _ <<<"$(window_run "$1" "$2")"
    if [ "$rows" != "$3" ]; then
      echo "grep-window: $rows rows for $2, rg finds $3" >&2
      return 1
    fi
    best=$(smaller_of "$t" "$best")
  done
  echo "$best"
}

# hits COUNT_OUTPUT: the sum of the counts of rg -c or --count-matches.
hits() { awk -F: '{ s += $NF } END { print s + 0 }'; }

if wanted grep-window-few || wanted grep-window-many; then
  tree=$(grep_tree "${GREP_FILES:-10000}" "${GREP_MB:-500}")
  for kind in few many; do
    wanted "grep-window-$kind" || continue
    find=needle
    [ "$kind" = many ] && find=FIXME
    count=$(rg -i --count-matches "$find" "$tree" | hits)
    window=$(window_seconds "$tree" "$find" "$count")
    report "grep-window-$kind" "$window" s rg "$(best_seconds rg -i -c "$find" "$tree")" "within 3x ($count hits)" le 3
  done
fi

if wanted grep-window-mixed; then
  tree=$(grep_tree "${GREP_FILES:-10000}" "${MIXED_MB:-50}" shift_jis,euc-jp,utf-8,utf-16)
  count=$(rg -c -E shift_jis needle "$tree" | hits)
  window=$(window_seconds "$tree" needle "$count")
  report grep-window-mixed "$window" s rg "$(best_seconds rg -c -E shift_jis needle "$tree")" "within 1.5x ($count hits)" le 1.5
fi

if wanted grep-window-rows-memory || wanted grep-csv-export; then
  files=${ROWS_FILES:-1090}
  lines=${ROWS_LINES:-1000}
  tree=$(hit_tree "$files" "$lines")
  csv="$home/rows.csv"
  peak="" gap="" shown=1
  for _ in 1 2 3; do
    read -r rows _ bytes _ ms progress <<<"$(window_run "$tree" needle "$csv")"
    written=$(iconv -f UTF-16 -t UTF-8 "$csv" | wc -l)
    rm -f "$csv"
    if [ "$rows" != $((files * lines)) ] || [ "$written" != "$rows" ]; then
      echo "grep-window-rows-memory: $rows rows and $written exported lines, expected $((files * lines))" >&2
      exit 1
    fi
    peak=$(awk -v b="$bytes" -v p="${peak:-1e18}" 'BEGIN { m = b / 1048576; printf "%.1f", (m < p) ? m : p }')
    gap=$(smaller_of "$ms" "$gap")
    [ "$progress" = 1 ] || shown=0
  done
  wanted grep-window-rows-memory && report grep-window-rows-memory "$peak" MB none - "under 250 MB ($rows rows)" le 250
  if wanted grep-csv-export; then
    # An export that showed no progress misses its goal whatever its gaps.
    [ "$shown" = 1 ] || echo "grep-csv-export: the export showed no progress" >&2
    report grep-csv-export "$gap" ms none - "no freeze over 100 ms, progress shown" le "$([ "$shown" = 1 ] && echo 100 || echo -1)"
  fi
fi
true
