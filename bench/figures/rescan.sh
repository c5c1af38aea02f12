#!/usr/bin/env bash
# Colouring rescans of 1,000,000 rows with the default colouring: the scanner states of every row at
# once (best of three, goal under 1 s), and typing a block-comment opener at row 0 so that every state
# below changes, where the rescan stops two screens down (median of 50 edits, goal under 16 ms, one
# frame).
set -euo pipefail
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$bench_dir/lib.sh"
any_wanted rescan-all rescan-insert || exit 0

ours=$(program RescanBench)

out=$("$ours")
figure() { awk -v n="$1" '$1 == n { print $2 }' <<< "$out"; }
ms() { awk -v s="$1" 'BEGIN { printf "%.4f", s * 1000 }'; }

! wanted rescan-all || report rescan-all "$(ms "$(figure rescan-all)")" ms none - "under 1 s" le 1000
! wanted rescan-insert || report rescan-insert "$(ms "$(figure rescan-insert)")" ms none - "under 16 ms" le 16
