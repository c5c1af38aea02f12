#!/usr/bin/env bash
# Importing a 10 MB spreadsheet (BIFF8 in a compound file: shared strings in 8-bit and 16-bit text,
# numbers, RK and MULRK cells over several sheets) as comma-separated text, beside xls2csv from
# catdoc doing the same (goal within 2x). Whole runs of each program, best of three.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
source "$here/lib.sh"
any_wanted import || exit 0
ours=$(program ImportBench)
command -v xls2csv >/dev/null || { echo "import: xls2csv (package catdoc) is missing" >&2; exit 1; }

xls="$BENCH_DATA/workbook-10mb.xls"
[ -s "$xls" ] || python3 "$here/../scripts/make-import-fixtures" --workbook-megabytes 10 "$xls"

ours_s=$(best_seconds "$ours" "$xls")
peer_s=$(best_seconds xls2csv "$xls")
report import-xls-10mb "$ours_s" s xls2csv "$peer_s" "2x xls2csv" le 2
