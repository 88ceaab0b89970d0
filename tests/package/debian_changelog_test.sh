#!/usr/bin/env bash
# The release history becomes a changelog that Debian's parser reads entry by entry, with
# the right weekday for every date; a history it cannot turn into one is refused with the
# line at fault.
set -euo pipefail
script=$1 scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
convert() { sh "$script" "$1" horivan "$2"; }

# Two releases behind a preface, with continuation lines and blank lines between changes;
# a maintainer whose name has an apostrophe, a backslash and a letter outside ASCII.
cat >"$scratch/two.txt" <<'EOF'
Release history: this preface is not part of any release.

HORIVAN 1.1.0 (2027-03-01)

  * Second release: a change
    that goes on over two lines.

  * Another change.

HORIVAN 1.0.0 (2026-12-24)
  * First release.
EOF
maintainer="Zoë O'Brien \\ Ng <zoe@example.com>"
cat >"$scratch/two.expected" <<EOF
horivan (1.1.0) unstable; urgency=medium

  * Second release: a change
    that goes on over two lines.
  * Another change.

 -- $maintainer  Mon, 01 Mar 2027 00:00:00 +0000

horivan (1.0.0) unstable; urgency=medium

  * First release.

 -- $maintainer  Thu, 24 Dec 2026 00:00:00 +0000
EOF
if convert "$scratch/two.txt" "$maintainer" >"$scratch/two.out"; then
  diff -u "$scratch/two.expected" "$scratch/two.out" || fail "two releases: output differs"
  versions=$(dpkg-parsechangelog -l "$scratch/two.out" --format rfc822 --all 2>"$scratch/two.err" |
    sed -n 's/^Version: //p' | tr '\n' ' ')
  [[ $versions == "1.1.0 1.0.0 " && ! -s $scratch/two.err ]] ||
    { cat "$scratch/two.err" >&2; fail "two releases: parsed as versions '$versions'"; }
else
  fail "two releases: refused"
fi

# Dates whose weekday is easy to get wrong: leap days, the turn of a year and of a century.
while read -r day expected; do
  printf 'HORIVAN 1.0.0 (%s)\n  * A change.\n' "$day" >"$scratch/date.txt"
  date=$(convert "$scratch/date.txt" "A B <ab@example.com>" | sed -n 's/^ -- .*>  //p')
  [[ $date == "$expected" ]] || fail "$day: dated '$date', not '$expected'"
done <<'EOF'
2024-02-29 Thu, 29 Feb 2024 00:00:00 +0000
2000-02-29 Tue, 29 Feb 2000 00:00:00 +0000
2026-12-31 Thu, 31 Dec 2026 00:00:00 +0000
2027-01-01 Fri, 01 Jan 2027 00:00:00 +0000
2100-03-01 Mon, 01 Mar 2100 00:00:00 +0000
EOF

# Histories that are refused, and the message that says why (case: input | message).
while IFS='|' read -r name input message; do
  printf '%b' "$input" >"$scratch/$name.txt"
  if convert "$scratch/$name.txt" "A B <ab@example.com>" >"$scratch/$name.out" \
    2>"$scratch/$name.err"; then
    fail "$name: accepted"
  elif ! grep -qF "$message" "$scratch/$name.err"; then
    fail "$name: message '$(cat "$scratch/$name.err")' lacks '$message'"
  fi
done <<'EOF'
empty||no release heading
preface only|Release history.\n  * A change before any release.\n|no release heading
no such day|HORIVAN 1.0.0 (2026-02-30)\n  * A change.\n|:1: no such date: 2026-02-30
no such month|HORIVAN 1.0.0 (2026-13-01)\n  * A change.\n|:1: no such date: 2026-13-01
unindented|HORIVAN 1.0.0 (2026-12-24)\n* A change.\n|:2: a change must be indented
no change|HORIVAN 1.1.0 (2027-03-01)\n\nHORIVAN 1.0.0 (2026-12-24)\n  * A change.\n|release 1.1.0 lists no change
last has none|HORIVAN 1.1.0 (2027-03-01)\n  * A change.\nHORIVAN 1.0.0 (2026-12-24)\n|release 1.0.0 lists no change
EOF

exit $((failures != 0))
