#!/usr/bin/env bash
# Encoding detection accuracy beside nkf --guess and uchardet, and conversion throughput beside
# glibc iconv and nkf, on a corpus built from the Japanese manual pages (bench/make-encoding-corpus).
# The files our detectors get wrong are listed in $BENCH_DATA/encoding-misdetections.txt.
# A conversion is timed as a whole run of each program (start, read the file, convert, write to
# /dev/null) on the same 100 MB file, best of three for each side.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
source "$here/lib.sh"
any_wanted encoding-detect encoding-convert || exit 0
qenc=$(program qenc)
corpus="$BENCH_DATA/encoding-corpus"
[ -d "$corpus/sjis" ] || bash "$here/make-encoding-corpus" "$corpus" >&2

# ENC CODE: is the editor code right for files of ENC (JIS of either announcement counts)
ours_ok() {
  case $1 in
    sjis) [ "$2" = 0 ] ;; euc) [ "$2" = 8 ] ;; jis) [ "$2" = 6 ] || [ "$2" = 7 ] ;;
    utf8) [ "$2" = 10 ] ;; utf16le) [ "$2" = 2 ] ;; utf16be) [ "$2" = 3 ] ;; *) false ;;
  esac
}
nkf_name() {
  case $1 in sjis) echo "Shift_JIS" ;; euc) echo "EUC-JP" ;; jis) echo "ISO-2022-JP" ;;
    utf8) echo "UTF-8" ;; utf16le) echo "UTF-16 LE" ;; utf16be) echo "UTF-16 BE" ;; esac
}
uchardet_name() {
  case $1 in sjis) echo "SHIFT_JIS" ;; euc) echo "EUC-JP" ;; jis) echo "ISO-2022-JP" ;;
    utf8) echo "UTF-8" ;; utf16le | utf16be) echo "UTF-16" ;; esac
}
percent() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", b ? 100 * a / b : 0 }'; }

detection_figures() {
  local misdetections="$BENCH_DATA/encoding-misdetections.txt" enc kind detector
  : > "$misdetections"
  for enc in sjis euc jis utf8 utf16le utf16be; do
    # right[d|g|k|u]: files that DetectStreamEncoding, GuessStreamEncoding, nkf and uchardet got
    # right; the _line entries count the short lines alone.
    local -A right=([d]=0 [g]=0 [k]=0 [u]=0)
    local total=0 total_line=0
    for kind in whole head line; do
      local files=("$corpus/$enc/$kind"/*.txt) d=0 g=0 k u path detected guessed
      total=$((total + ${#files[@]}))
      while IFS=$'\t' read -r path detected guessed; do
        if ours_ok "$enc" "$detected"; then d=$((d + 1)); else echo "detect $enc $kind $detected $path" >> "$misdetections"; fi
        if ours_ok "$enc" "$guessed"; then g=$((g + 1)); else echo "guess $enc $kind $guessed $path" >> "$misdetections"; fi
      done < <("$qenc" detect "${files[@]}")
      k=$(nkf --guess "${files[@]}" /dev/null | awk -F': ' -v w="$(nkf_name "$enc")" 'index($NF, w) == 1' | wc -l)
      u=$(uchardet "${files[@]}" | awk -F': ' -v w="$(uchardet_name "$enc")" '$NF == w' | wc -l)
      right[d]=$((right[d] + d)); right[g]=$((right[g] + g)); right[k]=$((right[k] + k)); right[u]=$((right[u] + u))
      if [ "$kind" = line ]; then
        total_line=${#files[@]}; right[d_line]=$d; right[g_line]=$g; right[k_line]=$k
      fi
    done
    for detector in detect guess; do
      local mine=${right[${detector:0:1}]} mine_line=${right[${detector:0:1}_line]}
      report "encoding-detect-$enc-$detector" "$(percent "$mine" "$total")" % \
        nkf "$(percent "${right[k]}" "$total")" ">=nkf" ge 1
      report "encoding-detect-$enc-lines-$detector" "$(percent "$mine_line" "$total_line")" % \
        nkf "$(percent "${right[k_line]}" "$total_line")" ">=nkf" ge 1
      report "encoding-detect-$enc-$detector-vs-uchardet" "$(percent "$mine" "$total")" % \
        uchardet "$(percent "${right[u]}" "$total")" ">=uchardet" ge 1
    done
  done

  local all_files ours
  mapfile -t all_files < <(find "$corpus/" -name '*.txt' | sort)
  ours=$(seconds_of "$qenc" detect "${all_files[@]}")
  report encoding-detect-speed "$ours" s nkf "$(seconds_of nkf --guess "${all_files[@]}")" "<=nkf" le 1
  report encoding-detect-speed-vs-uchardet "$ours" s uchardet "$(seconds_of uchardet "${all_files[@]}")" "<=uchardet" le 1
}

convert_ours() { "$qenc" convert "$1" "$2" < "$3"; }
mbps() { awk -v bytes="$(stat -c %s "$1")" -v s="$2" 'BEGIN { printf "%.1f", (s > 0) ? bytes / 1048576 / s : 0 }'; }

conversion_figures() {
  local big="$BENCH_DATA/encoding-100mb"
  if [ ! -s "$big.utf7" ]; then
    local pages=("$corpus/sjis/whole"/*.txt)
    : > "$big.sjis"
    while [ "$(stat -c %s "$big.sjis")" -lt $((100 * 1024 * 1024)) ]; do cat "${pages[@]}" >> "$big.sjis"; done
    iconv -c -f CP932 -t EUC-JP "$big.sjis" > "$big.euc" || true
    iconv -c -f CP932 -t ISO-2022-JP "$big.sjis" > "$big.jis" || true
    iconv -c -f CP932 -t UTF-8 "$big.sjis" > "$big.utf8" || true
    iconv -c -f CP932 -t UTF-7 "$big.sjis" > "$big.utf7" || true
  fi
  # name, input, our codes, iconv encodings, nkf options ("-" where nkf has no such conversion)
  local name input from to ifrom ito nkfopts file ours
  while read -r name input from to ifrom ito nkfopts; do
    file="$big.$input"
    ours=$(mbps "$file" "$(best_seconds convert_ours "$from" "$to" "$file")")
    report "encoding-convert-$name" "$ours" MB/s \
      iconv "$(mbps "$file" "$(best_seconds iconv -c -f "$ifrom" -t "$ito" "$file")")" ">=2x iconv" ge 2
    if [ "$nkfopts" != - ]; then
      # shellcheck disable=SC2086
      report "encoding-convert-$name-vs-nkf" "$ours" MB/s \
        nkf "$(mbps "$file" "$(best_seconds nkf $nkfopts "$file")")" ">=nkf" ge 1
    fi
  done <<'LIST'
sjis-euc sjis 0 8 CP932 EUC-JP -S -e -x
euc-sjis euc 8 0 EUC-JP CP932 -E -s -x
sjis-jis sjis 0 7 CP932 ISO-2022-JP -S -j
jis-sjis jis 7 0 ISO-2022-JP CP932 -J -s
sjis-utf8 sjis 0 10 CP932 UTF-8 -S -w
utf8-sjis utf8 10 0 UTF-8 CP932 -W -s
sjis-utf16 sjis 0 2 CP932 UTF-16LE -S -w16L
sjis-utf7 sjis 0 11 CP932 UTF-7 -
utf7-sjis utf7 11 0 UTF-7 CP932 -
LIST
}

if wanted encoding-detect; then detection_figures; fi
if wanted encoding-convert; then conversion_figures; fi
