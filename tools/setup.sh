#!/usr/bin/env bash
# Installs the Debian packages the build (and, with "test", the test suite) needs.
# Quiet and quick when everything is already there.
set -euo pipefail

run_pkgs=(
  cmake ninja-build g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6printsupport6
  libgl-dev libcups2 libcups2-dev cups-client
  fonts-liberation fonts-dejavu-core
)
test_pkgs=(
  cups cups-daemon cups-client cups-bsd cups-filters
  poppler-utils xvfb xauth x11-utils xdotool openbox
  clang clang-format libclang-rt-14-dev
)

pkgs=("${run_pkgs[@]}")
if [ "${1:-run}" = test ]; then pkgs+=("${test_pkgs[@]}"); fi

missing=()
for p in "${pkgs[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
