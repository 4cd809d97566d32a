# SPDX-License-Identifier: MIT
# Sourced by scripts/test and scripts/demo: installs the Debian packages the build
# needs when they are missing.
VANTREL_PACKAGES="build-essential cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
 libfreetype-dev libfontconfig-dev libpng-dev libjpeg62-turbo-dev libsdl2-dev fonts-dejavu-core fonts-liberation2
 xvfb xdotool openbox x11-utils"
# What scripts/docs adds: the API reference and its diagrams.
VANTREL_DOC_PACKAGES="doxygen graphviz"

# vantrel_install_deps [PACKAGES...]: the build's packages, or the ones named.
vantrel_install_deps() {
    local missing=()
    local wanted="${*:-$VANTREL_PACKAGES}"
    for p in $wanted; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
    else
        echo "Missing Debian packages. Run this, then try again:"
        echo "  sudo apt-get install -y ${missing[*]}"
        exit 1
    fi
}
