#!/usr/bin/env bash
# Three readers of files the editor keeps, each at 1x, 10x and 20x the size, to show that the time
# grows with the file alone: at most 2.5x per doubling, so at most 21x from 1x to 10x and 2.5x from
# 10x to 20x:
#   stored-caret-*     one caret-memory write into a file of 1,000, 10,000 and 20,000 documents
#   stored-registry-*  reading a registry file with a binary value of 100 KB, 1 MB and 2 MB
#   stored-import-*    importing a settings file carrying 12, 120 and 240 display sets
set -euo pipefail
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$bench_dir/lib.sh"
any_wanted stored || exit 0

ours=$(program StoredFilesBench)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home"
mkdir -m 700 "$scratch/run"
run() { HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/run" XDG_CONFIG_HOME="$scratch/home/.config" XDG_DATA_HOME="$scratch/home/.local/share" \
  QT_QPA_PLATFORM=offscreen "$ours" "$@"; }

# best READER SIZE: the shortest of three runs, so that one run slowed by the machine does not count.
best() {
  local b="" t
  for _ in 1 2 3; do
    t=$(run "$1" "$2")
    b=$(awk -v t="$t" -v b="${b:-$t}" 'BEGIN { print (t < b) ? t : b }')
  done
  echo "$b"
}

figure() {
  local name=$1 reader=$2 size=$3 t1 t10 t20
  wanted "$name" || return 0
  t1=$(best "$reader" "$size")
  t10=$(best "$reader" $((size * 10)))
  t20=$(best "$reader" $((size * 20)))
  report "$name-10x" "$t10" s 1x "$t1" "at most 21x the 1x time" le 21
  report "$name-20x" "$t20" s 10x "$t10" "at most 2.5x the 10x time" le 2.5
}

figure stored-caret caret 1000
figure stored-registry registry 100
figure stored-import import 12
