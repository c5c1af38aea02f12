#!/usr/bin/env bash
# The document editor on a 100 MB Shift-JIS file and a 100 MB UTF-8 file: opening (threaded load,
# detection included, up to the first painted screen) beside iconv UTF-8 to CP932 plus wc -l (goal
# within 3x, peak memory under 2.5x the file size), and saving in the file's own encoding beside iconv
# in the other direction writing a file and syncing it, as our save does (goal within 2x). Best of
# three for each side.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
source "$here/lib.sh"
wanted doc-open || wanted doc-save || exit 0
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
out="$BENCH_DATA/doc-save.out"
trap 'rm -f "$out" "$out.peer"' EXIT

figure() { awk -v n="$1" '$1 == n { print $2 }' <<< "$2"; }
best() { printf '%s\n' "$@" | sort -g | head -n 1; }
peer_open() { iconv -f UTF-8 -t CP932 "$utf8" >/dev/null; wc -l "$1" >/dev/null; }
peer_save() { iconv "$@" > "$out.peer"; sync "$out.peer"; }

for kind in sjis utf8; do
  file=$sjis; [ "$kind" = utf8 ] && file=$utf8
  size=$(stat -c %s "$file")
  if wanted "doc-open-$kind"; then
    runs=()
    for _ in 1 2 3; do runs+=("$("$ours" open "$file")"); done
    open_s=$(best $(for r in "${runs[@]}"; do figure open "$r"; done) | xargs printf '%.4f')
    peak=$(best $(for r in "${runs[@]}"; do figure peak-bytes "$r"; done))
    peer_s=$(best $(for _ in 1 2 3; do seconds_of peer_open "$file"; echo; done))
    report "doc-open-$kind-100mb" "$open_s" s iconv+wc "$peer_s" "3x iconv UTF-8 to CP932 + wc -l" le 3
    report "doc-open-$kind-peak-memory" "$(awk -v p="$peak" -v s="$size" 'BEGIN { printf "%.2f", p / s }')" x none - "under 2.5x the file size" le 2.5
  fi
  if wanted "doc-save-$kind"; then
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
