#!/usr/bin/env bash
# Ctrl+End in the 100 MB Shift-JIS text, opened and painted at its top: the key up to the painted
# screen at the end of the text (jump-end-100mb), beside Vim's G on the same file opened with the
# Japanese encodings to try, timed inside Vim; best of three each. Goal: under 50 ms, Vim for reference.
set -euo pipefail
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$bench_dir/lib.sh"
wanted jump-end-100mb || exit 0
export QT_QPA_PLATFORM=offscreen
ours=$(program DocOpenBench)
sjis=$(sjis_text 100)
out=$(mktemp)
trap 'rm -f "$out"' EXIT

vim_g() {
  vim -u NONE -es --cmd 'set encoding=utf-8 fileencodings=ucs-bom,utf-8,cp932,euc-jp' \
    -c "let t = reltime() | execute 'normal! G' | call writefile([string(reltimefloat(reltime(t)))], '$out') | qa!" \
    "$sjis" </dev/null >/dev/null
  cat "$out"
}
best() { printf '%s\n' "$@" | sort -g | head -n 1; }
ours_s=$(best $(for _ in 1 2 3; do "$ours" jump-end "$sjis" | awk '$1 == "jump-end" { print $2 }'; done))
vim_s=$(best $(for _ in 1 2 3; do vim_g; done))
if [ -z "$ours_s" ] || [ -z "$vim_s" ]; then
  echo "jump-end-100mb: a run failed; no figure" >&2
  exit 0
fi
report jump-end-100mb "$(printf '%.4f' "$ours_s")" s vim "$(printf '%.4f' "$vim_s")" "under 50 ms" under 0.05
