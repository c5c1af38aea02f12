#!/usr/bin/env bash
# The editor's start on the sample text up to its first painted editor screen, beside a minimal Qt
# Widgets program showing the same file in a QPlainTextEdit (PlainTextPeer), both started alike on a
# display (the one $DISPLAY names, else an Xvfb of this figure's own) with a fresh home and timed by
# the same plugin (FirstPaintPlugin) from before the start to the end of the first paint of the text's
# widget; after one untimed start of each, five rounds (STARTUP_ROUNDS), each a start of ours and then
# one of the peer, every round's times and ratio printed:
#   startup-first-paint   the median of the rounds' ratios; goal: every round within 2x the peer's time
#                         and the median within 1.3x (the times shown are the medians)
#   startup-peak-memory   the smallest peak memory up to that paint; goal: within 1.5x the peer's
set -euo pipefail
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$bench_dir/lib.sh"
any_wanted startup || exit 0

ours=$(program Quillet2)
peer=$(program PlainTextPeer)
plugins="$BUILD/bench-plugins"
[ -e "$plugins/generic/libFirstPaintPlugin.so" ] || { echo "startup: FirstPaintPlugin is not built" >&2; exit 0; }
sample="$bench_dir/../scripts/sample-ja.txt"
scratch=$(mktemp -d)
trap 'stop_display; rm -rf "$scratch"' EXIT
use_display startup || { echo "startup: no figure" >&2; exit 0; }
echo "startup: platform xcb on $display_text"

# first_paint CLASS CMD...: "SECONDS BYTES CPU_SECONDS" of one start of CMD in a fresh home, CLASS the
# widget class whose first paint ends the run.
first_paint() {
  local class=$1
  shift
  with_plugin firstpaint BENCH_PAINTED_CLASS="$class" BENCH_T0_NS="$(now_ns)" timeout 60 "$@" |
    awk '$1 == "first-paint" { s = $2 } $1 == "peak-bytes" { b = $2 } $1 == "cpu" { c = $2 } END { if (s != "") print s, b, c }'
}

# One start of each, untimed, first: every round then meets files already read and a display
# already drawn on, as a desktop's is.
first_paint TMorvaEditorSP "$ours" "$sample" > /dev/null || true
first_paint QPlainTextEdit "$peer" "$sample" > /dev/null || true

rounds=${STARTUP_ROUNDS:-5}
runs="$scratch/runs"
for round in $(seq "$rounds"); do
  read -r ours_s ours_b ours_c <<< "$(first_paint TMorvaEditorSP "$ours" "$sample")" || true
  read -r peer_s peer_b peer_c <<< "$(first_paint QPlainTextEdit "$peer" "$sample")" || true
  if [ -z "${ours_s:-}" ] || [ -z "${peer_s:-}" ]; then
    echo "startup: a program ended before its first paint; no figure" >&2
    exit 0
  fi
  ratio=$(awk -v o="$ours_s" -v p="$peer_s" 'BEGIN { printf "%.2f", o / p }')
  echo "startup round $round: ours ${ours_s}s (CPU ${ours_c}s) peer ${peer_s}s (CPU ${peer_c}s) ratio $ratio" >&2
  echo "$ours_s $ours_b $peer_s $peer_b $ratio" >> "$runs"
done

# median COLUMN: the median of one column of the rounds.
median() { cut -d' ' -f"$1" "$runs" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
smallest() { cut -d' ' -f"$1" "$runs" | sort -g | head -n 1; }
mb() { awk -v b="$1" 'BEGIN { printf "%.1f", b / 1048576 }'; }
if wanted startup-first-paint; then
  worst=$(cut -d' ' -f5 "$runs" | sort -g | tail -n 1)
  verdict=$(awk -v m="$(median 5)" -v w="$worst" 'BEGIN { print (m <= 1.3 && w <= 2) ? "met" : "missed" }')
  printf 'BENCH startup-first-paint ours=%ss peer=PlainTextPeer:%ss ratio=%s goal=median 1.3x, every round 2x the peer (worst %s) %s\n' \
    "$(median 1)" "$(median 3)" "$(median 5)" "$worst" "$verdict"
fi
! wanted startup-peak-memory || report startup-peak-memory "$(mb "$(smallest 2)")" MB PlainTextPeer "$(mb "$(smallest 4)")" "1.5x the peer" le 1.5
