#!/usr/bin/env bash
# The HTML colouring: RescanAll of a 1,000,000-line HTML page (the scanner states of every row, best of
# three) beside the time source-highlight, or else pygmentize, takes to tokenise the same file (goal:
# at least 10x faster than the peer).
set -euo pipefail
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$bench_dir/lib.sh"
wanted html-rescan-all || exit 0

ours=$(program SchemeRescanBench)

data="$bench_dir/data/html-1m.html"
if [ ! -f "$data" ]; then
  mkdir -p "$bench_dir/data"
  # The same text on every run: tags of every group with attributes and values, entities, comments
  # over rows, server-page islands with line and block comments, URLs, mail addresses and Japanese text.
  python3 - "$data" <<'PY'
import sys
body = [
    "<table border=1 width=\"100%\" class='orders'><tbody>",
    "<tr><th align=center>No. {n}</th><td bgcolor=#FFFFCC>&amp; total &copy; 2026</td></tr>",
    "<!-- order {n}: totals kept for the",
    "     monthly report -->",
    "<tr><td><a href=http://intra.example.jp/report?id={n} title='report {n}'>report</a></td>",
    "<td><font color=red><b>\u6ce8\u6587 {n}</b></font> mail admin@example.jp</td></tr>",
    "<% int total_{n} = 0; /* running sum of",
    "   the order lines */ for (int i = 0; i < {n}; ++i) total_{n} += i; // sum %>",
    "%>",
    "<tr><td colspan=2><input type=text name=q{n} value=\"{n}\"><br></td></tr>",
    "</tbody></table><p>text of the page with &lt;tags&gt; written out</p>",
    "",
]
with open(sys.argv[1], "w", newline="", encoding="cp932") as out:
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

out=$("$ours" 1 "$data") # type index 1: the HTML colouring
figure() { awk -v n="$1" '$1 == n { print $2 }' <<< "$out"; }
ours_s=$(figure rescan-all)

choose_tokeniser html
peer_s=$(tokeniser_seconds "$data")
report html-rescan-all "$ours_s" s "$peer" "$peer_s" "at least 10x faster than $peer" le 0.1
