#!/usr/bin/env bash
# Typing while the colouring's scan between events runs: Quillet2 itself on a display (use_display)
# opens a 400 MB text whose end lies inside a block comment opened 200 MB above
# it (bench/make-scheme-text --open-comment), in the colouring the main window gives it; Ctrl+End,
# then FirstKeysPlugin (BENCH_COLOURS) types letters at the end, one 50 ms after the paint of the one
# before, until the end shows the colours of the scan from the top. Each run with typing is paired
# with one without, taken alternately (RUNS pairs, 3 when unset); every run's figures are printed.
#   type-during-scan-400mb-c      the slowest key of every run with typing, key press to its painted
#                                 screen in wall time (goal: every key within 50 ms); its CPU is shown
#   colours-exact-typing-400mb-c  the time from Ctrl+End to the right colours with typing, the median
#                                 of the runs, as a ratio to the median without typing (goal: within
#                                 1.2x); each pair's own ratio is shown
#   ...-400mb-html                the same for an HTML page
# Both figures of a text come from the same runs: a filter that wants either gets both.
set -euo pipefail
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$bench_dir/lib.sh"
any_wanted type-during-scan colours-exact-typing || exit 0

plugins="$BUILD/bench-plugins"
quillet=$(program Quillet2)
if [ ! -e "$plugins/generic/libFirstKeysPlugin.so" ]; then
  echo "type-during-scan: FirstKeysPlugin is not built" >&2
  exit 0
fi
use_display type-during-scan || { echo "type-during-scan: no figure" >&2; exit 0; }
scratch=$(mktemp -d)
trap 'stop_display; rm -rf "$scratch"' EXIT

# colours_run FILE KEYS: the plugin's lines of one run in a fresh home, typing at most KEYS letters.
colours_run() {
  with_plugin firstkeys BENCH_TYPED_CLASS=TMorvaEditorSP BENCH_COLOURS=1 BENCH_KEYS="$2" \
    timeout 400 "$quillet" "$1" || true
}
colours_at() { awk '$1 == "colours-right" { print $2 }' <<< "$1"; }
slowest_key() { awk '$1 == "key" && $3 > m { m = $3; c = $4 } END { printf "%.1f %.1f", m * 1000, c * 1000 }' <<< "$1"; }
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
key_count() { grep -c '^key ' <<< "$1" || true; }

# scan_figures KIND LANGUAGE: both figures of the 400 MB text of LANGUAGE.
scan_figures() {
  local kind=$1 language=$2 text quiet typed plain_s typed_s key slowest=0 plains=() typeds=() runs=${RUNS:-3}
  text="$BENCH_DATA/$language-400mb-open-comment.$kind"
  [ -s "$text" ] || python3 "$bench_dir/make-scheme-text" "$language" "$text" 400000000 --open-comment >&2
  for run in $(seq "$runs"); do
    quiet=$(colours_run "$text" 0)
    typed=$(colours_run "$text" 2000)
    plain_s=$(colours_at "$quiet")
    typed_s=$(colours_at "$typed")
    if [ -z "$plain_s" ] || [ -z "$typed_s" ] || [ "$(key_count "$typed")" = 0 ]; then
      echo "type-during-scan-400mb-$kind: run $run did not show the colours; no figure" >&2
      return 0
    fi
    key=$(slowest_key "$typed")
    echo "type-during-scan-400mb-$kind on $display_text, run $run: right colours after ${plain_s} s without typing," \
      "${typed_s} s with $(key_count "$typed") keys typed ($(awk -v a="$typed_s" -v b="$plain_s" 'BEGIN { printf "%.2f", a / b }')x)," \
      "slowest key ${key% *} ms (${key#* } ms CPU)" >&2
    slowest=$(awk -v a="$slowest" -v b="${key% *}" 'BEGIN { print (b > a) ? b : a }')
    plains+=("$plain_s")
    typeds+=("$typed_s")
  done
  report "type-during-scan-400mb-$kind" "$slowest" ms none - "every key within 50 ms" le 50
  report "colours-exact-typing-400mb-$kind" "$(printf '%.3f' "$(median "${typeds[@]}")")" s no-typing \
    "$(printf '%.3f' "$(median "${plains[@]}")")" "within 1.2x the time without typing" le 1.2
}

if wanted type-during-scan-400mb-c || wanted colours-exact-typing-400mb-c; then
  scan_figures c cpp
fi
if wanted type-during-scan-400mb-html || wanted colours-exact-typing-400mb-html; then
  scan_figures html html
fi
