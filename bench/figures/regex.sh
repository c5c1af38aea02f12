#!/usr/bin/env bash
# The editor layer's search engines over one 100 MB Shift-JIS text, each beside its peers in the
# same run: a failing plain search (regex-plain, beside LC_ALL=C grep -F -c), a failing regular
# expression with the built-in matcher and with the run-time library (regex-builtin, regex-onig,
# beside LC_ALL=C grep -E -c and rg -c --encoding shift_jis), and a replace-all of two words that
# occur about 119,000 times (regex-replace, beside LC_ALL=C sed -E). Every side is a whole run of a
# program (start, read the file, work, write to /dev/null), best of three, in seconds.
# Goals: plain within 2x of grep, regular expressions within 3x, replace-all within 3x of sed.
set -euo pipefail
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$bench_dir/lib.sh"
any_wanted regex-plain regex-builtin regex-onig regex-replace || exit 0

ours=$(program RegexBench)
sjis=$(sjis_text 100)

# grep, rg and sed report "nothing found" by their exit status, which is expected here: they run
# through quiet.

plain=ZQXJW
regex='[0-9]{4}ZQ[a-z]+'
words=$(printf '(画面|電車)' | iconv -f UTF-8 -t CP932)

if wanted regex-plain; then
  [ "$("$ours" count builtin plain "$sjis" "$plain")" = 0 ] || { echo "regex: plain search found a hit" >&2; exit 1; }
  ours_s=$(best_seconds "$ours" count builtin plain "$sjis" "$plain")
  grep_s=$(best_seconds quiet env LC_ALL=C grep -F -c "$plain" "$sjis")
  report regex-plain "$ours_s" s grep "$grep_s" "2x grep" le 2
fi
for engine in builtin onig; do
  wanted "regex-$engine" || continue
  [ "$("$ours" count "$engine" regex "$sjis" "$regex")" = 0 ] || { echo "regex: $engine found a hit" >&2; exit 1; }
  ours_s=$(best_seconds "$ours" count "$engine" regex "$sjis" "$regex")
  grep_s=$(best_seconds quiet env LC_ALL=C grep -E -c "$regex" "$sjis")
  report "regex-$engine" "$ours_s" s grep "$grep_s" "3x grep" le 3
  if command -v rg >/dev/null; then
    rg_s=$(best_seconds quiet rg -c --encoding shift_jis -e "$regex" "$sjis")
    report "regex-$engine" "$ours_s" s rg "$rg_s" "3x rg" le 3
  fi
done
if wanted regex-replace; then
  # A figure only counts when both sides write the same text.
  if ! cmp -s <("$ours" replace onig "$sjis" "$words" X 2>/dev/null) <(LC_ALL=C sed -E "s/$words/X/g" "$sjis"); then
    echo "regex: our replace-all and sed disagree on $sjis" >&2
    exit 1
  fi
  ours_s=$(best_seconds "$ours" replace onig "$sjis" "$words" X)
  sed_s=$(best_seconds env LC_ALL=C sed -E "s/$words/X/g" "$sjis")
  report regex-replace "$ours_s" s sed "$sed_s" "3x sed" le 3
fi
