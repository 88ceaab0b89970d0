#!/bin/sh
# Writes the release history in the form Debian reads a native package's changelog in:
#
#   debian-changelog.sh CHANGELOG PACKAGE "Name <address>" > changelog
#
# CHANGELOG holds headings "HORIVAN <version> (<year>-<month>-<day>)", each followed by
# its changes indented by two spaces; lines before the first heading are its preface.
# Each release becomes one entry signed by the maintainer at midnight UTC of its date, so
# the same history always gives the same file.
set -eu
input=$1 package=$2 maintainer=$3

# Handed over in the environment, which awk takes as it is (-v would read backslashes).
export HORIV_PACKAGE=$package HORIV_MAINTAINER=$maintainer HORIV_INPUT=$input
LC_ALL=C awk '
BEGIN {
  package = ENVIRON["HORIV_PACKAGE"]
  maintainer = ENVIRON["HORIV_MAINTAINER"]
  input = ENVIRON["HORIV_INPUT"]
}
function fail(message) {
  printf "%s:%d: %s\n", input, NR, message > "/dev/stderr"
  failed = 1
  exit 1
}
function sign() {
  if (entries == 0) return
  if (changes == 0) fail("release " version " lists no change")
  printf "\n -- %s  %s\n", maintainer, date
}
/^HORIVAN [0-9][0-9A-Za-z.+~]* \([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]\)$/ {
  sign()
  version = $2
  day = substr($3, 2, 10)
  command = "date -u -d " day " \"+%a, %d %b %Y 00:00:00 +0000\" 2>/dev/null"
  date = ""
  command | getline date
  close(command)
  if (date == "") fail("no such date: " day)
  if (entries > 0) print ""
  printf "%s (%s) unstable; urgency=medium\n\n", package, version
  entries++
  changes = 0
  next
}
entries == 0 { next }
/^  +[^ ]/ { print; changes++; next }
/^ *$/ { next }
{ fail("a change must be indented by two spaces") }
END {
  if (failed) exit 1
  if (entries == 0) {
    printf "%s: no release heading \"HORIVAN <version> (<date>)\"\n", input > "/dev/stderr"
    exit 1
  }
  sign()
}
' "$input"
