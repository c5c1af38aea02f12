#!/usr/bin/env bash
# Typing: 10,000 keys (text, and Enter after every 72 characters) at the middle of a 1,000,000-row
# text with word wrap on, each with the repaint it causes, offscreen (goal under 1 ms per key).
set -euo pipefail
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$bench_dir/lib.sh"
any_wanted typing-10k-keys typing-document || exit 0

ours=$(program TypingBench)
per_key() { awk '$1 == "typing-per-key" { printf "%.4f", $2 * 1000 }' <<< "$1"; }
! wanted typing-10k-keys || report typing-10k-keys "$(per_key "$("$ours")")" ms none - "under 1 ms per key" le 1
! wanted typing-document || report typing-document "$(per_key "$("$ours" document)")" ms none - "under 1 ms per key" le 1
