#!/usr/bin/env bash
# The document editor on 100 MB files in Shift-JIS, EUC-JP, UTF-8 and UTF-16 (little-endian with a
# byte-order mark): opening (threaded load, detection included, up to the first painted screen)
# beside iconv UTF-8 to CP932 plus wc -l (goal within 1.5x) and beside Vim opening the same file with
# the Japanese encodings to try (vim -u NONE -es, a whole run up to its quit; goal at most Vim's time),
# peak memory, in times the file size, at most Vim's (its peak by /usr/bin/time); and saving the
# Shift-JIS and UTF-8 files in their own encoding beside iconv in the other direction writing a file
# and syncing it, as our save does (goal within 2x). Best of three for each side.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
source "$here/lib.sh"
any_wanted doc-open doc-save || exit 0
export QT_QPA_PLATFORM=offscreen
ours=$(program DocOpenBench)

sjis=$(sjis_text 100)
utf8="$BENCH_DATA/utf8-100mb.txt"
if [ ! -s "$utf8" ]; then
  # The same kind of text in UTF-8, cut after the last whole line within 100 MB. The whole conversion
  # goes to a file first: a reader that stops early would kill iconv with SIGPIPE under pipefail.
  iconv -f CP932 -t UTF-8 "$sjis" > "$utf8.whole"
  python3 - "$utf8.whole" "$utf8.part" <<'PY'
import sys
with open(sys.argv[1], "rb") as source:
    data = source.read(100000000)
with open(sys.argv[2], "wb") as out:
    out.write(data[:data.rfind(b"\n") + 1])
PY
  rm -f "$utf8.whole"
  mv "$utf8.part" "$utf8"
fi
# cut_text SOURCE OUT UNIT: SOURCE cut after its last whole line within 100 MB (UNIT bytes a character
# unit, the line feed's bytes in that unit).
cut_text() {
  python3 - "$@" <<'PY'
import sys
source, out, newline = sys.argv[1], sys.argv[2], sys.argv[3].encode().decode("unicode_escape").encode("latin-1")
with open(source, "rb") as f:
    data = f.read(100000000)
end = data.rfind(newline)
while end > 0 and end % len(newline):
    end = data.rfind(newline, 0, end)
with open(out + ".part", "wb") as f:
    f.write(data[:end + len(newline)])
PY
  mv "$2.part" "$2"
}
euc="$BENCH_DATA/euc-100mb.txt"
if [ ! -s "$euc" ]; then
  iconv -c -f CP932 -t EUC-JP "$sjis" > "$euc.whole" || true
  cut_text "$euc.whole" "$euc" '\n'
  rm -f "$euc.whole"
fi
utf16="$BENCH_DATA/utf16-100mb.txt"
if [ ! -s "$utf16" ]; then
  { printf '\xff\xfe'; iconv -f CP932 -t UTF-16LE "$sjis"; } > "$utf16.whole"
  cut_text "$utf16.whole" "$utf16" '\n\x00'
  rm -f "$utf16.whole"
fi
out="$BENCH_DATA/doc-save.out"
trap 'rm -f "$out" "$out.peer"' EXIT

figure() { awk -v n="$1" '$1 == n { print $2 }' <<< "$2"; }
best() { printf '%s\n' "$@" | sort -g | head -n 1; }
peer_open() { iconv -f UTF-8 -t CP932 "$utf8" >/dev/null; wc -l "$1" >/dev/null; }
peer_save() { iconv "$@" > "$out.peer"; sync "$out.peer"; }
vim_open() { vim -u NONE -es --cmd 'set encoding=utf-8 fileencodings=ucs-bom,utf-8,cp932,euc-jp' -c 'qa!' "$1" </dev/null; }
# vim_peak FILE: Vim's peak memory in bytes opening FILE.
vim_peak() { /usr/bin/time -f %M bash -c "$(declare -f vim_open); vim_open \"\$1\"" _ "$1" 2>&1 >/dev/null | tail -n 1 | awk '{ print $1 * 1024 }'; }

for kind in sjis euc utf8 utf16; do
  case $kind in sjis) file=$sjis ;; euc) file=$euc ;; utf8) file=$utf8 ;; utf16) file=$utf16 ;; esac
  size=$(stat -c %s "$file")
  if wanted "doc-open-$kind"; then
    runs=()
    for _ in 1 2 3; do runs+=("$("$ours" open "$file")"); done
    open_s=$(best $(for r in "${runs[@]}"; do figure open "$r"; done) | xargs printf '%.4f')
    peak=$(best $(for r in "${runs[@]}"; do figure peak-bytes "$r"; done))
    peer_s=$(best $(for _ in 1 2 3; do seconds_of peer_open "$file"; echo; done))
    vim_s=$(best $(for _ in 1 2 3; do seconds_of vim_open "$file"; echo; done))
    vim_bytes=$(vim_peak "$file")
    report "doc-open-$kind-100mb" "$open_s" s iconv+wc "$peer_s" "1.5x iconv UTF-8 to CP932 + wc -l" le 1.5
    report "doc-open-$kind-100mb-vs-vim" "$open_s" s vim "$vim_s" "at most Vim's time" le 1
    report "doc-open-$kind-peak-memory" "$(awk -v p="$peak" -v s="$size" 'BEGIN { printf "%.2f", p / s }')" x \
      vim "$(awk -v p="$vim_bytes" -v s="$size" 'BEGIN { printf "%.2f", p / s }')" "at most Vim's" le 1
  fi
  if [ "$kind" = sjis ] || [ "$kind" = utf8 ] && wanted "doc-save-$kind"; then
    save_runs=$(for _ in 1 2 3; do "$ours" save "$file" "$out" | awk '$1 == "save" { print $2 }'; done)
    if [ "$(wc -w <<< "$save_runs")" -ne 3 ] || ! cmp -s "$file" "$out"; then
      echo "doc-save-$kind: a save failed or the saved file differs from the opened one; no figure" >&2
      continue
    fi
    save_s=$(best $save_runs | xargs printf '%.4f')
    if [ "$kind" = sjis ]; then peer_s=$(best $(for _ in 1 2 3; do seconds_of peer_save -f CP932 -t UTF-8 "$sjis"; echo; done))
    else peer_s=$(best $(for _ in 1 2 3; do seconds_of peer_save -f UTF-8 -t CP932 "$utf8"; echo; done)); fi
    report "doc-save-$kind-100mb" "$save_s" s iconv+sync "$peer_s" "2x iconv in the other direction, written and synced" le 2
  fi
done
