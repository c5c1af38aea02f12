#!/usr/bin/env bash
# Typing: 10,000 keys (text, and Enter after every 72 characters) at the middle of a 1,000,000-row
# text with word wrap on, each with the repaint it causes, offscreen (goal under 1 ms per key); and
# the first keys typed into the editor program as a user meets them (below).
set -euo pipefail
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$bench_dir/lib.sh"
any_wanted typing-10k-keys typing-document type-first-100mb type-next-100mb || exit 0

if wanted typing-10k-keys || wanted typing-document; then
  ours=$(program TypingBench)
  per_key() { awk '$1 == "typing-per-key" { printf "%.4f", $2 * 1000 }' <<< "$1"; }
  ! wanted typing-10k-keys || report typing-10k-keys "$(per_key "$("$ours")")" ms none - "under 1 ms per key" le 1
  ! wanted typing-document || report typing-document "$(per_key "$("$ours" document)")" ms none - "under 1 ms per key" le 1
fi

# type-first-100mb: Quillet2 itself on a display (use_display), opening the
# 100 MB Shift-JIS text in the document editor the main window makes, with its default scheme; once
# the text shows, ten letters are typed, each timed by FirstKeysPlugin from the key press to the end of
# its paint, in CPU seconds of the whole process. Once at the top of the text, once after Ctrl+End
# (where the first letter starts a new row). Goal: every key within 16 ms of CPU, the first included.
#   type-first-100mb   the first key, the slower of the two places
#   type-next-100mb    the slowest of the nine keys after it, in either place
if wanted type-first-100mb || wanted type-next-100mb; then
  plugins="$BUILD/bench-plugins"
  quillet=$(program Quillet2)
  if [ ! -e "$plugins/generic/libFirstKeysPlugin.so" ]; then
    echo "type-first-100mb: FirstKeysPlugin is not built" >&2
  elif ! use_display type-first-100mb; then
    echo "type-first-100mb: no figure" >&2
  else
    sjis=$(sjis_text 100)
    scratch=$(mktemp -d)
    trap 'stop_display; rm -rf "$scratch"' EXIT
    # keys WHERE: the plugin's lines of one run in a fresh home ("top" or "end").
    keys() {
      local at=()
      [ "$1" != end ] || at=(BENCH_AT_END=1)
      with_plugin firstkeys BENCH_TYPED_CLASS=TMorvaEditorSP "${at[@]}" timeout 120 "$quillet" "$sjis" || true
    }
    top=$(keys top)
    end=$(keys end)
    first_cpu() { awk '$1 == "key" && $2 == 1 { printf "%.4f", $4 * 1000 }' <<< "$1"; }
    next_cpu() { awk '$1 == "key" && $2 > 1 && $4 > m { m = $4 } END { printf "%.4f", m * 1000 }' <<< "$1"; }
    first_wall() { awk '$1 == "key" && $2 == 1 { printf "%.1f", $3 * 1000 }' <<< "$1"; }
    growth() { awk '$1 == "peak-bytes-shown" { a = $2 } $1 == "peak-bytes" { b = $2 } END { printf "%.1f", (b - a) / 1048576 }' <<< "$1"; }
    if [ "$(grep -c '^key ' <<< "$top")" != 10 ] || [ "$(grep -c '^key ' <<< "$end")" != 10 ]; then
      echo "type-first-100mb: a run did not type its ten keys; no figure" >&2
    else
      worst=$(awk -v a="$(first_cpu "$top")" -v b="$(first_cpu "$end")" 'BEGIN { print (a > b) ? a : b }')
      echo "type-first-100mb on $display_text: first key at the top $(first_cpu "$top") ms CPU ($(first_wall "$top") ms wall, peak +$(growth "$top") MB)," \
        "at the end $(first_cpu "$end") ms CPU ($(first_wall "$end") ms wall, peak +$(growth "$end") MB);" \
        "next keys at most $(next_cpu "$top") / $(next_cpu "$end") ms CPU" >&2
      report type-first-100mb "$worst" ms none - "every key within 16 ms CPU" le 16
      report type-next-100mb "$(awk -v a="$(next_cpu "$top")" -v b="$(next_cpu "$end")" 'BEGIN { print (a > b) ? a : b }')" \
        ms none - "every key within 16 ms CPU" le 16
    fi
  fi
fi
