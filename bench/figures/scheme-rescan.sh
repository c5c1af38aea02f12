#!/usr/bin/env bash
# The built-in colourings: RescanAll of a 1,000,000-line file of each language (the scanner states of
# every row, best of three) beside the time source-highlight, or else pygmentize, takes to tokenise the
# same file (goal: at least 10x faster than the peer). The texts come from bench/make-scheme-text.
set -euo pipefail
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$bench_dir/lib.sh"

# Each line: the text's language (also the tokeniser's), the colouring's type index, the data file.
schemes="sql 0 plsql-1m.sql
cpp 4 cpp-1m.cpp
html 1 html-1m.html
php 13 php-1m.php
perl 5 perl-1m.pl"

while read -r language type_index file; do
  wanted "$language-rescan-all" || continue
  ours=$(program SchemeRescanBench)
  data="$bench_dir/data/$file"
  if [ ! -f "$data" ]; then
    mkdir -p "$bench_dir/data"
    python3 "$bench_dir/make-scheme-text" "$language" "$data"
  fi
  ours_s=$("$ours" "$type_index" "$data" | awk '$1 == "rescan-all" { print $2 }')
  choose_tokeniser "$language"
  peer_s=$(tokeniser_seconds "$data")
  report "$language-rescan-all" "$ours_s" s "$peer" "$peer_s" "at least 10x faster than $peer" le 0.1
done <<< "$schemes"
