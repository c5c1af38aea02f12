#!/usr/bin/env bash
# The editor's start on the sample text up to its first painted editor screen, beside a minimal Qt
# Widgets program showing the same file in a QPlainTextEdit (PlainTextPeer), both started alike on a
# display (the one $DISPLAY names, else an Xvfb of this figure's own) with a fresh home and timed by
# the same plugin (FirstPaintPlugin) from before the start to the end of the first paint of the text's
# widget; best of five each:
#   startup-first-paint   goal: within 2x the peer's time
#   startup-peak-memory   the peak memory up to that paint; goal: within 1.5x the peer's
set -euo pipefail
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$bench_dir/lib.sh"
any_wanted startup || exit 0

ours=$(program Quillet2)
peer=$(program PlainTextPeer)
plugins="$BUILD/bench-plugins"
[ -e "$plugins/generic/libFirstPaintPlugin.so" ] || { echo "startup: FirstPaintPlugin is not built" >&2; exit 0; }
sample="$bench_dir/../scripts/sample-ja.txt"
scratch=$(mktemp -d)
xvfb_pid=""
trap '[ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null; rm -rf "$scratch"' EXIT

# Without a display the figure starts its own server; Xvfb picks a free display number and names it.
if [ -z "${DISPLAY:-}" ]; then
  command -v Xvfb >/dev/null || { echo "startup: no DISPLAY and no Xvfb; no figure" >&2; exit 0; }
  Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.05; done
  [ -s "$scratch/display" ] || { echo "startup: Xvfb did not start; no figure" >&2; exit 0; }
  export DISPLAY=":$(tr -dc 0-9 < "$scratch/display")"
fi
echo "startup: platform xcb on display $DISPLAY${xvfb_pid:+ (Xvfb of this figure)}"

# first_paint CLASS CMD...: "SECONDS BYTES" of one start of CMD in a fresh home, CLASS the widget
# class whose first paint ends the run.
first_paint() {
  local class=$1 home
  shift
  home=$(mktemp -d "$scratch/home.XXXXXX")
  mkdir -m 700 "$home/runtime"
  env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM=xcb \
    QT_PLUGIN_PATH="$plugins" QT_QPA_GENERIC_PLUGINS=firstpaint BENCH_PAINTED_CLASS="$class" \
    BENCH_T0_NS="$(now_ns)" timeout 60 "$@" </dev/null 2>/dev/null |
    awk '$1 == "first-paint" { s = $2 } $1 == "peak-bytes" { b = $2 } END { if (s != "") print s, b }'
}

# best_of CLASS CMD...: the shortest time and the smallest peak of five starts.
best_of() {
  local runs=() _
  for _ in 1 2 3 4 5; do runs+=("$(first_paint "$@")"); done
  printf '%s\n' "${runs[@]}" | awk 'NF == 2 { if (s == "" || $1 < s) s = $1; if (b == "" || $2 < b) b = $2 }
    END { if (s != "") print s, b }'
}

read -r ours_s ours_b <<< "$(best_of TMorvaEditorSP "$ours" "$sample")" || true
read -r peer_s peer_b <<< "$(best_of QPlainTextEdit "$peer" "$sample")" || true
if [ -z "${ours_s:-}" ] || [ -z "${peer_s:-}" ]; then
  echo "startup: a program ended before its first paint; no figure" >&2
  exit 0
fi
mb() { awk -v b="$1" 'BEGIN { printf "%.1f", b / 1048576 }'; }
! wanted startup-first-paint || report startup-first-paint "$ours_s" s PlainTextPeer "$peer_s" "2x the peer" le 2
! wanted startup-peak-memory || report startup-peak-memory "$(mb "$ours_b")" MB PlainTextPeer "$(mb "$peer_b")" "1.5x the peer" le 1.5
