# Shared by the figure scripts: sourced, never run.
# wanted NAME: true when the figure NAME passes the FILTER of this run.
wanted() { [ -z "${FILTER:-}" ] || [[ "$1" == *"$FILTER"* ]]; }

# any_wanted PREFIX...: true when some figure named by one of the PREFIXes may pass the FILTER: the
# prefix itself passes, or the FILTER names a figure under it (FILTER=doc-open-euc for doc-open).
any_wanted() {
  local prefix
  for prefix in "$@"; do
    wanted "$prefix" || [[ "${FILTER:-}" == "$prefix"* ]] && return 0
  done
  return 1
}

# program NAME: the path of the benchmark program NAME of this build; the figure stops when it is not built.
program() {
  local path="$BUILD/bin/$1"
  if [ ! -x "$path" ]; then
    echo "$1: $path is not built" >&2
    return 1
  fi
  echo "$path"
}

# sjis_text MB: a generated Shift-JIS text of MB megabytes in the data folder, made when missing.
sjis_text() {
  local path="$BENCH_DATA/sjis-${1}mb.txt"
  [ -s "$path" ] || python3 "$(dirname "${BASH_SOURCE[0]}")/make-sjis-text" "$path" "$1" >&2
  echo "$path"
}

# grep_tree FILES MB [ENCODINGS]: the grep figures' folder tree of FILES files and MB megabytes in
# the data folder (bench/make-grep-tree; ENCODINGS as it takes them), made when missing.
grep_tree() {
  local tree="$BENCH_DATA/grep-tree-$1-$2${3:+-${3//,/-}}"
  if [ ! -e "$tree/.complete" ]; then
    rm -rf "$tree"
    python3 "$(dirname "${BASH_SOURCE[0]}")/make-grep-tree" "$(sjis_text 100)" "$tree" "$1" "$2" ${3:+"$3"} >&2
    touch "$tree/.complete"
  fi
  echo "$tree"
}

# hit_tree FILES LINES: the folder tree of FILES files of LINES lines, every line a hit, in the data
# folder (bench/make-hit-tree), made when missing.
hit_tree() {
  local tree="$BENCH_DATA/hit-tree-$1-$2"
  if [ ! -e "$tree/.complete" ]; then
    rm -rf "$tree"
    python3 "$(dirname "${BASH_SOURCE[0]}")/make-hit-tree" "$tree" "$1" "$2" >&2
    touch "$tree/.complete"
  fi
  echo "$tree"
}

# with_plugin PLUGIN [VAR=VALUE...] PROGRAM [ARGS...]: PROGRAM run on the display as a new user starts
# it, in a fresh home under $scratch (removed after) with its own 0700 runtime folder, with the bench
# plugin PLUGIN loaded from $plugins and the VAR=VALUE settings; no input, its errors dropped. Its
# exit status is PROGRAM's.
with_plugin() {
  local plugin=$1 home status=0
  shift
  home=$(mktemp -d "$scratch/home.XXXXXX")
  mkdir -m 700 "$home/runtime"
  env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM=xcb \
    QT_PLUGIN_PATH="$plugins" QT_QPA_GENERIC_PLUGINS="$plugin" "$@" </dev/null 2>/dev/null || status=$?
  rm -rf "$home"
  return "$status"
}

# use_display FIGURE: a display for the programs of FIGURE. With DISPLAY set, that one; else an Xvfb of
# the figure's own, on a display number the server itself finds free and names (-displayfd), never a
# number guessed here that a user's own display may hold. That server keeps running when a program
# ends (-noreset), as a desktop's display does: without it, each program's exit starts it anew, and
# the next program's first frame waits while it allocates its screen again. Exports DISPLAY and sets
# display_text (which display, for the figure's output); the figure's EXIT trap calls stop_display.
# False, with the reason on stderr, when no display can be had.
use_display() {
  display_pid=""
  if [ -n "${DISPLAY:-}" ]; then
    display_text="display $DISPLAY"
    return 0
  fi
  command -v Xvfb >/dev/null || { echo "$1: no DISPLAY and no Xvfb" >&2; return 1; }
  local named
  named=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp -noreset 3>"$named" >/dev/null 2>&1 &
  display_pid=$!
  for _ in $(seq 100); do [ -s "$named" ] && break; sleep 0.05; done
  local number
  number=$(tr -dc 0-9 < "$named")
  rm -f "$named"
  if [ -z "$number" ]; then
    echo "$1: Xvfb did not start" >&2
    stop_display
    return 1
  fi
  export DISPLAY=":$number"
  display_text="Xvfb :$number of this figure"
}

# stop_display: stops the Xvfb use_display started, if any.
stop_display() {
  [ -z "${display_pid:-}" ] || kill "$display_pid" 2>/dev/null || true
  display_pid=""
}

# now_ns: a monotonic clock in nanoseconds.
now_ns() { date +%s%N; }

# seconds_of CMD...: runs CMD (its output discarded) and prints the wall time in seconds.
seconds_of() {
  local t0 t1
  t0=$(now_ns); "$@" >/dev/null; t1=$(now_ns)
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.4f", (b - a) / 1e9 }'
}

# smaller_of A [B]: the smaller of two times; B empty (the first of a series) gives A.
smaller_of() {
  awk -v t="$1" -v b="${2:-$1}" 'BEGIN { print (t < b) ? t : b }'
}

# best_seconds CMD...: the shortest wall time of three runs of CMD.
best_seconds() {
  local best="" t
  for _ in 1 2 3; do
    t=$(seconds_of "$@")
    best=$(smaller_of "$t" "$best")
  done
  echo "$best"
}

# best_in_turn FIGURE OURS PEER: three runs of the commands OURS and PEER (each a single word, such as
# a function of the figure) taken in turn, every run printed on the error output; prints the best of
# each side as "OURS_SECONDS PEER_SECONDS".
best_in_turn() {
  # Names of their own: the figure's commands may read the figure's variables, such as $ours.
  local _figure=$1 _ours_cmd=$2 _peer_cmd=$3 _ours_best="" _peer_best="" _ours_t _peer_t _run
  for _run in 1 2 3; do
    _ours_t=$(seconds_of "$_ours_cmd")
    _peer_t=$(seconds_of "$_peer_cmd")
    echo "$_figure run $_run: ours ${_ours_t}s peer ${_peer_t}s" >&2
    _ours_best=$(smaller_of "$_ours_t" "$_ours_best")
    _peer_best=$(smaller_of "$_peer_t" "$_peer_best")
  done
  echo "$_ours_best $_peer_best"
}

# quiet CMD...: runs CMD, taking a failing exit as done (grep -c that counts nothing exits 1).
quiet() { "$@" || true; }

# report NAME OURS UNIT PEER_TOOL PEER_VALUE GOAL_TEXT CMP GOAL_RATIO
#   prints one figure line. CMP is "le" when the ratio ours/peer must stay at or below GOAL_RATIO
#   (times), "ge" when it must reach at least GOAL_RATIO (throughputs). PEER_TOOL "none" has no peer:
#   then GOAL_RATIO is compared with OURS itself. CMP "under" compares OURS itself with the bound also
#   when a peer is shown beside it (a goal in absolute time, the peer for reference).
report() {
  local name=$1 ours=$2 unit=$3 peer=$4 peerval=$5 goal=$6 cmp=$7 bound=$8
  local ratio=- verdict peertext=none
  if [ "$peer" != none ]; then
    ratio=$(awk -v o="$ours" -v p="$peerval" 'BEGIN { printf "%.2f", (p > 0) ? o / p : 0 }')
    peertext="$peer:$peerval$unit"
  fi
  if [ "$peer" = none ] || [ "$cmp" = under ]; then
    verdict=$(awk -v o="$ours" -v b="$bound" -v c="$cmp" 'BEGIN { ok = (c == "ge") ? o >= b : o <= b; print ok ? "met" : "missed" }')
  else
    verdict=$(awk -v r="$ratio" -v b="$bound" -v c="$cmp" 'BEGIN { ok = (c == "le") ? r <= b : r >= b; print ok ? "met" : "missed" }')
  fi
  printf 'BENCH %s ours=%s%s peer=%s ratio=%s goal=%s %s\n' "$name" "$ours" "$unit" "$peertext" "$ratio" "$goal" "$verdict"
}

# choose_tokeniser LANG: sets peer and peer_cmd (the file name goes last) to source-highlight, or else
# pygmentize, tokenising language LANG (a name both tools know, such as sql or cpp); false when neither
# is installed.
choose_tokeniser() {
  if command -v source-highlight >/dev/null; then
    peer=source-highlight
    peer_cmd=(source-highlight --src-lang="$1" --out-format=esc --output=/dev/null --input)
  elif command -v pygmentize >/dev/null; then
    peer=pygmentize
    peer_cmd=(pygmentize -l "$1" -f null -o /dev/null)
  else
    echo "neither source-highlight nor pygmentize is installed" >&2
    return 1
  fi
}

# tokeniser_seconds FILE: the wall time of peer_cmd on FILE. The command is tried on the first 100
# lines first, so that a failing run is never timed.
tokeniser_seconds() {
  head -n 100 "$1" > "$1.head"
  "${peer_cmd[@]}" "$1.head" >/dev/null
  rm -f "$1.head"
  seconds_of "${peer_cmd[@]}" "$1"
}
