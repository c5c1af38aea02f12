#!/usr/bin/env bash
# The launcher's hand-over to a running editor, from the start of its process to the editor's taking
# of the names (the launcher's pause after it left out), in a scratch runtime folder of its own:
#   launcher-handover   the median of 20 launchers one after another, beside a second start of the
#                       editor that hands its names over by itself; goal: under 30 ms
#   launcher-50         50 launchers started at once: the time until the last was taken, per launcher;
#                       goal: under 30 ms
#   launcher-50-lost    of those 50, the launchers whose names did not arrive; goal: none
set -euo pipefail
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$bench_dir/lib.sh"
any_wanted launcher || exit 0

ours=$(program LauncherBench)
program Quillet >/dev/null
program Quillet2 >/dev/null
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p -m 700 "$scratch/runtime" "$scratch/home"
echo "a page" > "$scratch/page.txt"
line=$(XDG_RUNTIME_DIR="$scratch/runtime" HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" \
  XDG_DATA_HOME="$scratch/home/.local/share" QT_QPA_PLATFORM=offscreen "$ours" "$scratch/page.txt")
value() { sed -n "s/.*$1=\([^ ]*\).*/\1/p" <<<"$line"; }
report launcher-handover "$(value handover)" s Quillet2 "$(value peer)" "under 30 ms" under 0.03
report launcher-50 "$(value each50)" s none 0 "under 30 ms" under 0.03
report launcher-50-lost "$(value lost)" "" none 0 "none lost" le 0
