#!/usr/bin/env bash
# The C/C++ colouring: RescanAll of a 1,000,000-line C/C++ file (the scanner states of every row, best
# of three) beside the time source-highlight, or else pygmentize, takes to tokenise the same file
# (goal: at least 10x faster than the peer).
set -euo pipefail
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$bench_dir/lib.sh"
wanted cpp-rescan-all || exit 0

ours=$(program SchemeRescanBench)

data="$bench_dir/data/cpp-1m.cpp"
if [ ! -f "$data" ]; then
  mkdir -p "$bench_dir/data"
  # The same text on every run: functions with block and line comments, directives, reserved words,
  # hexadecimal and decimal numbers, strings and character literals.
  python3 - "$data" <<'PY'
import sys
body = [
    "#include <stdio.h> // for printf",
    "#define LIMIT_{n} 0x{x} /* upper bound */",
    "/* order {n}: totals kept for the",
    "   monthly report */",
    "static unsigned long total_{n}(const struct order *o, int count)",
    "{",
    "    unsigned long sum = 0; // running sum",
    "    for (int i = 0; i < count && i < LIMIT_{n}; ++i) {",
    "        if (o[i].flag == 'Y' || o[i].amount > {n}.5)",
    "            sum += o[i].amount * 0x1F;",
    "        else",
    "            printf(\"skip %d of %s\\n\", i, \"order {n}\");",
    "    }",
    "    return sum;",
    "}",
    "",
]
with open(sys.argv[1], "w", newline="") as out:
    lines = 0
    n = 0
    while lines < 1000000:
        for row in body:
            if lines == 1000000:
                break
            out.write(row.replace("{n}", str(n)).replace("{x}", "%X" % n) + "\r\n")
            lines += 1
        n += 1
PY
fi

out=$("$ours" 4 "$data") # type index 4: the C/C++ colouring
figure() { awk -v n="$1" '$1 == n { print $2 }' <<< "$out"; }
ours_s=$(figure rescan-all)

choose_tokeniser cpp
peer_s=$(tokeniser_seconds "$data")
report cpp-rescan-all "$ours_s" s "$peer" "$peer_s" "at least 10x faster than $peer" le 0.1
