#!/usr/bin/env bash
# Builds the Debian package from the build tree with CPack, checks its control data, its
# copyright and changelog and what lintian says of it, unpacks it with dpkg -x into a
# scratch root and runs the installed horiv-render against the installed data; then
# installs the same build into a prefix and runs it from there.
#
#   package_test.sh BUILD_DIR VERSION PROGRAMS   (PROGRAMS: the built ones, with commas)
set -euo pipefail
build=$1 version=$2
IFS=, read -r -a programs <<<"$3"

if [[ " ${programs[*]} " != *" horiv-render "* ]]; then
  echo "horiv-render is not built yet; nothing to run from the package"
  exit 77
fi

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# A short scratch path: the profile's directory values hold at most 99 characters.
scratch=$(mktemp -d /tmp/horivan-package.XXXXXX)
trap 'echo "scratch files kept in $scratch" >&2' EXIT
mkdir -p "$scratch/empty" "$scratch/home"

if ! cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log" >&2
  echo "FAIL: cpack" >&2
  exit 1
fi
deb=$scratch/out/horivan_${version}_amd64.deb
if [[ ! -f $deb ]]; then
  ls "$scratch/out" >&2
  echo "FAIL: no package named $(basename "$deb")" >&2
  exit 1
fi

[[ $(dpkg-deb -f "$deb" Package) == horivan ]] || fail "package name"
[[ $(dpkg-deb -f "$deb" Architecture) == amd64 ]] || fail "architecture"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in fonts-liberation2 tzdata libqt6gui6 libqt6widgets6 libpng16-16 libc6; do
  [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "Depends lacks $needed"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
for face in fonts-noto-core fonts-noto-cjk; do
  [[ ", $recommends," == *", $face"[\ ,]* ]] || fail "Recommends lacks $face: $recommends"
done

root=$scratch/root
dpkg -x "$deb" "$root"
data=$root/usr/share/horivan
for program in "${programs[@]}"; do
  [[ -x $root/usr/bin/$program ]] || fail "$program not installed"
  if readelf -d "$root/usr/bin/$program" | grep -E 'R(UN)?PATH' | grep -q "$build"; then
    fail "$program still looks for libraries in the build tree"
  fi
done
for file in share/horivan/win.ini share/horivan/clocks.dat share/applications/org.horivan.horivan.desktop \
  share/mime/packages/horivan.xml share/icons/hicolor/32x32/apps/horivan.png \
  share/icons/hicolor/128x128/apps/horivan.png share/icons/hicolor/scalable/apps/horivan.svg \
  share/man/man1/horiv.1.gz share/metainfo/org.horivan.horivan.metainfo.xml; do
  [[ -f $root/usr/$file ]] || fail "$file not installed"
done

desktop-file-validate "$root/usr/share/applications/org.horivan.horivan.desktop" || fail "desktop entry"

# The catalogues, and the installed program speaking their language.
for language in de fr es pt_BR ja zh_CN; do
  [[ -f $root/usr/share/locale/$language/LC_MESSAGES/horivan.mo ]] ||
    fail "catalogue $language not installed"
  [[ -f $root/usr/share/horivan/help/horiv/$language/index.html ]] ||
    fail "help pages in $language not installed"
done
grep -q '^GenericName\[de\]=Weltuhr$' "$root/usr/share/applications/org.horivan.horivan.desktop" ||
  fail "desktop entry: no German GenericName"
if [[ -x $root/usr/bin/horiv ]]; then
  german=$(LANG=C.UTF-8 LANGUAGE=de "$root/usr/bin/horiv" --help)
  [[ $german == "Aufruf: horiv"* ]] ||
    fail "the installed horiv --help is not German under LANGUAGE=de"
fi

# The AppStream metainfo: valid, its release this one, and what it names is in the package.
metainfo=$root/usr/share/metainfo/org.horivan.horivan.metainfo.xml
if [[ -f $metainfo ]]; then
  if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$metainfo" >"$scratch/appstream.log" 2>&1 ||
      { cat "$scratch/appstream.log" >&2; fail "metainfo does not validate"; }
  else
    fail "appstreamcli is not installed (scripts/setup.sh installs it)"
  fi
  newest=$(grep -o -m 1 '<release version="[^"]*"' "$metainfo" | cut -d '"' -f 2)
  [[ $newest == "$version" ]] || fail "metainfo: newest release $newest, not $version"
  launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
  [[ -n $launchable && -f $root/usr/share/applications/$launchable ]] ||
    fail "metainfo: launchable '$launchable' is not in the package"
  for binary in $(sed -n 's|.*<binary>\(.*\)</binary>.*|\1|p' "$metainfo"); do
    [[ " ${programs[*]} " != *" $binary "* || -x $root/usr/bin/$binary ]] ||
      fail "metainfo: binary $binary is not in the package"
  done
fi
grep -qx 'Exec=horiv %f' "$root/usr/share/applications/org.horivan.horivan.desktop" || fail "desktop Exec"

# The copyright file and the changelog: the changelog in Debian's form, its newest entry
# this release, signed by the package's maintainer, compressed without name or time stamp.
doc=$root/usr/share/doc/horivan
[[ -f $doc/copyright ]] || fail "copyright not installed"
if [[ -f $doc/changelog.gz ]]; then
  # Gzip header: byte 3 holds the flags (8: a file name follows), bytes 4-7 the time stamp.
  header=$(od -An -tx1 -N8 "$doc/changelog.gz" | tr -d ' \n')
  [[ ${header:6:2} == 00 && ${header:8:8} == 00000000 ]] ||
    fail "changelog.gz carries a file name or time stamp (header $header)"
  gunzip -c "$doc/changelog.gz" >"$scratch/changelog"
  [[ $(dpkg-parsechangelog -l "$scratch/changelog" -S Version) == "$version" ]] ||
    fail "changelog: newest entry is not release $version"
  maintainer=$(dpkg-deb -f "$deb" Maintainer)
  [[ $(dpkg-parsechangelog -l "$scratch/changelog" -S Maintainer) == "$maintainer" ]] ||
    fail "changelog: not signed by the package's maintainer $maintainer"
else
  fail "changelog.gz not installed"
fi

# Debian's own checker: no error and no warning; tags that do not apply are overridden
# in the package's overrides file.
if command -v lintian >/dev/null; then
  lintian --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1 ||
    { cat "$scratch/lintian.log" >&2; fail "lintian"; }
else
  fail "lintian is not installed (scripts/setup.sh installs it)"
fi

grep -qx 'Global Configuration Directory=/usr/share/horivan' "$data/win.ini" ||
  fail "default profile: global directory"
grep -qxF 'User Configuration Directory=${XDG_DATA_HOME:-~/.local/share}/horivan' "$data/win.ini" ||
  fail "default profile: user directory"

# Runs an installed horiv-render --list from an empty directory with an empty home, so
# that only the data its profile names can be found; checks every line's columns.
run_list() {
  local what=$1 binary=$2
  shift 2
  local out=$scratch/$what.list
  if ! (cd "$scratch/empty" && env "$@" HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" \
    XDG_DATA_HOME="$scratch/home/.local/share" \
    "$binary" --list --at '2026-06-21 10:15:42' >"$out" 2>"$out.err"); then
    cat "$out.err" >&2
    fail "$what: horiv-render --list"
    return
  fi
  local cell='[0-9]+\t[0-9]+\t[^\t]+\t[0-9]{2}:[0-9]{2}:[0-9]{2}\t[0-9]{4}-[0-9]{2}-[0-9]{2}'
  cell+='\t[01]\t[01]\t-?[0-9]+,-?[0-9]+,-?[0-9]+,-?[0-9]+\t[^\t]+'
  if [[ ! -s $out ]] || grep -qvP "^$cell\$" "$out"; then
    cat "$out" >&2
    fail "$what: listing"
  fi
  head -n 1 "$out" | grep -qP '^0\t50\t' || fail "$what: first cell is not the GMT clock"
  echo "$what: $(wc -l <"$out") cells"
}

# The unpacked package lives under a scratch root, not /usr: its profile, with the data
# directory moved along, is named through HORIVAN_WININI.
sed "s|=/usr/share/horivan\$|=$data|" "$data/win.ini" >"$scratch/win.ini"
run_list package "$root/usr/bin/horiv-render" HORIVAN_WININI="$scratch/win.ini"

(cd "$scratch/empty" && HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/.local/share" \
  HORIVAN_WININI="$scratch/win.ini" "$root/usr/bin/horiv-render" --at '2026-06-21 10:15:42' --png "$scratch/wall.png") &&
  file "$scratch/wall.png" | grep -q 'PNG image data' || fail "package: horiv-render --png"

has() { [[ " ${programs[*]} " == *" $1 "* ]]; }
if has horiv; then
  "$root/usr/bin/horiv" --version | grep -qF "$version" || fail "horiv --version"
fi
if has horiv-config; then
  "$root/usr/bin/horiv-config" dump "$data/clocks.dat" >"$scratch/clocks.txt" &&
    "$root/usr/bin/horiv-config" build "$scratch/clocks.txt" "$scratch/clocks.dat" &&
    cmp -s "$scratch/clocks.dat" "$data/clocks.dat" || fail "horiv-config dump | build"
fi

# An install into a prefix finds its own default profile and data without any set-up.
prefix=$scratch/prefix
if cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1; then
  grep -qx "Global Configuration Directory=$prefix/share/horivan" "$prefix/share/horivan/win.ini" ||
    fail "prefix install: global directory"
  run_list prefix "$prefix/bin/horiv-render" -u HORIVAN_WININI
else
  cat "$scratch/install.log" >&2
  fail "cmake --install"
fi

# A prefix without write access stops the install with its message before anything is
# copied. Root may write anywhere, so as root the install runs as nobody.
locked=$scratch/locked
mkdir -p "$locked"
chmod 755 "$scratch"
chmod 555 "$locked"
as=()
if [[ $(id -u) -eq 0 ]]; then
  as=(runuser -u nobody --)
  command -v runuser >/dev/null && runuser -u nobody -- test -r "$build/cmake_install.cmake" ||
    as=(skip)
fi
if [[ ${as[0]:-} == skip ]]; then
  echo "locked prefix: not checked (nobody cannot read the build tree)"
elif "${as[@]}" cmake --install "$build" --prefix "$locked/usr" >"$scratch/locked.log" 2>&1; then
  fail "install into a prefix without write access succeeded"
else
  tr -s ' \n' '  ' <"$scratch/locked.log" | grep -q "is not writable. Nothing was installed." ||
    { cat "$scratch/locked.log" >&2; fail "locked prefix: message"; }
  [[ -z $(ls -A "$locked") ]] || fail "locked prefix: files were left behind"
  echo "locked prefix: refused, nothing copied"
fi
chmod 755 "$locked"

if [[ $failures -ne 0 ]]; then
  echo "$failures failure(s)" >&2
  exit 1
fi
trap - EXIT
rm -rf "$scratch"
echo "package $(basename "$deb") is sound"
