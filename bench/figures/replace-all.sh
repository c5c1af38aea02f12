#!/usr/bin/env bash
# replace-all-100mb: Quillet2 itself on a display (use_display), opening a copy of the 100 MB Shift-JIS
# text in the document editor the main window makes, with its default scheme; once the whole text
# shows, ReplaceAllPlugin runs the Replace dialog's すべて置換 (置換え動作の確認 unticked) and times it
# from the press to the painted text, saves, undoes once and saves again. The peer is sed writing the
# replaced file (LC_ALL=C sed -E, from the file to a file). Two replaces: a literal word (-literal) and a
# regular expression with groups (-group). A run only counts when the saved file is sed's byte for
# byte and the one undo gave the original back. Three runs of each side in turn, every run printed;
# the slowest of each side makes the figure (goal: at most 2x sed).
set -euo pipefail
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$bench_dir/lib.sh"
any_wanted replace-all-100mb || exit 0

plugins="$BUILD/bench-plugins"
quillet=$(program Quillet2)
if [ ! -e "$plugins/generic/libReplaceAllPlugin.so" ]; then
  echo "replace-all-100mb: ReplaceAllPlugin is not built" >&2
  exit 0
fi
use_display replace-all-100mb || { echo "replace-all-100mb: no figure" >&2; exit 0; }
sjis=$(sjis_text 100)
scratch=$(mktemp -d)
trap 'stop_display; rm -rf "$scratch"' EXIT
sjis_of() { printf '%s' "$1" | iconv -f UTF-8 -t CP932; }

# replace_case NAME REGEXP FIND REPLACE SED_SCRIPT: one figure (FIND and REPLACE as typed in the dialog,
# in UTF-8; SED_SCRIPT in Shift-JIS).
replace_case() {
  local name=$1 regexp=$2 find=$3 replace=$4 script=$5 out sed_s ours=() peer=() run
  wanted "$name" || return 0
  LC_ALL=C sed -E "$script" "$sjis" > "$scratch/sed.txt"
  for run in 1 2 3; do
    cp "$sjis" "$scratch/doc.txt"
    rm -f "$scratch/replaced.txt"
    out=$(with_plugin replaceall BENCH_TYPED_CLASS=TMorvaEditorSP BENCH_FIND="$find" BENCH_REPLACE="$replace" \
      BENCH_REGEXP="$regexp" BENCH_DOCUMENT="$scratch/doc.txt" BENCH_REPLACED_COPY="$scratch/replaced.txt" \
      timeout 300 "$quillet" "$scratch/doc.txt" || true)
    if ! grep -qx done <<< "$out"; then
      echo "$name: run $run did not finish ($(grep '^failed' <<< "$out" || echo 'no output')); no figure" >&2
      return 0
    fi
    if ! cmp -s "$scratch/replaced.txt" "$scratch/sed.txt"; then
      echo "$name: run $run saved a text other than sed's" >&2
      exit 1
    fi
    if ! cmp -s "$scratch/doc.txt" "$sjis"; then
      echo "$name: run $run: one undo did not give the original back" >&2
      exit 1
    fi
    ours+=("$(awk '$1 == "replace-all" { printf "%.3f", $2 }' <<< "$out")")
    sed_s=$(seconds_of sed_to_file "$script")
    peer+=("$sed_s")
    echo "$name on $display_text, load $(cut -d' ' -f1 /proc/loadavg), run $run: ours ${ours[-1]} s" \
      "($(awk '$1 == "replace-all" { printf "%.3f", $3 }' <<< "$out") s CPU, undo" \
      "$(awk '$1 == "undo" { printf "%.3f", $2 }' <<< "$out") s, peak" \
      "$(awk '$1 == "peak-bytes" { printf "%.1f", $2 / 1048576 }' <<< "$out") MB)," \
      "sed ${sed_s} s; $(sed -n 's/^count-message //p' <<< "$out")" >&2
  done
  report "$name" "$(slowest "${ours[@]}")" s sed "$(slowest "${peer[@]}")" "at most 2x sed writing the file" le 2
}
sed_to_file() { LC_ALL=C sed -E "$1" "$sjis" > "$scratch/peer.txt"; }
slowest() { printf '%s\n' "$@" | sort -g | tail -n 1; }

replace_case replace-all-100mb-literal 0 東京 大阪府 "s/$(sjis_of 東京)/$(sjis_of 大阪府)/g"
replace_case replace-all-100mb-group 1 '([0-9]+):([0-9]+)' '\1時\2分' \
  "s/([0-9]+):([0-9]+)/\\1$(sjis_of 時)\\2$(sjis_of 分)/g"
