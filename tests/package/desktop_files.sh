#!/usr/bin/env bash
# The desktop entry, the file type and the manual page are well-formed, whether or not the
# programs are built yet.
set -euo pipefail
packaging=$1 scratch=$2
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

desktop-file-validate "$packaging/org.horivan.horivan.desktop" || fail "desktop entry"
grep -qx 'MimeType=application/x-horivan-configuration;' "$packaging/org.horivan.horivan.desktop" ||
  fail "desktop entry: configuration file type"

if command -v update-mime-database >/dev/null; then
  rm -rf "$scratch"
  mkdir -p "$scratch/mime/packages"
  cp "$packaging/horivan-mime.xml" "$scratch/mime/packages/horivan.xml"
  update-mime-database "$scratch/mime" >"$scratch/mime.log" 2>&1 || fail "file type does not load"
  grep -q '^[0-9]*:application/x-horivan-configuration:\*\.dat' "$scratch/mime/globs2" ||
    fail "file type: *.dat"
  grep -aq 'CLOCKSV' "$scratch/mime/magic" || fail "file type: CLOCKSV magic"
else
  echo "update-mime-database missing: file type not checked"
fi

if command -v groff >/dev/null; then
  warnings=$(groff -man -ww -z "$packaging/horiv.1" 2>&1)
  [[ -z $warnings ]] || fail "manual page: $warnings"
else
  echo "groff missing: manual page not checked"
fi

exit $((failures != 0))
