#!/usr/bin/env bash
# The committed icons and icon resource are what the icon generator writes today.
set -euo pipefail
generator=$1 source=$2 scratch=$3
rm -rf "$scratch"
mkdir -p "$scratch/icons"
"$generator" "$scratch/icons" "$scratch/icon.cpp"
status=0
for file in horivan.svg horivan-32.png horivan-128.png; do
  cmp "$scratch/icons/$file" "$source/packaging/icons/$file" || status=1
done
cmp "$scratch/icon.cpp" "$source/resources/icon.cpp" || status=1
if [[ $status -ne 0 ]]; then
  echo "the committed icon differs from the drawing: build the horiv-icon target and commit" >&2
fi
exit $status
