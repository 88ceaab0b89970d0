#!/usr/bin/env bash
# horiv-config dump/build and horiv-render --list on the bundled configuration and on
# fixtures made from text, with a private profile so that no user file is found.
set -uo pipefail
config=$1 render=$2 data=$3 here=$4
. "$(dirname "${BASH_SOURCE[0]}")/../test_lib.sh"
private_profile tools "$data"
trap 'umount "$scratch/tmpfs" 2>/dev/null; rm -rf "$scratch"' EXIT
mkdir -p "$scratch/run"
# Standard error must hold only the program's own messages.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0"
# Without a user configuration a start takes the PC's own zone: London, the bundled
# configuration's, so that the listings below hold on any machine.
export TZ=Europe/London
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
# The message comes in the user's language; the C locale keeps the English byte for byte.
printf 'count=1\nhour=12x\n' >"$scratch/bad.txt"
for case in "C|line 2: unknown name \"hour\"" "de|Zeile 2: unbekannter Name \"hour\"" \
  "ja|2 行目: 不明な名前 \"hour\""; do
  language=${case%%|*} expected="horiv-config: $scratch/bad.txt: ${case#*|}"
  if [[ $language == C ]]; then
    said=$(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=C "$config" build "$scratch/bad.txt" \
      "$scratch/bad.dat" 2>&1)
  else
    said=$(env -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 LANGUAGE=$language "$config" build \
      "$scratch/bad.txt" "$scratch/bad.dat" 2>&1)
  fi
  [[ $said == "$expected" ]] || fail "build's message under $language: $said"
done
"$config" frobnicate 2>/dev/null
[[ $? -eq 2 ]] || fail "unknown command exits 2"

# "--" ends the options, so a name may begin with '-'; before it such a name is refused.
cp "$scratch/x.dat" "$scratch/-odd.dat"
"$config" dump -- "$scratch/-odd.dat" >/dev/null || fail "dump -- -odd.dat"
"$config" dump -odd.dat >/dev/null 2>&1
[[ $? -eq 2 ]] || fail "an unknown option exits 2"

# A FIFO is refused at once instead of waiting for a writer.
mkfifo "$scratch/fifo.dat"
timeout 20 "$config" dump "$scratch/fifo.dat" >/dev/null 2>"$scratch/err"
[[ $? -eq 1 ]] || fail "dump of a FIFO exits 1 at once"
grep -q "not a regular file" "$scratch/err" || fail "FIFO message: $(cat "$scratch/err")"

# build replaces its output only when the new file is whole: a full disk (a file size limit
# of 1 KiB, the signal ignored so that the write fails) keeps the old file and no temporary.
"$config" dump "$data/clocks.dat" >"$scratch/bundled.txt"
printf 'windowRect=0,0,10,10\n[record 0]\ncityName=Old\n' | "$config" build - "$scratch/old.dat"
mkdir "$scratch/full" && cp "$scratch/old.dat" "$scratch/full/old.dat"
(ulimit -f 1 && trap '' XFSZ &&
  exec "$config" build "$scratch/bundled.txt" "$scratch/full/old.dat") 2>"$scratch/err"
[[ $? -eq 1 ]] || fail "build on a full disk exits 1"
cmp -s "$scratch/old.dat" "$scratch/full/old.dat" || fail "a full disk damaged the old file"
[[ $(ls -A "$scratch/full") == old.dat ]] || fail "a full disk left: $(ls -A "$scratch/full")"
grep -q "cannot write" "$scratch/err" || fail "full disk message: $(cat "$scratch/err")"

# The same on a file system that is really full, where one can be mounted (as root).
mkdir "$scratch/tmpfs"
if mount -t tmpfs -o size=64k tmpfs "$scratch/tmpfs" 2>/dev/null; then
  cp "$scratch/old.dat" "$scratch/tmpfs/old.dat"
  dd if=/dev/zero of="$scratch/tmpfs/filler" bs=4k 2>/dev/null
  "$config" build "$scratch/bundled.txt" "$scratch/tmpfs/old.dat" 2>"$scratch/err"
  [[ $? -eq 1 ]] || fail "build on a full file system exits 1"
  cmp -s "$scratch/old.dat" "$scratch/tmpfs/old.dat" ||
    fail "a full file system damaged the old file"
  [[ $(ls -A "$scratch/tmpfs" | tr '\n' ' ') == "filler old.dat " ]] ||
    fail "a full file system left: $(ls -A "$scratch/tmpfs")"
  umount "$scratch/tmpfs"
else
  echo "full file system: not checked (no tmpfs can be mounted)"
fi

# A link, dangling or not, keeps pointing at the file build writes.
mkdir "$scratch/real"
ln -s real/made.dat "$scratch/dangling.dat"
"$config" build "$scratch/bundled.txt" "$scratch/dangling.dat" ||
  fail "build through a dangling link"
[[ -L $scratch/dangling.dat ]] && cmp -s "$scratch/real/made.dat" "$data/clocks.dat" ||
  fail "a dangling link is saved through to its target"

# A killed build leaves the old file or the new one, whole. The new one is large, so that
# some kills land while it is being written.
{
  echo "windowRect=0,0,800,600"
  for i in $(seq 0 1999); do
    printf '[record %d]\ncityName=City %d\ngmtOffsetHours=12\n' "$i" "$i"
  done
} >"$scratch/large.txt"
"$config" build "$scratch/large.txt" "$scratch/large.dat" || fail "build of 2000 records"
for delay in 0.005 0.015 0.025 0.035 0.045 0.06; do
  cp "$scratch/old.dat" "$scratch/killed.dat"
  "$config" build "$scratch/large.txt" "$scratch/killed.dat" &
  sleep "$delay"
  kill -KILL $! 2>/dev/null
  wait $! 2>/dev/null
  cmp -s "$scratch/killed.dat" "$scratch/old.dat" ||
    cmp -s "$scratch/killed.dat" "$scratch/large.dat" || fail "a build killed after ${delay}s left a damaged file"
done

# The same killed exactly at its first write, fsync, link and rename (strace delivers the
# kill as the call begins): the old file stays. The file is written without a name, so only
# the kill between the link that names it and the rename over the target leaves one; the
# next build into that folder removes it, and any other temporary file of ours whose writer
# is gone, whatever its age, but not one that a running save holds.
if command -v strace >/dev/null && strace -f -o /dev/null true 2>/dev/null; then
  mkdir "$scratch/kills"
  for call in write fsync linkat rename; do
    cp "$scratch/old.dat" "$scratch/kills/cfg.dat"
    strace -f -o /dev/null -e trace=$call -e inject=$call:signal=SIGKILL:when=1 \
      "$config" build "$scratch/bundled.txt" "$scratch/kills/cfg.dat" 2>/dev/null
    cmp -s "$scratch/kills/cfg.dat" "$scratch/old.dat" ||
      fail "a kill at the first $call damaged the old file"
  done
  left=$(find "$scratch/kills" -name '.cfg.dat.*' | wc -l)
  [[ $left -eq 1 ]] || fail "only the kill before the rename leaves a temporary file, not $left"
  cp "$scratch/old.dat" "$scratch/kills/.cfg.dat.Fresh1"
  cp "$scratch/old.dat" "$scratch/kills/.cfg.dat.Held12"
  (exec 9<"$scratch/kills/.cfg.dat.Held12" && flock 9 && exec sleep 60) &
  holder=$!
  for _ in $(seq 100); do
    flock -n "$scratch/kills/.cfg.dat.Held12" true || break
    sleep 0.05
  done
  "$config" build "$scratch/bundled.txt" "$scratch/kills/cfg.dat" || fail "build after the kills"
  kill "$holder" 2>/dev/null
  wait "$holder" 2>/dev/null
  [[ $(LC_ALL=C ls -A "$scratch/kills" | tr '\n' ' ') == ".cfg.dat.Held12 cfg.dat " ]] ||
    fail "stale temporaries: $(ls -A "$scratch/kills")"
else
  echo "kills at each call: not checked (no strace)"
fi

# A file-size limit fails the write without the signal ending the build: the message, the
# old file whole, nothing left.
mkdir "$scratch/limited" && cp "$scratch/old.dat" "$scratch/limited/old.dat"
(ulimit -f 2 && exec "$config" build "$scratch/large.txt" "$scratch/limited/old.dat") \
  2>"$scratch/err"
[[ $? -eq 1 ]] || fail "build past the file-size limit exits 1"
cmp -s "$scratch/old.dat" "$scratch/limited/old.dat" || fail "the size limit damaged the old file"
[[ $(ls -A "$scratch/limited") == old.dat ]] ||
  fail "the size limit left: $(ls -A "$scratch/limited")"
grep -q "cannot write" "$scratch/err" || fail "size limit message: $(cat "$scratch/err")"

# A link that another user put in a shared sticky folder is not followed: its target stays
# as it was, with a message. One of our own there is followed. (Root can give a link away.)
if [[ $(id -u) -eq 0 ]]; then
  mkdir "$scratch/shared" "$scratch/victim"
  chmod 1777 "$scratch/shared"
  echo "notes" >"$scratch/victim/notes.txt"
  ln -s "$scratch/victim/notes.txt" "$scratch/shared/planted.dat"
  chown -h nobody "$scratch/shared/planted.dat"
  "$config" build "$scratch/bundled.txt" "$scratch/shared/planted.dat" 2>"$scratch/err"
  [[ $? -eq 1 ]] || fail "build through a planted link exits 1"
  [[ $(cat "$scratch/victim/notes.txt") == notes && -L $scratch/shared/planted.dat ]] ||
    fail "a planted link was followed"
  grep -q "link that another user made" "$scratch/err" ||
    fail "planted link message: $(cat "$scratch/err")"
  ln -s "$scratch/victim/mine.dat" "$scratch/shared/mine.dat"
  "$config" build "$scratch/bundled.txt" "$scratch/shared/mine.dat" &&
    cmp -s "$scratch/victim/mine.dat" "$data/clocks.dat" || fail "our own link is saved through"
fi

# A writable file in a folder that takes no new files is rewritten in place. Permissions do
# not stop root, so as root the build runs as nobody.
mkdir "$scratch/locked"
cp "$scratch/old.dat" "$scratch/locked/cfg.dat"
chmod 666 "$scratch/locked/cfg.dat"
chmod 555 "$scratch/locked"
chmod 755 "$scratch"
chmod 644 "$scratch/bundled.txt"
as=()
if [[ $(id -u) -eq 0 ]]; then
  as=(runuser -u nobody --)
  runuser -u nobody -- test -x "$config" -a -r "$scratch/bundled.txt" 2>/dev/null || as=(skip)
fi
if [[ ${as[0]:-} != skip ]]; then
  "${as[@]}" "$config" build "$scratch/bundled.txt" "$scratch/locked/cfg.dat" 2>"$scratch/err" ||
    fail "build into a read-only folder: $(cat "$scratch/err")"
  cmp -s "$scratch/locked/cfg.dat" "$data/clocks.dat" || fail "in-place build differs"
  "${as[@]}" "$config" build "$scratch/bundled.txt" "$scratch/locked/new.dat" 2>/dev/null
  [[ $? -eq 1 && ! -e $scratch/locked/new.dat ]] || fail "a new file in a read-only folder exits 1"
fi
chmod 755 "$scratch/locked"
chmod 700 "$scratch"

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
0	50	GMT	14:15:42	2026-06-21	0	0	0,0,200,200	-
1	1	Plus One	15:15:42	2026-06-21	0	0	200,0,400,200	-
2	2	Plus Five Thirty	19:45:42	2026-06-21	1	0	0,200,200,400	-
3	3	Minus Three Thirty	10:45:42	2026-06-21	0	0	200,200,400,400	-
TEXT
diff -u "$scratch/expected" "$scratch/list" || fail "worked example listing"

# Clocks by the sun beside the same cities at fixed times, on the longest day: Reykjavik's
# sun is up at 23:30, Singapore's at 18:30 and Longyearbyen's at 02:00 (polar day); a clock
# by the sun ends its line with the day's sunrise and sunset. The text round-trips.
cat >"$scratch/sun.txt" <<'TEXT'
windowRect=0,0,600,400
[record 0]
cityName=Local
gmtOffsetHours=13
[record 1]
cityName=Reykjavik
gmtOffsetHours=12
coordinates=64.1466,-21.9426
daylight=sun
[record 2]
cityName=Reykjavik
gmtOffsetHours=12
coordinates=64.1466,-21.9426
daylight=times
[record 3]
cityName=Singapore
gmtOffsetHours=20
coordinates=1.3521,103.8198
daylight=sun
[record 4]
cityName=Singapore
gmtOffsetHours=20
[record 5]
cityName=Longyearbyen
gmtOffsetHours=14
coordinates=78.2232,15.6267
daylight=sun
[record 6]
cityName=Longyearbyen
gmtOffsetHours=14
TEXT
"$config" build "$scratch/sun.txt" "$scratch/sun.dat" || fail "build clocks by the sun"
"$config" dump "$scratch/sun.dat" >"$scratch/sun.dump" || fail "dump clocks by the sun"
grep -q '^coordinates=64.146600,-21.942600$' "$scratch/sun.dump" &&
  grep -q '^daylight=times$' "$scratch/sun.dump" || fail "dump shows coordinates and daylight"
"$config" build "$scratch/sun.dump" "$scratch/sun2.dat" &&
  cmp -s "$scratch/sun.dat" "$scratch/sun2.dat" || fail "dump | build of clocks by the sun"
"$render" --list --size 600x400 --at '2027-06-22 00:30:00' "$scratch/sun.dat" >"$scratch/list" ||
  fail "horiv-render --list of clocks by the sun"
cat >"$scratch/sun.expected" <<'TEXT'
0	50	GMT	23:30:00	2027-06-21	1	0	0,0,150,200	-
1	1	Reykjavik	23:30:00	2027-06-21	0	0	150,0,300,200	-	02:55	00:04
2	2	Reykjavik	23:30:00	2027-06-21	1	0	300,0,450,200	-
3	3	Singapore	07:30:00	2027-06-22	0	0	450,0,600,200	Asia/Singapore	07:01	19:13
4	4	Singapore	07:30:00	2027-06-22	0	0	0,200,150,400	Asia/Singapore
5	5	Longyearbyen	01:30:00	2027-06-22	0	0	150,200,300,400	-	--:--	--:--
6	6	Longyearbyen	01:30:00	2027-06-22	1	0	300,200,450,400	-
TEXT
diff -u "$scratch/sun.expected" "$scratch/list" || fail "listing of clocks by the sun"
# Singapore at 18:30 and Longyearbyen at 02:00: day by the sun, night at fixed times.
for at in '2027-06-21 11:30:00/3/4' '2027-06-21 01:00:00/5/6'; do
  "$render" --list --size 600x400 --at "${at%%/*}" "$scratch/sun.dat" >"$scratch/list"
  IFS=/ read -r _ sun times <<<"$at"
  [[ "$(awk -F'\t' -v a="$sun" -v b="$times" '$1 == a || $1 == b { printf "%s", $6 }' \
    "$scratch/list")" == 01 ]] || fail "day by the sun and night at fixed times at ${at%%/*}"
done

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
[[ "$(head -n 1 "$scratch/err")" == "HORIVAN: HORIVAN Configuration Error! "* ]] &&
  grep -q "^$scratch/user/clocks.dat: " "$scratch/err" ||
  fail "configuration error message names the files tried: $(cat "$scratch/err")"

# Bad command lines.
for args in "--list --at 2026-13-01_00:00:00" "--list --size 0x10" "--list --bogus" "--list a b" ""; do
  # shellcheck disable=SC2086
  "$render" $args >/dev/null 2>&1
  [[ $? -eq 2 ]] || fail "horiv-render $args exits 2"
done

# A value is never taken from the next option: this must not turn the configuration into a
# picture. --png replaces only a PNG (or an empty file), and "--" ends the options.
printf '[HORIVAN]\nUser Configuration Directory=%s\nGlobal Configuration Directory=%s\n' \
  "$scratch/user" "$data" >"$scratch/win.ini"
cp "$scratch/example.dat" "$scratch/keep.dat"
"$render" --list --png "$scratch/keep.dat" >/dev/null 2>&1
[[ $? -eq 3 ]] && cmp -s "$scratch/keep.dat" "$scratch/example.dat" ||
  fail "--png over a configuration is refused with exit 3"
for args in "--png --list" "--list --at --png" "--list --size --png x.png" "--list --png"; do
  # shellcheck disable=SC2086
  "$render" $args >/dev/null 2>&1
  [[ $? -eq 2 ]] || fail "horiv-render $args exits 2"
done
cmp -s "$scratch/keep.dat" "$scratch/example.dat" ||
  fail "a bad command line changed the configuration"
"$render" --at '2026-06-21 10:15:42' --png "$scratch/keep.dat" 2>"$scratch/err"
[[ $? -eq 3 ]] && grep -q "is not a PNG picture" "$scratch/err" || fail "the refusal is named"
: >"$scratch/empty.png"
"$render" --at '2026-06-21 10:15:42' --size 40x40 --png "$scratch/empty.png" &&
  "$render" --at '2026-06-21 10:15:42' --size 40x40 --png "$scratch/empty.png" ||
  fail "--png writes over an empty file and over its own PNG"
[[ "$(head -c 4 "$scratch/empty.png" | od -An -tx1 | tr -d ' \n')" == 89504e47 ]] ||
  fail "the picture written is a PNG"
"$render" --step -30 --ticks 1 --list --at '2026-06-21 10:15:42' >/dev/null ||
  fail "a negative number is a value"
cp "$scratch/example.dat" "$scratch/run/--size"
"$render" --list --at '2026-06-21 10:15:42' --size 400x400 -- --size >"$scratch/list" ||
  fail "-- before a configuration named like an option"
diff -q "$scratch/expected" "$scratch/list" >/dev/null || fail "listing of the file named after --"

exit $((failures > 0))
