#!/usr/bin/env bash
# Installs the Debian 12 packages Gustrel needs (when missing), then configures and
# builds it with the "default" CMake preset. With --tests it also installs what the
# test suite needs. Sourced by run.sh and test.sh; can be run on its own.
set -euo pipefail

BUILD_PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-charts-dev
  libqt6sql6-sqlite libqt6sql6-psql libgl-dev libudev-dev libsqlite3-dev
  fonts-dejavu-core
)
# clang and its runtime libraries build the parser's fuzzer (scripts/fuzz.sh).
TEST_PACKAGES=(xvfb xauth postgresql poppler-utils python3 udev clang libclang-rt-14-dev)

want=("${BUILD_PACKAGES[@]}")
if [[ "${1:-}" == "--tests" ]]; then
  want+=("${TEST_PACKAGES[@]}")
fi

missing=()
for p in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [[ $(id -u) -eq 0 ]] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cd "$(dirname "${BASH_SOURCE[0]}")/.."
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake --preset default "${launcher[@]}" >/dev/null
cmake --build --preset default
