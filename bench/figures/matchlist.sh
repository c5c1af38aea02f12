#!/usr/bin/env bash
# The match list ("このファイルをGrep") over a 200,000-line Shift-JIS text in which 100,000 lines hold
# the word: from "検索開始(&F)" to the grid drawn with every hit, beside GNU grep (LC_ALL=C grep -n)
# writing the same lines to a file. Both sides run pinned to the same core (MATCH_CPU, default 1),
# best of three, in seconds; ours is timed inside the program, grep as a whole run.
# Goal: within 2x of grep.
set -euo pipefail
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$bench_dir/lib.sh"
wanted matchlist || exit 0

ours=$(program MatchListBench)
lines=200000
text="$BENCH_DATA/match-$lines.txt"
[ -s "$text" ] || python3 "$bench_dir/make-match-text" "$text" "$lines"
cpu=${MATCH_CPU:-1}
pin() { taskset -c "$cpu" "$@"; }
word=照合語
sjis_word=$(printf '%s' "$word" | iconv -f UTF-8 -t CP932)
grep_out="$BENCH_DATA/matchlist-grep.txt"

# Both sides must list the same lines, or the figure compares different work.
pin env LC_ALL=C grep -n -e "$sjis_word" "$text" >"$grep_out"
expected=$(wc -l <"$grep_out")
best=""
for _ in 1 2 3; do
  read -r rows seconds < <(pin "$ours" "$text" "$word")
  if [ "$rows" != "$expected" ]; then
    echo "matchlist: $rows rows, grep listed $expected" >&2
    exit 1
  fi
  best=$(smaller_of "$seconds" "$best")
done
grep_s=$(best_seconds pin sh -c 'LC_ALL=C grep -n -e "$1" "$2" >"$3"' sh "$sjis_word" "$text" "$grep_out")
rm -f "$grep_out"
report matchlist "$best" s grep "$grep_s" "2x grep" le 2
