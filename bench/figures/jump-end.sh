#!/usr/bin/env bash
# Ctrl+End in a 100 MB text opened in the colouring the main window gives it and painted at its top:
# the key up to the painted screen at the end of the text, best of three, beside Vim's G on the same
# file (timed inside Vim, for reference). Goal: under 50 ms.
#   jump-end-100mb     the 100 MB Shift-JIS text in the plain-text colouring (a .txt file's)
#   jump-end-100mb-c   a 100 MB C text (bench/make-scheme-text cpp) in the C/C++ colouring, whose block
#                      comments span lines; also shown: the time until the end is painted again in the
#                      states of a scan from the top (exact-colours), which goes on between events
set -euo pipefail
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$bench_dir/lib.sh"
any_wanted jump-end-100mb || exit 0
export QT_QPA_PLATFORM=offscreen
ours=$(program DocOpenBench)
out=$(mktemp)
trap 'rm -f "$out"' EXIT

vim_g() {
  vim -u NONE -es --cmd 'set encoding=utf-8 fileencodings=ucs-bom,utf-8,cp932,euc-jp' \
    -c "let t = reltime() | execute 'normal! G' | call writefile([string(reltimefloat(reltime(t)))], '$out') | qa!" \
    "$1" </dev/null >/dev/null
  cat "$out"
}
best() { printf '%s\n' "$@" | sort -g | head -n 1; }

# jump_figure NAME FILE TYPE: the figure NAME of FILE in the colouring of type index TYPE.
jump_figure() {
  local name=$1 file=$2 type=$3 runs=() exact=() ours_s vim_s line
  for _ in 1 2 3; do
    line=$("$ours" jump-end "$file" "$type" | awk '$1 == "jump-end" { j = $2 } $1 == "exact-colours" { e = $2 } END { print j, e }')
    runs+=("${line% *}")
    exact+=("${line#* }")
  done
  ours_s=$(best "${runs[@]}")
  vim_s=$(best $(for _ in 1 2 3; do vim_g "$file"; done))
  if [ -z "$ours_s" ] || [ -z "$vim_s" ]; then
    echo "$name: a run failed; no figure" >&2
    return 0
  fi
  report "$name" "$(printf '%.4f' "$ours_s")" s vim "$(printf '%.4f' "$vim_s")" "under 50 ms" under 0.05
  echo "$name: exact colours after $(printf '%.4f' "$(best "${exact[@]}")") s"
}

if wanted jump-end-100mb; then
  jump_figure jump-end-100mb "$(sjis_text 100)" 18
fi
if wanted jump-end-100mb-c; then
  c_text="$BENCH_DATA/c-100mb.c"
  [ -s "$c_text" ] || python3 "$bench_dir/make-scheme-text" cpp "$c_text" 100000000 >&2
  jump_figure jump-end-100mb-c "$c_text" 4
fi
