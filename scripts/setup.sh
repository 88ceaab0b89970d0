#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, when missing.
# Quiet and quick when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-14-dev lld clang-format clang-tidy
  libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev qt6-base-dev libfontconfig-dev libxcb1-dev libxcb-shm0-dev fontconfig fonts-liberation2
  xvfb xauth tzdata desktop-file-utils appstream dpkg-dev file lintian
  dbus-daemon dbus-session-bus-common at-spi2-core gir1.2-atspi-2.0 python3-gi
  fonts-noto-core fonts-cantarell fonts-dejavu-core weston qt6-wayland openbox
  qt6-gtk-platformtheme adwaita-qt6 locales fonts-wqy-microhei libabsl-dev gettext
  qt6-translations-l10n
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "setup: installing ${missing[*]}" >&2
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
