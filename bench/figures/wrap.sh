#!/usr/bin/env bash
# wrap-on-100mb: Quillet2 itself on a display (use_display), opening the 100 MB
# Shift-JIS text in the document editor the main window makes, with its default scheme; once the text
# shows, WrapOnPlugin gives the command that wraps at the window's right edge and times it from the
# command to the end of its paint. Three runs; every run is printed, the slowest is the figure.
#   wrap-on-100mb          seconds from the command to its painted screen (goal: at most 0.25 s)
#   wrap-on-100mb-memory   resident memory after the wrap over resident memory before it (goal: 1.3x)
set -euo pipefail
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$bench_dir/lib.sh"
any_wanted wrap-on-100mb || exit 0

plugins="$BUILD/bench-plugins"
quillet=$(program Quillet2)
if [ ! -e "$plugins/generic/libWrapOnPlugin.so" ]; then
  echo "wrap-on-100mb: WrapOnPlugin is not built" >&2
  exit 0
fi
use_display wrap-on-100mb || { echo "wrap-on-100mb: no figure" >&2; exit 0; }
sjis=$(sjis_text 100)
scratch=$(mktemp -d)
trap 'stop_display; rm -rf "$scratch"' EXIT
# wrap_run: the plugin's lines of one run in a fresh home.
wrap_run() {
  with_plugin wrapon BENCH_TYPED_CLASS=TMorvaEditorSP timeout 120 "$quillet" "$sjis" || true
}
seconds=() ratios=()
for run in 1 2 3; do
  out=$(wrap_run)
  s=$(awk '$1 == "wrap-on" { printf "%.3f", $2 }' <<< "$out")
  r=$(awk '$1 == "resident-bytes-unwrapped" { a = $2 } $1 == "resident-bytes-wrapped" { b = $2 }
           END { if (a > 0 && b > 0) printf "%.2f", b / a }' <<< "$out")
  if [ -z "$s" ] || [ -z "$r" ]; then
    echo "wrap-on-100mb: run $run did not wrap; no figure" >&2
    exit 0
  fi
  echo "wrap-on-100mb on $display_text, run $run: $s s ($(awk '$1 == "wrap-on" { printf "%.3f", $3 }' <<< "$out") s CPU)," \
    "resident $(awk '$1 == "resident-bytes-unwrapped" { printf "%.1f", $2 / 1048576 }' <<< "$out") ->" \
    "$(awk '$1 == "resident-bytes-wrapped" { printf "%.1f", $2 / 1048576 }' <<< "$out") MB (${r}x)," \
    "peak $(awk '$1 == "peak-bytes" { printf "%.1f", $2 / 1048576 }' <<< "$out") MB" >&2
  seconds+=("$s") ratios+=("$r")
done
slowest() { printf '%s\n' "$@" | sort -g | tail -n 1; }
! wanted wrap-on-100mb || report wrap-on-100mb "$(slowest "${seconds[@]}")" s none - "at most 0.25 s" le 0.25
! wanted wrap-on-100mb-memory || report wrap-on-100mb-memory "$(slowest "${ratios[@]}")" x none - "at most 1.3x the memory without wrap" le 1.3
