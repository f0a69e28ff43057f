#!/usr/bin/env bash
# Installs every Debian package the suite needs to build, run, test and
# benchmark. Safe to run again: it only calls apt when something is missing.
set -euo pipefail

packages=(
    build-essential cmake ccache pkg-config
    qt6-base-dev qt6-webengine-dev libqcustomplot-dev
    libcurl4-openssl-dev libgumbo-dev libpugixml-dev libsqlite3-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libcap2-bin iproute2 iptables traceroute hyperfine
    xvfb xauth x11-utils xdotool imagemagick unrtf shared-mime-info xdg-utils
    python3 python3-bs4 python3-lxml
    clang libclang-rt-14-dev
    fonts-dejavu-core fonts-wine
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
echo "installing: ${missing[*]}"
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q "${missing[@]}"
