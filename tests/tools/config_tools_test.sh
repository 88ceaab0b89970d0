#!/usr/bin/env bash
# horiv-config dump/build and horiv-render --list on the bundled configuration and on
# fixtures made from text, with a private profile so that no user file is found.
set -uo pipefail
config=$1 render=$2 data=$3 here=$4
scratch=$(mktemp -d "${HORIV_TEST_TMP:-/tmp}/tools-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

mkdir -p "$scratch/user" "$scratch/run" "$scratch/runtime"
chmod 700 "$scratch/runtime"
export XDG_RUNTIME_DIR=$scratch/runtime
# Standard error must hold only the program's own messages.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0"
printf '[HORIVAN]\nUser Configuration Directory=%s\nGlobal Configuration Directory=%s\n' \
  "$scratch/user" "$data" >"$scratch/win.ini"
export HORIVAN_WININI=$scratch/win.ini
cd "$scratch/run"

# dump | build gives the bundled file back, byte for byte; so does a file with odd bytes.
"$config" dump "$data/clocks.dat" | "$config" build - "$scratch/x.dat" || fail "dump | build"
cmp -s "$scratch/x.dat" "$data/clocks.dat" || fail "dump | build differs from clocks.dat"
head -c 900 /dev/urandom >"$scratch/noise.dat"
"$config" dump "$scratch/noise.dat" | "$config" build - "$scratch/noise2.dat" &&
  cmp -s "$scratch/noise.dat" "$scratch/noise2.dat" || fail "dump | build of noise"
"$config" dump "$scratch/missing.dat" 2>/dev/null
[[ $? -eq 1 ]] || fail "dump of a missing file exits 1"
echo "bogus line" | "$config" build - "$scratch/bad.dat" 2>"$scratch/err"
[[ $? -eq 2 && ! -e $scratch/bad.dat ]] || fail "build of a bad text exits 2 and writes nothing"
grep -q "line 1" "$scratch/err" || fail "build names the bad line"
"$config" frobnicate 2>/dev/null
[[ $? -eq 2 ]] || fail "unknown command exits 2"

# The bundled configuration at a fixed moment, laid out at its window rectangle.
"$render" --list --at '2026-06-21 10:15:42' >"$scratch/list" 2>"$scratch/err" ||
  fail "horiv-render --list on the bundled configuration"
diff -u "$here/bundled_list.expected" "$scratch/list" || fail "bundled listing"
[[ ! -s $scratch/err ]] || fail "unexpected messages: $(cat "$scratch/err")"

# The worked example: local clock GMT-5:00 in daylight saving at 10:15:42; the stored
# date (21 June) puts the local rule in force already at the first paint.
cat >"$scratch/example.txt" <<'TEXT'
windowRect=0,0,600,400
[record 0]
cityName=Local
gmtOffsetHours=7
dstStart.month=3
dstStart.week=2
dstStart.weekday=1
dstEnd.month=11
dstEnd.week=1
dstEnd.weekday=1
timeValue=1782036942
hour=10
[record 1]
cityName=Plus One
gmtOffsetHours=13
[record 2]
cityName=Plus Five Thirty
gmtOffsetHours=17
gmtOffsetMinutes=30
[record 3]
cityName=Minus Three Thirty
gmtOffsetHours=8
gmtOffsetMinutes=30
TEXT
"$config" build "$scratch/example.txt" "$scratch/example.dat" || fail "build example"
"$render" --list --at '2026-06-21 10:15:42' --size 400x400 "$scratch/example.dat" \
  >"$scratch/list" 2>"$scratch/err" || fail "horiv-render --list example"
cat >"$scratch/expected" <<'TEXT'
0	50	GMT	14:15:42	2026-06-21	0	0	0,0,200,200
1	1	Plus One	15:15:42	2026-06-21	0	0	200,0,400,200
2	2	Plus Five Thirty	19:45:42	2026-06-21	1	0	0,200,200,400
3	3	Minus Three Thirty	10:45:42	2026-06-21	0	0	200,200,400,400
TEXT
diff -u "$scratch/expected" "$scratch/list" || fail "worked example listing"

# A missing command-line file: one message, then the default configuration.
"$render" --list --at '2026-06-21 10:15:42' "$scratch/missing.dat" >"$scratch/list" \
  2>"$scratch/err" || fail "fallback to the default file"
[[ "$(cat "$scratch/err")" == "HORIVAN: Failed to Load Selected Configuration! Use Default Now!" ]] ||
  fail "fallback message: $(cat "$scratch/err")"
diff -q "$here/bundled_list.expected" "$scratch/list" >/dev/null || fail "fallback listing"

# No default file at all: the configuration error, exit 1.
printf '[HORIVAN]\nUser Configuration Directory=%s\n' "$scratch/user" >"$scratch/win.ini"
"$render" --list "$scratch/example.dat" >"$scratch/list" 2>"$scratch/err"
[[ $? -eq 1 ]] || fail "start-up without clocks.dat exits 1"
[[ "$(cat "$scratch/err")" == "HORIVAN: HORIVAN Configuration Error! " ]] ||
  fail "configuration error message: $(cat "$scratch/err")"

# Bad command lines.
for args in "--list --at 2026-13-01_00:00:00" "--list --size 0x10" "--list --bogus" "--list a b" ""; do
  # shellcheck disable=SC2086
  "$render" $args >/dev/null 2>&1
  [[ $? -eq 2 ]] || fail "horiv-render $args exits 2"
done

exit $((failures > 0))
