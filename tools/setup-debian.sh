#!/bin/sh
# Installs what building, running and testing the program need on Debian 12,
# skipping packages that are already there.
set -eu

# fonts-farsiweb holds Nazli, the face of the questionnaire and the report; fonts-kacst
# holds KacstBook, which the layout test draws to show that its gap measure sees words
# split apart. fonts-noto-core and fonts-dancingscript letter the pictures, so that the
# generator's test can draw them again; Noto Sans is also the default face of many
# Debian desktops, which the program must not depend on. openbox is the window
# manager of the end-to-end run on a desktop.
packages="build-essential cmake ninja-build qt6-base-dev qt6-qpa-plugins libgl-dev libgif-dev
  libx11-dev libxcb1-dev libxtst-dev xvfb xauth openbox fonts-farsiweb fonts-kacst
  fonts-dejavu-core fonts-noto-core fonts-dancingscript strace valgrind"

missing=""
for package in $packages; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
echo "Installing:$missing"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends $missing
