#!/usr/bin/env bash
# The row store: word wrap on and off at 80 columns (kinsoku, hanging punctuation and word break on)
# over a 100 MB Shift-JIS text beside `fold -b -w 80` on the same file (goal: within 2x of fold; ours
# is the time of the wrap alone, fold's the whole run, best of three each); one 1 MB logical line
# wrapped (goal: under 50 ms, and twice the line about twice the time); a keystroke at the top, middle
# and end of 1,000,000 rows (median, goal under 1 ms each) and one undo of a 1,000-row paste (goal
# under 5 ms).
set -euo pipefail
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$bench_dir/lib.sh"
wrap_wanted() { wanted rows-wrap-on || wanted rows-wrap-off; }
longline_wanted() { wanted rows-longline-1mb || wanted rows-longline-2mb-over-1mb; }
edit_wanted() { wanted rows-edit-top || wanted rows-edit-middle || wanted rows-edit-end || wanted rows-undo-paste; }
wrap_wanted || longline_wanted || edit_wanted || exit 0

ours=$(program RowStoreBench)
sjis=$(sjis_text 100)

# figure NAME LINES: the value of NAME among "name seconds" lines.
figure() { awk -v n="$1" '$1 == n { print $2 }' <<< "$2"; }
# best SECONDS...: the smallest.
best() { printf '%s\n' "$@" | sort -g | head -n 1; }
ms() { awk -v s="$1" 'BEGIN { printf "%.4f", s * 1000 }'; }

if wrap_wanted; then
  runs=()
  for _ in 1 2 3; do runs+=("$("$ours" wrap "$sjis")"); done
  on=$(best $(for r in "${runs[@]}"; do figure wrap-on "$r"; done) | xargs printf '%.4f')
  off=$(best $(for r in "${runs[@]}"; do figure wrap-off "$r"; done) | xargs printf '%.4f')
  fold_s=$(best $(for _ in 1 2 3; do seconds_of fold -b -w 80 "$sjis"; echo; done))
  ! wanted rows-wrap-on || report rows-wrap-on "$on" s fold "$fold_s" "2x fold" le 2
  ! wanted rows-wrap-off || report rows-wrap-off "$off" s fold "$fold_s" "2x fold" le 2
fi

if longline_wanted; then
  out=$("$ours" longline)
  one=$(ms "$(figure longline-1mb "$out")")
  two=$(ms "$(figure longline-2mb "$out")")
  ! wanted rows-longline-1mb || report rows-longline-1mb "$one" ms none - "under 50 ms" le 50
  # Linear: twice the line takes at most 2.5 times as long.
  ! wanted rows-longline-2mb-over-1mb || report rows-longline-2mb-over-1mb "$(awk -v a="$two" -v b="$one" 'BEGIN { printf "%.2f", a / b }')" x none - "linear (at most 2.5x)" le 2.5
fi

if edit_wanted; then
  out=$("$ours" edit)
  for place in top middle end; do
    ! wanted "rows-edit-$place" || report "rows-edit-$place" "$(ms "$(figure "edit-$place" "$out")")" ms none - "under 1 ms" le 1
  done
  ! wanted rows-undo-paste || report rows-undo-paste "$(ms "$(figure undo-paste "$out")")" ms none - "under 5 ms" le 5
fi
