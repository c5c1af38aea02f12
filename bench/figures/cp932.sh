#!/usr/bin/env bash
# CP932 -> UTF-16 (cp932-decode) and back (cp932-encode): our codec beside glibc iconv on one 100 MB
# Shift-JIS text of Japanese lines. Both sides are timed the same way, as whole runs of a program
# (start, read the file, convert, write to /dev/null), best of three. Throughput is megabytes
# (10^6 bytes) of Shift-JIS text per second in both directions. Goal: at least 3x iconv.
set -euo pipefail
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$bench_dir/lib.sh"
any_wanted cp932-decode cp932-encode || exit 0

ours=$(program Cp932Bench)

sjis=$(sjis_text 100)
utf16="$BENCH_DATA/sjis-100mb.utf16le"
if [ ! -s "$utf16" ] || [ "$utf16" -ot "$sjis" ]; then
  iconv -f CP932 -t UTF-16LE "$sjis" > "$utf16.part"
  mv "$utf16.part" "$utf16"
fi

# A figure only counts when both converters give the same bytes.
if ! cmp -s <("$ours" decode "$sjis") "$utf16" || ! cmp -s <("$ours" encode "$utf16") "$sjis"; then
  echo "cp932: our codec and iconv disagree on $sjis" >&2
  exit 1
fi

# mb_per_second SECONDS: the Shift-JIS megabytes per second.
sjis_bytes=$(stat -c %s "$sjis")
mb_per_second() { awk -v n="$sjis_bytes" -v s="$1" 'BEGIN { printf "%.0f", (s > 0) ? n / 1e6 / s : 0 }'; }

if wanted cp932-decode; then
  ours_mbs=$(mb_per_second "$(best_seconds "$ours" decode "$sjis")")
  peer_mbs=$(mb_per_second "$(best_seconds iconv -f CP932 -t UTF-16LE "$sjis")")
  report cp932-decode "$ours_mbs" MB/s iconv "$peer_mbs" "3x iconv" ge 3
fi
if wanted cp932-encode; then
  ours_mbs=$(mb_per_second "$(best_seconds "$ours" encode "$utf16")")
  peer_mbs=$(mb_per_second "$(best_seconds iconv -f UTF-16LE -t CP932 "$utf16")")
  report cp932-encode "$ours_mbs" MB/s iconv "$peer_mbs" "3x iconv" ge 3
fi
