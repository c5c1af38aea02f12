#!/usr/bin/env bash
# Painting of the editor control, offscreen: a full repaint of a 240x60-character view of coloured
# mixed Shift-JIS text (median of 31, goal under 8 ms), and scrolling it by one row, the moved pixels
# plus the new row painted (median of 201, goal under 2 ms); the same full repaint in a document
# editor showing find hits, a highlight text, the caret row and the marks of blanks and double-byte
# characters (goal under 16 ms).
set -euo pipefail
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$bench_dir/lib.sh"
any_wanted paint-full paint-scroll-row paint-decorated || exit 0

ours=$(program PaintBench)
sjis=$(sjis_text 1)

out=$(QT_QPA_PLATFORM=offscreen "$ours" "$sjis" 2>/dev/null)
figure() { awk -v n="$1" '$1 == n { print $2 }' <<< "$out"; }
ms() { awk -v s="$1" 'BEGIN { printf "%.4f", s * 1000 }'; }

! wanted paint-full || report paint-full "$(ms "$(figure paint-full)")" ms none - "under 8 ms" le 8
! wanted paint-scroll-row || report paint-scroll-row "$(ms "$(figure scroll-row)")" ms none - "under 2 ms" le 2

if wanted paint-decorated; then
  out=$(QT_QPA_PLATFORM=offscreen "$ours" "$sjis" decorated 2>/dev/null)
  report paint-decorated "$(ms "$(figure paint-full)")" ms none - "under 16 ms" le 16
fi
