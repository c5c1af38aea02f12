#!/usr/bin/env bash
# Patterns with "." blind to case, as the Find dialog and the grep window open, over lines of letters
# that hold one capital Z, at the start of a line, its middle or its end in turn: c.*d.*z, t.*e.*s.*t.*z
# and a.*z over 300 lines of 10,000 bytes and over 30 lines of 100,000 bytes (regex-case-NAME-10k and
# -100k, with the run-time library, beside LC_ALL=C.UTF-8 grep -i -E -c). Each line holds at most one
# match, so both sides count the same; a search that gives up misses the figure.
# Each side is a whole run of a program, three runs taken in turn with the peer's, every run printed
# on the error output, the best of each side compared. Goal: each within 5x grep.
set -euo pipefail
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$bench_dir/lib.sh"
any_wanted regex-case || exit 0

ours=$(program RegexBench)

# One count of the pattern over the text, by us and by grep, for the figure at hand.
ours_count() { "$ours" count onig regex-i "$text" "$pattern"; }
grep_count() { quiet env LC_ALL=C.UTF-8 grep -i -E -c "$pattern" "$text"; }

# letter_lines LINES LENGTH: the generated text in the data folder, made when missing.
letter_lines() {
  local path="$BENCH_DATA/letters-$1-$2.txt"
  [ -s "$path" ] || python3 "$bench_dir/make-letter-lines" "$path" "$1" "$2"
  echo "$path"
}

while read -r size lines length; do
  text=$(letter_lines "$lines" "$length")
  while read -r name pattern; do
    figure="regex-case-$name-$size"
    wanted "$figure" || continue
    if ! found=$(ours_count); then
      echo "$figure: $pattern gave up over $text" >&2
      printf 'BENCH %s ours=gave-up peer=none ratio=- goal=5x-grep missed\n' "$figure"
      continue
    fi
    expected=$(grep_count)
    [ "$found" = "$expected" ] || { echo "$figure: $pattern found $found, grep -i $expected" >&2; exit 1; }
    times=$(best_in_turn "$figure" ours_count grep_count)
    read -r ours_s grep_s <<<"$times"
    report "$figure" "$ours_s" s grep "$grep_s" "5x grep" le 5
  done <<'PATTERNS'
cdz c.*d.*z
testz t.*e.*s.*t.*z
az a.*z
PATTERNS
done <<'SIZES'
10k 300 10000
100k 30 100000
SIZES
