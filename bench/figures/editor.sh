#!/usr/bin/env bash
# The editor control: SelStart and SetSelStart at the end of a 1,000,000-row text (median, goal under
# 1 ms each), 10,000 replacements by offset spread over that text as a replace-all makes them (the
# offset conversions among them under 100 ms: linear in the text, not quadratic; the whole loop, edits
# of the row store included, under 2 s), and Lines.LoadFromFile of a 100 MB Shift-JIS text
# beside `wc -l` on the same file (best of three each; goal within 5x of wc, and the process's peak
# memory under 3x the file size).
set -euo pipefail
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$bench_dir/lib.sh"
offsets_wanted() { wanted editor-selstart-end || wanted editor-setselstart-end || wanted editor-replace-10k-offsets || wanted editor-replace-10k; }
load_wanted() { wanted editor-load-100mb || wanted editor-load-peak-memory; }
offsets_wanted || load_wanted || exit 0

ours=$(program EditorBench)

# figure NAME LINES: the value of NAME among "name value" lines.
figure() { awk -v n="$1" '$1 == n { print $2 }' <<< "$2"; }
best() { printf '%s\n' "$@" | sort -g | head -n 1; }
ms() { awk -v s="$1" 'BEGIN { printf "%.4f", s * 1000 }'; }

if offsets_wanted; then
  out=$("$ours" offsets)
  ! wanted editor-selstart-end || report editor-selstart-end "$(ms "$(figure selstart-end "$out")")" ms none - "under 1 ms" le 1
  ! wanted editor-setselstart-end || report editor-setselstart-end "$(ms "$(figure setselstart-end "$out")")" ms none - "under 1 ms" le 1
  ! wanted editor-replace-10k-offsets || report editor-replace-10k-offsets "$(ms "$(figure replace-10k-offsets "$out")")" ms none - "under 100 ms" le 100
  ! wanted editor-replace-10k || report editor-replace-10k "$(printf '%.4f' "$(figure replace-10k "$out")")" s none - "under 2 s" le 2
fi

if load_wanted; then
  sjis=$(sjis_text 100)
  size=$(stat -c %s "$sjis")
  runs=()
  for _ in 1 2 3; do runs+=("$("$ours" load "$sjis")"); done
  load_s=$(best $(for r in "${runs[@]}"; do figure load "$r"; done) | xargs printf '%.4f')
  peak=$(best $(for r in "${runs[@]}"; do figure peak-bytes "$r"; done))
  wc_s=$(best $(for _ in 1 2 3; do seconds_of wc -l "$sjis"; echo; done))
  ! wanted editor-load-100mb || report editor-load-100mb "$load_s" s wc-l "$wc_s" "5x wc -l" le 5
  ! wanted editor-load-peak-memory || report editor-load-peak-memory "$(awk -v p="$peak" -v s="$size" 'BEGIN { printf "%.2f", p / s }')" x none - "under 3x the file size" le 3
fi
