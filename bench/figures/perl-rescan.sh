#!/usr/bin/env bash
# The Perl colouring: RescanAll of a 1,000,000-line Perl file (the scanner states of every row, best of
# three) beside the time source-highlight, or else pygmentize, takes to tokenise the same file (goal: at
# least 10x faster than the peer).
set -euo pipefail
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$bench_dir/lib.sh"
wanted perl-rescan-all || exit 0

ours=$(program SchemeRescanBench)

data="$bench_dir/data/perl-1m.pl"
if [ ! -f "$data" ]; then
  mkdir -p "$bench_dir/data"
  # The same text on every run: subs with variables, strings of three kinds, quote-like, match,
  # substitution and transliteration operators, a here-document with HTML, POD and comments.
  python3 - "$data" <<'PY'
import sys
body = [
    "=head1 order_{n}",
    "",
    "Totals of order {n}, kept for the monthly report.",
    "",
    "=cut",
    "sub order_{n} {",
    "    my ($id, @items) = @_; # the order and its lines",
    "    my %seen = (id => $id, name => 'customer {n}');",
    "    foreach my $item (@items) {",
    "        next unless $item =~ m/^(\\d+)\\s+(\\w+)$/i;",
    "        (my $name = $2) =~ s{[<>&]}{_}g;",
    "        $name =~ tr/a-z/A-Z/;",
    "        $seen{$name} += $1 / 2 + 0x1F;",
    "        print qq{line {n}: $name\\n} if defined $seen{$name};",
    "    }",
    "    my $files = `ls /tmp/order_{n}`;",
    "    print <<\"EOT\";",
    "<tr><td class=\"id\">$id</td><td align=right>&nbsp;{n}</td></tr>",
    "EOT",
    "    return \\%seen;",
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
            out.write(row.replace("{n}", str(n)) + "\r\n")
            lines += 1
        n += 1
PY
fi

out=$("$ours" 5 "$data") # type index 5: the Perl colouring
figure() { awk -v n="$1" '$1 == n { print $2 }' <<< "$out"; }
ours_s=$(figure rescan-all)

choose_tokeniser perl
peer_s=$(tokeniser_seconds "$data")
report perl-rescan-all "$ours_s" s "$peer" "$peer_s" "at least 10x faster than $peer" le 0.1
