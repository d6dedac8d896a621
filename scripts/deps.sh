#!/usr/bin/env bash
# Installs, through apt-get, whatever the build, the editor and the headless
# test suite need and this machine lacks.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libfox-1.6-dev libx11-dev libxtst-dev libxfixes-dev
  libopenscenegraph-dev openscenegraph
  libgl1-mesa-dri libglu1-mesa-dev libegl-dev libegl-mesa0
  libgtest-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick
  librsvg2-bin desktop-file-utils shared-mime-info man-db lintian appstream
)

missing=()
for package in "${packages[@]}"; do
  dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
