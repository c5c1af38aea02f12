#!/usr/bin/env bash
# Importing a full settings export file (every item, the twenty colouring schemes, the fixed phrases,
# the toolbar layout and 50 display sets) into a fresh profile, beside crudini reading every value of
# the same file (recoded to UTF-8, which crudini needs). Ours is the import as a user waits for it in
# the running editor, timed inside the program from the start of the import until the settings are
# stored; crudini is a whole run, as it has no other. Both pinned to the same two cores, the best of
# three each, in one run. The file is made on the first run. Goal: faster than the peer.
set -euo pipefail
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$bench_dir/lib.sh"
wanted settings-import || exit 0
command -v crudini >/dev/null || { echo "crudini is not installed" >&2; exit 1; }

ours=$(program SettingsImportBench)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home"
mkdir -m 700 "$scratch/run"
run() { HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/run" XDG_CONFIG_HOME="$scratch/home/.config" \
  XDG_DATA_HOME="$scratch/home/.local/share" QT_QPA_PLATFORM=offscreen taskset -c 2,3 "$ours" "$@"; }

file="$BENCH_DATA/settings-export-50-sets.ini"
[ -s "$file" ] || run make "$file"
# crudini reads UTF-8 only: it gets the same values recoded (code page 932 to UTF-8).
peer_file="$BENCH_DATA/settings-export-50-sets.utf8.ini"
[ -s "$peer_file" ] || iconv -f CP932 -t UTF-8 "$file" > "$peer_file"
# The peer must read the file whole: every section's every value.
values=$(taskset -c 2,3 crudini --get --format=lines "$peer_file" | wc -l)
[ "$values" -gt 1000 ] || { echo "crudini read only $values values" >&2; exit 1; }

peer=$(best_seconds taskset -c 2,3 crudini --get --format=lines "$peer_file")
mine=""
for _ in 1 2 3; do
  seconds=$(run import "$file")
  mine=$(smaller_of "$seconds" "$mine")
done
report settings-import "$mine" s crudini "$peer" "faster than crudini" le 1
