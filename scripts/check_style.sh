#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from .clang-format, or when clang-tidy warns
# (.clang-tidy) in a source file that changed: by default since HORIV_STYLE_BASE, else in the
# last commit and the working tree. Usage: check_style.sh BUILD_DIR (its compile_commands.json).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: check_style.sh BUILD_DIR}

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
status=0
if ! clang-format --dry-run --Werror "${sources[@]}"; then
  echo "check_style: files differ from .clang-format (clang-format -i FILE mends them)" >&2
  status=1
fi

base=${HORIV_STYLE_BASE:-}
if [[ -z "$base" ]] && git rev-parse -q --verify HEAD~1 >/dev/null; then base=HEAD~1; fi
changed=()
if [[ -n "$base" ]]; then
  mapfile -t changed < <({ git diff --name-only --diff-filter=d "$base" -- '*.cpp'
                           git ls-files --others --exclude-standard -- '*.cpp'; } | sort -u)
fi
# Only files the build compiles have a command line to read them with.
tidy=()
for f in "${changed[@]}"; do
  grep -qF "\"file\": \"$PWD/$f\"" "$build/compile_commands.json" && tidy+=("$f")
done
if [[ ${#tidy[@]} -gt 0 ]]; then
  echo "check_style: clang-tidy on ${#tidy[@]} changed files" >&2
  printf '%s\n' "${tidy[@]}" |
    xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet 2>/dev/null || status=1
fi
exit $status
