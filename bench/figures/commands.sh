#!/usr/bin/env bash
# The editing commands over a whole document of 100,000 Shift-JIS lines, half of them indented by a
# tab and half by eight blanks: each a whole run of a program (start, read, run the command over all
# of it, write the text; CommandsBench, and OutlineBench for the outline), best of three, beside the
# tool that does the same to a file:
#   commands-sort      sorting every line           LC_ALL=C sort -f (byte order; ours collates)
#   commands-expand    every tab to blanks          expand -t 4
#   commands-unexpand  indentation to tabs          unexpand --first-only -t 4
#   commands-dedupe    repeated lines removed       awk '!seen[$0]++'
#   commands-outline   the statement outline of the same lines with a PROCEDURE row and a COMMIT
#                      row in every twenty              LC_ALL=C grep -n -i -w -E over the keywords
# Goal: sorting within 2x sort, the tab conversions and the outline within 3x their tool; removing
# duplicates under half a second, awk shown for reference.
set -euo pipefail
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$bench_dir/lib.sh"
wanted commands-sort || wanted commands-expand || wanted commands-unexpand || wanted commands-dedupe ||
  wanted commands-outline || exit 0

commands=$(program CommandsBench)
outline=""
if wanted commands-outline; then outline=$(program OutlineBench); fi
sjis=$(sjis_text 100)
lines="$BENCH_DATA/sjis-100k-lines.txt"
if [ ! -s "$lines" ]; then
  head -n 100000 "$sjis" | LC_ALL=C awk 'NR % 2 { print "\t" $0; next } { print "        " $0 }' > "$lines"
fi

sql="$BENCH_DATA/sql-100k-lines.txt"
if [ ! -s "$sql" ]; then
  LC_ALL=C awk 'NR % 20 == 0 { print "PROCEDURE proc_" NR "(x IN NUMBER) IS"; next }
                NR % 20 == 10 { print "  COMMIT;"; next } { print }' "$lines" > "$sql"
fi

# figure NAME PROGRAM COMMAND FILE PEER BOUND CMD...: our PROGRAM's COMMAND (none when empty) over
# FILE beside CMD, within BOUND times its time ("0.5s": under half a second, the peer for reference).
figure() {
  local name=$1 ours=$2 command=$3 file=$4 peer=$5 bound=$6
  shift 6
  wanted "$name" || return 0
  local ours_s peer_s
  ours_s=$(best_seconds "$ours" ${command:+"$command"} "$file")
  peer_s=$(best_seconds "$@")
  if [ "$bound" = 0.5s ]; then
    report "$name" "$ours_s" s "$peer" "$peer_s" "under 0.5 s" under 0.5
  else
    report "$name" "$ours_s" s "$peer" "$peer_s" "${bound}x $peer" le "$bound"
  fi
}
figure commands-sort "$commands" sort "$lines" sort 2 env LC_ALL=C sort -f "$lines"
figure commands-expand "$commands" expand "$lines" expand 3 expand -t 4 "$lines"
figure commands-unexpand "$commands" unexpand "$lines" unexpand 3 unexpand --first-only -t 4 "$lines"
figure commands-dedupe "$commands" dedupe "$lines" awk 0.5s env LC_ALL=C awk '!seen[$0]++' "$lines"
figure commands-outline "$outline" "" "$sql" grep 3 env LC_ALL=C grep -n -i -w -E \
  'PROCEDURE|FUNCTION|CURSOR|OPEN_CURSOR|CLOSE_CURSOR|OPEN|CLOSE|COMMIT|ROLLBACK' "$sql"
