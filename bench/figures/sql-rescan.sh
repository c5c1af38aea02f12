#!/usr/bin/env bash
# The SQL colouring: RescanAll of a 1,000,000-line PL/SQL file (the scanner states of every row, best
# of three) beside the time source-highlight, or else pygmentize, takes to tokenise the same file
# (goal: at least 10x faster than the peer).
set -euo pipefail
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$bench_dir/lib.sh"
wanted sql-rescan-all || exit 0

ours=$(program SchemeRescanBench)

data="$bench_dir/data/plsql-1m.sql"
if [ ! -f "$data" ]; then
  mkdir -p "$bench_dir/data"
  # The same text on every run: procedures with block and line comments, list words of every kind,
  # prefixed variables, strings, numbers, URLs and HTML written from PL/SQL.
  python3 - "$data" <<'PY'
import sys
body = [
    "CREATE OR REPLACE PROCEDURE p_order_{n}(PI_ID IN NUMBER, PO_TOTAL OUT NUMBER) IS",
    "  /* totals of order {n}, kept for the",
    "     monthly report; see http://intra.example.jp/report?id={n} */",
    "  WK_SUM NUMBER := 0; -- running sum",
    "  W_NAME VARCHAR2(100) := 'customer ' || TO_CHAR({n});",
    "BEGIN",
    "  SELECT nvl(sum(amount), 0), max(name) INTO WK_SUM, W_NAME FROM orders WHERE id = PI_ID AND amount > {n}.5;",
    "  IF WK_SUM >= 1000 THEN UPDATE orders SET flag = 'Y' WHERE id = PI_ID; END IF;",
    "  htp.print('<td align=center><b>' || W_NAME || '</b></td>'); -- mail admin@example.jp",
    "  dbms_output.put_line('total: ' || WK_SUM);",
    "  PO_TOTAL := WK_SUM; COMMIT;",
    "EXCEPTION WHEN NO_DATA_FOUND THEN ROLLBACK; PO_TOTAL := 0;",
    "END;",
    "/",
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

out=$("$ours" 0 "$data") # type index 0: the SQL colouring
figure() { awk -v n="$1" '$1 == n { print $2 }' <<< "$out"; }
ours_s=$(figure rescan-all)

choose_tokeniser sql
peer_s=$(tokeniser_seconds "$data")
report sql-rescan-all "$ours_s" s "$peer" "$peer_s" "at least 10x faster than $peer" le 0.1
