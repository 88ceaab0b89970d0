#!/usr/bin/env bash
# Every catalogue of po/ is complete for the program as it is now: it compiles with msgfmt's
# checks and no untranslated or fuzzy entry, and holds a translation of every text of the
# template written from the sources at this build. The desktop entry and the AppStream
# metainfo written from the catalogues are valid and carry each language.
#   catalogues_test.sh PO_DIR BUILD_DIR SCRATCH
set -euo pipefail
po=$1 build=$2 scratch=$3
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
rm -rf "$scratch"
mkdir -p "$scratch"

pot=$build/po/horivan.pot
[[ -s $pot ]] || { echo "FAIL: no template $pot" >&2; exit 1; }
desktop=$build/packaging/org.horivan.horivan.desktop
metainfo=$build/packaging/org.horivan.horivan.metainfo.xml

mapfile -t languages < <(grep -E '^[A-Za-z_@]+$' "$po/LINGUAS")
[[ ${#languages[@]} -ge 6 ]] || fail "LINGUAS names ${#languages[@]} languages"
for language in "${languages[@]}"; do
  file=$po/$language.po
  if ! statistics=$(msgfmt --check --statistics -o "$scratch/$language.mo" "$file" 2>&1); then
    fail "$language: msgfmt --check: $statistics"
    continue
  fi
  [[ $statistics =~ ^[0-9]+\ translated\ messages?\.$ ]] || fail "$language: $statistics"
  msgcmp "$file" "$pot" 2>"$scratch/$language.cmp" ||
    fail "$language: texts of the program without a translation: $(cat "$scratch/$language.cmp")"
  grep -q "^Name\[$language\]=" "$desktop" || fail "desktop entry: no Name[$language]"
  grep -q "^Comment\[$language\]=" "$desktop" || fail "desktop entry: no Comment[$language]"
  grep -q "<summary xml:lang=\"$language\">" "$metainfo" || fail "metainfo: no $language summary"
done

desktop-file-validate "$desktop" || fail "desktop entry does not validate"
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$metainfo" >"$scratch/appstream.log" 2>&1 ||
    { cat "$scratch/appstream.log" >&2; fail "metainfo does not validate"; }
fi

if [[ $failures -ne 0 ]]; then
  echo "$failures failure(s)" >&2
  exit 1
fi
echo "catalogues: ${languages[*]} complete"
