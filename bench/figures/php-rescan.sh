#!/usr/bin/env bash
# The PHP colouring: RescanAll of a 1,000,000-line PHP page (the scanner states of every row, best of
# three) beside the time source-highlight, or else pygmentize, takes to tokenise the same file (goal:
# at least 10x faster than the peer).
set -euo pipefail
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$bench_dir/lib.sh"
wanted php-rescan-all || exit 0

ours=$(program SchemeRescanBench)

data="$bench_dir/data/php-1m.php"
if [ ! -f "$data" ]; then
  mkdir -p "$bench_dir/data"
  # The same text on every run: HTML tables with attributes and comments around PHP blocks with
  # variables, function names, reserved words, line and block comments and strings.
  python3 - "$data" <<'PY'
import sys
body = [
    "<!-- order {n}: monthly report -->",
    "<table border=1 class='orders'>",
    "<tr><td align=right title='order {n}'>{n}</td>",
    "<?php",
    "/* totals of order {n}, kept for the",
    "   monthly report */",
    "$total_{n} = 0; // running sum",
    "foreach ($orders as $key => $row) {",
    "    if ($row->amount > {n} && isset($row['flag'])) # checked",
    "        $total_{n} += intval($row['amount']) * 2;",
    "    else echo htmlspecialchars(\"skip $key\");",
    "}",
    "printf('%d', count($orders)); ?>",
    "<td><b><?php echo $total_{n}; ?></b></td></tr>",
    "</table>",
    "",
]
with open(sys.argv[1], "w", newline="") as out:
    lines = 0
    n = 0
    while lines < 1000000:
        for row in body:
            if lines == 1000000:
                break
            out.write(row.replace("{n}", str(n)) + "\r\n")
            lines += 1
        n += 1
PY
fi

out=$("$ours" 13 "$data") # type index 13: the PHP colouring
figure() { awk -v n="$1" '$1 == n { print $2 }' <<< "$out"; }
ours_s=$(figure rescan-all)

choose_tokeniser php
peer_s=$(tokeniser_seconds "$data")
report php-rescan-all "$ours_s" s "$peer" "$peer_s" "at least 10x faster than $peer" le 0.1
