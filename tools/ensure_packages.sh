# Sourced by ./run, ./test and .ci/run: installs the Debian packages that are missing,
# non-interactively, waiting for a package lock that another install holds.
ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get -o DPkg::Lock::Timeout=600 update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}"
}

# What building the desktop program needs (qt6-translations-l10n: Qt's own texts in Chinese).
BUILD_PACKAGES=(g++ cmake ninja-build pkg-config nlohmann-json3-dev qt6-base-dev qt6-multimedia-dev
                qt6-translations-l10n libx11-dev fonts-wqy-microhei)
# What the tests need on top: GoogleTest, an X server without a screen, an X client and the
# X test extension (key presses sent to the server, for the hotkeys).
TEST_PACKAGES=(libgtest-dev libgmock-dev xvfb xauth xterm libxtst-dev)
