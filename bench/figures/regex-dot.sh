#!/usr/bin/env bash
# Patterns with "." over long lines of ordinary text that never holds a "z", so that every pattern
# fails after trying each line whole: c.*d.*z over one 1,000-byte line; a.*z, a.+z, (.)*z and
# .*(q9|x9) (a leading ".*", no literal to skip to) over one 10,000-byte line; a.{0,100}z over one 100,000-byte line; t.*e.*s.*t.*z over 8,000 lines of
# markup of at most 442 bytes, and the same in a group, (t.*e.*s.*t.*z), which names no literal a
# line must hold, so every line goes through the library (regex-dot-*, with the run-time library,
# beside LC_ALL=C grep -E -c), each also blind to case (regex-dot-*-i, beside LC_ALL=C grep -i -E -c).
# Each side is a whole run of a program, three runs taken in turn with the peer's, every run printed
# on the error output, the best of each side compared; a search that gives up misses the figure.
# Goal: each within 5x grep.
set -euo pipefail
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$bench_dir/lib.sh"
any_wanted regex-dot || exit 0

ours=$(program RegexBench)

# One count of the pattern over the text, by us and by grep, for the figure at hand.
ours_count() { "$ours" count onig "$kind" "$text" "$pattern"; }
grep_count() { quiet env LC_ALL=C grep $blind -E -c "$pattern" "$text"; }

# line_text LINES LONGEST: the generated text in the data folder, made when missing.
line_text() {
  local path="$BENCH_DATA/lines-$1-$2.txt"
  [ -s "$path" ] || python3 "$bench_dir/make-line-text" "$path" "$1" "$2"
  echo "$path"
}

# Each pattern matching case, and blind to case beside grep -i (regex-dot-NAME-i), as the Find dialog
# and the grep window open.
while read -r name lines longest pattern; do
  text=$(line_text "$lines" "$longest")
  for blind in "" -i; do
    wanted "regex-dot-$name$blind" || continue
    kind=regex$blind
    if ! found=$(ours_count); then
      echo "regex-dot-$name$blind: $pattern gave up over $text" >&2
      printf 'BENCH regex-dot-%s ours=gave-up peer=none ratio=- goal=5x-grep missed\n' "$name$blind"
      continue
    fi
    [ "$found" = 0 ] || { echo "regex-dot-$name$blind: $pattern found $found hits" >&2; exit 1; }
    times=$(best_in_turn "regex-dot-$name$blind" ours_count grep_count)
    read -r ours_s grep_s <<<"$times"
    report "regex-dot-$name$blind" "$ours_s" s grep "$grep_s" "5x grep" le 5
  done
done <<'CASES'
cdz 1 1000 c.*d.*z
az 1 10000 a.*z
apz 1 10000 a.+z
groupz 1 10000 (.)*z
leadz 1 10000 .*(q9|x9)
a100z 1 100000 a.{0,100}z
testz 8000 442 t.*e.*s.*t.*z
testgz 8000 442 (t.*e.*s.*t.*z)
CASES
