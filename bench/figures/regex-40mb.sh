#!/usr/bin/env bash
# Regular expressions over 40 MB of the regex-dot figures' kind of lines (780,000 lines of markup and
# prose, every thousandth a line that holds a telephone number, "q9" or "x9" and "foobaz" or
# "BarBaz"): (q9|x9), .*(q9|x9), a.*z, [0-9]{3}-[0-9]{4} and (foo|bar)baz matching case, and
# (foo|bar)baz blind to case, each beside LC_ALL=C grep -E -c (grep -i -E -c blind to case):
#   regex-40mb-NAME          the editor layer's search with the run-time library: the seconds from
#                            opening the file to the count, the program's start-up left out
#   regex-40mb-NAME-window   the grep window's search of a folder holding the text, as its user waits
#                            for it (bench/GrepWindowBench, from the click to the painted end)
# Each pattern matches at most once a line, so both sides count the same. Three runs of each side
# taken in turn, every run printed on the error output with the load, the best of each compared.
# Goal: each within 3x grep.
set -euo pipefail
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$bench_dir/lib.sh"
any_wanted regex-40mb || exit 0

ours=$(program RegexBench)
window=$(program GrepWindowBench)

text="$BENCH_DATA/lines-780000-442-1000.txt"
[ -s "$text" ] || python3 "$bench_dir/make-line-text" "$text" 780000 442 1000
folder="$BENCH_DATA/regex-40mb"
mkdir -p "$folder"
[ "$folder/lines.txt" -ef "$text" ] || ln -f "$text" "$folder/lines.txt"

# The window keeps its settings and histories in a home of its own.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/run"

load() { cut -d' ' -f1 /proc/loadavg; }

while read -r name letters pattern; do
  # Matching case, the window's box for it is ticked; blind to case, grep takes -i.
  if [ "$letters" = blind ]; then
    kind=regex-i window_flags=(--regexp) grep_flags=(-i -E -c)
  else
    kind=regex window_flags=(--regexp --case) grep_flags=(-E -c)
  fi
  expected=$(quiet env LC_ALL=C grep "${grep_flags[@]}" "$pattern" "$text")
  for side in layer window; do
    figure="regex-40mb-$name"
    [ "$side" = window ] && figure="$figure-window"
    wanted "$figure" || continue
    ours_best="" peer_best=""
    for run in 1 2 3; do
      if [ "$side" = layer ]; then
        read -r found ours_t <<<"$("$ours" timed-count onig "$kind" "$text" "$pattern")"
      else
        read -r found ours_t _ <<<"$(HOME="$home" XDG_RUNTIME_DIR="$home/run" "$window" "${window_flags[@]}" "$folder" "*.txt" "$pattern")"
      fi
      [ "$found" = "$expected" ] || { echo "$figure: $pattern found $found, grep $expected" >&2; exit 1; }
      peer_t=$(seconds_of quiet env LC_ALL=C grep "${grep_flags[@]}" "$pattern" "$text")
      echo "$figure run $run: ours ${ours_t}s peer ${peer_t}s load $(load)" >&2
      ours_best=$(smaller_of "$ours_t" "$ours_best")
      peer_best=$(smaller_of "$peer_t" "$peer_best")
    done
    report "$figure" "$ours_best" s grep "$peer_best" "3x grep ($expected lines)" le 3
  done
done <<'PATTERNS'
q9x9 case (q9|x9)
leadq9x9 case .*(q9|x9)
az case a.*z
phone case [0-9]{3}-[0-9]{4}
foobarbaz case (foo|bar)baz
foobarbaz-i blind (foo|bar)baz
PATTERNS
