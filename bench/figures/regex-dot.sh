#!/usr/bin/env bash
# Patterns with "." over long lines of ordinary text that never holds a "z", so that every pattern
# fails after trying each line whole: c.*d.*z over one 1,000-byte line; a.*z, a.+z and (.)*z over
# one 10,000-byte line; a.{0,100}z over one 100,000-byte line; t.*e.*s.*t.*z over 8,000 lines of
# markup of at most 442 bytes (regex-dot-*, with the run-time library; LC_ALL=C grep -E -c beside it
# for reference), each also blind to case (regex-dot-*-i, beside LC_ALL=C grep -i -E -c). Each side is a whole run of a program, best of three, in seconds; a search that
# gives up misses the figure. Goal: each answer within 2 s.
set -euo pipefail
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$bench_dir/lib.sh"
any_wanted regex-dot || exit 0

ours=$(program RegexBench)

# line_text LINES LONGEST: the generated text in the data folder, made when missing.
line_text() {
  local path="$BENCH_DATA/lines-$1-$2.txt"
  [ -s "$path" ] || python3 "$bench_dir/make-line-text" "$path" "$1" "$2"
  echo "$path"
}

quiet() { "$@" || true; }

# Each pattern matching case, and blind to case beside grep -i (regex-dot-NAME-i), as the Find dialog
# and the grep window open.
while read -r name lines longest pattern; do
  text=$(line_text "$lines" "$longest")
  for blind in "" -i; do
    wanted "regex-dot-$name$blind" || continue
    kind=regex$blind
    if ! found=$("$ours" count onig "$kind" "$text" "$pattern"); then
      echo "regex-dot-$name$blind: $pattern gave up over $text" >&2
      printf 'BENCH regex-dot-%s ours=gave-up peer=none ratio=- goal=under-2s missed\n' "$name$blind"
      continue
    fi
    [ "$found" = 0 ] || { echo "regex-dot-$name$blind: $pattern found $found hits" >&2; exit 1; }
    ours_s=$(best_seconds "$ours" count onig "$kind" "$text" "$pattern")
    grep_s=$(best_seconds quiet env LC_ALL=C grep $blind -E -c "$pattern" "$text")
    report "regex-dot-$name$blind" "$ours_s" s grep "$grep_s" "under 2s" under 2
  done
done <<'CASES'
cdz 1 1000 c.*d.*z
az 1 10000 a.*z
apz 1 10000 a.+z
groupz 1 10000 (.)*z
a100z 1 100000 a.{0,100}z
testz 8000 442 t.*e.*s.*t.*z
CASES
