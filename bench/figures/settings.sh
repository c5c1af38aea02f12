#!/usr/bin/env bash
# Saving the full settings in registry mode (every registered item, the recent lists, a find and a
# replace history of 300 lines each), the best of three saves inside one run of the program. No tool
# does the same; goal: under 50 ms, so that confirming the preferences or leaving the program does not
# stall.
set -euo pipefail
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$bench_dir/lib.sh"
any_wanted settings-save || exit 0

ours=$(program SettingsBench)
report settings-save "$("$ours")" s none 0 "under 50 ms" under 0.05
