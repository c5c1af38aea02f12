#!/usr/bin/env bash
# Printing: 50,000 lines of Japanese text (about 1,000 pages), colouring on and the header's total
# page count counted first, laid out and written as PDF, beside paps laying the same text out as
# PostScript (goal: faster than paps). The page count is printed beside the figure.
set -euo pipefail
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$bench_dir/lib.sh"
any_wanted print-pdf || exit 0

ours=$(program PrintBench)
text="$BENCH_DATA/print-50k-lines.txt"
if [ ! -s "$text" ]; then
  head -n 50000 "$(sjis_text 10)" > "$text"
  iconv -f CP932 -t UTF-8 "$text" > "$text.utf8"
fi
if ! command -v paps >/dev/null; then
  echo "paps is not installed" >&2
  exit 1
fi

out=$(QT_QPA_PLATFORM=offscreen "$ours" "$text" "$BENCH_DATA/print-50k.pdf" 2>/dev/null)
ours_s=$(awk '$1 == "print-pdf" { print $2 }' <<< "$out")
pages=$(awk '$1 == "pages" { print $2 }' <<< "$out")
peer_s=$(seconds_of paps --font="Noto Sans Mono CJK JP 10" "$text.utf8")
report print-pdf "$ours_s" s paps "$peer_s" "faster than paps ($pages pages)" le 1
