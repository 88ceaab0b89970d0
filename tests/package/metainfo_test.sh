#!/usr/bin/env bash
# The AppStream metainfo written from its template: every release of the history, newest
# first; a screenshot only with an address, escaped for XML; a bad address refused.
#
#   metainfo_test.sh PACKAGING_DIR SCRATCH
set -euo pipefail
packaging=$1 scratch=$2
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
rm -rf "$scratch"
mkdir -p "$scratch"
cat >"$scratch/CHANGELOG" <<'HISTORY'
Preface naming HORIVAN 0.1 (2020-01-01) in passing.

HORIVAN 1.1.0 (2027-03-02)

  * Second release.

HORIVAN 1.0.0 (2026-12-24)

  * First release.
HISTORY

# Writes the metainfo for a screenshot address; the script's exit status.
write() {
  cmake -DTEMPLATE="$packaging/org.horivan.horivan.metainfo.xml.in" \
    -DCHANGELOG="$scratch/CHANGELOG" -DSCREENSHOT_URL="$1" -DOUTPUT="$scratch/out.xml" \
    -P "$packaging/metainfo.cmake" >"$scratch/cmake.log" 2>&1
}

validate() {
  if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net --pedantic "$scratch/out.xml" >"$scratch/validate.log" 2>&1 ||
      { cat "$scratch/validate.log" >&2; fail "$1: does not validate"; }
  else
    fail "appstreamcli is not installed (scripts/setup.sh installs it)"
  fi
}

if write ""; then
  validate "no address"
  releases=$(grep -o '<release [^>]*>' "$scratch/out.xml" | tr '\n' ' ')
  [[ $releases == '<release version="1.1.0" date="2027-03-02"/> <release version="1.0.0" date="2026-12-24"/> ' ]] ||
    fail "releases: $releases"
  ! grep -q '<screenshot' "$scratch/out.xml" || fail "a screenshot without an address"
else
  cat "$scratch/cmake.log" >&2
  fail "no address: not written"
fi

if write "https://example.org/shots?name=clock-wall.png&size=800"; then
  validate "address"
  grep -qF '<image>https://example.org/shots?name=clock-wall.png&amp;size=800</image>' \
    "$scratch/out.xml" || fail "screenshot image not named, or not escaped"
else
  cat "$scratch/cmake.log" >&2
  fail "address: not written"
fi

for bad in 'docs/clock-wall.png' 'https://example.org/a"b' 'javascript:alert(1)'; do
  ! write "$bad" || fail "address '$bad' taken"
done

: >"$scratch/CHANGELOG"
! write "" || fail "a history without releases taken"

exit $((failures != 0))
