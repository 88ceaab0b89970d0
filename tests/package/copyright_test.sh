#!/usr/bin/env bash
# The copyright file is one that Debian's checker reads as machine-readable: every
# paragraph complete, every licence it names given, every file it names present. lintian
# checks that format only in a source package, so the file goes into a minimal one made
# of the files it names.
set -euo pipefail
source=$1 scratch=$2
if ! command -v lintian >/dev/null; then
  echo "FAIL: lintian is not installed (scripts/setup.sh installs it)" >&2
  exit 1
fi
rm -rf "$scratch"
tree=$scratch/horivan-0
mkdir -p "$tree/debian/source" "$tree/data"
cp "$source/data/cityname.txt" "$source"/data/cityname-*.tab "$tree/data/"
cp "$source/packaging/copyright" "$tree/debian/copyright"
echo "3.0 (native)" >"$tree/debian/source/format"
printf 'HORIVAN 0 (2026-12-24)\n  * Copyright check.\n' >"$scratch/history"
sh "$source/cmake/debian-changelog.sh" "$scratch/history" horivan "A B <ab@example.com>" \
  >"$tree/debian/changelog"
cat >"$tree/debian/control" <<'EOF'
Source: horivan
Maintainer: A B <ab@example.com>

Package: horivan
Architecture: any
Description: copyright check
 A source package that only carries the copyright file.
EOF
(cd "$scratch" && dpkg-source -b horivan-0 >dpkg-source.log 2>&1) ||
  { cat "$scratch/dpkg-source.log" >&2; echo "FAIL: dpkg-source" >&2; exit 1; }
if ! lintian -C debian/copyright/dep5 --fail-on error,warning "$scratch/horivan_0.dsc" \
  >"$scratch/lintian.log" 2>&1; then
  cat "$scratch/lintian.log" >&2
  echo "FAIL: lintian on the copyright file" >&2
  exit 1
fi
