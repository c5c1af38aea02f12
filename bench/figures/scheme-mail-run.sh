#!/usr/bin/env bash
# The colourings that look for mail addresses: RescanAll of one line of "a-a-..." (mail-address
# characters without "@", a megabyte long, best of three) beside RescanAll of a megabyte of ordinary
# text of the same colouring's language (goal: within 2x of it). The ordinary texts come from
# bench/make-scheme-text.
set -euo pipefail
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$bench_dir/lib.sh"

# Each line: the figure's name, the colouring's type index, the language of its ordinary text.
schemes="sql 0 sql
html 1 html
java 3 java
jsp 7 html
vb 8 vb
php 13 php
ora 14 ora
iss 16 iss
text 18 mail
mail 19 mail"

while read -r name type_index language; do
  wanted "scheme-mail-run-$name" || continue
  ours=$(program MailRunBench)
  data="$BENCH_DATA/$language-1mb.txt"
  [ -s "$data" ] || python3 "$bench_dir/make-scheme-text" "$language" "$data" 1048576
  times=$("$ours" "$type_index" "$data")
  run_s=$(awk '$1 == "mail-run" { print $2 }' <<< "$times")
  code_s=$(awk '$1 == "code" { print $2 }' <<< "$times")
  report "scheme-mail-run-$name" "$run_s" s "$name-code" "$code_s" "within 2x of ordinary code" le 2
done <<< "$schemes"
