#!/usr/bin/env bash
# Typing while the colouring's scan between events runs, the keys coming through the display server
# from another process as a typist's do: Quillet2 itself on a display (use_display) opens a 400 MB text
# whose end lies inside a block comment opened 200 MB above it (bench/make-scheme-text
# --open-comment), in the colouring the main window gives it; Ctrl+End, then FirstKeysPlugin
# (BENCH_COLOURS) has bench/send-keys send keys through the display at 20 a second from the first paint
# after the jump until the end shows the colours of the scan from the top and two seconds more. Each
# run with typing is paired with one without, taken alternately (RUNS pairs, 3 when unset); every
# run's figures are printed, with the load of the machine.
#   keys-through-display-400mb-c  the slowest key of every run with typing, from its event at the
#                                 server to the end of the paint that shows it (goal: every key
#                                 within 50 ms)
#   colours-exact-typing-400mb-c  the time from Ctrl+End to the right colours with typing, in the pair
#                                 where typing costs most, as a ratio to the same pair's time without
#                                 typing (goal: every pair within 1.2x)
#   ...-400mb-html                the same for an HTML page
# Each run also shows the main thread's work for a key (all it did from one key to the next, the
# slices of the scan left out) during the scan and after it, the medians of the keys.
# Both figures of a text come from the same runs: a filter that wants either gets both.
set -euo pipefail
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$bench_dir/lib.sh"
any_wanted keys-through-display colours-exact-typing || exit 0

plugins="$BUILD/bench-plugins"
quillet=$(program Quillet2)
if [ ! -e "$plugins/generic/libFirstKeysPlugin.so" ]; then
  echo "keys-through-display: FirstKeysPlugin is not built" >&2
  exit 0
fi
python3 -c 'import ctypes; ctypes.CDLL("libXtst.so.6")' 2>/dev/null ||
  { echo "keys-through-display: no display test extension library (libXtst) to send the keys" >&2; exit 0; }
use_display keys-through-display || { echo "keys-through-display: no figure" >&2; exit 0; }
scratch=$(mktemp -d)
trap 'stop_display; rm -rf "$scratch"' EXIT

# colours_run FILE KEYS: the plugin's lines of one run in a fresh home, with at most KEYS keys sent.
colours_run() {
  with_plugin firstkeys BENCH_TYPED_CLASS=TMorvaEditorSP BENCH_COLOURS=1 BENCH_KEYS="$2" BENCH_KEY_SENDER="$bench_dir/send-keys" \
    timeout 400 "$quillet" "$1" || true
}
colours_at() { awk '$1 == "colours-right" { print $2 }' <<< "$1"; }
key_count() { grep -c '^key ' <<< "$1" || true; }
load() { cut -d' ' -f1 /proc/loadavg; }
# key_figures LINES: the slowest key in ms, the keys' rate a second, and the median work in ms (with
# the number of keys) of the keys that came during the scan and of those after it.
key_figures() {
  awk '$1 == "colours-right" { right = $2 }
       $1 == "key" { n++; wall[n] = $3; cpu[n] = $4; at[n] = $5 }
       function median(v, c,   i, j, t) {
         for (i = 2; i <= c; i++) for (j = i; j > 1 && v[j - 1] > v[j]; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
         return c ? ((c % 2) ? v[(c + 1) / 2] : (v[c / 2] + v[c / 2 + 1]) / 2) : 0
       }
       END {
         for (i = 1; i <= n; i++) {
           if (wall[i] > slowest) slowest = wall[i]
           if (at[i] <= right) during[++d] = cpu[i]; else after[++a] = cpu[i]
         }
         rate = (n > 1 && at[n] > at[1]) ? (n - 1) / (at[n] - at[1]) : 0
         printf "%.1f %.1f %.2f %d %.2f %d", slowest * 1000, rate, median(during, d) * 1000, d, median(after, a) * 1000, a
       }' <<< "$1"
}

# scan_figures KIND LANGUAGE: both figures of the 400 MB text of LANGUAGE.
scan_figures() {
  local kind=$1 language=$2 text quiet typed plain_s typed_s ratio figures slowest=0 worst=0 worst_typed worst_plain runs=${RUNS:-3}
  text="$BENCH_DATA/$language-400mb-open-comment.$kind"
  [ -s "$text" ] || python3 "$bench_dir/make-scheme-text" "$language" "$text" 400000000 --open-comment >&2
  for run in $(seq "$runs"); do
    quiet=$(colours_run "$text" 0)
    typed=$(colours_run "$text" 6000)
    plain_s=$(colours_at "$quiet")
    typed_s=$(colours_at "$typed")
    if [ -z "$plain_s" ] || [ -z "$typed_s" ] || [ "$(key_count "$typed")" = 0 ]; then
      echo "keys-through-display-400mb-$kind: run $run did not show the colours; no figure" >&2
      return 0
    fi
    read -r key rate during_cpu during_n after_cpu after_n <<< "$(key_figures "$typed")"
    ratio=$(awk -v a="$typed_s" -v b="$plain_s" 'BEGIN { printf "%.3f", a / b }')
    echo "keys-through-display-400mb-$kind on $display_text, load $(load), run $run: right colours after" \
      "${plain_s} s without typing, ${typed_s} s with $(key_count "$typed") keys at ${rate} a second (${ratio}x);" \
      "slowest key ${key} ms; a key's work ${during_cpu} ms during the scan (${during_n} keys)," \
      "${after_cpu} ms after it (${after_n} keys)" >&2
    slowest=$(awk -v a="$slowest" -v b="$key" 'BEGIN { print (b > a) ? b : a }')
    if awk -v r="$ratio" -v w="$worst" 'BEGIN { exit !(r > w) }'; then
      worst=$ratio worst_typed=$typed_s worst_plain=$plain_s
    fi
  done
  report "keys-through-display-400mb-$kind" "$slowest" ms none - "every key within 50 ms" le 50
  report "colours-exact-typing-400mb-$kind" "$(printf '%.3f' "$worst_typed")" s no-typing \
    "$(printf '%.3f' "$worst_plain")" "every pair within 1.2x the time without typing" le 1.2
}

if wanted keys-through-display-400mb-c || wanted colours-exact-typing-400mb-c; then
  scan_figures c cpp
fi
if wanted keys-through-display-400mb-html || wanted colours-exact-typing-400mb-html; then
  scan_figures html html
fi
