#!/usr/bin/env bash
# The engine's plain search over one 100 MB Shift-JIS text: a search that finds nothing, with case
# kept (search-plain) and case-blind (search-fold), beside GNU grep (LC_ALL=C grep -F -c, -i for the
# case-blind one) and ripgrep (rg -F -c --encoding shift_jis) when it is installed. Every side is a
# whole run of a program (start, read the file, search), best of three, in seconds.
# Goal: within 2x of GNU grep.
set -euo pipefail
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$bench_dir/lib.sh"
any_wanted search-plain search-fold || exit 0

ours=$(program SearchBench)
sjis=$(sjis_text 100)

# grep and rg report "nothing found" by their exit status, which is the expected result here.
ignore_status() { "$@" || true; }
# fastest CMD...: the shortest wall time of three runs of CMD.
fastest() {
  { seconds_of "$@"; echo; seconds_of "$@"; echo; seconds_of "$@"; echo; } | sort -g | head -n 1
}
# Counts print nothing or 0 when nothing is found; anything else means the text holds the search text.
expect_none() {
  local count
  count=$("$@" || true)
  if [ -n "$count" ] && [ "$count" != 0 ]; then
    echo "search: '$*' found $count hits; the figure needs a search text that is not there" >&2
    exit 1
  fi
}

# figure NAME SEARCHTEXT OUR_OPTIONS GREP_OPTION...
figure() {
  local name=$1 text=$2 options=$3; shift 3
  local sjis_text ours_s grep_s rg_s
  sjis_text=$(printf '%s' "$text" | iconv -f UTF-8 -t CP932)
  expect_none "$ours" "$sjis" "$text" "$options"
  expect_none env LC_ALL=C grep -F -c "$@" -e "$sjis_text" "$sjis"
  ours_s=$(fastest "$ours" "$sjis" "$text" "$options")
  grep_s=$(fastest ignore_status env LC_ALL=C grep -F -c "$@" -e "$sjis_text" "$sjis")
  report "$name" "$ours_s" s grep "$grep_s" "2x grep" le 2
  if command -v rg >/dev/null; then
    expect_none rg -F -c "$@" --encoding shift_jis -e "$text" "$sjis"
    rg_s=$(fastest ignore_status rg -F -c "$@" --encoding shift_jis -e "$text" "$sjis")
    report "$name" "$ours_s" s rg "$rg_s" "2x rg" le 2
  fi
}

if wanted search-plain; then
  figure search-plain "存在しない検索語句です" c
fi
if wanted search-fold; then
  figure search-fold "Nowhere In This Text" "" -i
fi
